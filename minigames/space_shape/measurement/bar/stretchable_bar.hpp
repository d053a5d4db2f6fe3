// The stretchable bar of the length games: a bar whose width (or height) the child changes by
// dragging its end.
//  - SizeParams: the bounds of a bar template and the factors that place it; every bar carries
//    one, and the games size every bar through it (SetWidth, SetHeight).
//  - DraggableScaleRectTransform: the drag handler the drag games add to the bars the child may
//    stretch. While the child drags, the bar's end (its child "pivot") follows the finger along
//    the bar, the size staying within its bounds and never below 0; a finger resting within a
//    tenth of a unit of the end leaves the bar as it is. When the drag ends the end settles where
//    the finger was lifted and the bar goes to the game's drop hook (Game::CheckObjectEffect),
//    once per drag, changed or not. No drag starts once the round has ended.
//
// The end follows the finger in the bar's own units whatever the canvas's scale, and in one frame
// whatever the frame rate, so it neither lags behind nor overshoots and swings.
#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/events.hpp"

namespace engine::ui {
class RectTransform;
}
namespace lesson {
class Game;
}

namespace minigames {

class SizeParams : public engine::Component {
public:
    float minWidth = 0;
    float maxWidth = 0;
    float minHeight = 0;
    float maxHeight = 0;
    // Factors turning the size into the bar's anchored offset: (width x xWidthMult, 0) after a
    // width is set, (0, height x yHeightMult) after a height is set. A bar whose rectangle pivots
    // on its fixed end uses 0; one pivoting on its middle uses 0.5, so that the end stays put.
    float xWidthMult = 0;
    float yHeightMult = 0;

    // The size along an axis, and setting it with the anchored offset that goes with it.
    float Width() const;
    float Height() const;
    void SetWidth(float width);
    void SetHeight(float height);
    float Size(bool horizontal) const { return horizontal ? Width() : Height(); }
    void SetSize(bool horizontal, float size) { horizontal ? SetWidth(size) : SetHeight(size); }
    float Min(bool horizontal) const { return horizontal ? minWidth : minHeight; }
    float Max(bool horizontal) const { return horizontal ? maxWidth : maxHeight; }
    // A size within the bounds of the axis, never below 0.
    float Clamped(bool horizontal, float size) const;
    // The length the child sees along the axis: the size times the bar's scale on screen, in the
    // units of `reference` (the area that holds the bars).
    float ShownLength(bool horizontal, const engine::Transform& reference) const;

    engine::ui::RectTransform* rect() const;
};

class DraggableScaleRectTransform : public engine::Component,
                                    public engine::ui::IBeginDragHandler,
                                    public engine::ui::IDragHandler,
                                    public engine::ui::IEndDragHandler,
                                    public engine::ui::IPointerEnterHandler,
                                    public engine::ui::IPointerExitHandler {
public:
    static constexpr float kDeadZone = 0.1f;  // bar units around the end where a finger moves nothing

    engine::Vec3 screenPoint;          // the bar on screen when the drag began
    engine::Handle<lesson::Game> game;  // judges the bar at the end of each drag
    bool scaleWidth = false;
    bool scaleHeight = false;
    engine::Handle<engine::Transform> rectTransform;  // the bar's own rectangle
    engine::Handle<engine::GameObject> pivot;         // the bar's child "pivot", its moving end
    bool dragging = false;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData&) override {}
    void OnPointerExit(engine::ui::PointerEventData&) override {}
    // Whether the bar's own image (else its plain label) and each direct child's take touches.
    void ActivateRaycaster(bool active);

    // One step of the stretch: the end goes to the finger at this screen point, within bounds.
    void FollowPointer(engine::Vec2 screen);

private:
    void FindParts();
    engine::Routine ScaleRectTransformWithMouse();
    // The size that puts the end at the screen point along one axis (unbounded), or false when
    // the end does not move with the size.
    bool SizeReaching(bool horizontal, engine::Vec2 screen, float& size) const;
    engine::Vec2 pointer_;  // the finger's latest screen position
};

// Registers SizeParams and DraggableScaleRectTransform.
void RegisterStretchableBarTypes();

}  // namespace minigames
