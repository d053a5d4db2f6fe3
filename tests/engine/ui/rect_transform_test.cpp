// Rect transforms resolve against their parent's rectangle; the canvas takes the screen
// through its scaler; moves through the plain Transform API and anchored positions agree.
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

class RectTransforms : public UiTest {};

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedScreen;  // on the 800x600 canvas
};

TEST_F(RectTransforms, ResolveAgainstTheScreenFromAnchorsPivotAndOffsets) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {690, 530, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 760, 580}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 800, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = eng.world().CreateObject(c.name, &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt->ScreenRect(), c.expectedScreen);
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransforms, FollowTheirAnchorsWhenTheCanvasChangesSize) {
    GameObject* o = eng.world().CreateObject("corner", &canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({50, 50});
    eng.Step(1.0 / 60);
    EXPECT_EQ(rt->ScreenRect(), (Rect{750, 550, 50, 50}));

    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {400, 300};
    eng.Step(1.0 / 60);
    // 800x600 over a 400x300 reference: the canvas is 400x300 units at two pixels each.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(rt->ScreenRect(), (Rect{700, 500, 100, 100}));
    EXPECT_EQ(rt->position(), (Vec3{800, 600, 0}));  // overlay: world units are screen pixels
}

TEST_F(RectTransforms, ScalerMatchesWidthHeightOrABlend) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1000, 500};
    const struct {
        float match;
        Vec2 screen;
        float expected;
    } cases[] = {{0, {2000, 500}, 2}, {1, {2000, 500}, 1}, {0.5f, {2000, 500}, std::sqrt(2.0f)}, {0, {500, 500}, 0.5f}};
    for (auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.screen), c.expected, 1e-5f) << "match " << c.match;
    }
}

TEST_F(RectTransforms, MovesThroughThePlainTransformKeepTheAnchoredPositionInStep) {
    GameObject* panel = Box("panel", {100, 100, 200, 200});
    GameObject* item = Box("item", {10, 10, 20, 20}, panel);
    auto* rt = RectOf(*item);
    EXPECT_EQ(rt->position(), (Vec3{110, 110, 0}));

    // Game code drags the item by world position: the anchored position follows.
    rt->SetPosition({150, 160, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{50, 60}));

    // Reparenting keeps the world position and re-measures against the new parent.
    GameObject* other = Box("other", {400, 300, 100, 100});
    rt->SetParent(&other->transform(), true);
    EXPECT_EQ(rt->position(), (Vec3{150, 160, 0}));
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-250, -140}));

    // A parent growing moves children anchored to its far corner, not the others.
    GameObject* far = eng.world().CreateObject("far", &other->transform());
    auto* farRt = far->AddComponent<RectTransform>();
    farRt->SetAnchors({1, 1}, {1, 1});
    farRt->SetSizeDelta({10, 10});
    RectOf(*other)->SetSizeDelta({200, 200});
    EXPECT_EQ(farRt->position(), (Vec3{600, 500, 0}));
    EXPECT_EQ(rt->position(), (Vec3{150, 160, 0}));
}

TEST_F(RectTransforms, InstantiatedElementsTakeTheirAnchoredPositionUnderTheNewParent) {
    GameObject* small = Box("small", {0, 0, 100, 100});
    GameObject* big = Box("big", {200, 0, 400, 400});
    GameObject* badge = eng.world().CreateObject("badge", &small->transform());
    auto* rt = badge->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetSizeDelta({10, 10});
    rt->SetAnchoredPosition({-5, -5});
    GameObject* copy = eng.world().Instantiate(*badge, &big->transform());
    EXPECT_EQ(RectOf(*copy)->ScreenCenter(), (Vec2{595, 395}));
    // Asked to keep its world position, the copy stays where the original is.
    GameObject* kept = eng.world().Instantiate(*badge, &big->transform(), true);
    EXPECT_EQ(RectOf(*kept)->ScreenCenter(), (Vec2{95, 95}));
    EXPECT_EQ(RectOf(*kept)->anchoredPosition(), (Vec2{-505, -305}));
}

TEST_F(RectTransforms, SafeAreaKeepsContentInsideTheReportedArea) {
    SafeArea::SetScreenSafeArea(Rect{40, 0, 720, 580});
    GameObject* o = eng.world().CreateObject("safe", &canvas->transform());
    o->AddComponent<RectTransform>();
    o->AddComponent<SafeArea>();
    eng.Step(1.0 / 60);
    EXPECT_EQ(RectOf(*o)->ScreenRect(), (Rect{40, 0, 720, 580}));
    SafeArea::SetScreenSafeArea(std::nullopt);
}

}  // namespace
}  // namespace engine::ui::testing
