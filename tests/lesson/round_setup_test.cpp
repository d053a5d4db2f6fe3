// Round set-up: templates dealt from the layout's pools and placed in an area or in free matrix
// cells, the reveal one by one, answer objects, interaction components, and the number buttons
// whose labels surround the right value.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "lesson/interaction/interaction.hpp"
#include "foundation/effects/shaker.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/round_rules.hpp"
#include "lesson_fixture.hpp"

using namespace lesson;
using namespace lesson::testing;
using learners::GameKey;
using Type = Game::TypeOfElement;

namespace {

// Calls the set-up helpers of a live round directly and checks the objects they leave in the
// scene. The fixture opens a lesson and keeps its ProbeGame, so these tests work with the areas,
// matrix cells and template pools of a loaded layout, while the two plain TESTs check rules that
// need no engine. Placing elements and revealing them are separate steps: the helpers fill a list,
// and a routine started on that list shows its entries over time. Tests that empty an area run a
// frame before they rely on it being empty.
class RoundSetup : public LessonFixture {
protected:
    void SetUp() override {
        LessonFixture::SetUp();
        AddRow(GameKey::PreK_1d_CountWithCubes5, "1-10", "1-5", "Tap", "3");
        OpenLesson(GameKey::PreK_1d_CountWithCubes5);
        ASSERT_NE(CurrentLayout(), nullptr);
        game = CurrentLayout()->GetComponent<ProbeGame>();
        ASSERT_NE(game, nullptr);
    }
    TemplateRef Load(const char* path) { return eng().resources().Load<engine::Template>(path); }
    // Collects the two rows of five by name, row digit first: Cell13 is row 1, column 3. The
    // layout must contain all ten, as the result of Find is used directly.
    CellMatrix Cells() {
        CellMatrix m(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c)
                m[r].push_back(game->matrixArea->transform().Find("Cell" + std::to_string(r) + std::to_string(c))->gameObject().handle());
        return m;
    }
    // Expects a child called ValueTag that carries a rich text label.
    static std::string Label(engine::GameObject& button) {
        return button.transform().Find("ValueTag")->gameObject().GetComponent<engine::ui::RichTextLabel>()->text;
    }
    // Shown: active, with every direct child's image and label enabled.
    static bool Shown(engine::GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        // An element can be active and still be unrevealed, with its pictures and labels switched
        // off. A child that has neither component does not count against it, and grandchildren are
        // not looked at.
        for (auto& ch : o.children()) {
            if (auto* i = ch->GetComponent<engine::ui::Image>(); i && !i->enabled()) return false;
            if (auto* l = ch->GetComponent<engine::ui::RichTextLabel>(); l && !l->enabled()) return false;
        }
        return true;
    }
    ProbeGame* game = nullptr;
};

}  // namespace

// The right value has to be among the labels even when it lies outside the range: 7 with three
// buttons in 1-5 gives 4, 5, 7, and 0 gives 0, 1, 2. When the range is too small it is widened on
// both sides, so four buttons for 3-3 give 1 to 4. Zero buttons give an empty list.
TEST(ResponseButtonLabels, ConsecutiveValuesAroundTheAnswer) {
    struct {
        int answer, count, lo, hi;
        std::vector<int> labels;
    } cases[] = {
        {4, 3, 1, 5, {2, 3, 4}},     {2, 3, 1, 5, {1, 2, 3}},     {7, 3, 1, 5, {4, 5, 7}},
        {1, 3, 1, 5, {1, 2, 3}},     {5, 3, 1, 5, {3, 4, 5}},
        {0, 3, 1, 5, {0, 1, 2}},     {4, 0, 1, 5, {}},
        // More buttons than numbers up to the range's top: never a negative label, and no 0
        // unless the range or the answer holds it.
        {3, 4, 3, 3, {1, 2, 3, 4}},  {3, 5, 2, 3, {1, 2, 3, 4, 5}},  {1, 4, 0, 2, {0, 1, 2, 3}},
        {0, 3, 0, 1, {0, 1, 2}},
    };
    for (auto& c : cases)
        EXPECT_EQ(Game::ResponseButtonLabels(c.answer, c.count, c.lo, c.hi), c.labels)
            << "answer " << c.answer << ", " << c.count << " buttons, range " << c.lo << "-" << c.hi;
}

TEST_F(RoundSetup, NumberButtonsShowTheirLabelsAndStartHiddenWhenAsked) {
    // With three buttons in the range 1-5, the answer 4 takes the last place after 2 and 3.
    game->InstantiateResponseButtonsWithAnswers(4);
    ASSERT_EQ(game->buttonsResponse.size(), 3u);
    std::vector<std::string> labels;
    for (auto& b : game->buttonsResponse) {
        EXPECT_EQ(b->transform().parent(), &game->responseArea->transform());
        EXPECT_EQ(b->GetComponent<ResponseButton>()->game.Get(), game);
        EXPECT_TRUE(b->activeSelf());
        labels.push_back(Label(*b));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "3", "4"}));

    // The list is cleared along with the objects, so it does not keep handles to buttons on their
    // way out and the sizes counted below are those of a single draw.
    for (auto& b : game->buttonsResponse) world().Destroy(b.Get());
    game->buttonsResponse.clear();
    game->hideResponse = true;
    // From here on the number of buttons is drawn between these two limits.
    game->buttonResponseMin = 2;
    game->buttonResponseMax = 4;
    std::set<size_t> counts;
    // Thirty draws make it very unlikely to miss a count: if 2, 3 and 4 are equally likely, the
    // chance that one is absent is about 3 x (2/3)^30, or 1 in 64,000.
    for (int i = 0; i < 30; ++i) {
        game->InstantiateResponseButtonsWithAnswers(3);
        counts.insert(game->buttonsResponse.size());
        for (auto& b : game->buttonsResponse) {
            EXPECT_FALSE(b->activeSelf()) << "hidden until the counting is done";
            EXPECT_FALSE(Label(*b).empty());
        }
        // The last set is kept, since the reveal below needs hidden buttons to work on.
        if (i < 29) {
            for (auto& b : game->buttonsResponse) world().Destroy(b.Get());
            game->buttonsResponse.clear();
        }
    }
    // Comparing the whole set shows that both limits are included and nothing beyond them is
    // drawn.
    EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4}));
    game->StartRoutine(game->ShowElementsInOrderByTime(game->buttonsResponse, 0));
    // With no wait between elements the reveal may still spend a frame on each, so it gets one
    // frame per button and one to spare.
    Frames(game->buttonsResponse.size() + 1);
    for (auto& b : game->buttonsResponse) EXPECT_TRUE(Shown(*b));
}

TEST_F(RoundSetup, ElementsArePlacedInTheAreaAndRevealedOneByOne) {
    ObjectList dots;
    engine::Transform& area = game->tapNormalArea->transform();
    game->InstantiateElements(5, 2, dots, area, Type::Tapeable, 1.5f, false);
    ASSERT_EQ(dots.size(), 5u);
    std::set<std::string> kinds;
    for (auto& d : dots) {
        EXPECT_EQ(d->transform().parent(), &area);
        EXPECT_NEAR(d->transform().position().x, area.position().x, 1e-3);
        EXPECT_NEAR(d->transform().position().y, area.position().y, 1e-3);
        EXPECT_FLOAT_EQ(d->transform().localScale().x, 1.5f);
        kinds.insert(d->name());
    }
    // Two is the most kinds the call may use, and a random deal can come out with just one. The
    // sum rules out other templates: {Dot, Star} gives 1 + 1 for a size of 2, while a stray Cube
    // would raise the size but not the sum.
    EXPECT_TRUE(kinds.size() <= 2 && kinds.count("Dot(Clone)") + kinds.count("Star(Clone)") == kinds.size());

    // Reveal: at once the first, then one more every 0.15 s; a destroyed one is skipped.
    ObjectList stars;
    // With the last argument true, the newest element goes to the front of the area's children.
    // That is why the last one made, and not the first, is child 0.
    game->InstantiateRandomElementsFromList(4, stars, {Load("LessonTest/Star")}, area, 1, true);
    EXPECT_EQ(area.GetChild(0).gameObject().handle(), stars.back()) << "first sibling: drawn behind the others";
    game->StartRoutine(game->ShowElementsInOrderByTime(stars, 0.15f));
    // No frame has run yet: starting the routine carries it as far as its first wait.
    EXPECT_TRUE(Shown(*stars[0]));
    EXPECT_FALSE(Shown(*stars[1]));
    // The entry stays in the list with a dead handle, so the indices of the others do not move.
    world().DestroyImmediate(stars[2].Get());
    // Each step is slightly longer than the 0.15 s wait and so completes one of them. Star 1
    // appears at 0.16 s, the destroyed star 2 has its turn at 0.32 s, and star 3 follows at 0.48
    // s.
    eng().Step(0.16);
    EXPECT_TRUE(Shown(*stars[1]));
    EXPECT_FALSE(Shown(*stars[3]));
    eng().Step(0.16);  // the wait after the destroyed one still takes place
    EXPECT_FALSE(Shown(*stars[3]));
    eng().Step(0.16);
    EXPECT_TRUE(Shown(*stars[3]));
}

TEST_F(RoundSetup, InOrderPlacementCyclesThroughTheKinds) {
    ObjectList out;
    // The kind is the position modulo the number of templates: the seventh element has index 6,
    // and 6 modulo 3 is 0, so it is a Dot again.
    game->InstantiateElementsFromListInOrder(
        7, out, {Load("LessonTest/Dot"), Load("LessonTest/Star"), Load("LessonTest/Cube")},
        game->tapNormalArea->transform(), 1, false);
    std::vector<std::string> names;
    for (auto& o : out) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Dot(Clone)", "Star(Clone)", "Cube(Clone)", "Dot(Clone)",
                                               "Star(Clone)", "Cube(Clone)", "Dot(Clone)"}));
    // Asking for no kinds, or for the type Nothing, gives an empty list.
    EXPECT_TRUE(game->GetElementsListToInstantiate(0, Type::Tapeable).empty());
    EXPECT_TRUE(game->GetElementsListToInstantiate(3, Type::Nothing).empty());
}

TEST_F(RoundSetup, MatrixPlacementFillsFreeCellsOnlyAndMarkedCellsCountAsFree) {
    CellMatrix cells = Cells();
    ObjectList placed;
    // This overload takes no scale, so the size comes from the template. The later call passes 2.0
    // and overrides it.
    game->InstantiateElementsInMatrix(12, 1, cells, Type::Tapeable, placed);
    EXPECT_EQ(placed.size(), 10u) << "ten cells hold ten elements at most";
    for (auto& row : cells)
        for (auto& cell : row) {
            ASSERT_EQ(cell->transform().childCount(), 1);
            engine::GameObject& cube = cell->transform().GetChild(0).gameObject();
            EXPECT_EQ(cube.name(), "Cube(Clone)") << "tap elements come from the matrix pool when it has any";
            EXPECT_FLOAT_EQ(cube.transform().localScale().x, 0.5f) << "the template's matrix scale";
            EXPECT_NEAR(cube.transform().position().x, cell->transform().position().x, 1e-3);
        }

    // Empty the matrix; two cells keep a child about to go, three a real one.
    for (auto& row : cells)
        for (auto& cell : row) world().DestroyImmediate(&cell->transform().GetChild(0).gameObject());
    // Row 0 now has two cells whose child is marked as destroyed and three with an ordinary child,
    // while row 1 stays empty. Nine elements are requested, but only 5 + 2 cells can take one.
    for (int c = 0; c < 2; ++c)
        world().CreateObject("going", &cells[0][c]->transform())->AddComponent<ThisObjectWasDestroyed>();
    for (int c = 2; c < 5; ++c) world().CreateObject("staying", &cells[0][c]->transform());
    game->InstantiateElementsInMatrix(9, 1, cells, Type::Tapeable, 2.0f, placed);
    // `placed` held ten entries from the first call, so a size of 7 also shows that the list
    // describes the latest placement instead of growing.
    EXPECT_EQ(placed.size(), 7u) << "five empty cells and two whose only child is going";
    // Still one child each: the occupied cells were passed over.
    for (int c = 2; c < 5; ++c) EXPECT_EQ(cells[0][c]->transform().childCount(), 1);
    for (auto& p : placed) EXPECT_FLOAT_EQ(p->transform().localScale().x, 2.0f);
}

TEST_F(RoundSetup, AnswerObjectsMarkExactlyTheCorrectCountAndComponentsBindToTheGame) {
    // Five elements are made on each pass, so the expected marks are 0, 2 and 5; asking for 9
    // marks every element and no more.
    for (int correct : {0, 2, 9}) {
        ObjectList items;
        game->InstantiateElementsWithoutAnimation(5, 1, items, game->tapNormalArea->transform(), Type::Tapeable, 1, false);
        game->correctObjects = correct;
        game->SetResponseObjects(items, 1, 2);
        int marked = 0;
        for (auto& i : items) {
            auto* r = i->GetComponent<ResponseObject>();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->game.Get(), game);
            // The flag is a bool and adds 0 or 1.
            marked += r->isCorrectAnswer;
        }
        EXPECT_EQ(marked, std::min(correct, 5));
        // Clears this pass's elements, and the frame after it lets the removal finish before the
        // next pass fills the same area.
        game->EmptyElement(*game->tapNormalArea);
        Frames(1);
    }

    engine::GameObject* zone = world().CreateObject("zone");
    engine::GameObject* item = world().CreateObject("item");
    engine::GameObject* fruit = world().CreateObject("fruit");
    engine::GameObject* plain = world().CreateObject("plain");
    game->SetTypeScript(*zone, Type::DropZone);
    game->SetTypeScript(*item, Type::Draggable);
    // The same object is listed twice on purpose, as a list may repeat an element.
    game->SetTypeScript({fruit->handle(), fruit->handle()}, Type::Tapeable);
    game->SetTypeScript(*plain, Type::Auxiliar);
    EXPECT_TRUE(zone->GetComponent<Draggable>()->isDropZone);
    EXPECT_FALSE(item->GetComponent<Draggable>()->isDropZone);
    EXPECT_EQ(item->GetComponent<Draggable>()->game.Get(), game);
    EXPECT_EQ(fruit->GetComponents<Tapeable>().size(), 1u) << "an element is given one component, not two";
    EXPECT_EQ(fruit->GetComponent<Tapeable>()->game.Get(), game);
    EXPECT_TRUE(plain->components().size() == 1) << "only its transform";
}

TEST_F(RoundSetup, EmptyingAnAreaKeepsWhatIsMarkedToStay) {
    engine::GameObject& area = *game->dropArea;
    world().CreateObject("basket", &area.transform())->AddComponent<DontDestroyOnReset>();
    world().CreateObject("apple", &area.transform());
    world().CreateObject("pear", &area.transform());
    game->EmptyGame();
    // The frame lets the removal take effect before the children are counted.
    Frames(1);
    ASSERT_EQ(area.transform().childCount(), 1);
    EXPECT_EQ(area.transform().GetChild(0).gameObject().name(), "basket");
}

TEST(RoundRules, NumbersInSentencesAndBoundedRedraws) {
    struct {
        std::string colour;
        NumberTags order;
        std::string shown;
    } cases[] = {{"#4D86D7", NumberTags::SizeOutside, "<size=40><color=#4D86D7>7</color></size>"},
                 {"e53935", NumberTags::SizeOutside, "<size=40><color=#e53935>7</color></size>"},
                 {"e53935", NumberTags::ColourOutside, "<color=#e53935><size=40>7</size></color>"},
                 {"", NumberTags::ColourOutside, "<size=40>7</size>"}};
    // A colour without a leading # gets one, a colour that has it is left alone, and an empty
    // colour drops the colour tag altogether. The order decides which tag encloses the other.
    for (auto& c : cases) EXPECT_EQ(SentenceNumber(7, c.colour, c.order), c.shown) << c.colour;
    // Without further arguments the colour is #4D86D7 and the size tag is the outer one.
    EXPECT_EQ(SentenceNumber(3), "<size=40><color=#4D86D7>3</color></size>");

    int draws = 0;
    EXPECT_FALSE(RedrawUntil([&] { ++draws; }, [] { return false; }));
    EXPECT_EQ(draws, kMaxDraws) << "a search that cannot succeed gives up after 100 draws";
    draws = 0;
    // The search stops as soon as the condition holds, so exactly three draws are made and not the
    // full allowance.
    EXPECT_TRUE(RedrawUntil([&] { ++draws; }, [&] { return draws == 3; }));
    EXPECT_EQ(draws, 3);
}

TEST_F(RoundSetup, AnAnswerIsJudgedOnceWithItsFeedbackAndTemplatesKeepOneAnswerComponent) {
    game->sparkleEffect = Load("Templates/Lesson/Elements/Sparkle");
    game->InstantiateResponseButtonsWithAnswers(4);
    ASSERT_GE(game->buttonsResponse.size(), 2u);
    // The verdict is passed in, not read from the label: for the answer 4 the labels start at 2,
    // so this button does not even show the right value. It is "right" only because the next call
    // says so.
    engine::GameObject* right = game->buttonsResponse[0].Get();
    engine::GameObject* other = game->buttonsResponse[1].Get();
    JudgeAnswer(*game, right, true);
    EXPECT_NE(DirectChild(*right, "Sparkle(Clone)"), nullptr);
    // Created after the first judgement, so it captures only what the late one logs.
    engine::LogCapture log;
    JudgeAnswer(*game, other, false);  // late: no verdict, no shake
    EXPECT_EQ(other->GetComponent<foundation::Shaker>(), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "second"));

    // A template that already carries its answer component keeps that one alone.
    engine::GameObject* card = world().CreateObject("Card", &game->tapNormalArea->transform());
    // The flag starts as true while no correct objects are wanted, so finding it false afterwards
    // shows that the existing component was reused and its old value overwritten.
    card->AddComponent<ResponseObject>()->isCorrectAnswer = true;
    game->correctObjects = 0;
    game->SetResponseObjects({card->handle()}, 1, 2);
    EXPECT_EQ(card->GetComponents<ResponseObject>().size(), 1u);
    EXPECT_FALSE(card->GetComponent<ResponseObject>()->isCorrectAnswer);
}
