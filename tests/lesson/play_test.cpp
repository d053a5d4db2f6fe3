// A lesson played the way a child plays it: one small minigame per layout family (tap,
// drag-and-drop, matrix, other) built on the framework, in the lesson scene, with taps and
// drags as real pointer events. Each round speaks its instruction, hands the child's actions to
// the minigame's hooks and, once judged, makes way for the next round's layout.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/render_system.hpp"
#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson_fixture.hpp"

using namespace lesson;
using namespace lesson::testing;
using learners::GameKey;
using Type = Game::TypeOfElement;
using Kind = Game::GameTextType;

namespace {

// What the test minigames share: the round's noun in the sentence, and the verdicts given.
class CountingGame : public Game {
public:
    using Game::CheckAnswer;
    // Registered as a field in RegisterMinigame, so a layout template can give each minigame its
    // own noun.
    int nounTextId = 0;
    ObjectList elements;
    // The number drawn for this round; done counts the child's actions towards it.
    int count = 0;
    int done = 0;
    // Static because the minigame is destroyed with its layout after each round while the verdicts
    // are read at the end of the test. SetUp has to clear it, or one test's verdicts would run
    // into the next.
    static inline std::vector<bool> verdicts;

    void Start() override { StartRound(); }
    // Covers only what all the minigames share. DropCountGame also keeps a list of zones, which it
    // has to clear for itself.
    void ResetVariables() override {
        elements.clear();
        count = done = 0;
    }
    // Fills the two lists side by side, one noun and one plural flag, and lets the kind choose the
    // sentence around them: for the tap layout "Tap fruit" as the instruction and "How many fruit
    // are there?" as the question.
    void SetGameText(GameTextType kind) override {
        variableTextIndexes = {nounTextId};
        pluralVariables = {true};
        specificVariables.clear();
        SetText(variableTextIndexes, pluralVariables, kind, specificVariables);
    }
    // The 1 is the wait in seconds before the next round, and ExpectNextRound must run the clock
    // for longer than that.
    void Judge(bool right) {
        verdicts.push_back(right);
        GameEnd(right, 1);
    }
    // The upper end of Range is left out, so 1 is added to let the maximum be drawn: the row "2-3"
    // asks for Range(2, 4) and gives 2 or 3, and the row "4" asks for Range(4, 5) and gives 4 each
    // time.
    int Draw() { return engine::Random::Shared().Range(numberObjectsMin, numberObjectsMax + 1); }
};

// Tap every thing (each counted aloud), then press the number of things.
class TapCountGame : public CountingGame {
public:
    // The areas are found first, since the things are placed under one of them, and the number is
    // drawn before the buttons, since one button has to carry it.
    void SetUpGame() override {
        FindAreas();
        count = Draw();
        InstantiateElements(count, objectTypesMin, elements, tapNormalArea->transform(), Type::Tapeable, 1, false);
        SetTypeScript(elements, Type::Tapeable);
        InstantiateResponseButtonsWithAnswers(count);
        // With hidden buttons the child is first told to tap and gets the question only after the
        // last thing; with visible buttons the question can be put at once.
        SetGameText(hideResponse ? Kind::Instruction : Kind::Question);
    }
    // The tap is counted before the check, which compares done with the full count. The other way
    // round, the last tap would not bring up the buttons.
    void ObjectEffect(engine::GameObject* obj) override {
        ++done;
        CheckHideResponse(obj);
    }
    void CheckHideResponse(engine::GameObject*) override {
        // With three things the first and second taps return here and the third goes on. Testing
        // for equality lets the buttons appear once.
        if (done != count || !hideResponse) return;
        // A step of 0 brings the buttons in without a pause between them, but still through a
        // routine, so the test gives it a few frames.
        StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
        SetGameText(Kind::Question);
    }
    // The number buttons answer through this int overload, while PickGame overrides the bool one.
    // CountingGame's using declaration keeps the overload that a class does not override from
    // being hidden.
    void CheckAnswer(engine::GameObject*, int answer) override { Judge(answer == count); }
};

// Drag every toy into the box.
class DropCountGame : public CountingGame {
public:
    ObjectList zones;
    void SetUpGame() override {
        FindAreas();
        count = Draw();
        // ResetVariables empties elements but not this list. A leftover zone would stay at the
        // front, and ObjectEffect compares every drop with the front one.
        zones.clear();
        InstantiateElementsWithoutAnimation(1, 1, zones, dropArea->transform(), Type::DropZone, 1, false);
        SetTypeScript(zones, Type::DropZone);
        InstantiateElements(count, objectTypesMin, elements, dragArea->transform(), Type::Draggable, 0.8f, false);
        SetTypeScript(elements, Type::Draggable);
        SetGameText(Kind::Instruction);
    }
    void ObjectEffect(engine::GameObject* obj) override {
        // A toy let go anywhere but over the box changes nothing, so it can be dragged again.
        if (Draggable::underObject.Get() != zones.front().Get()) return;
        obj->transform().SetParent(&zones.front()->transform(), true);
        // The last toy both completes the count and judges the round, and there is no way to lose
        // this one.
        if (++done == count) Judge(true);
    }
};

// Tap every cube of the grid.
class MatrixCountGame : public CountingGame {
public:
    // Collects the cells "Cell00" to "Cell13", two rows of four, and lets the framework spread the
    // cubes over them. Find is not checked for null, so the layout must hold all eight cells.
    void SetUpGame() override {
        FindAreas();
        CellMatrix cells(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                cells[r].push_back(
                    matrixArea->transform().Find("Cell" + std::to_string(r) + std::to_string(c))->gameObject().handle());
        count = Draw();
        InstantiateElementsInMatrix(count, 1, cells, Type::Tapeable, 0.8f, elements);
        SetTypeScript(elements, Type::Tapeable);
        // Four cubes at 0.15 s each take about 0.6 s to appear, within the second that the test
        // waits before tapping.
        StartRoutine(ShowElementsInOrderByTime(elements, 0.15f));
        SetGameText(Kind::Instruction);
    }
    void ObjectEffect(engine::GameObject*) override {
        // Counts against the cubes actually placed rather than the number drawn.
        if (++done == int(elements.size())) Judge(true);
    }
};

// Pick the one right thing among several.
class PickGame : public CountingGame {
public:
    // One thing is right and the rest are wrong, so a round needs at least two things for a wrong
    // pick to exist. The row for levels 4-10 fixes the number at 3.
    void SetUpGame() override {
        FindAreas();
        count = Draw();
        InstantiateElements(count, objectTypesMin, elements, tapNormalArea->transform(), Type::Tapeable, 1, false);
        correctObjects = 1;
        SetResponseObjects(elements, 1, 2);
        SetGameText(Kind::Instruction);
    }
    // The verdict arrives ready made from the picked thing, so nothing is compared here.
    void CheckAnswer(engine::GameObject*, bool correctAnswer) override { Judge(correctAnswer); }
};

// T must derive from CountingGame, because the field pointer is to that class's member. The base
// is named as "Game": CountingGame only shares code and is not itself registered.
template <class T>
void RegisterMinigame(const char* name) {
    engine::TypeRegistry::Get().Register<T>(name, [](engine::TypeBuilder<T>& b) {
        b.Base("Game").Field("nounTextId", &CountingGame::nounTextId);
    });
}

// One exercise holds a row for each family, so the number of stars set before the lesson opens
// picks the minigame: 0 gives Tap, 1 DragAndDrop, 2 Matrix and 3 or more Other.
class PlayThrough : public LessonFixture {
protected:
    void SetUp() override {
        // The base comes first because the render system and the player are both built on its
        // engine.
        LessonFixture::SetUp();
        rs_ = std::make_unique<engine::render::RenderSystem>(eng(), 800, 600);
        player_ = std::make_unique<engine::TestPlayer>(eng());
        CountingGame::verdicts.clear();
        const GameKey key = GameKey::PreK_2b_LearnToCount10;
        // Always three things, with three number buttons kept hidden until the things are counted.
        AddRow(key, "1", "3", "Tap", "3", "1", /*hide=*/true);
        AddRow(key, "2", "2-3", "DragAndDrop", "0", "2");
        AddRow(key, "3", "4", "Matrix", "0");
        AddRow(key, "4-10", "3", "Other", "0", "2");
    }
    void TearDown() override {
        // A round played as designed reports nothing (the bench has no sound clips to play).
        for (auto& e : log_.Entries())
            if (e.level == engine::LogLevel::Error && e.message.find("has no clip to play") == std::string::npos)
                ADD_FAILURE() << e.message;
        // Both hold on to the engine, so they go before the base tears it down, in the reverse
        // order of SetUp.
        player_.reset();
        rs_.reset();
        LessonFixture::TearDown();
    }
    void RegisterTestTypes() override {
        RegisterMinigame<TapCountGame>("TapCountGame");
        RegisterMinigame<DropCountGame>("DropCountGame");
        RegisterMinigame<MatrixCountGame>("MatrixCountGame");
        RegisterMinigame<PickGame>("PickGame");
    }
    // Null stands both for no layout and for a layout with a different minigame, so a non-null
    // result also proves that the right family was dealt.
    template <class T>
    T* Round() {
        engine::GameObject* layout = CurrentLayout();
        return layout ? layout->GetComponent<T>() : nullptr;
    }
    std::string Sentence() {
        return world().Find(Game::kGameTextName)->GetComponent<engine::ui::RichTextLabel>()->text;
    }
    // After a verdict the next round's layout replaces this one.
    void ExpectNextRound(engine::GameObject* old) {
        engine::Handle<engine::GameObject> h = old->handle();
        // Longer than the 1 s that Judge asks for, with 0.2 s left for the change of layouts.
        eng().RunSeconds(1.2);
        EXPECT_FALSE(h) << "the judged round's layout is gone";
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_NE(CurrentLayout(), nullptr);
        EXPECT_EQ(world().Find(Game::kLayoutContainerName)->transform().childCount(), 1);
    }
    engine::TestPlayer& player() { return *player_; }

    std::unique_ptr<engine::render::RenderSystem> rs_;
    std::unique_ptr<engine::TestPlayer> player_;
    // A plain member, so it listens from before SetUp runs and also catches errors logged while
    // the engine and the rows are set up.
    engine::LogCapture log_;
};

}  // namespace

TEST_F(PlayThrough, TapFamilyCountsByTappingThenTakesTheNumberButton) {
    OpenLesson(GameKey::PreK_2b_LearnToCount10);
    // The first round is won and the second lost. Neither completes a star, so both are played at
    // level 1.
    for (int round = 0; round < 2; ++round) {
        auto* game = Round<TapCountGame>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(Sentence(), "Tap fruit") << "the counting part comes first";
        EXPECT_EQ(foundation::AudioController::lastSentenceRead, Sentence()) << "and it is spoken";
        // The buttons exist from the start of the round and are merely inactive, which is why
        // their number can be checked before they are seen.
        ASSERT_EQ(game->buttonsResponse.size(), 3u);
        for (auto& b : game->buttonsResponse) EXPECT_FALSE(b->activeInHierarchy());
        eng().RunSeconds(1);  // the things appear one by one
        for (auto& e : game->elements) ASSERT_TRUE(player().Tap(*e));
        EXPECT_EQ(game->done, game->count);
        EXPECT_EQ(Sentence(), "How many fruit are there?");
        Frames(3);
        // Ends up as the button to press. With a count of 3, round 0 picks the button that reads 3
        // and round 1 any that does not; a later match overwrites an earlier one, so it is the
        // last wrong button.
        engine::GameObject* pressed = nullptr;
        for (auto& b : game->buttonsResponse) {
            ASSERT_TRUE(b->activeInHierarchy());
            int value = -1;
            ASSERT_TRUE(b->GetComponent<ResponseButton>()->ReadValue(value));
            // First round the right number, then a wrong one.
            if ((value == game->count) == (round == 0)) pressed = b.Get();
        }
        ASSERT_NE(pressed, nullptr);
        ASSERT_TRUE(player().Tap(*pressed));
        EXPECT_FALSE(game->canPlay);
        // The decks are kept for the next round of the same layout.
        ObjectsContainer* keeper = ObjectsContainer::gameManagerObjectsContainer.Get();
        ASSERT_NE(keeper, nullptr);
        // The position alone could agree by chance, so the order of the deck is compared as well.
        EXPECT_EQ(keeper->tapElementsIndex, game->objectsContainer->tapElementsIndex);
        EXPECT_EQ(keeper->tapElements, game->objectsContainer->tapElements);
        // The game pointer is dead after this call, which is why each pass of the loop asks for
        // the round anew.
        ExpectNextRound(&game->gameObject());
    }
    EXPECT_EQ(CountingGame::verdicts, (std::vector<bool>{true, false}));
}

TEST_F(PlayThrough, DragFamilyTakesEveryToyDroppedIntoTheBox) {
    // One star means level 2, the DragAndDrop row, with two or three toys.
    SetStars(GameKey::PreK_2b_LearnToCount10, 1);
    OpenLesson(GameKey::PreK_2b_LearnToCount10);
    auto* game = Round<DropCountGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Sentence(), "Drag toys into the box");
    // The toys appear over time, and one that has not yet appeared could not be picked up.
    eng().RunSeconds(1);
    engine::GameObject* box = game->zones.front().Get();
    for (auto& e : game->elements) ASSERT_TRUE(player().Drag(*e, *box));
    EXPECT_EQ(game->done, game->count);
    EXPECT_EQ(CountingGame::verdicts, std::vector<bool>{true});
    ExpectNextRound(&game->gameObject());
    // A single win is far from a full star, so the level and with it the family stay as they were.
    EXPECT_NE(Round<DropCountGame>(), nullptr) << "the same family while the star level stays";
}

TEST_F(PlayThrough, MatrixFamilyPlacesCubesInTheGridToBeTapped) {
    // Two stars means level 3, whose row always asks for exactly 4 cubes.
    SetStars(GameKey::PreK_2b_LearnToCount10, 2);
    OpenLesson(GameKey::PreK_2b_LearnToCount10);
    auto* game = Round<MatrixCountGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->elements.size(), 4u);
    eng().RunSeconds(1);
    for (auto& e : game->elements) {
        EXPECT_EQ(e->name(), "Cube(Clone)");
        ASSERT_TRUE(player().Tap(*e));
    }
    EXPECT_EQ(CountingGame::verdicts, std::vector<bool>{true});
    ExpectNextRound(&game->gameObject());
}

TEST_F(PlayThrough, OtherFamilyJudgesThePickedThing) {
    // Five stars means level 6, inside the row "4-10".
    SetStars(GameKey::PreK_2b_LearnToCount10, 5);
    OpenLesson(GameKey::PreK_2b_LearnToCount10);
    for (bool pickRight : {true, false}) {
        auto* game = Round<PickGame>();
        ASSERT_NE(game, nullptr);
        eng().RunSeconds(1);
        // For the right pick there is one candidate; for the wrong pick the last of the two wrong
        // things is kept.
        engine::GameObject* pick = nullptr;
        for (auto& e : game->elements)
            if (e->GetComponent<ResponseObject>()->isCorrectAnswer == pickRight) pick = e.Get();
        ASSERT_NE(pick, nullptr);
        ASSERT_TRUE(player().Tap(*pick));
        ExpectNextRound(&game->gameObject());
    }
    EXPECT_EQ(CountingGame::verdicts, (std::vector<bool>{true, false}));
}
