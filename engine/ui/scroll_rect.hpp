// A scroll view: drag the content inside a viewport (a RectMask2D on the viewport clips it).
// Elastic movement lets the content be pulled past its edges and springs it back; clamped
// movement stops at the edges. After a release the content glides on (inertia) and slows down.
// Buttons inside the content still work: a press that turns into a drag goes to the scroll view
// and the button gets no click.
#pragma once
#include "engine/object.hpp"
#include "engine/ui/events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    // The visible area; the scroll view's own rectangle when not set.
    Handle<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    UiEvent<Vec2> onValueChanged;    // the normalized position, after each move

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    RectTransform* View() const;
    // Content bounds in the viewport's local space, widened to the view when smaller (the
    // content then sits where its pivot puts it).
    Rect ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    void SetNormalizedAxis(int axis, float v);

    bool dragging_ = false;
    Vec2 pointerStart_{}, contentStart_{}, prevPosition_{};
    Vec2 velocity_{};
    bool hasPrev_ = false;
};

}  // namespace engine::ui
