// The level table: reading its rows, finding the row to play by the star rules, and what happens
// when the table has no row for the level a lesson needs.
#include "learners/grade_level_controller.hpp"

#include <gtest/gtest.h>

#include <set>

#include "engine/log.hpp"
#include "foundation/csv_reader.hpp"
#include "learners/mission_keys.hpp"
#include "lesson/game_params.hpp"
#include "progress_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using foundation::CSVReader;
using testing::ProgressFixture;

// Gives the controller small level tables and checks which row it picks for a learner's stars.
// SetUp writes kTable as the PreK table before MakeGameManager reads it, so a test that rewrites
// the file later must also cause a new read. The level comes from the stored stars, from the
// mission slot's star, or from a random star once the exercise is complete. The last two are held
// in static values that outlive a case, so tests set them again before each one.
const std::string kHeader =
    "GameKey,StarLevel,NumberObjects,CorrectObjects,ObjectTypes,Monochromatic,ButtonResponse,HideResponse,Areas,"
    "SpecialCase\n";

// Overlapping rows of one exercise, another exercise in between, awkward but valid cells.
const std::string kTable = kHeader +
                           "PreK_1b_LearnToCount5,1-2,3,1,2-3,false,3,TRUE,1,Tap\n"
                           "PreK_2b_LearnToCount10,1-10,007, 2 - 6 ,1, False , 4 ,false,2,\n"
                           "PreK_1b_LearnToCount5,3-10,5,1,1,true,3,false,1,Tap\n"
                           "PreK_1b_LearnToCount5,4,9,9,9,true,9,false,9,Late\n";

class LevelTableTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The table has to be on disk before MakeGameManager, which loads it for the grade it is
        // given.
        WriteData("0_PreK/Levels/PreK_Levels.csv", kTable);
        // The test of the missing row ends in a real scene switch and needs a scene to arrive in.
        WriteScenes({"ExerciseSelection", "Lesson"});
        MakeGameManager(Grade::PreK);
        ProfileManager::CreateNewProfile();
    }
};

TEST_F(LevelTableTest, RowsKeepTheirCellsAsTextAndTheFirstMatchingRowWins) {
    // The count is fatal because rows are taken by index below.
    ASSERT_EQ(controller_->games.size(), 4u);
    const GameParams& counting10 = controller_->games[1];
    EXPECT_EQ(counting10.numberObjects(), "7");  // a whole-number cell gives its digits
    // The spaces stay in the stored text and are dropped only when Clone reads the cell as a
    // range, which gives 2 and 6 further down.
    EXPECT_EQ(counting10.correctObjects(), " 2 - 6 ");
    // The cell reads " False ", so neither the spaces nor the capital letter matter to a true or
    // false column.
    EXPECT_FALSE(counting10.monochromatic());
    EXPECT_EQ(counting10.specialCase(), "");

    struct Case { GameKey key; int level; std::string numberObjects; };
    for (const Case& c : {Case{GameKey::PreK_1b_LearnToCount5, 1, "3"}, Case{GameKey::PreK_1b_LearnToCount5, 2, "3"},
                          Case{GameKey::PreK_1b_LearnToCount5, 4, "5"},  // 3-10 comes before the row of 4
                          Case{GameKey::PreK_1b_LearnToCount5, 10, "5"},
                          Case{GameKey::PreK_2b_LearnToCount10, 7, "7"}}) {
        std::optional<GameParams> row = controller_->FindGameInList(c.key, c.level);
        ASSERT_TRUE(row) << GameKeyName(c.key) << " level " << c.level;
        EXPECT_EQ(row->gameKey(), c.key);
        EXPECT_EQ(row->numberObjects(), c.numberObjects) << "level " << c.level;
    }
    // Level 11 lies past the last range of this exercise, and the exercise on the next line has no
    // rows at all; both give an empty result, not the nearest row.
    EXPECT_FALSE(controller_->FindGameInList(GameKey::PreK_1b_LearnToCount5, 11));
    EXPECT_FALSE(controller_->FindGameInList(GameKey::PreK_1a_IdentifyNumbers5, 1));

    lesson::GameRoundParams round;
    // A single number becomes a range with equal ends, so the cell 3 prints as 3-3.
    ASSERT_TRUE(round.Clone(controller_->games[0]));
    EXPECT_EQ(round.ToString(),
              "GameKey: PreK_1b_LearnToCount5 | StarLevel:  1-2 | NumberObjects: 3-3 | CorrectObjects: 1-1 | "
              "ObjectTypes: 2-3 | Monochromatic: False | ButtonResponse: 3-3 | HideResponse: True | Areas: 1-1 | "
              "SpecialCase: Tap");
    // The same object is filled a second time, so values of the first row must be overwritten:
    // correct objects go from 1-1 to 2-6.
    ASSERT_TRUE(round.Clone(controller_->games[1]));
    EXPECT_EQ(round.correctObjectsMin, 2);
    EXPECT_EQ(round.correctObjectsMax, 6);
    EXPECT_EQ(round.buttonResponseMin, 4);

    // The first exercise has three rows but is listed once, at the place of its first row.
    EXPECT_EQ(controller_->GetActualGradeGameKeys(),
              (std::vector<GameKey>{GameKey::PreK_1b_LearnToCount5, GameKey::PreK_2b_LearnToCount10}));
}

TEST_F(LevelTableTest, MalformedRowsAreReportedWithFileLineAndColumnAndLeftOut) {
    const std::string good = "PreK_1b_LearnToCount5,1-10,3,1,1,true,3,false,1,Tap\n";
    struct Case { std::string row, column, fragment; };
    const Case cases[] = {
        {"PreK_1z_NoSuchGame,1,3,1,1,true,3,false,1,Tap", "GameKey", "\"PreK_1z_NoSuchGame\" names no exercise"},
        {"preK_1b_LearnToCount5,1,3,1,1,true,3,false,1,Tap", "GameKey", "names no exercise"},
        {"K_1b_LearnToCount5,1,3,1,1,true,3,false,1,Tap", "GameKey", "is an exercise of K, not of PreK"},
        {"PreK_1b_LearnToCount5,1-2-3,3,1,1,true,3,false,1,Tap", "StarLevel", "\"1-2-3\" is not a range"},
        {"PreK_1b_LearnToCount5,1,-1,1,1,true,3,false,1,Tap", "NumberObjects", "\"-1\" is not a range"},
        {"PreK_1b_LearnToCount5,1,3,,1,true,3,false,1,Tap", "CorrectObjects", "\"\" is not a range"},
        {"PreK_1b_LearnToCount5,1,3,1,two,true,3,false,1,Tap", "ObjectTypes", "\"two\" is not a range"},
        {"PreK_1b_LearnToCount5,1,3,1,1,true,5-3,false,1,Tap", "ButtonResponse", "\"5-3\" starts above its end"},
        {"PreK_1b_LearnToCount5,0-2,3,1,1,true,3,false,1,Tap", "StarLevel", "star levels run from 1 to 10"},
        {"PreK_1b_LearnToCount5,11,3,1,1,true,3,false,1,Tap", "StarLevel", "star levels run from 1 to 10"},
        {"PreK_1b_LearnToCount5,1,3,1,1,yes,3,false,1,Tap", "Monochromatic", "expected true or false, found \"yes\""},
        {"PreK_1b_LearnToCount5,1,3,1,1,true,3,1,1,Tap", "HideResponse", "expected true or false, found \"1\""},
        {"PreK_1b_LearnToCount5,1,3,1,1,true,3,false,1", "SpecialCase", "the cell is missing"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::vector<std::string> problems =
            controller_->ParseGradeGameLevels(CSVReader::Parse(kHeader + good + c.row + "\n" + good, "PreK_Levels.csv"));
        ASSERT_EQ(problems.size(), 1u) << c.row;
        // Finding the prefix at position 0 means that the message starts with it.
        EXPECT_EQ(problems[0].rfind("PreK_Levels.csv:3: column '" + c.column + "': ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.fragment), std::string::npos) << problems[0];
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the row is left out of the level table")) << c.row;
        EXPECT_EQ(controller_->games.size(), 2u) << "the rows around the bad one stay: " << c.row;
    }
}

TEST_F(LevelTableTest, TheLevelPlayedFollowsTheStoredStarsAndTheMissionSlot) {
    struct Case { const char* name; int stored; bool mission; int slotStar; int level; };
    const Case cases[] = {
        {"new exercise", 0, false, -1, 1},
        {"three stars", 3, false, -1, 4},
        {"nine stars: the last star", 9, false, -1, 10},
        {"mission slot of star 3, whatever the stored stars", 5, true, 3, 4},
        {"mission slot of a complete exercise replays the slot's star", 10, true, 3, 4},
    };
    controller_->actualGameKey = GameKey::PreK_1b_LearnToCount5;
    for (const Case& c : cases) {
        SetStars(Grade::PreK, GameKey::PreK_1b_LearnToCount5, c.stored);
        // -1 means that no star has been drawn for this lesson; a star left from another case
        // would otherwise be replayed.
        GradeLevelController::actualGameKeyRandomStar() = -1;
        controller_->weAreOnAMissionFromGod = c.mission;
        MissionKeys::activeMissionExerciseStar() = c.slotStar;
        // Outside a mission the level is the stored stars plus one, so 3 gives 4 and 9 gives 10.
        // In a mission the slot's star decides: star 3 gives level 4 whether 5 or 10 stars are
        // stored.
        EXPECT_EQ(controller_->LevelToPlay(), c.level) << c.name;
        std::optional<GameParams> row = controller_->GetActualGame();
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->gameKey(), GameKey::PreK_1b_LearnToCount5) << c.name;
    }
}

TEST_F(LevelTableTest, ACompleteExerciseReplaysOneRandomStarForTheWholeLesson) {
    controller_->actualGameKey = GameKey::PreK_1b_LearnToCount5;
    SetStars(Grade::PreK, GameKey::PreK_1b_LearnToCount5, 10);
    std::set<int> seen;
    // Fixed seeds make the draws the same on every run, and sixty of them are enough here to bring
    // up all ten levels.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random::Shared().InitState(seed);
        GradeLevelController::actualGameKeyRandomStar() = -1;  // a new lesson
        // The first call draws the star and keeps it; the calls in the loop below must find it and
        // not draw again.
        int first = controller_->LevelToPlay();
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 10);
        for (int round = 0; round < 5; ++round) {
            ASSERT_TRUE(controller_->GetActualGame());
            EXPECT_EQ(controller_->LevelToPlay(), first) << "every round of one lesson plays the same star";
        }
        // The kept value is the star, one below the level: level 7 is kept as star 6.
        EXPECT_EQ(GradeLevelController::actualGameKeyRandomStar(), first - 1);
        seen.insert(first);
    }
    EXPECT_EQ(seen.size(), 10u) << "every earned star can be replayed";
}

TEST_F(LevelTableTest, AMissingRowSendsTheLessonBackToTheExerciseSelectionInsteadOfAnotherExercise) {
    // The other exercise comes first and covers level 3, so falling back to any row for that level
    // would find it. The exercise being played stops at level 2.
    WriteData("0_PreK/Levels/PreK_Levels.csv", kHeader +
                                                  "PreK_2b_LearnToCount10,1-10,4,1,1,true,3,false,1,Tap\n"
                                                  "PreK_1b_LearnToCount5,1-2,3,1,1,true,3,false,1,Tap\n");
    // SetUp already loaded the PreK table, and SetGrade would not read it again for the same
    // grade, so the new file is loaded directly.
    controller_->LoadGamesInfoFromCSV();
    controller_->actualGameKey = GameKey::PreK_1b_LearnToCount5;
    SetStars(Grade::PreK, GameKey::PreK_1b_LearnToCount5, 2);  // level 3 has no row
    LogCapture log;
    EXPECT_FALSE(controller_->GetActualGame());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "the PreK level table has no row of PreK_1b_LearnToCount5 for star level 3"));
    // GetActualGame starts the switch itself: the target scene is already set when it returns, and
    // FinishSwitch only carries it through.
    EXPECT_TRUE(loader_->inTransition);
    EXPECT_EQ(loader_->GetSceneType(), foundation::SceneType::EXERCISE_SELECTION);
    FinishSwitch();
    EXPECT_NE(eng_->world().Find("ExerciseSelectionRoot"), nullptr);
}

TEST_F(LevelTableTest, SetGradeReadsATableOnlyWhenItMust) {
    ASSERT_EQ(controller_->games.size(), 4u);
    // The new file has one row against the four in memory, so the row count tells whether the file
    // was read again.
    WriteData("0_PreK/Levels/PreK_Levels.csv", kHeader + "PreK_1b_LearnToCount5,1-10,3,1,1,true,3,false,1,Tap\n");
    controller_->SetGrade(Grade::PreK);
    EXPECT_EQ(controller_->games.size(), 4u) << "same grade, table loaded: nothing read";
    controller_->games.clear();
    controller_->SetGrade(Grade::PreK);
    EXPECT_EQ(controller_->games.size(), 1u) << "same grade, empty table: read again";

    LogCapture log;
    controller_->SetGrade(Grade::G1);
    // The grade changes even though its table cannot be loaded, and the rows of the old grade go
    // with it.
    EXPECT_EQ(controller_->grade, Grade::G1);
    EXPECT_TRUE(controller_->games.empty()) << "no rows of another grade are kept under G1";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "G1 has no level table"));
}

}  // namespace
}  // namespace learners
