// Counting by tapping, round by round: a lost round, a hidden-answer round, a hasty child, the
// sentence's noun, the replay of a complete exercise and a mission slot.
#include "counting_fixture.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/language_controller.hpp"

namespace minigames::testing {
namespace {

// Plays whole rounds of counting by tapping and follows their effect from the screen to the stored
// profile. Most tests open the lesson on a row of their own, let the robot answer or tap things by
// hand, then compare the star's rounds, the sentence, the sounds and the saved result. Five wins
// in a row complete a star and a loss starts its rounds again. Waits are set just before and just
// after a delay, to pin when a layout, a button or a scene changes. One test runs the other
// counting exercises as well, at their stored star levels.
constexpr GameKey kFirst = GameKey::PreK_1b_LearnToCount5;

class CountingRounds : public CountingLesson {
protected:
    // The exercise's level rows replaced by one row for every level.
    void OnlyRow(const char* objects, const char* kinds, const char* buttons, bool hide) {
        auto& games = Levels()->games;
        // Rows of other exercises stay as they are. Without the removal, a level could still pick
        // one of the exercise's old rows and the tests' fixed counts would not hold.
        std::erase_if(games, [](const lesson::GameParams& r) { return r.gameKey() == kFirst; });
        games.emplace_back(kFirst, "1-10", objects, "1", kinds, true, buttons, hide, "1", "Tap");
    }
    void OpenWithRow(const char* objects, const char* kinds, const char* buttons, bool hide) {
        // The order is fixed: the start from the splash comes first, then the row is replaced, and
        // the lesson is opened last so that it plays the new row.
        StartFromTheSplash();
        OnlyRow(objects, kinds, buttons, hide);
        OpenLesson(kFirst);
    }
    // Null both when no round came and when the round is of another game, so callers check it
    // before use.
    LearnToCountTapGame* NextRound() { return dynamic_cast<LearnToCountTapGame*>(robot_->WaitForRound()); }
    static std::vector<engine::GameObject*> ActiveButtons(const LearnToCountTapGame& g) {
        std::vector<engine::GameObject*> out;
        // Empty handles are skipped, and a button under a hidden parent counts as hidden.
        for (auto& b : g.buttonsResponse)
            if (b && b->activeInHierarchy()) out.push_back(b.Get());
        return out;
    }
};

TEST_F(CountingRounds, ALostRoundRestartsTheStarsRoundsAndShowsOnlyTheWrongButtonShaking) {
    StartFromTheSplash();
    OpenLesson(kFirst);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Progress()->currentStarRound(), 3);

    size_t from = robot_->ear.heard.size();
    LearnToCountTapGame* game = NextRound();
    ASSERT_NE(game, nullptr) << robot_->problem;
    // Kept as a handle because the layout is destroyed later in the test, and the handle then
    // tells so without touching the dead object.
    engine::Handle<engine::GameObject> layout = game->gameObject().handle();
    ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    // Only the pressed button stays, and it shakes.
    std::vector<engine::GameObject*> left = ActiveButtons(*game);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(robot::ButtonNumber(*left.front()), game->answer);
    auto* shaker = left.front()->GetComponent<foundation::Shaker>();
    ASSERT_NE(shaker, nullptr);
    eng_->RunSeconds(0.1);
    EXPECT_EQ(shaker->activeShakes(), 1);
    EXPECT_EQ(game->mascot->currentAnimation(), "derrota");
    EXPECT_TRUE(robot_->ear.HeardSince(from, "FalloRondaGame"));
    EXPECT_EQ(Progress()->currentStarRound(), 0);
    const learners::Profile stored = StoredProfile();
    EXPECT_EQ(Result(stored, kFirst)->starLevel, 0);
    // Four rounds tried and three won: the loss clears the star's rounds but not the record of
    // attempts and wins.
    EXPECT_EQ(Rounds(Result(stored, kFirst)), std::make_pair(4, 3));
    // The next layout comes 3 s after the answer.
    eng_->RunSeconds(2.7);
    EXPECT_TRUE(layout) << "before 3 s the round stays on screen";
    eng_->RunSeconds(0.4);
    EXPECT_FALSE(layout);

    // The three wins before the loss were cleared, so the star needs five new ones.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Result(StoredProfile(), kFirst)->starLevel, 1) << "five won rounds in a row after the loss";
}

TEST_F(CountingRounds, HiddenAnswersAppearTwoSecondsAfterTheLastThingWithTheQuestion) {
    OpenWithRow("5", "1", "3", /*hide=*/true);
    LearnToCountTapGame* game = NextRound();
    ASSERT_NE(game, nullptr) << robot_->problem;
    ASSERT_EQ(game->tapeableObjects.size(), 5u);
    EXPECT_EQ(game->mascot->currentAnimation(), "hablando") << "the mascot talks while the instruction is spoken";
    ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 6));
    // The mascot gets one more frame to notice that the speech has ended and change its animation.
    eng_->Step(1.0 / 30);
    EXPECT_EQ(game->mascot->currentAnimation(), "reposo") << "and rests once it has been said";
    size_t from = robot_->ear.heard.size();
    engine::GameObject* first = game->tapeableObjects.front().Get();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player_->Tap(*game->tapeableObjects[size_t(i)]));
    ASSERT_TRUE(player_->Tap(*first));  // a second tap on a counted thing
    // Longer than the 2 s delay, so buttons wrongly set off by the fifth tap would be visible by
    // now.
    eng_->RunSeconds(3);
    EXPECT_TRUE(ActiveButtons(*game).empty()) << "four of five things tapped: no buttons";
    // The repeated tap must not give the thing a new number: it stays 1, not 5.
    EXPECT_EQ(first->transform().Find("Number")->GetComponent<engine::ui::RichTextLabel>()->text, "1");
    EXPECT_EQ(robot_->ear.ClipsSince(from).size(), 8u) << "four counts and four tap sounds, nothing for the second tap";

    ASSERT_TRUE(player_->Tap(*game->tapeableObjects.back()));
    eng_->RunSeconds(1.9);
    EXPECT_TRUE(ActiveButtons(*game).empty());
    // The instruction stays until the buttons come; the question replaces it at the same moment.
    EXPECT_TRUE(robot_->Sentence().starts_with("Tap and count the "));
    eng_->RunSeconds(0.2);
    EXPECT_EQ(ActiveButtons(*game).size(), 3u);
    EXPECT_TRUE(robot_->Sentence().starts_with("How many ")) << robot_->Sentence();
    EXPECT_TRUE(foundation::AudioController::readingText) << "and it is spoken";
}

TEST_F(CountingRounds, AButtonPressedBeforeAnyTapIsJudgedAtOnce) {
    OpenWithRow("3-4", "1", "3", /*hide=*/false);
    // Both rounds run in one lesson, so the wrong answer takes the star's rounds from 1 back to 0.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = right, .countFirst = false})) << robot_->problem;
        // The answered layout is still on screen for some seconds, so its things and the answer
        // given can be read after the verdict.
        auto* game = dynamic_cast<LearnToCountTapGame*>(robot_->CurrentGame());
        for (auto& t : game->tapeableObjects) EXPECT_FALSE(t->GetComponent<lesson::Tapeable>()->tapped);
        EXPECT_EQ(game->userAnswer == game->answer, right);
        EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
    }
}

TEST_F(CountingRounds, TheSentenceNamesTheFirstThingInThePlural) {
    // The plural of each thing of the layouts, as the sentence must show it.
    const std::map<std::string, std::string> plural = {{"Apple", "apples"}, {"Pear", "pears"},
                                                       {"Ball", "balls"},   {"Chick", "chicks"},
                                                       {"Fish", "fish"},    {"Teddy", "teddy bears"}};
    struct Case {
        const char* name;
        const char* objects;
        const char* kinds;
    };
    // A single thing is still asked for in the plural, "How many apples", and with two kinds the
    // noun follows the first thing in the list.
    for (const Case& c : {Case{"one thing", "1", "1"}, Case{"two kinds", "6", "2"}}) {
        SCOPED_TRACE(c.name);
        OpenWithRow(c.objects, c.kinds, "2", /*hide=*/false);
        for (int round = 0; round < 3; ++round) {
            LearnToCountTapGame* game = NextRound();
            ASSERT_NE(game, nullptr) << robot_->problem;
            const std::string first = game->tapeableObjects.front()->name();
            // Cuts a copy's bracketed ending off the name; a name without a bracket stays whole,
            // since substr accepts npos as the length.
            const std::string base = first.substr(0, first.find('('));
            // Checked first because at() would throw on an unknown thing, while this names it in
            // the failure.
            ASSERT_TRUE(plural.count(base)) << first;
            EXPECT_EQ(robot_->Sentence(), "How many " + plural.at(base) + " are there?");
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(CountingRounds, EveryCountingExerciseOfBothGradesPlaysItsLargestRounds) {
    struct Case {
        GameKey key;
        int storedStars;
    };
    // A stored star level of 9 leaves the last star to win. One exercise is also run from 0, to
    // cover its first level.
    const Case cases[] = {{GameKey::PreK_1b_LearnToCount5, 9}, {GameKey::PreK_2b_LearnToCount10, 9},
                          {GameKey::PreK_3b_LearnToCount20, 9}, {GameKey::PreK_3b_LearnToCount20, 0},
                          {GameKey::K_1b_LearnToCount5, 9},    {GameKey::K_2b_LearnToCount10, 9},
                          {GameKey::K_3b_LearnToCount20, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(learners::GameKeyName(c.key)) + " at star " + std::to_string(c.storedStars));
        StartFromTheSplash(c.storedStars, c.key);
        OpenLesson(c.key);
        // Every thing is on screen and takes its tap or drag; the round is won (a grid that asks one
        // kind after another may win several), then one is lost; every round is recorded.
        for (bool right : {true, false}) ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        const learners::Profile stored = StoredProfile();
        const learners::ExerciseResult* result = Result(stored, c.key);
        ASSERT_NE(result, nullptr);
        const auto [attempts, successes] = Rounds(result);
        // A lower bound, as a grid with several questions can record more than one win; the losses
        // are exact, one for each exercise.
        EXPECT_GE(successes, 1);
        EXPECT_EQ(attempts - successes, 1);
        StopEngine();
        StartEngine();
    }
}

TEST_F(CountingRounds, AReplayOfACompleteExerciseReloadsTheLessonAfterItsStar) {
    StartFromTheSplash(/*storedStars=*/10);
    // Done after the start and before the lesson opens, so whichever star is drawn finds a tapping
    // layout that gives one win per round.
    PlayEveryStarByTapping(kFirst);  // one round per layout, whichever star is replayed
    OpenLesson(kFirst);
    const int star = learners::GradeLevelController::actualGameKeyRandomStar();
    ASSERT_GE(star, 0);
    ASSERT_LE(star, 9);
    EXPECT_EQ(Progress()->numberStarsUI(), 1) << "one large star";
    // The canvas belongs to the lesson scene, so its handle turns empty when the scene is loaded
    // again and holds while rounds merely follow each other.
    engine::Handle<engine::GameObject> canvas = eng_->world().Find(lesson::Game::kCanvasGameName)->handle();
    // The loss comes first so that the star still needs five wins after it: four leave the scene
    // alone and the fifth reloads it.
    ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_TRUE(canvas) << "a lost round and rounds that do not complete the star stay in the scene";
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    eng_->RunSeconds(2.9);
    EXPECT_TRUE(canvas);
    EXPECT_TRUE(eng_->RunUntil([&] { return !canvas; }, 2)) << "the lesson scene is loaded afresh";
    ASSERT_TRUE(ArriveIn("Scenes/Lesson", 3));
    EXPECT_NE(learners::GradeLevelController::actualGameKeyRandomStar(), -1) << "with a new random star";
    EXPECT_NE(robot_->WaitForRound(), nullptr) << robot_->problem;
    const learners::Profile stored = StoredProfile();
    // The exercise was complete already, so the replayed star leaves the level at 10, while its
    // six rounds and five wins are still recorded.
    EXPECT_EQ(Result(stored, kFirst)->starLevel, 10);
    EXPECT_EQ(Rounds(Result(stored, kFirst)), std::make_pair(6, 5));
}

TEST_F(CountingRounds, AMissionSlotReturnsToTheMissionScreenAfterItsStar) {
    StartFromTheSplash();
    // Set before the lesson opens, as the slot's star decides the level: stars count from 0, so 3
    // is the fourth level, which has up to 4 objects.
    learners::MissionKeys::activeMissionExerciseStar() = 3;
    OpenLesson(kFirst, /*fromMission=*/true);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(robot_->CurrentGame()->numberObjectsMax, 4) << "the slot plays level 4";
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    // The slot's star counts the slot as done, on disk at once.
    EXPECT_EQ(engine::Preferences(prefsPath()).GetInt("Ana_MissionStar"), 1);
    EXPECT_EQ(Result(StoredProfile(), kFirst)->starLevel, 1) << "the star counts for the mission, recorded as 1";
    // Just short of the 3 s after which the lesson is left, so the child still sees the won star.
    eng_->RunSeconds(2.9);
    EXPECT_EQ(Scene(), "Scenes/Lesson");
    EXPECT_TRUE(ArriveIn("Scenes/Mission", 3));
    // Read again after the change of scene, to show that leaving the lesson does not count the
    // slot a second time.
    EXPECT_EQ(engine::Preferences(prefsPath()).GetInt("Ana_MissionStar"), 1) << "counted once";
}

}  // namespace
}  // namespace minigames::testing
