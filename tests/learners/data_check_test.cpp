// The game's own tables and assets under data/: catalogue and level rows agree, ranges are well
// formed, every text id is written in every language, every icon, thumbnail and avatar loads.
#include <gtest/gtest.h>

#include <regex>

#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "foundation/csv_reader.hpp"
#include "learners/category_icons.hpp"
#include "lesson/game_params.hpp"
#include "progress_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::ProgressFixture;

// Runs the game's real tables and assets through the managers that read them in play, and counts a
// logged error as a failure. Most checks walk the grades listed here, so a grade added to this
// list comes under them. SetUp loads the catalogues, and each test then compares them with the
// level rows, the language table or the sprites. The language table is unloaded after set-up and
// again at teardown, so no test reads one left by another.
constexpr Grade kGradesWithContent[] = {Grade::PreK, Grade::K};

// Exercises that no minigame plays; the app leaves them out.
constexpr GameKey kNotInTheApp[] = {
    GameKey::K_2l_NumberLines10, GameKey::K_2m_CountForwardBackward10, GameKey::K_2n_NamesNumbers10,
    GameKey::K_2o_CompleteSequence10, GameKey::K_3g_NumberLines20, GameKey::K_3h_CountForwardBackward20,
    GameKey::K_3i_NamesNumbers20, GameKey::K_3j_CompleteSequence20};

class DataCheck : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The capture has to be open before MakeGameManager, which is where the catalogues are
        // read and their errors logged.
        LogCapture log;
        MakeGameManager();
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the catalogues load cleanly";
        foundation::LanguageController::UnloadTable();
    }
    void TearDown() override {
        foundation::LanguageController::UnloadTable();
        ProgressFixture::TearDown();
    }
    // A text id that every language of the table writes out (not empty, not a placeholder).
    void ExpectText(int id, const std::string& what) {
        const foundation::LanguageTable& table = foundation::LanguageController::Table();
        // Both bounds are fatal checks because the id is used to look up the text below. They
        // leave only this helper, so the caller goes on to its next id.
        ASSERT_LT(id, table.count()) << what << ": text id " << id << " is beyond the table";
        ASSERT_GE(id, 0) << what;
        for (engine::SystemLanguage language :
             {engine::SystemLanguage::English, engine::SystemLanguage::Spanish, engine::SystemLanguage::French,
              engine::SystemLanguage::Italian, engine::SystemLanguage::Portuguese}) {
            ASSERT_TRUE(table.Has(language));
            const std::string& text = table.Text(id, language);
            EXPECT_FALSE(text.empty()) << what << ": text " << id;
            // regex_match needs the whole text to fit: "[id 726]" is refused, while a sentence
            // that merely contains it is not.
            EXPECT_FALSE(std::regex_match(text, std::regex(R"(\[id \d+\])"))) << what << ": text " << id
                                                                              << " is a placeholder";
        }
    }
};

TEST_F(DataCheck, CatalogueAndLevelTablesAgreeAndTheirRowsAreWellFormed) {
    for (Grade grade : kGradesWithContent) {
        std::string g(GradeName(grade));
        LogCapture log;
        controller_->SetGrade(grade);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << g << " level table";
        const GradeCatalogue& catalogue = catalogue_->Catalogue(grade);
        EXPECT_FALSE(catalogue.empty()) << g;
        // Both tables re-read strictly: no row left out, no duplicate.
        foundation::CsvTable raw = foundation::CSVReader::Read(GameDataManager::CataloguePath(grade));
        // A separate manager is filled from the raw rows, so its result owes nothing to what the
        // shared one already holds. LoadExerciseData returns its problems, and an empty list means
        // every row was accepted.
        GameDataManager fresh;
        EXPECT_TRUE(fresh.LoadExerciseData(grade, raw).empty()) << g << " catalogue";
        // Entries are kept by exercise, so a row that was dropped or that repeats a key would
        // leave fewer entries than rows.
        EXPECT_EQ(fresh.Catalogue(grade).size(), raw.rows.size()) << g;

        for (const auto& [key, data] : catalogue) {
            // A learner with n stars plays level n + 1, so a gap anywhere up to maxStars would
            // leave a lesson with no row to play.
            for (int level = 1; level <= GradeLevelController::maxStars; ++level)
                EXPECT_TRUE(controller_->FindGameInList(key, level))
                    << GameKeyName(key) << " has no level row for star " << level;
        }
        // This is the opposite direction: the loop above starts from the catalogue and would miss
        // an exercise that has only level rows.
        for (GameKey key : controller_->GetActualGradeGameKeys())
            EXPECT_TRUE(catalogue.contains(key)) << GameKeyName(key) << " has level rows but no catalogue row";
        for (const GameParams& row : controller_->games) {
            lesson::GameRoundParams round;
            // Clone turns the text cells into numbers; if it fails, the limits compared below mean
            // nothing, so the test stops here.
            ASSERT_TRUE(round.Clone(row)) << round.ToString();
            // The range reader itself accepts "5-3" as 5 and 3, so the order of the two ends needs
            // its own check.
            for (auto [min, max] : {std::pair{round.starLevelMin, round.starLevelMax},
                                    {round.numberObjectsMin, round.numberObjectsMax},
                                    {round.correctObjectsMin, round.correctObjectsMax},
                                    {round.objectTypesMin, round.objectTypesMax},
                                    {round.buttonResponseMin, round.buttonResponseMax}, {round.areasMin, round.areasMax}})
                EXPECT_LE(min, max) << round.ToString();
            EXPECT_GE(round.numberObjectsMin, 1) << "a round shows at least one object: " << round.ToString();
        }
        for (GameKey key : kNotInTheApp) EXPECT_FALSE(catalogue.contains(key)) << GameKeyName(key);
    }
}

TEST_F(DataCheck, EveryTextIdIsWrittenInAllFiveLanguages) {
    for (Grade grade : kGradesWithContent)
        for (const auto& [key, data] : catalogue_->Catalogue(grade))
            ExpectText(data.textIndex, std::string(GameKeyName(key)));
    for (int i : costumes_->GetAllCostumes())
        ExpectText(costumes_->GetCostume(i).textIndex, "costume " + std::to_string(i));
    // This id and the mission screen's three below are fixed in code, so no walk over table rows
    // would reach them.
    ExpectText(StudentCostumeManager::kNoCostumeLeftTextId, "no costume left");
    for (Category category : AllCategories())
        ExpectText(foundation::LanguageController::CategoryTextId(int(category)), std::string(CategoryName(category)));
    for (int id : {736, 737, 738}) ExpectText(id, "mission screen");
}

TEST_F(DataCheck, EveryIconThumbnailAndAvatarLoads) {
    LogCapture log;
    for (Grade grade : kGradesWithContent) {
        std::shared_ptr<CategoryIcons> icons = CategoryIcons::Load(grade);
        ASSERT_NE(icons, nullptr) << CategoryIcons::PathFor(grade);
        for (Category category : AllCategories()) {
            // Each grade has its own icon asset, so a category is looked up only in the asset of
            // the grade it belongs to.
            if (CategoryGrade(category) != grade) continue;
            const CategoryIcon* entry = icons->Find(category);
            ASSERT_NE(entry, nullptr) << CategoryName(category) << " in " << CategoryIcons::PathFor(grade);
            EXPECT_NE(entry->icon, nullptr) << CategoryName(category);
        }
        for (const auto& [key, data] : catalogue_->Catalogue(grade)) {
            // The catalogue format allows a row without an icon name; the game's own rows must all
            // have one.
            EXPECT_TRUE(data.iconName) << GameKeyName(key) << " names no thumbnail";
            EXPECT_NE(catalogue_->GetSprite(grade, key), nullptr) << GameKeyName(key);
        }
    }
    ASSERT_NE(costumes_->costumes, nullptr);
    for (int i : costumes_->GetAllCostumes()) EXPECT_NE(costumes_->GetAvatar(i), nullptr) << "costume " << i;
    // The capture spans the whole test, so a load that only logs a warning fails it too.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace learners
