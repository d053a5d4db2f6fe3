// A kit game's progress on a small store: the stored keys and the bar widths after each answer
// in skill and mission play, the present that freezes it, and the steps lost on quitting.
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "kit/core/audio_player.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit_fixture.hpp"

namespace kit::testing {
namespace {

using games::MinigameProgression;
using K = core::ProgressKeys;

// Each test here seeds the stored keys, starts the kit, builds a bare progression with Make and
// feeds it answers through IncreaseProgress. Results are read from two places, the store through
// Stored and the bars through Width. The seeding comes before StartKit and InitProgression, so the
// values are already in the store when the progression reads it. Reading a width also moves engine
// time forward.
class Progress : public KitFixture {
protected:
    // A progression of the game "T" on a canvas: its skill bar, ten stars, its mission bar and
    // five milestones; nothing else of a game scene.
    MinigameProgression* Make() {
        engine::World& w = eng_->world();
        engine::GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        auto rect = [&](const std::string& name) {
            engine::GameObject* o = w.CreateObject(name, &canvas->transform());
            // Every rect starts zero wide, so a width read later was put there by the progression
            // and not by this setup.
            o->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 30});
            return o;
        };
        engine::GameObject* holder = rect("Progress");
        holder->SetActive(false);  // the fields are set before it wakes
        auto* p = holder->AddComponent<MinigameProgression>();
        p->GameKey = "T";
        p->ProgressBar = engine::ui::RectOf(*rect("Bar"));
        p->MissionProgressBar = engine::ui::RectOf(*rect("MissionBar"));
        for (int i = 0; i < 10; ++i) p->Stars.emplace_back(rect("Star" + std::to_string(i))->AddComponent<engine::ui::Image>());
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* m = rect("Milestone" + std::to_string(i));
            // Milestones start hidden, so one found active after InitProgression was switched on
            // from the stored mission stars.
            m->SetActive(false);
            p->MissionMilestones.emplace_back(m);
        }
        holder->SetActive(true);
        return p;
    }
    // Runs six steps of 0.1 seconds before reading, since a width read straight after an answer
    // could still be on its way to the new value.
    float Width(const engine::Handle<engine::ui::RectTransform>& bar) {
        eng_->RunSeconds(0.6, 0.1);  // the bar's tween
        return bar->sizeDelta().x;
    }
};

// A step adds 10 to the width of the stars already earned: one star is 69 wide, and one star with
// four steps is 69 + 40 = 109. The mission bar runs one star behind, so one star still gives 0 and
// two give 103. Eleven stars go on past the width of ten and are not clamped.
TEST_F(Progress, BarWidthsOfStarsAndStepsAndOfTheMission) {
    struct Case {
        int stars, steps;
        float skill, mission;
    } cases[] = {{0, 0, 0, 0}, {0, 4, 40, 0}, {1, 0, 69, 0}, {1, 4, 109, 0}, {2, 0, 137, 103},
                 {4, 0, 273, 307}, {5, 0, 341, 409}, {10, 0, 681, 919}, {11, 0, 749, 1021}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MinigameProgression::SkillBarWidth(c.stars, c.steps), c.skill) << c.stars << "/" << c.steps;
        EXPECT_FLOAT_EQ(MinigameProgression::MissionBarWidth(c.stars, c.steps), c.mission) << c.stars << "/" << c.steps;
    }
}

TEST_F(Progress, FiveRightAnswersEarnAStarAndAWrongOneEmptiesTheBar) {
    // The stored maximum picks the difficulty that InitProgression plays, and the bar, star and
    // level keys checked below all carry that 2.
    core::KitPrefs::SetInt(K::MaxDifficulty("T"), 2);
    StartKit(1);
    MinigameProgression* p = Make();
    p->InitProgression();
    EXPECT_EQ(p->GameDifficulty, 2);
    EXPECT_FLOAT_EQ(Width(p->ProgressBar), 0);
    for (int i = 1; i <= 4; ++i) {
        p->IncreaseProgress(+1);
        EXPECT_FLOAT_EQ(Width(p->ProgressBar), 10.0f * float(i));
        EXPECT_EQ(Stored(K::BarLevel("T", 2)), i);
    }
    // The fifth answer turns the four stored steps into a star: the bar level goes from 4 back to
    // 0, and the width jumps from 40 to the 69 of one star, not to 50.
    p->IncreaseProgress(+1);
    EXPECT_FLOAT_EQ(Width(p->ProgressBar), 69);
    EXPECT_EQ(Stored(K::BarLevel("T", 2)), 0);
    EXPECT_EQ(Stored(K::StarLevel("T", 2)), 1);
    EXPECT_EQ(Stored(K::Level("T", 2)), 1);
    EXPECT_EQ(p->Stars[0]->sprite, p->StarOn) << "the first star lit";
    // Three steps bring the bar to 69 + 30 = 99. The wrong answer then takes all three at once,
    // not just one, but leaves the earned star.
    for (int i = 0; i < 3; ++i) p->IncreaseProgress(+1);
    p->IncreaseProgress(-1);
    EXPECT_FLOAT_EQ(Width(p->ProgressBar), 69);
    EXPECT_EQ(Stored(K::BarLevel("T", 2)), 0);
    EXPECT_EQ(Stored(K::StarLevel("T", 2)), 1);
}

TEST_F(Progress, TheTenthStarReachesThePresentAndFreezesTheProgress) {
    // Nine stars and four steps leave the game one right answer short of the tenth star. No
    // maximum difficulty is stored here, and play falls to difficulty 1.
    core::KitPrefs::SetInt(K::Level("T", 1), 9);
    core::KitPrefs::SetInt(K::StarLevel("T", 1), 9);
    core::KitPrefs::SetInt(K::BarLevel("T", 1), 4);
    StartKit(1);
    MinigameProgression* p = Make();
    p->InitProgression();
    p->IncreaseProgress(+1);
    EXPECT_EQ(Stored(K::Present("T", 1)), 1);
    EXPECT_EQ(Stored(K::StarLevel("T", 1)), 10);
    EXPECT_TRUE(p->presentReached());
    core::KitPrefs::SetInt(K::Level("T", 1), 77);  // a write would overwrite it
    // Both directions are tried, because a right and a wrong answer each write to the store before
    // the present is reached.
    p->IncreaseProgress(+1);
    p->IncreaseProgress(-1);
    EXPECT_EQ(Stored(K::Level("T", 1)), 77) << "after the present nothing is written";
}

TEST_F(Progress, QuittingLosesTheStepsTowardsTheNextStar) {
    StartKit(1);
    MinigameProgression* p = Make();
    p->InitProgression();
    for (int i = 0; i < 3; ++i) p->IncreaseProgress(+1);
    // Proves that the steps had reached the store, so the 0 read after the restart is a reset and
    // not a value that was never written.
    EXPECT_EQ(Stored(K::BarLevel("T", 1)), 3);
    // No progression is made after the restart, so the steps are already gone before a game could
    // call InitProgression again.
    StopEngine();
    StartEngine();
    EXPECT_EQ(Stored(K::BarLevel("T", 1)), 0);
}

TEST_F(Progress, MissionStarsOneAnswerARoundThenTheMissionMenu) {
    core::KitPrefs::SetInt(K::MaxDifficulty("T"), 3);
    // Ten stars are stored for the skill play of the same difficulty, so the bonus star of the
    // finished mission shows as 11.
    core::KitPrefs::SetInt(K::StarLevel("T", 3), 10);
    StartKit(4);
    Manager()->PlayingMission = true;
    // Indexed by star - 1: the first star leaves the bar at 0 and the fifth brings it to 409.
    const float widths[] = {0, 103, 205, 307, 409};
    for (int star = 1; star <= 5; ++star) {
        // Every round needs a new progression, because the scene change between rounds destroys
        // the objects of the last one. The star count survives only in the store.
        MinigameProgression* p = Make();
        p->InitProgression();
        eng_->RunFrames(1);  // it starts: mission play
        ASSERT_TRUE(p->inMission());
        p->IncreaseProgress(+1);
        p->IncreaseProgress(+1);  // a second answer of the same round changes nothing
        EXPECT_FLOAT_EQ(Width(p->MissionProgressBar), widths[star - 1]) << "star " << star;
        // The fifth star ends the mission step, so there is no next round to wait for and the
        // stored mission stars are not compared with 5.
        if (star < 5) {
            EXPECT_EQ(Stored(K::MissionStarLevel("T")), star);
            eng_->RunSeconds(2.2, 0.1);
            // Waits until the old object is gone; otherwise the next Make would build its canvas
            // beside the one of the finished round.
            ASSERT_TRUE(eng_->RunUntil([&] { return !eng_->world().Find("Canvas/Progress"); }, 2, 0.1)) << "the next mission round";
        }
    }
    EXPECT_EQ(Stored(K::MissionLevel("T")), 0) << "the mission step is complete";
    EXPECT_EQ(Stored(K::StarLevel("T", 3)), 11) << "a bonus star for the skill play of difficulty 3";
    EXPECT_EQ(Stored("CurrentMissionLevel"), 2);
    ASSERT_TRUE(ArriveIn(6, 3));
}

TEST_F(Progress, AWrongMissionAnswerLosesTheMissionStars) {
    core::KitPrefs::SetInt(K::MissionLevel("T"), 3);
    core::KitPrefs::SetInt(K::MissionStarLevel("T"), 3);
    StartKit(4);
    Manager()->PlayingMission = true;
    MinigameProgression* p = Make();
    p->InitProgression();
    // Three stored stars light the milestone at index 2, before any answer is given.
    EXPECT_TRUE(p->MissionMilestones[2]->activeSelf());
    eng_->RunFrames(1);
    p->IncreaseProgress(-1);
    EXPECT_EQ(Stored(K::MissionStarLevel("T")), 0);
    EXPECT_FALSE(p->MissionMilestones[0]->activeSelf());
    EXPECT_FALSE(p->MissionMilestones[2]->activeSelf());
    // Leaves time for a scene change to happen, so the check would notice a move to another scene
    // such as the mission menu.
    eng_->RunSeconds(3, 0.1);
    EXPECT_EQ(Scene(), 4) << "the same mission exercise again";
}

}  // namespace
}  // namespace kit::testing
