// SkeletonGraphic draws the character of a SpriteAnimation on the same object inside a canvas,
// so a mascot can stand in a round's layout among the other UI elements and draw in its
// hierarchy order (a speech bubble child draws over it). The animation keeps running as usual;
// its sprite parts are drawn here, in the element's local units, and switched off for the
// world's sprite pass so that a camera in the scene never draws them a second time.
//
// One art pixel of the skeleton (its positions and sprite pixels) is `artScale` canvas units;
// the skeleton's origin sits at `artOrigin`, a point of the element's rectangle given as a
// fraction of its size ((0.5, 0) is the middle of the bottom edge).
#pragma once
#include <array>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
class SpriteAnimation;
}
namespace engine::render {
class SpriteRenderer;
}

namespace lesson {

class SkeletonGraphic : public engine::ui::Graphic {
public:
    float artScale = 1;
    engine::Vec2 artOrigin{0.5f, 0.5f};

    SkeletonGraphic() { raycastTarget = false; }

    void Start() override { HideWorldSprites(); }
    void LateUpdate() override { HideWorldSprites(); }
    void OnDraw(engine::ui::GraphicDrawContext& ctx) override;

    // The animation drawn: the SpriteAnimation on this object, or null.
    engine::SpriteAnimation* animation() const;
    // The parts' corners in the element's local units (lower-left, lower-right, upper-right,
    // upper-left per part, parts in draw order); what OnDraw draws, for tests and hit checks.
    std::vector<std::array<engine::Vec2, 4>> PartCorners() const;

private:
    struct DrawnPart {
        engine::render::SpriteRenderer* renderer;
        std::array<engine::Vec2, 4> corners;
    };
    std::vector<DrawnPart> DrawnParts() const;
    void HideWorldSprites();
};

}  // namespace lesson
