// The first exercise, for real: counting by tapping played by the robot child in the game's own
// scenes and data (its rows played as tap rounds), from the splash with a stored profile through
// the lesson and back to the exercise selection; every round recorded and on disk.
#include <regex>

#include "counting_fixture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "lesson/progress/game_progress_ui.hpp"

namespace minigames::testing {
namespace {

constexpr GameKey kFirst = GameKey::PreK_1b_LearnToCount5;

// The counts heard since `from`: "1;_English", "2;_English", ...
std::vector<std::string> CountsHeard(const robot::Ear& ear, size_t from) {
    static const std::regex count(R"(\d+;_English)");
    std::vector<std::string> out;
    for (auto& clip : ear.ClipsSince(from))
        if (std::regex_match(clip, count)) out.push_back(clip);
    return out;
}
std::vector<std::string> CountsUpTo(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(std::to_string(i) + ";_English");
    return out;
}

TEST_F(CountingLesson, TheFirstExerciseFromNoStarsToTheTenthAndBackToTheSelection) {
    StartFromTheSplash();
    PlayEveryStarByTapping(kFirst);
    OpenLesson(kFirst);
    lesson::GameProgressUI* progress = Progress();
    ASSERT_NE(progress, nullptr);
    const float row = progress->rectTransform->rect().width;
    float bar = progress->ShownBarWidth();
    EXPECT_FLOAT_EQ(bar, 0);

    for (int star = 1; star <= 10; ++star) {
        SCOPED_TRACE("star " + std::to_string(star));
        const bool hidden = star <= 5;  // the level rows hide the buttons up to level 5
        for (int round = 1; round <= 5; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            size_t from = robot_->ear.heard.size();
            LearnToCountTapGame* game = dynamic_cast<LearnToCountTapGame*>(robot_->WaitForRound());
            ASSERT_NE(game, nullptr) << robot_->problem;
            EXPECT_GT(progress->ShownBarWidth(), bar - 0.01f) << "the bar never goes back while rounds are won";
            bar = progress->ShownBarWidth();
            ASSERT_FALSE(game->tapeableObjects.empty());
            const std::string noun = game->tapeableObjects.front()->name();
            robot::RoundView view = robot_->See();
            EXPECT_EQ(view.answer, std::to_string(game->tapeableObjects.size()));
            EXPECT_TRUE(view.asked.starts_with(hidden ? "Tap and count the " : "How many ")) << view.asked;

            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
            // Spoken: the sentence first, then each tap's count, then (hidden mode) the question.
            std::vector<std::string> heard = robot_->ear.ClipsSince(from);
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.front(), hidden ? "tap and count the_English" : "how many_English");
            EXPECT_TRUE(robot_->ear.HeardSince(from, "how many_English"));
            EXPECT_EQ(CountsHeard(robot_->ear, from), CountsUpTo(game->answer));
            // The praise of a round, of a star (the tenth has the present's sounds instead, below).
            if (round < 5 || star < 10) {
                const char* praise = round < 5 ? "AciertoRondaGame" : "AciertoRondaEstrellaGame";
                EXPECT_TRUE(robot_->ear.HeardSince(from, praise)) << praise;
            }
            EXPECT_EQ(game->mascot->currentAnimation(), round == 5 ? "victoria" : "acierto");
        }
        // The star is stored on disk as soon as its last round is won.
        learners::Profile stored = StoredProfile();
        const learners::ExerciseResult* result = Result(stored, kFirst);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->starLevel, star);
        EXPECT_EQ(Rounds(result), std::make_pair(5 * star, 5 * star));
        if (star < 10) {
            eng_->RunSeconds(1);
            EXPECT_NEAR(progress->ShownBarWidth(), row * star / 10, 0.5f);
            EXPECT_EQ(progress->shownStarLevel(), star);
        }
    }

    // The tenth star opens the present: a costume for the learner, stored.
    size_t beforePresent = robot_->ear.heard.size();
    eng_->RunSeconds(1);
    EXPECT_TRUE(progress->presentCelebration->activeInHierarchy());
    EXPECT_TRUE(robot_->ear.HeardSince(beforePresent, "EfectoReward"));
    EXPECT_EQ(StoredProfile().students.front().unlockedCostumes.size(), 1u);
    // No next round; taps during the first 4 s do nothing, the first one after leaves.
    lesson::Game* last = robot_->CurrentGame();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->roundEnded());
    eng_->RunSeconds(1.5);
    ASSERT_TRUE(player_->TapAt({640, 360}));
    eng_->RunSeconds(1.5);
    EXPECT_EQ(Scene(), "Scenes/Lesson");
    EXPECT_EQ(robot_->CurrentGame(), last);
    ASSERT_TRUE(player_->TapAt({640, 360}));
    EXPECT_TRUE(ArriveIn("Scenes/ExerciseSelection", 3));

    // Every round is durable: a new engine on the same preferences file reads them back.
    StopEngine();
    StartEngine();
    learners::ProfileManager::LoadProfile();
    ASSERT_NE(learners::ProfileManager::myProfile(), nullptr);
    EXPECT_EQ(learners::ProfileManager::GetLevelStar(Grade::PreK, kFirst), 10);
    const learners::ExerciseResult* result = Result(*learners::ProfileManager::myProfile(), kFirst);
    EXPECT_EQ(Rounds(result), std::make_pair(50, 50));
    EXPECT_EQ(learners::ProfileManager::CurrentStudent()->unlockedCostumes.size(), 1u);
}

}  // namespace
}  // namespace minigames::testing
