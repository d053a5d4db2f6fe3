// The data of the lessons as a lesson checks it when it loads: every exercise's loader, layouts
// and level rows of both grades pass; and the limits of the position games catch the rows and
// layout fields no round could play, naming the table, the row and the column or field.
#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "foundation/csv_reader.hpp"
#include "learners/game_data_manager.hpp"
#include "foundation/load_text.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/template_check.hpp"
#include <set>
#include "positions_fixture.hpp"

namespace minigames::testing {
namespace {

class LessonData : public PositionsLesson {
protected:
    // Returns the template even when the check fails, since a helper with a return value cannot
    // use ASSERT. The failure is recorded with the path, but the result may still be null.
    std::shared_ptr<engine::Template> Layout(const std::string& path) {
        auto t = eng_->resources().Load<engine::Template>("Templates/SpaceShape/Positions/" + path);
        EXPECT_TRUE(t && t->root) << path;
        return t;
    }
    template <class G>
    G* GameOf(const std::shared_ptr<engine::Template>& t) {
        G* g = t && t->root ? t->root->GetComponent<G>() : nullptr;
        EXPECT_NE(g, nullptr);
        return g;
    }
    // Builds a level row the way a round receives it, by cloning a GameParams into
    // GameRoundParams, and expects the clone to succeed. The key, the star and the family "Tap"
    // are the same for each row, even one meant for a drag or matrix layout; only the counts, the
    // kinds and the areas vary.
    static lesson::GameRoundParams Row(const char* objects, const char* correct, const char* kinds, const char* areas = "1") {
        lesson::GameRoundParams r;
        EXPECT_TRUE(r.Clone(lesson::GameParams(GameKey::PreK_5b_LeftMiddleRight, "1", objects, correct, kinds, false, "0",
                                               false, areas, "Tap")));
        return r;
    }
    // Reads the grade's catalogue anew on each call and returns the data by value, so the result
    // outlives the local catalogue.
    learners::ExerciseData GameDataOf(learners::Grade grade, GameKey key) {
        learners::GameDataManager catalogue;
        catalogue.LoadExerciseData(grade, foundation::CSVReader::Read(learners::GameDataManager::CataloguePath(grade)));
        return catalogue.GetExerciseData(key, grade);
    }
    // Ends each problem with a line break, so an empty list gives an empty string. Tests can
    // therefore compare with "" to demand no problem, or search the text for one problem among
    // several.
    static std::string Joined(const std::vector<std::string>& problems) {
        std::string all;
        for (auto& p : problems) all += p + "\n";
        return all;
    }
};

TEST_F(LessonData, EveryLoaderLayoutAndLevelRowOfBothGradesPassesTheLessonChecks) {
    StartFromTheSplash();
    int checked = 0;
    for (learners::Grade grade : {learners::Grade::PreK, learners::Grade::K}) {
        // Must come before the checks, which are handed Levels() and should see the rows of the
        // grade whose loaders are being checked.
        Levels()->SetGrade(grade);
        learners::GameDataManager catalogue;
        catalogue.LoadExerciseData(grade, foundation::CSVReader::Read(learners::GameDataManager::CataloguePath(grade)));
        // The catalogue drives the loop, so an exercise listed there without a loader stops the
        // test, and a newly listed one is checked without a change here.
        for (const auto& [key, row] : catalogue.Catalogue(grade)) {
            auto loader = eng_->resources().Load<engine::Template>(lesson::GameLoader::LoaderPath(grade, key));
            ASSERT_TRUE(loader && loader->root) << learners::GameKeyName(key);
            EXPECT_EQ(Joined(lesson::CheckLoaderTemplate(*loader, Levels(), key)), "") << learners::GameKeyName(key);
            ++checked;
        }
    }
    // Guards against passing on nothing: with an empty or half-read catalogue the loop above would
    // have little or nothing to fail on.
    EXPECT_GE(checked, 16);
}

TEST_F(LessonData, EveryTextOfThePositionLayoutsIsWrittenInAllFiveLanguages) {
    StartFromTheSplash();
    // These four ids are put in by hand and the rest are gathered below; 162, for instance, is the
    // gap that the bench game adds to its variableTextIndexes in English. A set keeps each id
    // once, however many layouts use it.
    std::set<int> ids = {157, 162, 432, 433};
    std::set<std::string> layouts;
    for (learners::Grade grade : {learners::Grade::PreK, learners::Grade::K})
        for (const char* ex : {"5a_InsideOutside", "5b_LeftMiddleRight", "5c_TopMiddleBottom", "5d_AboveBelow", "5e_BesideNextTo"}) {
            // Puts the key's name together from the grade and the exercise, as in
            // PreK_5b_LeftMiddleRight. The result is optional, so a misspelt exercise fails on the
            // next line and is not skipped.
            auto key = learners::GameKeyFromName(std::string(learners::GradeName(grade)) + "_" + ex);
            ASSERT_TRUE(key);
            auto loader = eng_->resources().Load<engine::Template>(lesson::GameLoader::LoaderPath(grade, *key));
            ASSERT_TRUE(loader && loader->root);
            // The catalogue has a text of its own for the exercise, which no layout needs to
            // mention.
            ids.insert(GameDataOf(grade, *key).textIndex);
            auto* families = loader->root->GetComponent<lesson::LayoutContainer>();
            for (auto family : {&families->tapGameLayouts, &families->dragAndDropGameLayouts, &families->matrixGameLayouts})
                for (auto& layout : *family) {
                    // Collected by path, so a layout used by both grades or listed in more than
                    // one family counts once towards the total below.
                    layouts.insert(layout->path);
                    const lesson::Game* g = layout->root->GetComponent<lesson::Game>();
                    for (auto* list : {&g->gameTextInstructionIds, &g->gameTextHelpIds, &g->gameTextQuestionIds,
                                       &g->gameTextAuxiliarIds})
                        ids.insert(list->begin(), list->end());
                    // The nouns of every element, and of what the elements hold.
                    auto* pools = layout->root->GetComponent<lesson::ObjectsContainer>();
                    for (auto* pool : {&pools->tapElements, &pools->dragElements, &pools->dropElements,
                                       &pools->matrixElements, &pools->auxiliarElements})
                        for (auto& t : *pool) {
                            for (auto* label : t->root->GetComponentsInChildren<foundation::LoadText>(true)) ids.insert(label->textId);
                            // A related object is a separate template, so its label is not among
                            // the children searched above and has to be fetched from its own root.
                            // That root must carry a LoadText, as the pointer is used without a
                            // check.
                            if (auto* related = t->root->GetComponent<lesson::RelatedObject>(); related && related->relatedObject)
                                ids.insert(related->relatedObject->root->GetComponent<foundation::LoadText>()->textId);
                        }
                }
        }
    // An exact number, so adding or removing a layout means changing it. It also shows that the
    // loops above reached the layouts at all.
    EXPECT_EQ(layouts.size(), 27u) << "every layout of the five exercises";
    const auto& table = foundation::LanguageController::Table();
    for (int id : ids)
        for (auto language : {engine::SystemLanguage::English, engine::SystemLanguage::Spanish, engine::SystemLanguage::French,
                              engine::SystemLanguage::Italian, engine::SystemLanguage::Portuguese}) {
            // A text counts as missing when it is empty or begins with "[id ", so both forms fail.
            // Each id is looked up in each of the five languages, and the message names the id and
            // the language.
            const std::string& text = table.Text(id, language);
            EXPECT_FALSE(text.empty() || text.starts_with("[id ")) << "text " << id << " in " << engine::SystemLanguageName(language);
        }
}

TEST_F(LessonData, ARowOutsideAGamesLimitsNamesTheTableTheRowAndTheColumn) {
    StartFromTheSplash();
    Levels()->SetGrade(learners::Grade::PreK);
    auto& games = Levels()->games;
    const GameKey key = GameKey::PreK_5b_LeftMiddleRight;
    // Clears the exercise's own rows first, so that the two rows added next are the only ones
    // checked for this key. The first allows 2-4 objects where a line takes 2 to 3; the second
    // allows 1 object where a drag layout needs at least 2.
    std::erase_if(games, [&](const lesson::GameParams& r) { return r.gameKey() == key; });
    games.emplace_back(key, "1-3", "2-4", "1", "2", false, "0", false, "1", "Tap");
    games.emplace_back(key, "4-10", "1", "1", "2", false, "0", false, "1", "DragAndDrop");
    auto loader = eng_->resources().Load<engine::Template>(lesson::GameLoader::LoaderPath(learners::Grade::PreK, key));
    // The rows are read from Levels() during this call, so they have to be replaced before it.
    const std::string problems = Joined(lesson::CheckLoaderTemplate(*loader, Levels(), key));
    // Only the start of the message is compared, up to "as layout ", so the test does not depend
    // on which layout is named. A search is used because the second bad row adds problems to the
    // same text.
    EXPECT_NE(problems.find("0_PreK/Levels/PreK_Levels.csv: row PreK_5b_LeftMiddleRight star 1-3 (Tap): column "
                            "'NumberObjects': 2-4 must stay within 2 to 3, as layout "),
              std::string::npos)
        << problems;
    // The star range and the family in the message tell the two rows of the same exercise apart.
    EXPECT_NE(problems.find("star 4-10 (DragAndDrop): column 'NumberObjects': 1 must stay at least 2"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("(LeftMiddleRightDragAndDropGame) needs"), std::string::npos) << "the layout that needs it";
}

TEST_F(LessonData, TheLimitsOfEachGame) {
    struct Case {
        const char* layout;
        lesson::GameRoundParams row;
        const char* problem;  // empty: the row is fine
    };
    // The arguments of Row are objects, correct, kinds and areas. Some limits depend on another
    // column: TapTable accepts 4 objects with 4 kinds but refuses them with 3, while DragTable
    // stays at 3 even with 4 kinds. Others come from what is left over: on TapBridge, 5 objects
    // with 1 correct leave 4 not asked for, one more than the 3 the other band may hold. For the
    // nests the areas must equal the objects, so 3 areas pass with 3 objects and fail with 4.
    const Case cases[] = {
        {"LeftMiddleRight/TapCards", Row("2-3", "1", "3"), ""},
        {"LeftMiddleRight/TapCards", Row("1-3", "1", "3"), "column 'NumberObjects': 1-3 must stay within 2 to 3"},
        {"TopMiddleBottom/TapLadder", Row("4", "1", "3"), "column 'NumberObjects': 4 must stay within 2 to 3"},
        {"LeftMiddleRight/DragRightOf", Row("1", "1", "1"), "column 'NumberObjects': 1 must stay at least 2"},
        {"TopMiddleBottom/DragBelow", Row("2", "1", "1"), ""},
        {"LeftMiddleRight/MatrixTrays", Row("2", "1", "1"), "column 'NumberObjects': 2 must stay at least 3"},
        {"LeftMiddleRight/MatrixWindows", Row("1", "1", "1"), ""},  // the places answer: no objects dealt
        {"AboveBelow/TapTable", Row("4", "1", "4"), ""},
        {"AboveBelow/TapTable", Row("4", "1", "3"), "column 'NumberObjects': 4 must stay within 1 to 3"},
        {"AboveBelow/TapBridge", Row("3", "4", "4"), "column 'CorrectObjects': 4 must stay within 1 to 3"},
        {"AboveBelow/TapBridge", Row("5", "1", "5"), "up to 4 objects not asked for, but the other band may hold only 3"},
        {"AboveBelow/DragTable", Row("4", "1", "4"), "column 'NumberObjects': 4 must stay within 1 to 3"},
        {"AboveBelow/DragBridge", Row("3", "1", "2"), "column 'NumberObjects': 3 must stay within 1 to 2"},
        {"BesideNextTo/TapCubbies", Row("5", "1", "3"), ""},
        {"BesideNextTo/TapCubbies", Row("6", "1", "3"), "column 'NumberObjects': 6 must stay within 1 to 5"},
        {"BesideNextTo/DragCubbies", Row("5", "1", "3"), "column 'NumberObjects': 5 must stay within 1 to 4"},
        {"BesideNextTo/DragCubbies", Row("0", "1", "3"), "column 'NumberObjects': 0 must stay within 1 to 4"},
        {"InsideOutside/DragNests", Row("3", "1", "1", "3"), ""},
        {"InsideOutside/DragNests", Row("4", "1", "1", "3"), "3 containers for 4 objects; they must be equal"},
        {"InsideOutside/DragBaskets", Row("2-3", "1", "1", "2-3"), "column 'Areas': 2-3 must be one number"},
        {"InsideOutside/TapPictures", Row("3", "4", "1"), "column 'CorrectObjects': 4 must stay within 1 to 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + (c.problem[0] ? std::string(": ") + c.problem : ": fine"));
        auto t = Layout(c.layout);
        const lesson::Game* g = t->root->GetComponent<lesson::Game>();
        ASSERT_NE(g, nullptr);
        // The layout is checked alone first, so a problem found below comes from the row and not
        // from the layout itself.
        EXPECT_EQ(Joined(g->CheckLayout()), "") << "the shipped layout is fine";
        const std::string problems = Joined(g->CheckLevelRow(c.row));
        // A bad row only has to produce the expected text, and further problems are tolerated; a
        // fine row must produce none at all.
        if (c.problem[0])
            EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
        else
            EXPECT_EQ(problems, "");
    }
}

TEST_F(LessonData, LayoutFieldsOutsideAGamesLimits) {
    struct Case {
        const char* layout;
        // Changes one field of the layout's game. The static_cast inside is not checked at run
        // time, so the class named must be the one on that layout's root; a mismatch would be
        // undefined behaviour, not a failed test.
        std::function<void(lesson::Game&)> spoil;
        const char* problem;
    };
    // Each entry spoils a single field of a layout, and the expected text names that field or
    // describes what no longer fits. DragBench appears twice; since the text is searched for among
    // all problems, the second entry holds even if the first change is still in place.
    const Case cases[] = {
        {"LeftMiddleRight/DragBench", [](lesson::Game& g) { static_cast<LeftMiddleRightDragAndDropGameNEW&>(g).numberElements = 2; },
         "field 'numberElements': 2 loose objects; one"},
        {"LeftMiddleRight/DragCushions", [](lesson::Game& g) { static_cast<LeftMiddleRightDragAndDropGameNEW&>(g).dropAreas = 2; },
         "field 'dropAreas': 2 places"},
        {"LeftMiddleRight/DragBench", [](lesson::Game& g) { static_cast<LeftMiddleRightDragAndDropGameNEW&>(g).manyStates = true; },
         "field 'manyStates'"},
        {"LeftMiddleRight/MatrixWindows", [](lesson::Game& g) { static_cast<LeftMiddleRightMatrixGameNEW&>(g).shelves = false; },
         "no object is placed, but the sentence"},
        {"LeftMiddleRight/MatrixTrays", [](lesson::Game& g) { static_cast<LeftMiddleRightMatrixGameNEW&>(g).dropAreas = 1; },
         "no spots \"container/0\", \"container/1\", \"container/2\""},
        {"TopMiddleBottom/ShelfToBunny", [](lesson::Game& g) { static_cast<TopMiddleDownDragAndDropGameV2&>(g).numberElements = 1; },
         "field 'numberElements': 1; the shelf holds exactly 3 objects"},
        {"InsideOutside/DragNests", [](lesson::Game& g) { static_cast<InsideOutsideDragAndDropGame&>(g).dropZoneScale = 0; },
         "field 'dropZoneScale': not set"},
        {"InsideOutside/TapPictures", [](lesson::Game& g) { static_cast<InsideOutsideTapGame&>(g).tapScale = 0; },
         "field 'tapScale': not set"},
        {"LeftMiddleRight/TapCards", [](lesson::Game& g) { static_cast<LeftMiddleRightTapGameNEW&>(g).buttonObj = nullptr; },
         "field 'buttonObj': no template, but useButtonObj is set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        auto t = Layout(c.layout);
        lesson::Game* g = t->root->GetComponent<lesson::Game>();
        ASSERT_NE(g, nullptr);
        c.spoil(*g);  // this engine's copy of the template only
        // Checks the template as a whole, not just its game as CheckLayout does, which is why the
        // layout's path can be expected in the message too.
        const std::string problems = Joined(lesson::CheckLayoutTemplate(*t));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
        EXPECT_NE(problems.find(t->path), std::string::npos) << "the problem names the layout";
    }
}

}  // namespace
}  // namespace minigames::testing
