/*
 * Computes the sizes elements ask for and places the children of rows, columns and grids. A group
 * filters its children, gathers their minimum, preferred and flexible sizes, and writes positions
 * and sizes measured from its top-left corner. Groups are layout elements too, so a parent group
 * that controls sizes reaches nested groups through the same size queries. Widths are settled
 * before heights throughout, because the height a flexible grid asks for depends on its current
 * width.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

namespace {
float Comp(Vec2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }

// The winning value of one layout property among the object's enabled layout elements.
template <class Getter>
float LayoutProperty(const RectTransform& rt, Getter get, float fallback) {
    if (!rt.Alive()) return fallback;
    float value = fallback;
    int best = INT_MIN;
    for (auto& c : rt.gameObject().components()) {
        if (!c->Alive() || !c->isActiveAndEnabled()) continue;
        auto* le = dynamic_cast<const ILayoutElement*>(c.get());
        if (!le) continue;
        int prio = le->layoutPriority();
        // A lower priority than the current winner cannot matter, so its sizes are not even
        // computed.
        if (prio < best) continue;
        float v = get(*le);
        // Skipping before `best` changes lets a lower priority through. A LayoutElement of
        // priority 1 with preferredWidth -1 leaves an image's 64 at priority 0 in force; had it
        // said 20, the result would be 20.
        if (v < 0) continue;
        if (prio > best) {
            value = v;
            best = prio;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float GetMinSize(const RectTransform& rt, Axis axis) {
    return LayoutProperty(rt, [axis](const ILayoutElement& e) { return e.GetLayoutSizes(axis).min; }, 0);
}
float GetPreferredSize(const RectTransform& rt, Axis axis) {
    float pref = LayoutProperty(rt, [axis](const ILayoutElement& e) { return e.GetLayoutSizes(axis).preferred; }, 0);
    // Minimum and preferred size may come from different components, so they can disagree: minimum
    // 80 with preferred 50 gives 80.
    return std::max(GetMinSize(rt, axis), pref);
}
float GetFlexibleSize(const RectTransform& rt, Axis axis) {
    return LayoutProperty(rt, [axis](const ILayoutElement& e) { return e.GetLayoutSizes(axis).flexible; }, 0);
}

void Padding::Describe(FieldList<Padding>& f) {
    f.Field("left", &Padding::left).Field("right", &Padding::right).Field("top", &Padding::top).Field("bottom", &Padding::bottom);
}

LayoutSizes LayoutElement::GetLayoutSizes(Axis axis) const {
    // All -1, so the other layout elements on the object still have their say when its sizes are
    // queried.
    if (ignoreLayout) return {};
    if (axis == Axis::Horizontal) return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

// ---- LayoutGroup ----------------------------------------------------------------------------

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& ch : gameObject().children()) {
        // Looks at the child's own switch, so the list does not depend on whether the group's
        // ancestors are active.
        if (!ch->Alive() || !ch->activeSelf()) continue;
        auto* rt = RectOf(*ch);
        if (!rt) continue;
        bool ignored = false;
        // One enabled element with ignoreLayout is enough to take the child out; a disabled one
        // has no effect.
        for (auto* le : ch->GetComponents<LayoutElement>())
            if (le->enabled() && le->ignoreLayout) ignored = true;
        if (!ignored) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    // TextAnchor runs row by row in threes, so the remainder is the column and the quotient the
    // row. MiddleRight is 5: 5 % 3 = 2 gives 1 across, 5 / 3 = 1 gives 0.5 down.
    int a = int(childAlignment);
    return axis == Axis::Horizontal ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Padding is added here, so callers must pass the content size without it. In a width of 300 with
// padding 10 on both sides, content of 200 leaves 80; centred, it starts at 10 + 40 = 50. When the
// content is too large the remainder is negative, and centred content sticks out past both ends.
float LayoutGroup::StartOffset(Axis axis, float requiredWithoutPadding) const {
    auto* rt = RectOf(gameObject());
    float available = rt ? Comp(rt->size(), axis) : 0;
    float required = requiredWithoutPadding + (axis == Axis::Horizontal ? padding.horizontal() : padding.vertical());
    float start = axis == Axis::Horizontal ? padding.left : padding.top;
    return start + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
    // Insets from the top count downwards, which turns the layout's top-down positions into the
    // transform's upward y. The call also moves the child's anchors to that edge.
    child.SetInsetAndSizeFromParentEdge(axis == Axis::Horizontal ? Edge::Left : Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos) {
    // Placing a child puts both its anchors on one edge, and from then on sizeDelta is its actual
    // size.
    SetChildAlongAxis(child, axis, pos, Comp(child.sizeDelta(), axis));
}

// ---- Horizontal and vertical ----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, Axis axis, float& min, float& pref,
                                                 float& flex) const {
    bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // A child whose size is not controlled cannot shrink or grow, so its own size serves as
        // both minimum and preferred.
        min = Comp(child.sizeDelta(), axis);
        pref = min;
        flex = 0;
    } else {
        min = GetMinSize(child, axis);
        pref = GetPreferredSize(child, axis);
        flex = GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children as well: their cell grows while the child keeps its size
    // and is aligned inside it.
    if (expand) flex = std::max(flex, 1.0f);
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::CalcAlongAxis(
    Axis axis, const std::vector<RectTransform*>& children) const {
    float pad = axis == Axis::Horizontal ? padding.horizontal() : padding.vertical();
    // Starting from the padding means a group without children still asks for that much.
    Totals t{pad, pad, 0};
    // True for the axis across the arrangement: width in a column, height in a row. There the
    // largest child decides; along the arrangement the sizes add up.
    bool otherAxis = vertical_ ^ (axis == Axis::Vertical);
    for (auto* c : children) {
        float mn, pr, fl;
        ChildSizes(*c, axis, mn, pr, fl);
        if (otherAxis) {
            t.min = std::max(mn + pad, t.min);
            t.preferred = std::max(pr + pad, t.preferred);
            t.flexible = std::max(fl, t.flexible);
        } else {
            t.min += mn + spacing;
            t.preferred += pr + spacing;
            t.flexible += fl;
        }
    }
    // The loop adds spacing after each child, one too many. Three children of 50 with spacing 10
    // reach 180, and the true total is 170.
    if (!otherAxis && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::GetLayoutSizes(Axis axis) const {
    // With size control on, ChildSizes queries the children's own layout elements, so nested
    // groups are measured recursively.
    Totals t = CalcAlongAxis(axis, LayoutChildren());
    return {t.min, t.preferred, t.flexible};
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis, const std::vector<RectTransform*>& children) {
    auto* self = RectOf(gameObject());
    if (!self) return;
    float size = Comp(self->size(), axis);
    bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    float align = AlignmentOnAxis(axis);
    bool otherAxis = vertical_ ^ (axis == Axis::Vertical);
    float pad = axis == Axis::Horizontal ? padding.horizontal() : padding.vertical();
    if (otherAxis) {
        float inner = size - pad;
        for (auto* c : children) {
            float mn, pr, fl;
            ChildSizes(*c, axis, mn, pr, fl);
            // The child gets the inner size, but not less than its minimum, and not more than its
            // preferred size unless it is flexible. With size 200, padding 20, minimum 50 and
            // preferred 100, a rigid child gets 100 and a flexible one 180. Taking the max with mn
            // keeps the upper bound from falling below the lower, which std::clamp requires.
            float required = std::clamp(inner, mn, fl > 0 ? std::max(size, mn) : std::max(pr, mn));
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*c, axis, start, required);
            else
                SetChildAlongAxis(*c, axis, start + (required - Comp(c->sizeDelta(), axis)) * align);
        }
        return;
    }
    Totals t = CalcAlongAxis(axis, children);
    float pos = axis == Axis::Horizontal ? padding.left : padding.top;
    float flexMult = 0;
    float surplus = size - t.preferred;
    if (surplus > 0) {
        // Space beyond the preferred total either shifts the whole arrangement by the alignment,
        // or is shared by flexible weight. Size 300 with preferred 200 and total weight 2 gives 50
        // per unit of weight.
        if (t.flexible == 0)
            pos = StartOffset(axis, t.preferred - pad);
        else
            flexMult = surplus / t.flexible;
    }
    float minMaxLerp = 0;
    // Short of the preferred total, all children sit the same fraction of the way from minimum to
    // preferred: size 150 between 100 and 200 gives 0.5. Below the minimum total the fraction
    // stays 0 and the children run past the end. Equal totals would divide by zero.
    if (t.min != t.preferred) minMaxLerp = std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f);
    for (size_t k = 0; k < children.size(); ++k) {
        RectTransform* c = children[reverseArrangement ? children.size() - 1 - k : k];
        float mn, pr, fl;
        ChildSizes(*c, axis, mn, pr, fl);
        float childSize = Lerp(mn, pr, minMaxLerp) + fl * flexMult;
        if (control)
            SetChildAlongAxis(*c, axis, pos, childSize);
        else
            SetChildAlongAxis(*c, axis, pos + (childSize - Comp(c->sizeDelta(), axis)) * align);
        // Advances by the cell, not by the child's own size, so uncontrolled children in grown
        // cells stay evenly spread.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    auto children = LayoutChildren();
    // Horizontal must come first: a nested flexible grid works out its rows from the width this
    // pass gives it.
    SetChildrenAlongAxis(Axis::Horizontal, children);
    SetChildrenAlongAxis(Axis::Vertical, children);
}

// ---- Grid -------------------------------------------------------------------------------------

LayoutSizes GridLayoutGroup::GetLayoutSizes(Axis axis) const {
    int n = int(LayoutChildren().size());
    // Integer division rounded up: 7 children in columns of 3 need (7 + 2) / 3 = 3.
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; };
    int count = std::max(1, constraintCount);
    if (axis == Axis::Horizontal) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minCols = prefCols = ceilDiv(n, count);
        } else {
            // Prefers a roughly square block, such as 3 columns for 7 children, while the minimum
            // stays at one column.
            prefCols = int(std::ceil(std::sqrt(float(n))));
        }
        float mn = padding.horizontal() + (cellSize.x + spacing.x) * float(minCols) - spacing.x;
        float pr = padding.horizontal() + (cellSize.x + spacing.x) * float(prefCols) - spacing.x;
        return {mn, pr, -1};
    }
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = ceilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        auto* rt = RectOf(gameObject());
        float width = rt ? rt->size().x : 0;
        // The last column needs no spacing after it, so one spacing is added to the width before
        // dividing. A width of 320 with cells of 100 and spacing 10 fits 330 / 110 = 3 columns.
        // The small 0.001 keeps rounding errors from losing a column that just fits.
        int cols = std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = ceilDiv(n, cols);
    }
    float s = padding.vertical() + (cellSize.y + spacing.y) * float(rows) - spacing.y;
    // Rows cannot be squeezed, so minimum and preferred height are the same.
    return {s, s, -1};
}

void GridLayoutGroup::ApplyLayout() {
    auto* self = RectOf(gameObject());
    if (!self) return;
    auto children = LayoutChildren();
    int n = int(children.size());
    // The clamps below use n as their upper bound and need it to be at least 1.
    if (n == 0) return;
    Vec2 size = self->size();
    int cellsX = 1, cellsY = 1;
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        cellsY = n > cellsX ? (n + cellsX - 1) / cellsX : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        cellsX = n > cellsY ? (n + cellsY - 1) / cellsY : 1;
    } else {
        cellsX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                  (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, int(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                  (cellSize.y + spacing.y))));
    }
    // Corner lists upper before lower and left before right: the remainder says right, the
    // quotient says lower. LowerRight is 3, giving 1 and 1.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        // perMain is where a line wraps; the actual counts are the cells taken as occupied when
        // aligning. Two children in a grid of three fixed columns count as two wide, so centring
        // treats them as two cells, not three.
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
    }
    float reqX = float(actualX) * cellSize.x + float(actualX - 1) * spacing.x;
    float reqY = float(actualY) * cellSize.y + float(actualY - 1) * spacing.y;
    float startX = StartOffset(Axis::Horizontal, reqX), startY = StartOffset(Axis::Vertical, reqY);
    for (int i = 0; i < n; ++i) {
        int px, py;
        // With three cells to a row, child 4 lands in column 4 % 3 = 1 of row 4 / 3 = 1.
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Starting from the right or the bottom mirrors the index within the occupied block: of
        // three columns, 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[size_t(i)], Axis::Horizontal, startX + (cellSize.x + spacing.x) * float(px), cellSize.x);
        SetChildAlongAxis(*children[size_t(i)], Axis::Vertical, startY + (cellSize.y + spacing.y) * float(py), cellSize.y);
    }
}

// ---- Content size fitter ----------------------------------------------------------------------

void ContentSizeFitter::Apply() {
    auto* rt = RectOf(gameObject());
    if (!rt) return;
    // Measures the layout elements on this same object; children count only through a group that
    // sits there. An unconstrained axis is left untouched.
    auto fit = [&](Axis axis, FitMode mode) {
        if (mode == FitMode::MinSize) rt->SetSizeWithCurrentAnchors(axis, GetMinSize(*rt, axis));
        if (mode == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(axis, GetPreferredSize(*rt, axis));
    };
    // The width is written first because the preferred height may follow from it.
    fit(Axis::Horizontal, horizontalFit);
    fit(Axis::Vertical, verticalFit);
}

}  // namespace engine::ui
