// Automatic layout: layout groups place (and optionally size) the active children of their
// element in a row, a column or a grid; content size fitters size an element to what its
// content asks for. Elements say what size they want through ILayoutElement (LayoutElement,
// images, labels, layout groups themselves). The canvas runs the layout top down every frame,
// before drawing and before the event system raycasts (see Canvas::UpdateLayout).
//
// Layout works from the top-left corner of the group's rectangle, as lists read: the first
// child of a vertical group is at the top, padding.top is measured downwards. A placed child is
// anchored to the group's top-left corner.
#pragma once
#include <vector>

#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

// Sizes an element asks for along one axis; a negative value says "no opinion".
struct LayoutSizes {
    float min = -1, preferred = -1, flexible = -1;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual LayoutSizes GetLayoutSizes(Axis axis) const = 0;
    // Among several layout elements on one object the highest priority with an opinion wins;
    // equal priorities take the largest value.
    virtual int layoutPriority() const { return 0; }
};

// What the layout sees of an element: min (default 0), preferred (at least min, default 0),
// flexible (default 0). An element without an object or rect transform gets zeros.
float GetMinSize(const RectTransform& rt, Axis axis);
float GetPreferredSize(const RectTransform& rt, Axis axis);
float GetFlexibleSize(const RectTransform& rt, Axis axis);

// Explicit sizes for an element inside a layout group, or ignoreLayout to keep it out of it.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    LayoutSizes GetLayoutSizes(Axis axis) const override;
    int layoutPriority() const override { return priority; }
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    static void Describe(FieldList<Padding>& f);
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now, from the group's current rectangle.
    virtual void ApplyLayout() = 0;
    // The children taking part: active, with a rect transform, not ignoring layout; in order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    float AlignmentOnAxis(Axis axis) const;  // 0 start, 0.5 middle, 1 end (top-down for y)
    float StartOffset(Axis axis, float requiredWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos);
};

// A row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup). With childControl* the
// group sizes the children from their layout sizes; otherwise they keep their size. With
// childForceExpand* spare space is shared out among the children (their cells grow).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void ApplyLayout() override;
    LayoutSizes GetLayoutSizes(Axis axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    void ChildSizes(const RectTransform& child, Axis axis, float& min, float& pref, float& flex) const;
    Totals CalcAlongAxis(Axis axis, const std::vector<RectTransform*>& children) const;
    void SetChildrenAlongAxis(Axis axis, const std::vector<RectTransform*>& children);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size, filled along `startAxis` from `startCorner`. The number of columns (or
// rows) follows from the group's width (height) unless a constraint fixes it.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;
    LayoutSizes GetLayoutSizes(Axis axis) const override;
};

// Sizes its element to the min or preferred size of what is on it (usually a layout group),
// e.g. the content of a scroll view that grows with its list.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
};

}  // namespace engine::ui
