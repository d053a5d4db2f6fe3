// The exercise catalogue and the category icons.
#include "learners/game_data_manager.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "foundation/csv_reader.hpp"
#include "learners/category_icons.hpp"
#include "progress_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using foundation::CSVReader;
using testing::ProgressFixture;

const std::string kHeader = "GameKey,Category,TextIndex,Variant,MissionOrder,IconName\n";

// Two catalogues are in play: the bare one below, filled by Load, and the fixture's catalogue_,
// which MakeGameManager fills from files written by WriteData.
class CatalogueTest : public ProgressFixture {
protected:
    // Returns the problems found in the rows. The file name given to the parser is the one that
    // the messages quote.
    std::vector<std::string> Load(Grade grade, const std::string& rows) {
        return catalogue.LoadExerciseData(grade, CSVReader::Parse(kHeader + rows, "Catalogue.csv"));
    }
    GameDataManager catalogue;  // a bare catalogue: rows are handed to it directly
};

TEST_F(CatalogueTest, TheFirstRowOfAnExerciseWins) {
    LogCapture log;
    // The second row differs in every cell but the key, so any value taken from it would show in
    // the comparison below. It counts as a problem, yet is logged as a warning and not as an
    // error.
    std::vector<std::string> problems = Load(Grade::PreK,
                                             "PreK_1b_LearnToCount5,1,723,Tap,1,LearnToCount5\n"
                                             "PreK_1b_LearnToCount5,2,999,Drag,7,Other\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Catalogue.csv:3: a second row for PreK_1b_LearnToCount5 is ignored"));
    ExerciseData data = catalogue.GetExerciseData(GameKey::PreK_1b_LearnToCount5, Grade::PreK);
    EXPECT_EQ(data, (ExerciseData{723, "Tap", Category::PreK_Numbers_and_counting_up_to_5, 1, "LearnToCount5"}));
    EXPECT_EQ(catalogue.GetTextIndex(GameKey::PreK_1b_LearnToCount5, Grade::PreK), 723);
    EXPECT_EQ(catalogue.GetMissionOrder(GameKey::PreK_1b_LearnToCount5, Grade::PreK), 1);
    EXPECT_EQ(catalogue.GetCategory(Grade::PreK, GameKey::PreK_1b_LearnToCount5),
              Category::PreK_Numbers_and_counting_up_to_5);
}

TEST_F(CatalogueTest, DigitOnlyVariantAndIconCellsAreNoneAndNumbersReadByTheIntegerRule) {
    // The first row has digits only in its variant and icon cells, 12 and 0042, and both read as
    // none. The second leaves those cells empty, with the same result for the icon, and pads its
    // category with spaces. The orders 2.5 and 3.5 become 2 and 4, the even neighbour each time.
    Load(Grade::K, "K_2b_LearnToCount10,101,\"724\",12,2.5,0042\n"
                   "K_3b_LearnToCount20, 102 ,725,,3.5,\n");
    ExerciseData a = catalogue.GetExerciseData(GameKey::K_2b_LearnToCount10, Grade::K);
    EXPECT_EQ(a.variant, std::nullopt);
    EXPECT_EQ(a.iconName, std::nullopt);
    EXPECT_EQ(a.textIndex, 724);
    EXPECT_EQ(a.missionOrder, 2) << "halves round to even";
    EXPECT_EQ(catalogue.GetMissionOrder(GameKey::K_3b_LearnToCount20, Grade::K), 4);
    EXPECT_EQ(catalogue.GetExerciseData(GameKey::K_3b_LearnToCount20, Grade::K).iconName, std::nullopt);
    LogCapture log;
    // An exercise without an icon name gives a null sprite quietly; it is not an error to have
    // none.
    EXPECT_EQ(catalogue.GetSprite(Grade::K, GameKey::K_2b_LearnToCount10), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CatalogueTest, CategoriesAreListedInTheOrderOfTheirFirstRow) {
    // Category 2 comes first because its first row does, though its number is higher. The third
    // row returns to it after a row of category 1 and joins the existing group, behind the earlier
    // exercise.
    Load(Grade::PreK,
         "PreK_2b_LearnToCount10,2,724,Tap,1,A\n"
         "PreK_1b_LearnToCount5,1,723,Tap,1,B\n"
         "PreK_2a_IdentifyNumbers10,2,700,Tap,1,C\n");
    ExercisesByCategory groups = catalogue.GetExercisesByCategory(Grade::PreK);
    ASSERT_EQ(groups.size(), 2u);
    auto it = groups.begin();
    EXPECT_EQ(it->first, Category::PreK_Numbers_and_counting_up_to_10);
    EXPECT_EQ(it->second, (std::vector<GameKey>{GameKey::PreK_2b_LearnToCount10, GameKey::PreK_2a_IdentifyNumbers10}));
    ++it;
    EXPECT_EQ(it->first, Category::PreK_Numbers_and_counting_up_to_5);
    EXPECT_EQ(it->second, (std::vector<GameKey>{GameKey::PreK_1b_LearnToCount5}));
    EXPECT_TRUE(catalogue.GetExercisesByCategory(Grade::G1).empty());
}

TEST_F(CatalogueTest, BadRowsAreReportedAndLeftOutWhileTheRestLoads) {
    struct Case { std::string row, fragment; };
    // Each row breaks one rule. Category 15 does not exist at all, while 100 exists but belongs to
    // another grade. An empty MissionOrder cell is a bad number, whereas a row of five cells lacks
    // its IconName cell altogether.
    const Case cases[] = {
        {"PreK_1z_Nothing,1,1,a,1,b", "Catalogue.csv:2: column 'GameKey': \"PreK_1z_Nothing\" names no exercise"},
        {"K_1b_LearnToCount5,100,1,a,1,b", "column 'GameKey': K_1b_LearnToCount5 is an exercise of K, not of PreK"},
        {"PreK_1b_LearnToCount5,15,1,a,1,b", "column 'Category': 15 is no skill category"},
        {"PreK_1b_LearnToCount5,100,1,a,1,b", "column 'Category': K_Numbers_and_counting_up_to_5 is a category of K"},
        {"PreK_1b_LearnToCount5,1,one,a,1,b", "column 'TextIndex': expected a whole number, found \"one\""},
        {"PreK_1b_LearnToCount5,1,1,a,,b", "column 'MissionOrder': expected a whole number, found \"\""},
        {"PreK_1b_LearnToCount5,1,1,a,1", "column 'IconName': the cell is missing"},
    };
    for (const Case& c : cases) {
        // The good row is the same in each case; left in the catalogue, it would be reported as a
        // second row and make two problems instead of one.
        catalogue.exercisesData.clear();
        LogCapture log;
        std::vector<std::string> problems = Load(Grade::PreK, c.row + "\nPreK_2b_LearnToCount10,2,724,Tap,1,X\n");
        ASSERT_EQ(problems.size(), 1u) << c.row;
        EXPECT_NE(problems[0].find(c.fragment), std::string::npos) << problems[0];
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the row is left out of the catalogue"));
        EXPECT_TRUE(catalogue.FindExerciseData(GameKey::PreK_2b_LearnToCount10, Grade::PreK)) << c.row;
        EXPECT_EQ(catalogue.Catalogue(Grade::PreK).size(), 1u) << c.row;
    }
    // The bad row of the last case left no partial entry behind. The getter throws for an absent
    // exercise, whereas FindExerciseData can be tested as a condition.
    EXPECT_THROW(catalogue.GetExerciseData(GameKey::PreK_1b_LearnToCount5, Grade::PreK), std::out_of_range);
}

TEST_F(CatalogueTest, EveryGradeIsReadAtCreationAndAGradeWithoutTableIsEmpty) {
    // The tables must be on disk before MakeGameManager, as the catalogue reads them when it is
    // created. The only PreK row has a bad order, which leaves that grade empty, and G1 gets no
    // file at all.
    WriteData("0_PreK/ExerciseData/PreK_ExerciseData.csv", kHeader + "PreK_1b_LearnToCount5,1,723,Tap,oops,A\n");
    WriteData("1_K/ExerciseData/K_ExerciseData.csv", kHeader + "K_1b_LearnToCount5,100,723,Tap,1,LearnToCount5\n");
    LogCapture log;
    MakeGameManager();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PreK_ExerciseData.csv:2: column 'MissionOrder'"));
    EXPECT_TRUE(catalogue_->Catalogue(Grade::PreK).empty());
    EXPECT_EQ(catalogue_->Catalogue(Grade::K).size(), 1u) << "a bad PreK row does not stop the K table";
    EXPECT_TRUE(catalogue_->Catalogue(Grade::G1).empty());
    EXPECT_EQ(catalogue_->gradeLevelController.Get(), controller_);
    // The thumbnail is found through the IconName cell of the K row, and the sprite carries that
    // same name.
    std::shared_ptr<engine::render::Sprite> thumb = catalogue_->GetSprite(Grade::K, GameKey::K_1b_LearnToCount5);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->name(), "LearnToCount5");
}

TEST_F(CatalogueTest, ACategoryWithoutIconIsWarnedAboutAndShownWhite) {
    // The second entry repeats the category with black and no icon, so a later entry that won
    // would change both the icon and the colour checked below.
    WriteData("0_PreK/CategoryIcons/PreK_CategoryIcons.json",
              R"({"version": 1, "fields": {"icons": [
                   {"category": "PreK_Comparing", "icon": "Sprites/CategoryIcons/Comparing", "color": "#7ED321"},
                   {"category": "PreK_Comparing", "color": "#000000"}]}})");
    std::shared_ptr<CategoryIcons> icons = CategoryIcons::Load(Grade::PreK);
    ASSERT_NE(icons, nullptr);
    EXPECT_NE(icons->GetIcon(Category::PreK_Comparing), nullptr);
    engine::Color green;
    engine::Color::FromHex("#7ED321", green);
    EXPECT_EQ(icons->GetColor(Category::PreK_Comparing), green) << "the first entry wins";
    // Capturing starts after the lookups that succeed, so the two warnings counted at the end come
    // from the missing category: one from GetIcon and one from GetColor.
    LogCapture log;
    EXPECT_EQ(icons->GetIcon(Category::PreK_Size), nullptr);
    EXPECT_EQ(icons->GetColor(Category::PreK_Size), engine::Color::White());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Category PreK_Size does not have an assigned icon."));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace learners
