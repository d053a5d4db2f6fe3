// A camera overlay: a darkened border (the vignette), an optional full-screen overlay picture
// faded in by an amount (the "drown" image), scrolling noise, a colour tint and a brightness
// change, drawn over the world and under the screen-space canvases. Put it on the camera
// object; game effects animate its fields every frame.
//
// The vignette: with d the distance from `center` (screen fractions, the farthest corner
// being 1 when roundness is 0, and the screen's height setting the unit when roundness is 1),
// the border colour covers with alpha color.a * smoothstep(1 - intensity, 1 - intensity +
// smoothness, d / farthest corner). With a mask sprite, the sprite is stretched over the screen
// instead, at alpha `intensity`. Saturation and contrast are kept for effects that read them;
// the overlay cannot change them (it only blends over the frame).
#pragma once
#include <memory>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class CameraVignette : public Component {
public:
    float intensity = 0.8f;   // 0: no border, 1: the border reaches the centre
    float smoothness = 0.5f;  // width of the fade, in the same units
    float roundness = 1;      // 1: a circle; 0: follows the screen's shape
    Color color = Color::Black();
    Vec2 center{0.5f, 0.5f};  // screen fractions, (0,0) lower-left
    std::shared_ptr<render::Sprite> maskSprite;  // a drawn border instead of the computed one

    std::shared_ptr<render::Sprite> overlaySprite;  // the full-screen overlay picture
    float overlayAmount = 0;                        // its alpha, 0..1

    bool noiseEnabled = false;
    std::shared_ptr<render::Sprite> noiseSprite;
    float noiseAmount = 0.15f;  // alpha of the noise
    Vec2 noiseSpeed{1, 1};      // how far the noise moves a second, in fractions of its size
    float randomValue = 0;      // -1..1, set by effects each frame to make the noise flicker

    bool tintEnabled = false;
    Color tint = Color::White();
    float tintStrength = 0.35f;

    float brightness = 1;  // < 1 darkens, > 1 lightens; 0..5
    float saturation = 1;  // kept for effects; not drawn
    float contrast = 1;    // kept for effects; not drawn
    bool flipX = false, flipY = false;

    void OnEnable() override;

    // The overlay for a screen of the given size, in draw order.
    void Draw(render::DrawList& list, Vec2 screen) const;
    // The computed border alone, as triangles (none when it covers nothing).
    void BuildVignetteMesh(Vec2 screen, std::vector<render::Vertex>& vertices, std::vector<int>& indices) const;
    // The border's alpha at a screen point, as the mesh approximates it.
    float VignetteAlphaAt(Vec2 screen, Vec2 point) const;
};

void RegisterVignetteTypes();

}  // namespace engine
