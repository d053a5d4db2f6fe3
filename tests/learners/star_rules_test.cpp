// The star and round rules, played round by round through the level controller and checked in
// the profile document as the preferences store holds it.
#include "learners/star_rounds.hpp"

#include <gtest/gtest.h>

#include "learners/day_key.hpp"
#include "learners/mission_keys.hpp"
#include "progress_fixture.hpp"

namespace learners {
namespace {

using testing::ProgressFixture;

constexpr GameKey kKey = GameKey::PreK_2b_LearnToCount10;

class StarRulesTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        MakeGameManager(Grade::PreK);
        ProfileManager::CreateNewProfile();
        controller_->actualGameKey = kKey;
    }
    // Plays the rounds ("W" won, "L" lost) of one lesson; returns the outcomes of the won ones.
    std::vector<RoundOutcome> Play(StarRounds& rounds, std::string_view results) {
        std::vector<RoundOutcome> out;
        for (char r : results) {
            if (r == 'W')
                out.push_back(rounds.Won());
            else
                rounds.Lost();
        }
        return out;
    }
};

TEST_F(StarRulesTest, WonAndLostRoundsMoveTheStoredStarsByTheRules) {
    struct Case {
        const char* name;
        int stored;
        const char* rounds;
        int stars;           // stored afterwards
        int successes;       // today's won rounds
        int dayStar;         // today's best recorded level
        int starsEarned;
        bool complete;       // the tenth star was earned
    };
    const Case cases[] = {
        {"four won rounds: no star yet", 0, "WWWW", 0, 4, 0, 0, false},
        {"the fifth won round earns a star", 0, "WWWWW", 1, 5, 1, 1, false},
        {"a lost round restarts the star's rounds", 0, "WWWWLWWWW", 0, 8, 0, 0, false},
        {"five in a row after the loss earn it", 0, "WWWWLWWWWW", 1, 9, 1, 1, false},
        {"two stars in one lesson", 3, "WWWWWWWWWW", 5, 10, 5, 2, false},
        {"a loss at the start of the second star", 3, "WWWWWLWWWW", 4, 9, 4, 1, false},
        {"the tenth star completes the exercise", 9, "WWWWW", 10, 5, 10, 1, true},
    };
    for (const Case& c : cases) {
        ProfileManager::ExerciseReset(kKey, Grade::PreK);
        SetStars(Grade::PreK, kKey, c.stored);
        StarRounds rounds(*controller_);
        ASSERT_FALSE(rounds.singleStar()) << c.name;
        int earned = 0;
        bool complete = false;
        for (const RoundOutcome& o : Play(rounds, c.rounds)) {
            earned += o.starCompleted;
            complete = complete || o.exerciseCompleted;
        }
        nlohmann::json result = StoredResult(Grade::PreK, kKey);
        ASSERT_FALSE(result.is_null()) << c.name;
        EXPECT_EQ(result["starLevel"], c.stars) << c.name;
        const nlohmann::json& today = result["history"][TodayKey()];
        EXPECT_EQ(today["attempts"], std::string_view(c.rounds).size()) << c.name;
        EXPECT_EQ(today["successes"], c.successes) << c.name;
        EXPECT_EQ(today["starLevel"], c.dayStar) << c.name;
        EXPECT_EQ(earned, c.starsEarned) << c.name;
        EXPECT_EQ(complete, c.complete) << c.name;
        EXPECT_EQ(rounds.currentStarLevel(), c.stars) << c.name;
    }
}

TEST_F(StarRulesTest, TheStarsSurviveARestart) {
    StarRounds rounds(*controller_);
    Play(rounds, "WWWWWWW");
    StartEngine();
    ProfileManager::LoadProfile();
    EXPECT_EQ(ProfileManager::GetLevelStar(Grade::PreK, kKey), 1);
    EXPECT_EQ(ProfileManager::CurrentStudent()->exerciseResults.at(Grade::PreK).at(kKey).history.at(TodayKey()),
              (DailyResult{7, 7, 1}));
}

TEST_F(StarRulesTest, AReplayOfACompleteExerciseCountsOneStarAndNeverLowersTheStored) {
    SetStars(Grade::PreK, kKey, 10);
    GradeLevelController::actualGameKeyRandomStar() = -1;
    int level = controller_->LevelToPlay();  // the lesson draws its replay star
    StarRounds rounds(*controller_);
    EXPECT_TRUE(rounds.singleStar());
    EXPECT_EQ(rounds.numberStars(), 1);
    std::vector<RoundOutcome> won = Play(rounds, "WWLWWWWW");
    EXPECT_FLOAT_EQ(rounds.BarFraction(), 1.0f);
    ASSERT_EQ(won.size(), 7u);
    EXPECT_EQ(won.back().recordedStarLevel, level);
    EXPECT_TRUE(won.back().starCompleted);
    EXPECT_FALSE(won.back().exerciseCompleted) << "a replay opens no present";
    nlohmann::json result = StoredResult(Grade::PreK, kKey);
    EXPECT_EQ(result["starLevel"], 10);
    EXPECT_EQ(result["history"][TodayKey()]["starLevel"], level);
}

TEST_F(StarRulesTest, AMissionSlotCountsTheSlotDoneAndLeavesTheExercisesStarsAsTheyWere) {
    // The slot plays the exercise's next level; its star counts for the mission, not for the
    // exercise: it is recorded as star 1, which never lowers a stored star. A slot of the ninth
    // star thus never completes the exercise without its present and costume.
    struct Case {
        const char* name;
        int stored;
    } cases[] = {{"a slot of star 3", 2}, {"a slot of the ninth star", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStars(Grade::PreK, kKey, c.stored);
        MissionKeys::SetDoneCount(1);
        MissionKeys::activeMissionExerciseStar() = c.stored;
        controller_->weAreOnAMissionFromGod = true;
        EXPECT_EQ(controller_->LevelToPlay(), c.stored + 1);
        StarRounds rounds(*controller_);
        EXPECT_TRUE(rounds.singleStar());
        EXPECT_EQ(rounds.currentStarLevel(), 0);

        Play(rounds, "WWL");  // leaving the lesson now leaves the mission as it was
        EXPECT_EQ(MissionKeys::DoneCount(), 1);
        std::vector<RoundOutcome> won = Play(rounds, "WWWWW");
        EXPECT_TRUE(won.back().missionSlotDone);
        EXPECT_FALSE(won.back().exerciseCompleted) << "no present on a mission";
        EXPECT_EQ(won.back().recordedStarLevel, 1);
        EXPECT_EQ(MissionKeys::DoneCount(), 2);
        nlohmann::json result = StoredResult(Grade::PreK, kKey);
        EXPECT_EQ(result["starLevel"], c.stored) << "the exercise keeps its stars";
        EXPECT_GE(result["history"][TodayKey()]["attempts"], 8);
    }
}

}  // namespace
}  // namespace learners
