/*
 * Scrolls a content rectangle inside a viewport by editing its anchored position. The pointer
 * handlers turn a drag into a position measured from where the drag began, and LateUpdate adds the
 * motion outside drags: spring-back and glide, using the velocity it sampled during the drag. Both
 * ask CalculateOffset for the correction that makes the content cover the view again, and both
 * move through SetContentPosition, which raises onValueChanged. The normalized position is worked
 * out from the current bounds and never stored.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace engine::ui {

namespace {
// Returns a reference, so one loop can read and write either axis by index: 0 is x, anything else
// y.
float& Axis2(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// Turns an overshoot into the part shown: it grows ever more slowly and stays below viewSize. An
// overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign of
// `over`.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}

// One step of a critically damped spring; `e` approximates exp(-x). `velocity` is read and
// updated, so the caller must carry it to the next step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target ends on it at rest, so the content does not swing to the
    // other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectOf(gameObject());
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    auto corners = c->GetWorldCorners();
    Vec2 local[4];
    for (size_t i = 0; i < corners.size(); ++i) local[i] = v->InverseTransformPoint(corners[i]).xy();
    Rect b = BoundsOf(local);
    Rect view = v->rect();
    Vec2 pivot = c->pivot();
    // The extra width is split by the content's pivot: content 100 wide in a view of 300 with
    // pivot 0.5 gets x lowered by 100 and width 300. After this the bounds are at least as large
    // as the view, so CalculateOffset finds a gap on one side at most.
    if (b.width < view.width) {
        float excess = view.width - b.width;
        b.x -= excess * pivot.x;
        b.width = view.width;
    }
    if (b.height < view.height) {
        float excess = view.height - b.height;
        b.y -= excess * pivot.y;
        b.height = view.height;
    }
    return b;
}

// `delta` is a move not yet made; the result is what to add to it. With a view from 0 to 100 and
// bounds from 20 to 220, the x correction is -20.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted || !View()) return offset;
    Rect b = ContentBounds();
    Rect view = View()->rect();
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        float mn = (a == 0 ? b.x : b.y) + Axis2(delta, a);
        float mx = mn + (a == 0 ? b.width : b.height);
        float viewMin = a == 0 ? view.x : view.y;
        float viewMax = viewMin + (a == 0 ? view.width : view.height);
        float minOffset = viewMin - mn, maxOffset = viewMax - mx;
        if (minOffset < -0.001f)
            Axis2(offset, a) = minOffset;
        else if (maxOffset > 0.001f)
            Axis2(offset, a) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A locked axis keeps its current value. If nothing is left to move, no event is raised.
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    Vec2 out{};
    RectTransform* v = View();
    if (!content || !v) return out;
    Rect b = ContentBounds();
    Rect view = v->rect();
    // With a view from 0 to 100 and bounds from -50 to 250, 200 units are hidden and the result is
    // 50 / 200 = 0.25. Content pulled past an edge gives values outside 0 to 1.
    for (int a = 0; a < 2; ++a) {
        float hidden = a == 0 ? b.width - view.width : b.height - view.height;
        float bmin = a == 0 ? b.x : b.y, vmin = a == 0 ? view.x : view.y;
        if (std::fabs(hidden) < 1e-4f)
            Axis2(out, a) = bmin > vmin ? 1.0f : 0.0f;
        else
            Axis2(out, a) = (vmin - bmin) / hidden;
    }
    return out;
}

// The inverse of normalizedPosition: in the same example 0.25 puts the left bound at -50. It
// bypasses SetContentPosition, so a locked axis can still be set from code.
void ScrollRect::SetNormalizedAxis(int a, float value) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect b = ContentBounds();
    Rect view = v->rect();
    float hidden = a == 0 ? b.width - view.width : b.height - view.height;
    float want = (a == 0 ? view.x : view.y) - value * hidden;
    float shift = want - (a == 0 ? b.x : b.y);
    Vec2 ap = c->anchoredPosition();
    Axis2(ap, a) += shift;
    c->SetAnchoredPosition(ap);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedAxis(0, v.x);
    SetNormalizedAxis(1, v.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!v || !content) return;
    Vec2 local;
    if (!v->ScreenPointToLocal(e.position, local)) return;
    pointerStart_ = local;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
    // The first LateUpdate of the drag then just records a position, and no velocity comes from a
    // sample taken before it.
    hasPrev_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    RectTransform* v = View();
    if (!v || !content) return;
    Vec2 local;
    if (!v->ScreenPointToLocal(e.position, local)) return;
    // Measured from the start of the drag, not from the last event, so corrections at the edges do
    // not accumulate.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    pos = pos + offset;
    if (movementType == MovementType::Elastic) {
        Rect view = v->rect();
        // The correction has put the content at its edge; this lets part of the overshoot show
        // again. A correction of -100 in a view of 100 leaves it about 35.5 past the edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

// The velocity is kept, for LateUpdate to glide on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c || !View()) return;
    Engine* eng = Engine::CurrentOrNull();
    float dt = eng ? eng->time().unscaledDeltaTime() : 0;
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    Vec2 pos = c->anchoredPosition();
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && Axis2(offset, a) != 0) {
                float speed = Axis2(velocity_, a);
                Axis2(pos, a) = SmoothDamp(Axis2(pos, a), Axis2(pos, a) + Axis2(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis2(velocity_, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // half a second keeps about 0.37 of the speed.
                Axis2(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(Axis2(velocity_, a)) < 1) Axis2(velocity_, a) = 0;
                Axis2(pos, a) += Axis2(velocity_, a) * dt;
            } else {
                Axis2(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The glide step is tested before it is applied, so clamped content does not show a
            // frame past its edge.
            Vec2 o = CalculateOffset(pos - c->anchoredPosition());
            pos = pos + o;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        if (hasPrev_) {
            Vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
            // Blends towards the measured speed, by 0.2 for a frame of 0.02 s, which evens out
            // jitter. Holding still before the release lets the velocity die away.
            velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
        }
    }
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

}  // namespace engine::ui
