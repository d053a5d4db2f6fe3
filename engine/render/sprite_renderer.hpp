// Draws a sprite in the world at its transform, tinted by `color`. The world's sprites are one
// draw source: sorted by sortingOrder, then by hierarchy order (a later sibling, and a child
// after its parent, draws on top).
#pragma once
#include <memory>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/render/sprite.hpp"

namespace engine::render {

class DrawList;
class Camera;

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false, flipY = false;

    // World-space corners (lower-left, lower-right, upper-right, upper-left) of the sprite as
    // drawn; false when there is no sprite.
    bool WorldCorners(Vec2 (&corners)[4]) const;
    // Axis-aligned world bounds; an empty rect at the position when there is no sprite.
    Rect bounds() const;

};

// Draws what `camera` sees into the list: its background (when it clears) and the active sprite
// renderers of the current world in draw order. The world draw source calls it for each camera.
void DrawWorldSprites(const Camera& camera, DrawList& list);
// The camera's background colour over the whole screen, when it clears.
void DrawCameraBackground(const Camera& camera, DrawList& list);
// The active sprite renderers of the current world in the order they draw.
std::vector<SpriteRenderer*> SpritesInDrawOrder();

// Registers Camera and SpriteRenderer with the type registry.
void RegisterRenderTypes();

}  // namespace engine::render
