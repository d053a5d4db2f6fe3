/*
 * Derives the local position and size of a UI element from its anchors, pivot, anchored position
 * and size delta, and converts between its local space and the screen. Resolution is lazy: Resolve
 * compares the local position with the one it last wrote, takes over a move made from outside,
 * then writes the position the anchors call for. Setters that alter the rectangle pass the change
 * down through Moved, since children are measured against their parent's size and pivot. Screen
 * conversions go through the outermost canvas.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/ui/canvas.hpp"

namespace engine::ui {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

// Null when the object carries a plain transform.
RectTransform* RectOf(const GameObject& o) { return dynamic_cast<RectTransform*>(&o.transform()); }

Vec2 RectTransform::ParentSize() const {
    if (!Alive()) return {};
    Transform* p = parent();
    if (auto* rp = dynamic_cast<RectTransform*>(p)) return rp->size();
    // Without a rect parent the anchors span nothing, so the element's size is just its sizeDelta.
    return {};
}

RectTransform::ParentRect RectTransform::ParentInfo() const {
    if (auto* rp = dynamic_cast<RectTransform*>(parent())) return {true, rp->size(), rp->pivot_};
    return {};
}

// Finds the point, in the parent's space with its pivot as origin, from which the anchored
// position is measured. For stretched anchors the element's own pivot picks the point between
// them. In a 200x100 parent with a centred pivot, both anchors at (0, 1) give (-100, 50).
Vec2 RectTransform::AnchorReferenceIn(const ParentRect& p) const {
    Vec2 parentMin = Mul(p.pivot, p.size) * -1.0f;
    Vec2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Mul(p.size, a);
}

Vec2 RectTransform::SizeIn(const ParentRect& p) const { return Mul(anchorMax_ - anchorMin_, p.size) + sizeDelta_; }

Vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentInfo()); }

void RectTransform::Resolve() const {
    if (!Alive()) return;
    ResolveIn(ParentInfo());
}

void RectTransform::ResolveIn(const ParentRect& parentRect) const {
    Vec3 lp = localPosition();
    // A move through the plain Transform API since the last resolution wins over the stored
    // anchored position, measured against the anchor reference in effect when it happened.
    if (resolved_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y))
        const_cast<RectTransform*>(this)->anchoredPosition_ = lp.xy() - lastRef_;
    // Computed afresh, so a resized parent carries the element along while the anchored position
    // stays. If a parent with a centred pivot widens from 200 to 300, an element anchored at the
    // right edge with offset -10 moves from 90 to 140.
    Vec2 ref = AnchorReferenceIn(parentRect);
    Vec2 want = ref + anchoredPosition_;
    resolved_ = true;
    // Remembered so that the next resolution can tell an outside move from its own write.
    writtenLocal_ = want;
    lastRef_ = ref;
    if (want.x != lp.x || want.y != lp.y)
        const_cast<RectTransform*>(this)->SetLocalPosition({want.x, want.y, lp.z});
}

void RectTransform::OnTransformParentChanged() {
    // The core kept the local (or world) position it wanted; measure the anchored position
    // against the new parent's rectangle from here on.
    if (resolved_) {
        anchoredPosition_ = localPosition().xy() - AnchorReference();
        writtenLocal_ = localPosition().xy();
        lastRef_ = AnchorReference();
    } else {
        // No position has been derived from the anchors yet, so the stored anchored position
        // decides where the element goes.
        Resolve();
    }
}

Vec2 RectTransform::anchoredPosition() const {
    // Takes in any move made through the plain Transform API before answering.
    Resolve();
    return anchoredPosition_;
}

void RectTransform::Moved() {
    // The element comes before its children, whose references depend on it. A child with a plain
    // transform ends the descent on that branch.
    Resolve();
    if (!Alive()) return;
    for (int i = 0; i < childCount(); ++i)
        if (auto* rc = dynamic_cast<RectTransform*>(&GetChild(i))) rc->Moved();
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

// The setters change nothing, and so move no child, when the value is the one held: layout
// groups and fitters write the same rectangles every frame.
namespace {
bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

// The anchored position and size delta are kept, so new anchors can move and resize the element.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Resolve();
    if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Moved();
}

void RectTransform::SetPivot(Vec2 v) {
    Resolve();
    if (Same(v, pivot_)) return;
    // The rectangle shifts around the unchanged anchored position: with width 100, going from
    // pivot 0 to 0.5 changes rect().x from 0 to -50.
    pivot_ = v;
    Moved();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Resolve();
    // Children are not visited: their local positions depend on this element's size and pivot,
    // which stay the same.
    anchoredPosition_ = v;
    resolved_ = false;  // take the new anchored position as given
    Resolve();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Resolve();
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    Moved();
}

// The anchor span's share of the parent plus the delta. Anchors 0 to 1 in a parent of 200 with
// delta -20 give 180; with coinciding anchors the delta is the size.
Vec2 RectTransform::size() const { return Mul(anchorMax_ - anchorMin_, ParentSize()) + sizeDelta_; }

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The distance from the lower-left anchor corner to the rectangle's lower-left corner; the
// parent's size cancels out.
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    Vec2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ - d;
    // Moves the pivot just enough for the upper-right corner to stay put. With size delta 100,
    // pivot 0.5 and position 0, raising the offset from -50 to -30 gives delta 80 and position 10,
    // and the other offset remains 50.
    anchoredPosition_ = ap + Mul(d, Vec2{1, 1} - pivot_);
    resolved_ = false;
    Moved();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    Vec2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ + d;
    // The mirror case: the pivot takes its share of the growth, so the lower-left corner stays
    // where it is.
    anchoredPosition_ = ap + Mul(d, pivot_);
    resolved_ = false;
    Moved();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    int i = int(axis);
    // Solves the formula in size() for the delta: a size of 300 with anchors spanning half of a
    // 400 parent needs 300 - 200 = 100.
    Vec2 sd = sizeDelta_;
    float parent = i == 0 ? ParentSize().x : ParentSize().y;
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? sd.x : sd.y) = s - parent * span;
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;  // top: y grows upwards
    float anchor = fromEnd ? 1.0f : 0.0f;
    // Works on copies so that the result can be compared with the current state before anything
    // changes.
    Vec2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
    Vec2 ap = anchoredPosition();
    float piv = horizontal ? pivot_.x : pivot_.y;
    // Places the pivot so that the near side lies `inset` inside the edge. From the top, inset 10
    // with size 40 and pivot 0.5 gives -30; from the left it gives 30.
    float pos = fromEnd ? -inset - s * (1 - piv) : inset + s * piv;
    if (horizontal) {
        amin.x = amax.x = anchor;
        sd.x = s;
        ap.x = pos;
    } else {
        amin.y = amax.y = anchor;
        sd.y = s;
        ap.y = pos;
    }
    Resolve();
    // A child moved by hand along this axis fails the comparison, because anchoredPosition_ has
    // taken in that move, and so it is put back.
    if (Same(amin, anchorMin_) && Same(amax, anchorMax_) && Same(sd, sizeDelta_) && Same(ap, anchoredPosition_))
        return;
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    resolved_ = false;
    Moved();
}

void RectTransform::StretchToParent() {
    Resolve();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {};
    resolved_ = false;
    Moved();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Resolve();
    Rect r = rect();
    // Order: lower left, upper left, upper right, lower right, with y upwards.
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
    auto w = GetWorldCorners();
    Canvas* c = canvas();
    std::array<Vec2, 4> out;
    // Without a canvas, world x and y serve as screen coordinates.
    for (int i = 0; i < 4; ++i) out[size_t(i)] = c ? c->WorldToScreen(w[size_t(i)]) : w[size_t(i)].xy();
    return out;
}

Rect RectTransform::ScreenRect() const { return BoundsOf(GetScreenCorners()); }

Vec2 RectTransform::ScreenCenter() const {
    Resolve();
    Rect r = rect();
    // The middle of the rectangle, which differs from the transform's position unless the pivot is
    // centred.
    Vec3 w = TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    Canvas* c = canvas();
    return c ? c->WorldToScreen(w) : w.xy();
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    Canvas* c = canvas();
    if (!c) return false;
    Resolve();
    Vec3 s = lossyScale();
    // A scale of nearly zero cannot be inverted; the call fails and leaves `local` as it was.
    if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) return false;
    local = InverseTransformPoint(c->ScreenToWorld(screen)).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // `local` is read only after the conversion has succeeded, so the order of the operands
    // matters.
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine::ui
