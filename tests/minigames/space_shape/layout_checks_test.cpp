// The layout and level-row checks of the shape, sorting and pattern minigames: the game's own
// loaders, layouts and rows pass them and name every text they speak in five languages, and
// each row or template that would show a round that cannot be answered (or a name the games
// read wrongly) is reported with its template, its row and column, or its field.
#include <regex>

#include "engine/document.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/template_check.hpp"
#include "space_shape_fixture.hpp"

namespace minigames::testing {
namespace {

// Names without their grade: the first test puts the grade name and "_" in front, so "9a_Circles"
// is looked up as both PreK_9a_Circles and K_9a_Circles. An entry added here must therefore exist
// in both grades.
const char* const kExercises[] = {"9a_Circles", "9b_Triangles", "9c_Squares", "9d_Rectangles", "9e_SelectFlatShapes",
                                  "9f_CountSidesCorners", "10a_Spheres", "10b_Cubes", "10c_Cones", "10d_Cylinders",
                                  "10e_Pyramids", "10f_SelectSolidShapes", "10g_IdentifyShapesTracedFromSolid",
                                  "6a_SameDifferent", "6b_ClassifyByColor", "6c_ClassifyByShape", "7a_ColorPatterns",
                                  "7b_SizePatterns", "7c_ShapePatterns", "7d_WhatComesNext"};

constexpr const char* kShapes = "Templates/SpaceShape/Shapes/";
constexpr const char* kPatterns = "Templates/SpaceShape/Patterns/";

// The helpers hand out the loaded templates themselves, not copies. A test can thus change a
// layout in memory and have the check of its loader see the change, as long as the resource cache
// still holds that template.
class LayoutChecks : public SpaceShapeLesson {
public:
    // A failed load is recorded but does not stop the test, because the function has to return a
    // value. Callers that go on to use the template must check the pointer or be sure of the path.
    std::shared_ptr<engine::Template> Load(const std::string& path) {
        auto t = eng_->resources().Load<engine::Template>(path);
        EXPECT_TRUE(t && t->root) << path;
        return t;
    }
    // The template's root must carry a component of type G, since the pointer is dereferenced
    // unchecked. The reference belongs to the template and must not outlive it.
    template <class G>
    G& GameOf(const std::shared_ptr<engine::Template>& t) {
        return *t->root->GetComponent<G>();
    }
    // Same precondition as GameOf: the root must have an ObjectsContainer. Pushing to or erasing
    // from its pools changes the loaded layout.
    lesson::ObjectsContainer& Pools(const std::shared_ptr<engine::Template>& t) {
        return *t->root->GetComponent<lesson::ObjectsContainer>();
    }
    lesson::TemplateRef Element(const std::string& path) { return Load(path); }

    // The cells of one level row, kept as text because a cell may hold a range such as "6-8". As
    // the reports below show, n, c and t end up in the columns NumberObjects, CorrectObjects and
    // ObjectTypes. The pointers are not owned, so they should point to string literals.
    struct RowSpec {
        GameKey key;
        const char* n;
        const char* c;
        const char* t;
        const char* areas = "1";
        const char* special = "Tap";
    };
    // Passes all six values on, so a row built here takes its defaults from this parameter list. A
    // change to the defaults in RowSpec has to be repeated here to reach the cases.
    static RowSpec Row(GameKey key, const char* n, const char* c, const char* t, const char* areas = "1",
                       const char* special = "Tap") {
        return {key, n, c, t, areas, special};
    }
    // What the lesson's check of the exercise's loader reports with this row as its only one.
    std::string Problems(const RowSpec& row) {
        // The row has to be in place before the check, which reads the rows through Levels(). The
        // loader is found from the key's own grade, so a row of either grade can be tried.
        OnlyRow(row.key, row.n, row.c, row.t, false, row.areas, row.special);
        auto loader = Load(lesson::GameLoader::LoaderPath(GradeOf(row.key), row.key));
        std::string out;
        // One problem per line: the table test below looks for all the fragments of a case within
        // a single line.
        for (auto& p : lesson::CheckLoaderTemplate(*loader, Levels(), row.key)) out += p + "\n";
        return out;
    }
};

TEST_F(LayoutChecks, TheGamesOwnLayoutsAndRowsPassAndEveryTextTheySpeakIsWritten) {
    StartFromTheSplash();
    const foundation::LanguageTable& table = foundation::LanguageController::Table();
    std::set<int> texts;
    // Collects the label on the element's own root, without looking at its children. Empty
    // references and elements without a label are passed over.
    auto noun = [&](const lesson::TemplateRef& t) {
        if (t && t->root)
            if (auto* label = t->root->GetComponent<foundation::LoadText>()) texts.insert(label->textId);
    };
    for (Grade grade : {Grade::PreK, Grade::K}) {
        // The check receives Levels() along with the key, so the level data must be switched to
        // the grade before that grade's loaders are checked.
        Levels()->SetGrade(grade);
        for (const char* name : kExercises) {
            const std::string keyName = std::string(learners::GradeName(grade)) + "_" + name;
            // An unknown name gives no key and stops the test here, before the key is
            // dereferenced.
            auto key = learners::GameKeyFromName(keyName);
            ASSERT_TRUE(key) << keyName;
            auto loader = Load(lesson::GameLoader::LoaderPath(grade, *key));
            ASSERT_TRUE(loader);
            // Comparing with an empty list, rather than asking whether the result is empty, makes
            // a failure print the problems themselves.
            EXPECT_EQ(lesson::CheckLoaderTemplate(*loader, Levels(), *key), std::vector<std::string>{}) << keyName;
            // A reference into the loader's component tree; `loader` has to stay in scope while
            // the layouts are walked.
            const auto& families = *loader->root->GetComponent<lesson::LayoutContainer>();
            for (auto family : {lesson::LayoutContainer::TypeGameLayout::Tap, lesson::LayoutContainer::TypeGameLayout::DragAndDrop,
                                lesson::LayoutContainer::TypeGameLayout::Matrix, lesson::LayoutContainer::TypeGameLayout::Other})
                for (auto& layout : families.Layouts(family)) {
                    const auto& game = *layout->root->GetComponent<lesson::Game>();
                    for (auto* list : {&game.gameTextInstructionIds, &game.gameTextHelpIds, &game.gameTextQuestionIds,
                                       &game.gameTextAuxiliarIds})
                        texts.insert(list->begin(), list->end());
                    const auto& pools = *layout->root->GetComponent<lesson::ObjectsContainer>();
                    for (auto* deck : {&pools.tapElements, &pools.dragElements, &pools.dropElements, &pools.matrixElements,
                                       &pools.auxiliarElements})
                        for (auto& t : *deck) noun(t);
                    // Some minigames keep spoken shapes or text ids in fields of their own,
                    // outside the pools and the four text lists. Each cast gives null for the
                    // other minigames, which are then skipped. A new minigame with such a field
                    // needs its own branch here, or its texts go unchecked.
                    if (auto* asked = dynamic_cast<const ShapeSelectionTapGame*>(&game))
                        for (auto& t : asked->correctObjectsToInstantiate) noun(t);
                    if (auto* asked = dynamic_cast<const ShapeSelectionDragAndDropGame*>(&game))
                        for (auto& t : asked->correctObjectsToInstantiate) noun(t);
                    // This variant names wrong shapes as well as the right one, so both fields are
                    // collected; the Tap2 variant below has just its right text read.
                    if (auto* traced = dynamic_cast<const IdentifyShapesTracedFromSolidTapGame*>(&game)) {
                        texts.insert(traced->correctTextId);
                        texts.insert(traced->incorrectTextIds.begin(), traced->incorrectTextIds.end());
                    }
                    if (auto* traced = dynamic_cast<const IdentifyShapesTracedFromSolidTap2Game*>(&game)) texts.insert(traced->correctTextId);
                }
        }
    }
    // Id 0 is left out of the language check, whichever field it came from.
    texts.erase(0);
    for (int id : texts)
        for (engine::SystemLanguage language : {engine::SystemLanguage::English, engine::SystemLanguage::Spanish,
                                                engine::SystemLanguage::French, engine::SystemLanguage::Italian,
                                                engine::SystemLanguage::Portuguese}) {
            // A text counts as unwritten when it is empty or consists entirely of a placeholder
            // such as "[id 57]". The pattern has to match the whole text, so a sentence that
            // merely contains those characters would pass here.
            const std::string& text = table.Text(id, language);
            EXPECT_FALSE(text.empty() || std::regex_match(text, std::regex(R"(\[id \d+\])")))
                << "text " << id << " is not written in every language";
        }
    // A lower bound on distinct ids, so that a walk that collects next to nothing cannot pass.
    EXPECT_GT(texts.size(), 30u);
}

TEST_F(LayoutChecks, RoundsThatCannotBeAnsweredAreReportedWithTheirTemplateRowAndField) {
    StartFromTheSplash();
    const std::string circleTap = std::string(kShapes) + "Layouts/SelectCirculoTap";
    // One way to spoil a round. `layout` is the template that `change` edits in memory; a null
    // `change` means the row alone causes the problem. The fragments in `reported` must all occur
    // in the same reported line, in any order.
    struct Case {
        const char* what;
        std::string layout;
        std::function<void(LayoutChecks&, const std::shared_ptr<engine::Template>&)> change;
        RowSpec row;
        std::vector<std::string> reported;  // fragments of one problem
    };
    const GameKey circles = GameKey::PreK_9a_Circles;
    // Each case moves one value past a limit. Two objects cannot hold three asked shapes, 13
    // objects do not fit a grid of 12 cells, and three alike among three objects leave none that
    // differs. The fragments name the column when the row is at fault and the field or element
    // when the layout is, so renaming a column, field or template means updating them here.
    const std::vector<Case> cases = {
        {"no asked shape", circleTap, nullptr, Row(circles, "4", "0", "2"),
         {"0_PreK/Levels/PreK_Levels.csv: row PreK_9a_Circles star 1-10 (Tap): column 'CorrectObjects'",
          "as layout", "SelectCirculoTap.json (ShapeSelectionTapGame) needs"}},
        {"fewer shapes than asked ones", circleTap, nullptr, Row(circles, "2", "3", "2"), {"column 'NumberObjects'", "cannot hold the 3"}},
        {"an empty asked list", circleTap,
         [](LayoutChecks& t, auto& l) { t.GameOf<ShapeSelectionTapGame>(l).correctObjectsToInstantiate.clear(); },
         Row(circles, "4", "1", "2"), {"SelectCirculoTap.json: object 'SelectCirculoTap': ShapeSelectionTapGame: field 'ShapeSelectionTapGame.correctObjectsToInstantiate'", "empty"}},
        {"a grid too small", std::string(kShapes) + "Layouts/SelectCirculoMatrix", nullptr, Row(circles, "13", "2", "2", "1", "Matrix"),
         {"column 'NumberObjects'", "12 cells"}},
        {"a zone no asked shape fills", std::string(kShapes) + "Layouts/SelectCirculoDrag",
         [](LayoutChecks& t, auto& l) {
             // The row asks for shapes from the circle layout, and none of those belongs in a
             // triangle zone. The added zone could therefore never be filled.
             t.Pools(l).dropElements.push_back(t.Element(std::string(kShapes) + "Zones/Triangulo_zona"));
         },
         Row(circles, "4", "1", "2", "1", "DragAndDrop"), {"field 'ObjectsContainer.dropElements'", "\"Triangulo\" takes none"}},
        {"a zone no dealt shape fills", std::string(kShapes) + "Layouts/SelectPlanaDrag",
         [](LayoutChecks& t, auto& l) {
             // Takes out the shapes whose name gives the kind "Circulo" and leaves the zones
             // alone, so the circle zone remains with nothing that could be dropped on it.
             std::erase_if(t.Pools(l).dragElements, [](const lesson::TemplateRef& s) { return shapes::KindOf(s->root->name()) == "Circulo"; });
         },
         Row(GameKey::PreK_9e_SelectFlatShapes, "4", "1", "2", "2", "DragAndDrop"),
         {"field 'ObjectsContainer.dragElements'", "no shape of the kind \"Circulo\""}},
        {"a shape counted wrongly", std::string(kShapes) + "Layouts/Sides5",
         [](LayoutChecks& t, auto& l) {
             // A deck of its own whose pentagon says six sides.
             auto pentagon = std::make_shared<engine::Template>();
             // The template exists in memory only. Its path matches no file and serves to identify
             // the element in the report, which is expected to quote 'bad/Pentagono_9'.
             pentagon->path = "bad/Pentagono_9";
             pentagon->root = std::make_unique<engine::GameObject>("Pentagono_9");
             auto* counts = pentagon->root->AddComponent<SidesAndCorners>();
             // Six sides with five corners disagree with each other as well as with the pentagon
             // of the name. The report is expected to quote both numbers.
             counts->sides = 6;
             counts->corners = 5;
             // The pool shares ownership, so the template lives on after this function returns.
             t.Pools(l).tapElements.push_back(pentagon);
         },
         Row(GameKey::PreK_9f_CountSidesCorners, "4", "1", "2"), {"'bad/Pentagono_9'", "counts 6 sides and 5 corners"}},
        {"two shapes of a kind counted differently", std::string(kShapes) + "Layouts/Sides5",
         [](LayoutChecks& t, auto& l) {
             // Each shape agrees with itself, with 3 sides and 3 corners or with 4 and 4. They
             // clash only as two members of the kind "Zigzag", the name before the underscore, and
             // the report is expected at the second one.
             for (auto [name, sides] : {std::pair{"Zigzag_1", 3}, std::pair{"Zigzag_2", 4}}) {
                 auto shape = std::make_shared<engine::Template>();
                 shape->path = std::string("bad/") + name;
                 shape->root = std::make_unique<engine::GameObject>(name);
                 auto* counts = shape->root->AddComponent<SidesAndCorners>();
                 counts->sides = counts->corners = sides;
                 t.Pools(l).tapElements.push_back(shape);
             }
         },
         Row(GameKey::PreK_9f_CountSidesCorners, "4", "1", "2"), {"'bad/Zigzag_2'", "\"Zigzag\" count sides and corners differently"}},
        {"a deal that can hold one count only", std::string(kShapes) + "Layouts/Sides5", nullptr,
         Row(GameKey::PreK_9f_CountSidesCorners, "4", "1", "1"), {"column 'ObjectTypes'", "could hold no other count"}},
        {"a print no solid makes", std::string(kShapes) + "Layouts/TracedCircleTap2",
         [](LayoutChecks& t, auto& l) { t.GameOf<IdentifyShapesTracedFromSolidTap2Game>(l).correctTextId = 104; },
         Row(GameKey::PreK_10g_IdentifyShapesTracedFromSolid, "4", "1", "1", "1", "Tap2"),
         {"field 'IdentifyShapesTracedFromSolidTap2Game.correctTextId'", "104"}},
        {"a right solid that prints another shape", std::string(kShapes) + "Layouts/TracedCircleTap",
         [](LayoutChecks& t, auto& l) { t.Pools(l).tapElements.push_back(t.Element(std::string(kShapes) + "Solid/Cubo_1")); },
         Row(GameKey::PreK_10g_IdentifyShapesTracedFromSolid, "2", "1", "1"), {"Shapes/Solid/Cubo_1", "does not print the shape 100"}},
        {"a wrong shape that is the right one", std::string(kShapes) + "Layouts/TracedSquareTap",
         [](LayoutChecks& t, auto& l) { t.GameOf<IdentifyShapesTracedFromSolidTapGame>(l).incorrectTextIds = {103}; },
         Row(GameKey::PreK_10g_IdentifyShapesTracedFromSolid, "2", "1", "1"), {"field 'IdentifyShapesTracedFromSolidTapGame.incorrectTextIds'"}},
        {"a colour round on a kind of one colour", std::string(kShapes) + "Layouts/SameDifferentTap",
         [](LayoutChecks& t, auto& l) { t.Pools(l).tapElements.push_back(t.Element(std::string(kShapes) + "Sort/Papelera")); },
         Row(GameKey::PreK_6a_SameDifferent, "4", "1", "1"), {"Shapes/Sort/Papelera", "has 1 colour"}},
        {"as many alike as objects", std::string(kShapes) + "Layouts/SameDifferentTap", nullptr,
         Row(GameKey::PreK_6a_SameDifferent, "3", "3", "1"), {"column 'CorrectObjects'", "leave none that differs"}},
        {"an item of another colour in a basket", std::string(kShapes) + "Layouts/ColorSort",
         [](LayoutChecks& t, auto& l) {
             // The change goes to the basket's own template and not to the layout passed in, so it
             // reaches the check through the basket that the layout refers to. Clearing the cache
             // after the case matters here too, as it drops the altered basket along with the
             // layout.
             auto basket = t.Element(std::string(kShapes) + "Sort/Cesta_rojo");
             // The blue ball joins the items related to the red basket, so its key "azul" differs
             // from the zone's "rojo".
             basket->root->GetComponent<lesson::RelatedObject>()->relatedObjects.push_back(
                 t.Element(std::string(kShapes) + "Toys/Pelota_azul"));
         },
         Row(GameKey::PreK_6b_ClassifyByColor, "4", "1", "1", "2", "DragAndDrop"), {"Shapes/Toys/Pelota_azul", "key \"azul\", not the zone's \"rojo\""}},
        {"a catch-all left without items", std::string(kShapes) + "Layouts/ColorSortGrey", nullptr,
         Row(GameKey::PreK_6b_ClassifyByColor, "4", "1", "1", "5", "DragAndDrop2"), {"column 'Areas'", "no item of its own"}},
        {"zones picked one at a time that share a name part", std::string(kShapes) + "Layouts/ShapeSort",
         [](LayoutChecks& t, auto& l) { t.GameOf<ClassifyByShapeDragAndDropGame>(l).repeatDropObjectImage = false; },
         Row(GameKey::PreK_6c_ClassifyByShape, "4", "1", "1", "2", "DragAndDrop"), {"column 'Areas'", "name parts all differ"}},
        {"a pattern row of seven", std::string(kPatterns) + "Layouts/ColorPattern", nullptr,
         Row(GameKey::PreK_7a_ColorPatterns, "7", "1", "2", "1", "DragAndDrop"), {"column 'NumberObjects'", "6 or 8 long"}},
        {"a pattern row of six to eight", std::string(kPatterns) + "Layouts/ColorPattern", nullptr,
         Row(GameKey::PreK_7a_ColorPatterns, "6-8", "1", "2", "1", "DragAndDrop"), {"column 'NumberObjects'", "\"6-8\""}},
        {"a pattern of one kind", std::string(kPatterns) + "Layouts/ShapePattern", nullptr,
         Row(GameKey::PreK_7c_ShapePatterns, "8", "1", "1", "1", "DragAndDrop"), {"column 'ObjectTypes'", "two kinds at least"}},
        {"no third kind for patterns of three", std::string(kPatterns) + "Layouts/SizePatternRobot",
         [](LayoutChecks& t, auto& l) { t.Pools(l).dragElements.resize(2); },
         Row(GameKey::PreK_7b_SizePatterns, "8", "1", "2", "1", "Robot"), {"field 'ObjectsContainer.auxiliarElements'"}},
        {"what comes next of one kind", std::string(kPatterns) + "Layouts/NextColor", nullptr,
         Row(GameKey::PreK_7d_WhatComesNext, "9", "1", "1", "1", "DragAndDrop"), {"column 'ObjectTypes'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layout = Load(c.layout);
        ASSERT_TRUE(layout);
        // The layout has to pass before it is changed; otherwise a problem found afterwards might
        // have been there already and would prove nothing about the case.
        EXPECT_EQ(lesson::CheckLayoutTemplate(*layout), std::vector<std::string>{}) << "the shipped layout is sound";
        // Edits the template in place. The check in Problems has to come after this and before the
        // cache is cleared, or it would look at an unchanged layout.
        if (c.change) c.change(*this, layout);
        const std::string problems = Problems(c.row);
        // A case passes when one line holds all its fragments. Other lines are ignored, since one
        // change may lead to several problems, and the full report is printed if no line fits.
        bool found = false;
        std::stringstream lines(problems);
        for (std::string line; std::getline(lines, line);)
            found = found || std::all_of(c.reported.begin(), c.reported.end(),
                                         [&](const std::string& f) { return line.find(f) != std::string::npos; });
        EXPECT_TRUE(found) << problems;
        eng_->resources().ClearCache();  // the next case starts from the files
    }
}

TEST_F(LayoutChecks, ALoadedLessonReportsItsLayoutsProblemsAsErrors) {
    StartFromTheSplash(0, GameKey::PreK_9a_Circles);
    // The change must come before the lesson opens. The pointer returned by Load is gone at the
    // end of this statement, so the edited layout lasts until then through the resource cache.
    Load(std::string(kShapes) + "Layouts/SelectCirculoTap")->root->GetComponent<ShapeSelectionTapGame>()->correctObjectsToInstantiate.clear();
    // The same row as in the "an empty asked list" case above: one asked shape among four objects,
    // so the emptied list is what makes the round impossible.
    OnlyRow(GameKey::PreK_9a_Circles, "4", "1", "2", false, "1", "Tap");
    OpenLesson(GameKey::PreK_9a_Circles);
    // The lesson is expected to give up and land in the exercise selection, not to stay open with
    // a round that has no answer.
    EXPECT_TRUE(ArriveIn("Scenes/ExerciseSelection", 5)) << "a round that cannot be asked is never shown";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "field 'ShapeSelectionTapGame.correctObjectsToInstantiate'"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "correctObjectsToInstantiate is empty"));
    // The errors were provoked on purpose, so they are removed from the log before the test ends.
    log_.Clear();
}

}  // namespace
}  // namespace minigames::testing
