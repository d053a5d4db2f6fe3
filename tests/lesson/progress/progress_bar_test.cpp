// The progress bar: rounds counted and recorded, the bar and the stars on screen, single-star
// mode, the tenth star's present, and the developer keys.
#include <cmath>

#include "progress_ui_fixture.hpp"

#include "engine/log.hpp"
#include "engine/ui/image.hpp"
#include "foundation/load_text.hpp"
#include "engine/text/text_label.hpp"

namespace lesson::testing {
namespace {

// Shares one way of counting across its tests: five wins in a row make a star and ten stars fill
// the bar, so each win moves it by 1/50. Stored stars change as soon as the fifth win is reported,
// while the bar and icons follow with the animation, so tests settle the display before reading
// them.
class ProgressBarTest : public ProgressUiFixture {};

TEST_F(ProgressBarTest, WonRoundsFillTheStarAndALostRoundSendsTheBarBack) {
    SetStars(3);
    OpenProgress();
    // Nine icons for ten stars: the tenth place belongs to the present.
    ASSERT_EQ(progress_->stars.size(), 9u);
    EXPECT_EQ(LitIcons(), 3);
    EXPECT_NEAR(Fraction(), 0.3, 1e-4);

    Win(4);
    // Three stars and four rounds are 19 of 50 rounds, or 0.38.
    EXPECT_NEAR(Fraction(), 0.38, 1e-4);
    EXPECT_EQ(progress_->currentStarRound(), 4);
    EXPECT_FALSE(progress_->isStarEndRound());

    progress_->Fail();  // back at once, without an animation
    EXPECT_NEAR(Fraction(), 0.3, 1e-4);
    EXPECT_EQ(progress_->currentStarRound(), 0);
    // A lost round costs the rounds of the unfinished star, never a star already earned.
    EXPECT_EQ(StoredStars(), 3);

    Win(4);
    progress_->Success();  // the fifth in a row
    EXPECT_TRUE(progress_->isStarEndRound());
    EXPECT_EQ(StoredStars(), 4);
    EXPECT_EQ(LitIcons(), 3) << "the star lights when the bar reaches it";
    // Looks in the middle of the movement: the bar must have left 0.38 but not yet have reached
    // 0.4.
    eng_->RunSeconds(0.3);
    EXPECT_GT(Fraction(), 0.38);
    EXPECT_LT(Fraction(), 0.4);
    Settle();
    EXPECT_NEAR(Fraction(), 0.4, 1e-4);
    EXPECT_EQ(LitIcons(), 4);
    EXPECT_EQ(progress_->currentStarLevel(), 4);
    EXPECT_EQ(progress_->currentStarRound(), 0);
    // The lit star spins and pulses, then rests at its own scale.
    engine::Transform& fourth = progress_->stars[3]->transform();
    // Gives the spin and the pulse time to finish before the resting values are read.
    eng_->RunSeconds(1.2);
    EXPECT_NEAR(fourth.localScale().x, 1.0f, 1e-4);
    // fmod takes out whole turns, so a star that ends at 360 degrees counts as upright just like
    // one at 0.
    EXPECT_NEAR(std::fmod(std::fabs(fourth.localEulerAngles().z), 360.0f), 0.0f, 1e-3);

    // Every answered round went to the day's history: 10 attempts, 9 of them won.
    const auto& day = learners::ProfileManager::CurrentStudent()
                          ->exerciseResults.at(learners::Grade::PreK)
                          .at(kExercise)
                          .history.begin()
                          ->second;
    // Four wins, the loss, four more wins and the fifth make 10.
    EXPECT_EQ(day.attempts, 10);
    EXPECT_EQ(day.successes, 9);
}

TEST_F(ProgressBarTest, RoundsEndingWhileTheBarMovesAreAllCounted) {
    SetStars(0);
    OpenProgress();
    // Five of the six complete the first star and the sixth opens the second, which gives 6/50 =
    // 0.12 once the bar rests.
    for (int i = 0; i < 6; ++i) progress_->Success();  // all in one frame
    EXPECT_EQ(StoredStars(), 1);
    EXPECT_EQ(LitIcons(), 1) << "the star the bar was heading for is shown when the next round interrupts it";
    EXPECT_EQ(progress_->currentStarRound(), 1);
    Settle();
    EXPECT_NEAR(Fraction(), 0.12, 1e-4);
    EXPECT_FALSE(progress_->animating());

    // A lost round right after a star keeps the star on screen.
    Win(3);
    // One round was already counted, so with the three wins this is the fifth and earns star 2.
    // The next win starts star 3, and the loss drops the bar back to 10/50 = 0.2.
    progress_->Success();
    progress_->Success();
    progress_->Fail();
    EXPECT_EQ(LitIcons(), 2);
    EXPECT_NEAR(Fraction(), 0.2, 1e-4);
}

// The large single star has two ways in, a mission slot and a replayed star, and a case may set
// both.
struct SingleStarCase {
    const char* name;
    bool mission;
    int replayedStar;  // -1: none
    int storedBefore;
    int storedAfter;   // a replay records the level played; a mission slot leaves the stars
};

// googletest finds this by its name and argument types and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const SingleStarCase& c, std::ostream* os) { *os << c.name; }

class SingleStarTest : public ProgressUiFixture, public ::testing::WithParamInterface<SingleStarCase> {};

TEST_P(SingleStarTest, OneLargeStarFillsOverFiveRoundsWithoutAPresent) {
    const SingleStarCase& c = GetParam();
    SetStars(c.storedBefore);
    levels_->weAreOnAMissionFromGod = c.mission;
    if (c.mission) learners::MissionKeys::activeMissionExerciseStar() = 3;
    learners::GradeLevelController::actualGameKeyRandomStar() = c.replayedStar;
    // The mission flag and the replayed star are set before this, because the display is laid out
    // for its mode when it opens.
    OpenProgress();

    ASSERT_TRUE(progress_->singleStarMode());
    ASSERT_EQ(progress_->stars.size(), 1u);
    EXPECT_NEAR(progress_->stars[0]->transform().localScale().x, 2.0f, 1e-4);
    EXPECT_FALSE(progress_->present->activeSelf());
    // The row of small stars must be gone entirely, not just hidden behind the large one.
    EXPECT_FALSE(engine::FindObject("Stars"));
    EXPECT_EQ(progress_->starContainer->gameObject().name(), "Stars_mission");
    EXPECT_EQ(LitIcons(), 0);

    Win(2);
    // The one star spans the whole bar, so each round is worth a fifth: two wins give 0.4 here,
    // against 0.04 in the normal mode.
    EXPECT_NEAR(Fraction(), 0.4, 1e-4);
    EXPECT_EQ(StoredStars(), c.storedBefore) << "the rounds of the star are recorded at level 0";
    Win(3);
    EXPECT_NEAR(Fraction(), 1.0, 1e-4);
    EXPECT_EQ(LitIcons(), 1);
    EXPECT_TRUE(progress_->isStarEndRound());
    // The star is complete on screen, yet the stored count must not be raised by it.
    EXPECT_EQ(StoredStars(), c.storedAfter);
    EXPECT_FALSE(progress_->presentCelebration->activeSelf());
    EXPECT_FALSE(progress_->present->activeSelf());
}

// In all three cases the stored stars end where they began. The replay of star 6 is the telling
// one: recording a lower level must not pull a finished exercise down from 10. The third sets the
// mission and the replay together.
INSTANTIATE_TEST_SUITE_P(Modes, SingleStarTest,
                         ::testing::Values(SingleStarCase{"MissionSlotOfStar3", true, -1, 2, 2},
                                           SingleStarCase{"ReplayOfStar6", false, 6, 10, 10},
                                           SingleStarCase{"MissionOnACompleteExercise", true, 3, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressBarTest, TheMissionCounterIsOnDiskOnceTheSlotsStarIsEarned) {
    levels_->weAreOnAMissionFromGod = true;
    learners::MissionKeys::activeMissionExerciseStar() = 0;
    OpenProgress();
    Win(5);
    // A second Preferences object reads the file itself, so a value that was only held in memory
    // would be missed.
    engine::Preferences onDisk(prefsPath());
    EXPECT_EQ(onDisk.GetInt(learners::MissionKeys::StarKey(), 0), 1);
}

// The two outcomes of the present: a costume still to be won, or none left.
struct PresentCase {
    const char* name;
    bool everyCostumeOwned;
};

void PrintTo(const PresentCase& c, std::ostream* os) { *os << c.name; }

class PresentTest : public ProgressUiFixture, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(PresentTest, TheTenthStarOpensThePresent) {
    auto list = learners::Costumes::Load();
    ASSERT_TRUE(list);
    learners::Student* learner = learners::ProfileManager::CurrentStudent();
    // The lowest costume that is not free from the start, which the present must hand out. In the
    // other case the learner is given every such costume beforehand, so nothing remains to win.
    int firstToWin = -1;
    for (int i = 0; i < list->count(); ++i)
        if (!list->costumes[size_t(i)].unlockedFromStart) {
            if (firstToWin < 0) firstToWin = i;
            if (GetParam().everyCostumeOwned) learner->unlockedCostumes.push_back(i);
        }
    // Without a costume to win the index would stay -1, and the casts to size_t further down would
    // read far outside the list.
    ASSERT_GE(firstToWin, 0);
    SetStars(9);
    OpenProgress();
    EXPECT_EQ(LitIcons(), 9);
    EXPECT_TRUE(progress_->present->activeSelf());

    // Nine stars are 45 rounds; four wins and the next one reach 50 of 50.
    Win(4);
    progress_->Success();
    EXPECT_EQ(StoredStars(), 10);
    Settle();
    EXPECT_NEAR(Fraction(), 1.0, 1e-4);
    EXPECT_EQ(LitIcons(), 9) << "the tenth slot is the present, not an icon";
    ASSERT_TRUE(progress_->presentCelebration->activeSelf());
    EXPECT_TRUE(progress_->endBackground->activeSelf());
    EXPECT_FALSE(progress_->fireworks->activeSelf());
    eng_->RunSeconds(2.5);
    EXPECT_TRUE(progress_->fireworks->activeSelf()) << "fireworks 2.5 s after the present opens";

    // The lookups are not checked for null, so the celebration must hold PresentReward with the
    // children ScratchMe and Alias.
    engine::GameObject& card = progress_->presentCelebration->transform().Find("PresentReward")->gameObject();
    auto* picture = card.transform().Find("ScratchMe")->gameObject().GetComponent<engine::ui::Image>();
    auto* alias = card.transform().Find("Alias")->gameObject().GetComponent<foundation::LoadText>();
    if (GetParam().everyCostumeOwned) {
        EXPECT_EQ(picture->sprite, progress_->defaultPresentSprite);
        EXPECT_EQ(alias->textId, learners::StudentCostumeManager::kNoCostumeLeftTextId);
    } else {
        // Exactly one costume is given, and it is the first in list order.
        EXPECT_EQ(learner->unlockedCostumes, std::vector<int>{firstToWin});
        EXPECT_EQ(picture->sprite, list->costumes[size_t(firstToWin)].avatar);
        EXPECT_EQ(alias->textId, list->costumes[size_t(firstToWin)].textIndex);
        // The costume is saved with the profile.
        engine::Preferences onDisk(prefsPath());
        // Only the presence of the field in the saved profile is checked; the number itself is
        // compared in memory above.
        EXPECT_NE(onDisk.GetString(learners::ProfileManager::PROFILE).find("\"unlockedCostumes\""), std::string::npos);
    }
    // The background comes up to full alpha, its glow to half.
    auto* background = progress_->endBackground->GetComponent<engine::ui::Image>();
    // The glow is found by position, so it has to stay the background's first child.
    auto* glow = progress_->endBackground->transform().GetChild(0).gameObject().GetComponent<engine::ui::Image>();
    EXPECT_NEAR(background->color.a, 1.0f, 1e-3);
    EXPECT_NEAR(glow->color.a, 0.5f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Costumes, PresentTest,
                         ::testing::Values(PresentCase{"NextCostume", false}, PresentCase{"NoCostumeLeft", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressBarTest, DeveloperKeysWorkOnlyWhenTheGameWasStartedForDevelopers) {
    SetStars(4);
    OpenProgress();
    // Stands in for the round in play and keeps a list of how it was ended, as pairs of won and
    // wait, which shows whether a key went through the game or round it.
    EndProbeGame* game = nullptr;
    PlaceMascot(&game);
    ASSERT_TRUE(game);

    eng_->input().InjectKeyDown("r");
    eng_->Step(1.0 / 60);
    EXPECT_EQ(StoredStars(), 4) << "a child pressing R changes nothing";
    EXPECT_TRUE(game->ends.empty());

    DeveloperOptions::keysEnabled = true;
    // A single key press takes 4 stars to 5, but the game must see only one ended round, won and
    // without a wait.
    eng_->input().InjectKeyDown("w");
    eng_->Step(1.0 / 60);
    EXPECT_EQ(StoredStars(), 5) << "W completes the current star through a won round";
    ASSERT_EQ(game->ends.size(), 1u);
    EXPECT_EQ(game->ends.back(), (std::pair<bool, float>{true, 0.0f}));
    EXPECT_TRUE(progress_->isStarEndRound());

    // Lets the bar reach the star W has just earned, so that R starts from a display at rest.
    Settle();
    eng_->input().InjectKeyDown("r");
    eng_->Step(1.0 / 60);
    EXPECT_EQ(StoredStars(), 0) << "R resets the exercise";
    // The reset ends the round as lost, so the layout makes way for one of level 1.
    EXPECT_EQ(game->ends.back(), (std::pair<bool, float>{false, 0.0f}));
    EXPECT_EQ(LitIcons(), 0);
    EXPECT_NEAR(Fraction(), 0.0, 1e-4);

    // Q ends a round as won and E as lost. They are entries 2 and 3 of the list, after those of W
    // and R.
    eng_->input().InjectKeyDown("q");
    eng_->Step(1.0 / 60);
    eng_->input().InjectKeyDown("e");
    eng_->Step(1.0 / 60);
    EXPECT_EQ(game->ends.size(), 4u);
    EXPECT_EQ(game->ends[2].first, true);
    EXPECT_EQ(game->ends[3].first, false);
}

TEST(ProgressWaitTime, StepsInHundredthsAndNeverBelowZero) {
    struct Case {
        float from;
        bool more;
        float to;
    };
    // Each step is 0.05. From 0.03 a step down would give -0.02 and is held at 0, while 0.05 lands
    // on 0 exactly.
    for (Case c : {Case{0.1f, true, 0.15f}, Case{0.03f, false, 0.0f}, Case{0.05f, false, 0.0f},
                   Case{0.2f, false, 0.15f}, Case{0.0f, true, 0.05f}}) {
        float got = c.more ? GameProgressUI::MoreWaitTime(c.from) : GameProgressUI::LessWaitTime(c.from);
        EXPECT_FLOAT_EQ(got, c.to) << c.from << (c.more ? " + 0.05" : " - 0.05");
    }
}

// The canvas has no ProgressBar child. That is reported as an error, but a damaged display must
// not cost the child any progress, so five wins still store a star.
TEST_F(ProgressBarTest, ACanvasWithoutTheDisplayStillRecordsRounds) {
    engine::LogCapture log;
    engine::GameObject* canvas = eng_->world().CreateObject(Game::kCanvasGameName);
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    // Put into the fixture's own pointer, so its helpers act on this component.
    progress_ = canvas->AddComponent<GameProgressUI>();
    eng_->Step(1.0 / 60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ProgressBar\""));
    Win(5);
    EXPECT_EQ(StoredStars(), 1);
}

}  // namespace
}  // namespace lesson::testing
