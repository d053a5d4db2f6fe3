// Layout groups place their active children from the top-left corner of the group; the canvas
// runs them every frame.
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

class Layouts : public UiTest {
public:
    // A 300x200 group at screen (100, 100) with `n` children of 40x20.
    template <class G>
    G* Group(int n) {
        GameObject* g = Box("group", {100, 100, 300, 200}, nullptr, false);
        for (int i = 0; i < n; ++i) Box("c" + std::to_string(i), {0, 0, 40, 20}, g);
        group = g;
        return g->AddComponent<G>();
    }
    Rect ChildRect(int i) {
        Canvas::ForceUpdateCanvases();
        return RectOf(group->transform().GetChild(i).gameObject())->ScreenRect();
    }
    GameObject* group = nullptr;
};

TEST_F(Layouts, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* h = Group<HorizontalLayoutGroup>(3);
    h->padding = {10, 0, 5, 0};
    h->spacing = 6;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    // Upper-left: left to right from the padding, at the top.
    EXPECT_EQ(ChildRect(0), (Rect{110, 275, 40, 20}));
    EXPECT_EQ(ChildRect(1), (Rect{156, 275, 40, 20}));
    EXPECT_EQ(ChildRect(2), (Rect{202, 275, 40, 20}));
    // Centred: the row of 132 sits in the middle of the 290 left after padding, the child in
    // the middle of the 195 below the top padding.
    h->childAlignment = TextAnchor::MiddleCenter;
    EXPECT_EQ(ChildRect(0), (Rect{189, 187.5f, 40, 20}));
    // Inactive children leave no gap; reversed arrangement starts from the last.
    group->transform().GetChild(1).gameObject().SetActive(false);
    h->childAlignment = TextAnchor::UpperLeft;
    h->reverseArrangement = true;
    EXPECT_EQ(ChildRect(2), (Rect{110, 275, 40, 20}));
    EXPECT_EQ(ChildRect(0), (Rect{156, 275, 40, 20}));
}

TEST_F(Layouts, ControlledChildrenShareTheSpaceByTheirLayoutSizes) {
    auto* v = Group<VerticalLayoutGroup>(2);
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = true;
    v->childForceExpandHeight = false;
    auto* fixed = group->transform().GetChild(0).gameObject().AddComponent<LayoutElement>();
    fixed->preferredHeight = 50;
    auto* flexible = group->transform().GetChild(1).gameObject().AddComponent<LayoutElement>();
    flexible->flexibleHeight = 1;
    // Full width; the first takes its preferred 50, the second the remaining 150.
    EXPECT_EQ(ChildRect(0), (Rect{100, 250, 300, 50}));
    EXPECT_EQ(ChildRect(1), (Rect{100, 100, 300, 150}));
    // A child opting out of layout keeps its own place.
    auto* ignored = Box("free", {5, 5, 10, 10}, group);
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    EXPECT_EQ(ChildRect(2), (Rect{105, 105, 10, 10}));
}

TEST_F(Layouts, GridFillsCellsByConstraintCornerAndAxis) {
    const struct {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        Axis axis;
        Vec2 fifthCell;  // screen lower-left corner of child 4
    } cases[] = {
        // 50x40 cells, spacing 10: columns at x 100, 160, 220...; rows from the top at y 260, 210...
        {"flexible fills the width: 5 columns", GridLayoutGroup::Constraint::Flexible, 0,
         GridLayoutGroup::Corner::UpperLeft, Axis::Horizontal, {340, 260}},
        {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperLeft,
         Axis::Horizontal, {100, 160}},
        {"two rows, filled down first", GridLayoutGroup::Constraint::FixedRowCount, 2,
         GridLayoutGroup::Corner::UpperLeft, Axis::Vertical, {220, 260}},
        {"two columns from the lower right", GridLayoutGroup::Constraint::FixedColumnCount, 2,
         GridLayoutGroup::Corner::LowerRight, Axis::Horizontal, {160, 260}},  // third row up: the top
    };
    auto* g = Group<GridLayoutGroup>(6);
    g->cellSize = {50, 40};
    g->spacing = {10, 10};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        Rect r = ChildRect(4);
        EXPECT_EQ((Vec2{r.x, r.y}), c.fifthCell);
        EXPECT_EQ((Vec2{r.width, r.height}), (Vec2{50, 40}));
    }
}

TEST_F(Layouts, ContentSizeFitterGrowsAListWithItsChildren) {
    auto* v = Group<VerticalLayoutGroup>(4);
    v->spacing = 5;
    v->padding = {0, 0, 10, 10};
    v->childForceExpandHeight = false;
    auto* fitter = group->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(RectOf(*group)->size().y, 10 + 4 * 20 + 3 * 5 + 10);
    Box("c4", {0, 0, 40, 20}, group);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(RectOf(*group)->size().y, 10 + 5 * 20 + 4 * 5 + 10);
}

}  // namespace
}  // namespace engine::ui::testing
