// The counting exercises' data as the minigames read it: every level row suits every layout of
// the family it selects (each minigame's own limits), every text a layout speaks is written in the
// five languages, and rows a minigame cannot play are reported with the column and the limit.
#include <regex>

#include "counting_families_fixture.hpp"
#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/template_check.hpp"

namespace minigames::testing {
namespace {

using engine::GameObject;
using engine::Template;

// The counting exercises of this issue's families, of both grades.
const std::regex kCounting(R"((LearnToCount|IdentifyNumbers|CountWithCubes|RepresentNumbers|OrdinalNumbers)\d+$)");

// Loads the counting exercises' loaders and layouts through the engine's resources and asks the
// lesson code whether they can be played. One test walks the exercises of both grades, checks each
// loader against the level rows, gathers the text ids of its layouts and looks them up in five
// languages. The other hands made-up rows to a layout's own row check and searches the messages
// for the expected words. Both go through the splash before they load anything.
class CountingData : public FamilyLesson {
protected:
    std::shared_ptr<Template> Load(const std::string& path) { return eng_->resources().Load<Template>(path); }
    // Text ids a layout speaks or names: its sentence lists, the names of what its pools deal
    // (and what those hold), and the nouns the minigames take from their settings.
    static void TextIds(const Template& layout, std::set<int>& ids) {
        // A layout handed in here must carry a Game and an ObjectsContainer on its root, as both
        // are dereferenced directly. The ids go into the caller's set, which several layouts can
        // fill one after another.
        const auto* game = layout.root->GetComponent<lesson::Game>();
        for (auto* list : {&game->gameTextInstructionIds, &game->gameTextHelpIds, &game->gameTextQuestionIds,
                           &game->gameTextAuxiliarIds})
            ids.insert(list->begin(), list->end());
        // The cast gives null for the other games, which skips the line. An index of 0 or below
        // names no noun, so it adds no id that would later be looked up in vain.
        if (auto* r = dynamic_cast<const RepresentNumbersTapGame*>(game); r && r->generalTextIndex > 0) ids.insert(r->generalTextIndex);
        if (auto* o = dynamic_cast<const OrdinalNumbersTapGame*>(game); o && o->generalTextID > 0) ids.insert(o->generalTextID);
        const auto* pools = layout.root->GetComponent<lesson::ObjectsContainer>();
        for (auto* pool : {&pools->tapElements, &pools->dragElements, &pools->dropElements, &pools->matrixElements})
            for (auto& t : *pool) {
                // A pooled thing without a LoadText on its root has no name to speak and adds
                // nothing.
                if (auto* name = t->root->GetComponent<foundation::LoadText>()) ids.insert(name->textId);
                // Things held by a pooled thing are followed one level down: their own names are
                // collected, but not what they hold in turn.
                if (auto* related = t->root->GetComponent<lesson::RelatedObject>())
                    for (auto& item : related->relatedObjects)
                        if (auto* name = item->root->GetComponent<foundation::LoadText>()) ids.insert(name->textId);
            }
    }
};

TEST_F(CountingData, EveryRowSuitsItsLayoutsAndEveryTextIsWrittenInFiveLanguages) {
    StartFromTheSplash();
    const foundation::LanguageTable& table = foundation::LanguageController::Table();
    int exercises = 0;
    for (learners::Grade grade : {learners::Grade::PreK, learners::Grade::K}) {
        // The grade is set before the keys are asked for, because the list that follows is that of
        // the current grade.
        Levels()->SetGrade(grade);
        for (GameKey key : Levels()->GetActualGradeGameKeys()) {
            const std::string name(learners::GameKeyName(key));
            // The pattern is tied to the end of the name but not to its start, so a grade prefix
            // does no harm: PreK_1d_CountWithCubes5 matches from CountWithCubes5 on.
            if (!std::regex_search(name, kCounting)) continue;
            SCOPED_TRACE(name);
            ++exercises;
            auto loader = Load(lesson::GameLoader::LoaderPath(grade, key));
            ASSERT_NE(loader, nullptr);
            // Comparing with an empty list, rather than asking whether the result is empty, makes
            // a failure print the messages themselves.
            EXPECT_EQ(lesson::CheckLoaderTemplate(*loader, Levels(), key), std::vector<std::string>{});
            // A set, since the layouts of one exercise may share sentences; each id is then looked
            // up once per language for the exercise.
            std::set<int> ids;
            const auto* families = loader->root->GetComponent<lesson::LayoutContainer>();
            for (auto family : {lesson::LayoutContainer::TypeGameLayout::Tap, lesson::LayoutContainer::TypeGameLayout::DragAndDrop,
                                lesson::LayoutContainer::TypeGameLayout::Matrix, lesson::LayoutContainer::TypeGameLayout::Other})
                for (auto& layout : families->Layouts(family)) TextIds(*layout, ids);
            for (int id : ids)
                for (auto language : {foundation::Language::English, foundation::Language::Spanish, foundation::Language::French,
                                      foundation::Language::Italian, foundation::Language::Portuguese}) {
                    // The language is passed with each lookup, so the test need not switch the
                    // language the application runs in.
                    const std::string& text = table.Text(id, language);
                    // A text fails when it is empty and also when it starts with "[id ", so a
                    // bracketed id in place of a sentence is not taken for a translation.
                    EXPECT_FALSE(text.empty() || text.starts_with("[id ")) << "text " << id << " in "
                                                                            << engine::SystemLanguageName(language);
                }
        }
    }
    // Without this count the test would pass if the pattern matched nothing. It covers both grades
    // together and has to change when an exercise of these families is added or removed.
    EXPECT_EQ(exercises, 26);
}

TEST_F(CountingData, RowsTheGamesCannotPlayAreReportedWithTheColumnAndTheLimit) {
    StartFromTheSplash();
    // One unplayable row, the layout it is tried on and a piece of the message that must come
    // back. The piece may stop in mid-sentence, as it is searched for within the message.
    struct Case {
        const char* layout;
        lesson::GameParams row;
        const char* said;
    };
    const std::string C = "Templates/Counting/";
    // Fills in the columns that no case varies. The family stays "Tap" even for the dragging and
    // grid layouts, because each case loads its layout by path and does not select it through the
    // family.
    auto row = [](GameKey key, const char* objects, const char* correct, const char* kinds, bool hide, const char* areas) {
        return lesson::GameParams(key, "3", objects, correct, kinds, true, "3", hide, areas, "Tap");
    };
    // A range has to suit at both ends. With "3-4" objects and 4 correct ones, a round that places
    // 4 would work but one that places 3 would not, so the lower end decides; "2-7" on trays or
    // dice is refused for its upper end, 7.
    const Case cases[] = {
        {"CountWithCubes/CountWithCubes5", row(GameKey::PreK_1d_CountWithCubes5, "3", "1", "1", true, "1"),
         "column 'HideResponse': true hides the answers until every cube is tapped, but the 'SnapCube' template"},
        {"CountWithCubes/CountWithCubesTwoColours5", row(GameKey::PreK_1d_CountWithCubes5, "3", "1", "1-2", false, "1"),
         "column 'ObjectTypes': 1-2, but the two colours are held per kind of cube; exactly 1"},
        {"IdentifyNumbers/IdentifyNumbers5", row(GameKey::PreK_1a_IdentifyNumbers5, "4", "0", "1", false, "1"),
         "column 'CorrectObjects': 0, and with no object showing the number the first tap would lose the round"},
        {"IdentifyNumbers/IdentifyNumbers5", row(GameKey::PreK_1a_IdentifyNumbers5, "3-4", "4", "1", false, "1"),
         "column 'CorrectObjects': up to 4 objects showing the number, but a round may place only 3"},
        {"IdentifyNumbers/IdentifyNumbersRails5", row(GameKey::PreK_1a_IdentifyNumbers5, "0-3", "1", "1", false, "1"),
         "column 'NumberObjects': 0; one object at least"},
        {"RepresentNumbers/RepresentTrays5", row(GameKey::PreK_1f_RepresentNumbers5, "4", "1", "1", false, "3"),
         "column 'NumberObjects': only 4, and with more than one holder the other holders need counts besides the right one"},
        {"RepresentNumbers/RepresentTrays5", row(GameKey::PreK_1f_RepresentNumbers5, "2-7", "1", "1", false, "2"),
         "column 'NumberObjects': up to 7 items, but the 'TrayFive' template"},
        {"RepresentNumbers/RepresentDice5", row(GameKey::PreK_1f_RepresentNumbers5, "2-7", "1", "1", false, "2"),
         "column 'NumberObjects': up to 7 to show, but only 6 pictures"},
        {"OrdinalNumbers/OrdinalLine5", row(GameKey::PreK_1h_OrdinalNumbers5, "11", "1", "1", false, "1"),
         "column 'NumberObjects': a line of up to 11 objects, but the Auxiliar text list has ordinal words for 10"},
        {"LearnToCount/LearnToCountDrag5", row(GameKey::PreK_1b_LearnToCount5, "6", "6", "1", false, "1"),
         "column 'NumberObjects': up to 6 things, but the 'Basket' template"},
        {"LearnToCount/LearnToCountMatrix5", row(GameKey::PreK_1b_LearnToCount5, "15", "15", "3", false, "1"),
         "column 'NumberObjects': up to 19 things for 18 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        auto layout = Load(C + c.layout);
        ASSERT_NE(layout, nullptr);
        lesson::GameRoundParams round;
        // The check takes a round's parameters rather than a level row, so the row is converted
        // first. A row that cannot be converted ends the test here, before its limits are looked
        // at.
        ASSERT_TRUE(round.Clone(c.row));
        std::vector<std::string> said = layout->root->GetComponent<lesson::Game>()->CheckLevelRow(round);
        bool found = false;
        // One matching message is enough, and further messages about the same row are allowed. All
        // of them are printed when none matches.
        for (auto& s : said) found |= s.find(c.said) != std::string::npos;
        EXPECT_TRUE(found) << ::testing::PrintToString(said);
    }
}

}  // namespace
}  // namespace minigames::testing
