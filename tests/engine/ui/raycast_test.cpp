// What the pointer hits: the topmost graphic that takes raycasts, through active flags, canvas
// groups, masks, canvas order and the alpha hit-test threshold.
#include <functional>

#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

// Each test bends one property of the scene and asks the event system what lies under a point,
// without stepping the engine in between. The members are public because the case table's lambdas
// reach them through a Raycasts reference.
class Raycasts : public UiTest {
public:
    // Two overlapping squares, "back" drawn first and "front" (its later sibling) over it.
    void SetUp() override {
        // Both are 200 units a side, so back spans 100..300 and front 150..350 on each axis; they
        // share 150..300, which contains the overlap point.
        back = Box("back", {100, 100, 200, 200});
        front = Box("front", {150, 150, 200, 200});
    }
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    const Vec2 overlap{200, 200};
};

TEST_F(Raycasts, TopmostTargetHonoursFlagsGroupsAndMasks) {
    const struct {
        const char* name;
        std::function<void(Raycasts&)> change;
        const char* expected;  // nullptr: nothing is hit
    } cases[] = {
        {"the later sibling is on top", [](Raycasts&) {}, "front"},
        {"raycast target off looks through", [](Raycasts& t) { t.front->GetComponent<Image>()->raycastTarget = false; }, "back"},
        {"an inactive object is not hit", [](Raycasts& t) { t.front->SetActive(false); }, "back"},
        {"a disabled image is not hit", [](Raycasts& t) { t.front->GetComponent<Image>()->SetEnabled(false); }, "back"},
        {"a transparent colour still takes the hit", [](Raycasts& t) { t.front->GetComponent<Image>()->color.a = 0; }, "front"},
        {"moving to first sibling puts it below", [](Raycasts& t) { t.front->transform().SetAsFirstSibling(); }, "back"},
        {"a group that does not block raycasts",
         [](Raycasts& t) { t.front->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "back"},
        {"a blocking-off group on the parent covers children",
         [](Raycasts& t) {
             // The canvas object is the parent of both squares, so its group covers them both and
             // nothing is left to hit.
             t.canvas->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         nullptr},
        {"a child group ignoring its parents blocks again",
         [](Raycasts& t) {
             t.canvas->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
             auto* g = t.back->AddComponent<CanvasGroup>();
             // Only back leaves the parent group's influence; front, though drawn above, still
             // inherits the blocking-off setting and is passed over.
             g->ignoreParentGroups = true;
         },
         "back"},
        {"a mask clips its children",
         [](Raycasts& t) {
             // The viewport has no image, so it cannot take the hit itself. It ends at 180,
             // leaving the point (200, 200) outside the mask, and it starts at the parent's
             // origin, so front's offset is the same under either parent.
             GameObject* viewport = t.Box("viewport", {0, 0, 180, 180}, nullptr, false);
             viewport->AddComponent<RectMask2D>();
             t.front->transform().SetParent(&viewport->transform());
         },
         "back"},
        {"the canvas is disabled", [](Raycasts& t) { t.canvas->SetEnabled(false); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh canvas, otherwise a disabled canvas or an added group
        // would leak into the next one. The event system sits on its own object and survives.
        eng.world().DestroyImmediate(&canvas->gameObject());
        GameObject* root = eng.world().CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        // Must follow the new canvas, which Box uses as parent; it also replaces the back and
        // front pointers that died with the old one.
        SetUp();
        c.change(*this);
        GameObject* hit = HitAt(overlap);
        if (c.expected)
            EXPECT_EQ(hit ? hit->name() : "nothing", c.expected);
        else
            EXPECT_EQ(hit, nullptr);
    }
}

TEST_F(Raycasts, HigherCanvasSortOrderIsHitFirstAndAllHitsComeTopmostFirst) {
    GameObject* root = eng.world().CreateObject("Popup");
    auto* popup = root->AddComponent<Canvas>();
    popup->sortingOrder = 5;
    Box("dialog", {0, 0, 800, 600}, root);
    auto all = events->RaycastAll(overlap);
    // An assertion rather than an expectation, since the lines below index three entries.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name(), "dialog");
    EXPECT_EQ(all[1].gameObject->name(), "front");
    EXPECT_EQ(all[2].gameObject->name(), "back");
    // The new order counts at the very next raycast, with no frame stepped.
    popup->sortingOrder = -1;
    EXPECT_EQ(HitAt(overlap)->name(), "front");
}

TEST_F(Raycasts, RotatedAndScaledElementsAreHitInsideTheirShape) {
    GameObject* diamond = Box("diamond", {500, 300, 100, 100});
    auto* rt = RectOf(*diamond);
    rt->SetPivot({0.5f, 0.5f});
    // With the pivot now central, the position has to name the centre (550, 350) to keep covering
    // 500..600 by 300..400.
    rt->SetAnchoredPosition({550, 350});
    rt->SetLocalEulerAngles({0, 0, 45});
    // Turned by 45 degrees, the half diagonal of about 70.7 points straight up, so 65 is inside
    // although the half side is 50.
    EXPECT_EQ(HitAt({550, 350 + 65}), diamond);   // along the diagonal, past the half side
    EXPECT_EQ(HitAt({550 + 45, 350 + 45}), nullptr);  // the square's old corner
    rt->SetLocalScale({0, 1, 1});
    EXPECT_EQ(HitAt({550, 350}), nullptr);  // a flattened element takes no hits
}

// A sprite whose left half is opaque and whose right half is half transparent.
std::shared_ptr<render::Sprite> HalfSprite() {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    // Sets the alpha byte of columns 2 and 3 in every row; 128 of 255 is about 0.502, between the
    // thresholds 0.4 and 0.9 used below.
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) px[size_t((y * 4 + x) * 4 + 3)] = 128;
    return std::make_shared<render::Sprite>("half", render::Texture::FromPixels(4, 4, px));
}

TEST_F(Raycasts, AlphaThresholdLetsTouchesThroughTransparentPixels) {
    auto* img = front->GetComponent<Image>();
    img->sprite = HalfSprite();
    // front covers 150..350: its left half 150..250 is opaque, its right half is alpha 0.5.
    const struct {
        // A pixel whose alpha equals the threshold still counts: 1.0 hits the opaque half. At
        // (340, 340) back has already ended, so looking through front finds nothing.
        float threshold;
        Vec2 at;
        const char* expected;
    } cases[] = {
        {0, {280, 200}, "front"},   {0.4f, {280, 200}, "front"}, {0.9f, {280, 200}, "back"},
        {0.9f, {200, 200}, "front"}, {1.0f, {200, 200}, "front"}, {0.9f, {340, 340}, nullptr},
    };
    for (auto& c : cases) {
        img->alphaHitTestMinimumThreshold = c.threshold;
        GameObject* hit = HitAt(c.at);
        EXPECT_EQ(hit ? hit->name() : "nothing", c.expected ? c.expected : "nothing")
            << "threshold " << c.threshold << " at " << c.at.x << "," << c.at.y;
    }
    // With preserveAspect the letterboxed part of the rectangle is transparent too.
    RectOf(*front)->SetSizeDelta({200, 100});
    // The square sprite fits the 200x100 rectangle as 100x100 in the middle, x 200..300, so 160
    // falls in the empty margin and 210 on the opaque half.
    img->preserveAspect = true;
    img->alphaHitTestMinimumThreshold = 0.1f;
    EXPECT_EQ(HitAt({160, 200}), back);
    EXPECT_EQ(HitAt({210, 200}), front);
}

}  // namespace
}  // namespace engine::ui::testing
