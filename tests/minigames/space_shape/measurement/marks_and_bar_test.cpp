// The name marks the measurement games read (wide, narrow, holds more or less, heavy) as one
// table, and the stretchable bar under a scripted finger: the dead zone, its bounds, a far
// finger, an end that settles at the finger at any frame rate, and one judgement per drag end
// that compares the lengths the child sees, whatever the bars' offset factors.
#include "engine/ui/rect_transform.hpp"
#include "measurement_fixture.hpp"

namespace minigames::testing {
namespace {

using measurement::InstanceName;
using measurement::IsHeavy;
using measurement::MarkOf;

TEST(MeasurementMarks, AreReadFromNamesAsTheGamesReadThem) {
    struct Case {
        const char* name;
        const char* mark;
        bool heavy;
    };
    const Case cases[] = {
        {"Scarf_ancho", "ancho", false},
        {"Scarf_estrecho(Clone)", "estrecho", false},    // a copy's suffix is not part of the mark
        {"Jug_grande_2(Clone)", "grande", false},        // the mark ends at the next "_"
        {"Bucket_pequeno", "pequeno", false},
        {"Bunny", "", false},                            // no "_": no mark
        {"Bunny(Clone)", "", false},
        {"Scarf_", "", false},                           // an empty mark
        {"RockP", "", true},                             // a capital "P" in the kind: heavy
        {"RockP(Clone)", "", true},
        {"Pumpkin_grande", "grande", true},
        {"Leaf_P", "P", false},                          // a "P" after the "_" is no weight
        {"pumpkin", "", false},                          // a small "p" is no weight
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarkOf(c.name), c.mark);
        EXPECT_EQ(IsHeavy(c.name), c.heavy);
    }
    // A copy keeps its template's weight class: the copy suffix adds no "P".
    for (const char* t : {"Feather", "Balloon", "Leaf", "BrickP", "RockP", "Pumpkin"})
        EXPECT_EQ(IsHeavy(InstanceName(t)), IsHeavy(t)) << t;
}

// A round of the long/short drag game with two bars, one of them stretching.
class StretchableBar : public MeasurementLesson {
protected:
    LengthGame* Round() {
        Open(GameKey::K_8b_LongShort, "2", "DragAndDrop", {"LongShort/DragBars"});
        return Next<LongShortDragAndDropGame>();
    }
    static GameObject* Bar(LengthGame& g) {
        auto bars = g.StretchingBars();
        return bars.empty() ? nullptr : bars.front().Get();
    }
    static GameObject* Fixed(LengthGame& g) {
        for (auto& b : g.tapeableObjects)
            if (b && !b->GetComponent<DraggableScaleRectTransform>()) return b.Get();
        return nullptr;
    }
    // The screen point of the bar's end when the bar has this width (the width is put back).
    static engine::Vec2 EndAtWidth(GameObject& bar, float width) {
        auto* size = bar.GetComponent<SizeParams>();
        auto* end = engine::ui::RectOf(*lesson::DirectChild(bar, "pivot"));
        const float now = size->Width();
        size->SetWidth(width);
        end->Resolve();
        const engine::Vec2 p = end->ScreenCenter();
        size->SetWidth(now);
        end->Resolve();
        return p;
    }
};

TEST_F(StretchableBar, FollowsTheFingerWithinItsBoundsAndADeadZone) {
    LengthGame* g = Round();
    ASSERT_NE(g, nullptr);
    GameObject* bar = Bar(*g);
    ASSERT_NE(bar, nullptr);
    auto* size = bar->GetComponent<SizeParams>();
    auto* stretch = bar->GetComponent<DraggableScaleRectTransform>();
    const float lo = size->minWidth, hi = size->maxWidth, mid = (lo + hi) / 2;
    ASSERT_GE(lo, 0);
    ASSERT_GT(hi, lo);
    struct Case {
        const char* what;
        float from;     // width before the step
        float finger;   // width whose end lies under the finger
        float expect;   // width after the step
    };
    const Case cases[] = {
        {"within the dead zone", mid, mid + 0.5f * DraggableScaleRectTransform::kDeadZone, mid},
        {"just past the dead zone", mid, mid + 3, mid + 3},
        {"back toward the fixed end", mid, lo + 1, lo + 1},
        {"far past the maximum", mid, hi + 5000, hi},
        {"far before the fixed end (a negative width)", mid, -5000, lo},
        {"at the maximum already", hi, hi + 40, hi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size->SetWidth(c.from);
        stretch->FollowPointer(EndAtWidth(*bar, c.finger));
        EXPECT_NEAR(size->Width(), c.expect, 0.05f);
        EXPECT_GE(size->Width(), 0);
    }
    EXPECT_FALSE(g->roundEnded()) << "a step of the stretch judges nothing";
}

TEST_F(StretchableBar, EachDragEndIsJudgedOnceByTheLengthsTheChildSees) {
    for (double frame : {1.0 / 60, 1.0 / 24}) {
        SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
        player_->frameDelta = frame;
        LengthGame* g = Round();
        ASSERT_NE(g, nullptr);
        GameObject* bar = Bar(*g);
        GameObject* fixed = Fixed(*g);
        ASSERT_TRUE(bar && fixed);
        auto* size = bar->GetComponent<SizeParams>();
        GameObject* end = lesson::DirectChild(*bar, "pivot");
        // Offset factors of 0 move no bar: the judgement must not read them.
        for (auto& b : g->tapeableObjects) b->GetComponent<SizeParams>()->xWidthMult = 0;
        const float fixedLength = g->ShownLength(*fixed) * size->Width() / g->ShownLength(*bar);
        const float lo = size->minWidth, hi = size->maxWidth;
        // A pull that leaves the bar on the losing side of the fixed one keeps the round open.
        const float losing = g->gameCase == 0 ? std::min(hi, fixedLength + 20) : std::max(lo, fixedLength - 20);
        const engine::Vec2 lift = EndAtWidth(*bar, losing);
        player_->DragBetween(engine::ui::RectOf(*end)->ScreenCenter(), lift);
        EXPECT_FALSE(g->roundEnded());
        EXPECT_TRUE(g->canPlay);
        EXPECT_NEAR(size->Width(), losing, 0.2f) << "the end settles where the finger was lifted";
        const engine::Vec2 settled = engine::ui::RectOf(*end)->ScreenCenter();
        eng_->RunFrames(5, frame);
        EXPECT_NEAR(engine::ui::RectOf(*end)->ScreenCenter().x, settled.x, 0.01f) << "no swing after the finger";
        EXPECT_NEAR(settled.x, lift.x, 1.f);
        // A pull past it wins, once.
        const int won = Progress()->currentStarRound();
        const float winning = g->gameCase == 0 ? fixedLength - 5 : fixedLength + 5;
        player_->DragBetween(engine::ui::RectOf(*end)->ScreenCenter(), EndAtWidth(*bar, winning));
        EXPECT_TRUE(g->roundEnded());
        eng_->RunSeconds(4, 0.1);
        EXPECT_EQ(Progress()->currentStarRound(), won + 1);
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
