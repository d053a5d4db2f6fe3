// The exercise selection scene: cards and buttons built from the catalogue and the stored stars,
// taps on exercises and grade tabs, and the lesson's home button.
#include <gtest/gtest.h>

#include "engine/document.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources.hpp"
#include "engine/ui/selectable.hpp"
#include "learners/category_icons.hpp"
#include "learners/menus/exercise_menus.hpp"
#include "learners/menus/game_star_menu.hpp"
#include "learners/scene_buttons.hpp"
#include "menus_fixture.hpp"

namespace learners {
namespace {

using foundation::SceneType;

// Two categories whose rows interleave: the cards follow the first row of each category and the
// buttons the rows. The text ids only tell the rows apart.
const char* kCatalogue =
    "GameKey,Category,TextIndex,Variant,MissionOrder,IconName\n"
    "PreK_2b_LearnToCount10,2,724,Tap,3,LearnToCount10\n"
    "PreK_1b_LearnToCount5,1,723,Tap,1,LearnToCount5\n"
    "PreK_2a_IdentifyNumbers10,2,726,Tap,3,\n"
    "PreK_1a_IdentifyNumbers5,1,727,Tap,1,\n";

// Builds the selection scene from the four-row catalogue above and reads it back through object
// paths. The helpers return references and follow each path without a check, so the scene must be
// started and the path must exist. Card 0 is the category of the first row, here category 2, and
// the buttons in a card keep the order of their rows.
class ExerciseSelectionTest : public testing::MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // The file is written before any test calls Start, because the scene builds its cards from
        // it.
        WriteData("0_PreK/ExerciseData/PreK_ExerciseData.csv", kCatalogue);
        MakeProfile({"Ana"});
    }
    engine::Transform& Cards() { return Get("Canvas/Cards/Content").transform(); }
    engine::GameObject& Card(int i) { return Cards().GetChild(i).gameObject(); }
    engine::GameObject& Button(int card, int i) {
        return Card(card).transform().Find("Exercises")->GetChild(i).gameObject();
    }
    template <class T>
    T& Part(engine::GameObject& root, const char* path) {
        return *root.transform().Find(path)->gameObject().GetComponent<T>();
    }
    std::string Label(engine::GameObject& root, const char* path) { return Part<engine::ui::Text>(root, path).text; }
};

TEST_F(ExerciseSelectionTest, CardsFollowTheCatalogueAndButtonsShowTheStoredStars) {
    // Stars are stored before Start, since the buttons show what the profile holds when the scene
    // is built.
    SetStars(Grade::PreK, GameKey::PreK_2b_LearnToCount10, 10);
    SetStars(Grade::PreK, GameKey::PreK_2a_IdentifyNumbers10, 10);
    SetStars(Grade::PreK, GameKey::PreK_1b_LearnToCount5, 4);
    Start("Scenes/ExerciseSelection");

    // Four rows in two categories make two cards; the count is fatal because the loop below takes
    // both by index.
    ASSERT_EQ(Cards().childCount(), 2);
    auto icons = CategoryIcons::Load(Grade::PreK);
    struct CardCase {
        Category category;
        const char* name;
        const char* completed;
        std::vector<std::string> exercises;
    };
    const CardCase cards[] = {
        {Category::PreK_Numbers_and_counting_up_to_10, "Numbers and counting to 10", "2/2", {"Count to 10", "Bear"}},
        {Category::PreK_Numbers_and_counting_up_to_5, "Numbers and counting to 5", "0/2", {"Count to 5", "Bunny"}},
    };
    for (int c = 0; c < 2; ++c) {
        engine::GameObject& card = Card(c);
        EXPECT_EQ(Label(card, "Header/Name"), cards[c].name);
        // Only complete exercises count. Both exercises of the first card have ten stars, giving
        // 2/2; the second has one with four stars and one never played, giving 0/2.
        EXPECT_EQ(Label(card, "Header/Done/Count"), cards[c].completed);
        EXPECT_EQ(Part<engine::ui::Image>(card, "Header").color, icons->GetColor(cards[c].category));
        EXPECT_EQ(Part<engine::ui::Image>(card, "Header/IconBack/Icon").sprite, icons->GetIcon(cards[c].category));
        auto* list = card.transform().Find("Exercises");
        ASSERT_EQ(list->childCount(), 2);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Label(Button(c, i), "Name"), cards[c].exercises[i]) << c << "/" << i;
    }

    struct ButtonCase {
        const char* what;
        int card, index;
        float fill;
        const char* stars;
        bool barShown;
        bool complete;
    };
    const ButtonCase buttons[] = {
        {"ten stars", 0, 0, 1.0f, "", false, true},
        {"four stars", 1, 0, 0.4f, "4", true, false},
        {"never played", 1, 1, 0.0f, "0", true, false},
    };
    auto trophy = eng_->resources().Load<engine::render::Sprite>("Sprites/Menus/Trophy");
    auto tile = eng_->resources().Load<engine::render::Sprite>("Sprites/Menus/ExerciseTile");
    for (const ButtonCase& b : buttons) {
        engine::GameObject& button = Button(b.card, b.index);
        auto* menu = button.GetComponent<GameStarMenu>();
        // The bar fills by tenths, one for each star, so four stars give 0.4.
        EXPECT_FLOAT_EQ(menu->progressBar->fillAmount, b.fill) << b.what;
        // A complete exercise shows no number and no bar; the trophy and the colour checked below
        // take their place.
        EXPECT_EQ(menu->starsTag->text, b.stars) << b.what;
        EXPECT_EQ(button.transform().Find("Progress")->gameObject().activeSelf(), b.barShown) << b.what;
        EXPECT_EQ(menu->backGround->color, b.complete ? menu->completeColor : engine::Color::White()) << b.what;
        // The comparison works both ways: a complete exercise must have the trophy, and an
        // unfinished one must not.
        EXPECT_EQ(menu->progressStatus->sprite == trophy, b.complete) << b.what;
        EXPECT_EQ(menu->backGround->sprite, tile) << b.what;
    }
    EXPECT_NE(Button(0, 0).GetComponent<GameStarMenu>()->thumbNail->sprite, nullptr);
    // A missing icon name leaves the picture empty but still gives a working button, as the labels
    // above showed for the same rows.
    EXPECT_EQ(Button(0, 1).GetComponent<GameStarMenu>()->thumbNail->sprite, nullptr) << "a row without an icon name";

    // Reading the stars of the exercise never played made its entry; the next save stores it.
    EXPECT_TRUE(StoredResult(Grade::PreK, GameKey::PreK_1a_IdentifyNumbers5).is_null());
    // Building the scene changed the profile only in memory, so the stored result is null before
    // this save and has star level 0 after it.
    ProfileManager::SaveProfile();
    EXPECT_EQ(StoredResult(Grade::PreK, GameKey::PreK_1a_IdentifyNumbers5)["starLevel"], 0);
}

TEST_F(ExerciseSelectionTest, ATapPlaysTheExerciseAndASecondTapDuringTheSwitchChangesNothing) {
    Start("Scenes/ExerciseSelection");
    controller_->weAreOnAMissionFromGod = true;  // left over: a menu lesson is never a mission slot
    // Button(1, 0) is the first row of category 1, which is the second row of the catalogue.
    ASSERT_TRUE(player_->Tap(Button(1, 0)));
    EXPECT_EQ(controller_->actualGameKey, GameKey::PreK_1b_LearnToCount5);
    EXPECT_FALSE(controller_->weAreOnAMissionFromGod);
    EXPECT_TRUE(loader_->inTransition);
    // This button belongs to a different exercise, so the key checked next would change if a press
    // during the switch were obeyed.
    Button(0, 0).GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(controller_->actualGameKey, GameKey::PreK_1b_LearnToCount5);
    FinishSwitch();
    EXPECT_EQ(Scene(), "Scenes/Lesson");
}

TEST_F(ExerciseSelectionTest, AButtonOfAnotherGradeLoadsThatGradesTableAndOneWithoutButtonOnlyShows) {
    Start("Scenes/ExerciseSelection");
    auto buttonTemplate = eng_->resources().Load<engine::Template>("Templates/Menus/ExerciseButton");
    engine::GameObject* row = eng_->world().Instantiate(*buttonTemplate->root, &Get("Canvas").transform());
    // Set gives the button its exercise and grade, so it has to come before the press that uses
    // them.
    row->GetComponent<GameStarMenu>()->Set(GameKey::K_2b_LearnToCount10, Grade::K);
    row->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(controller_->grade, Grade::K);
    // Without this check an empty table would pass the loop below, which would have nothing to
    // look at.
    ASSERT_FALSE(controller_->games.empty());
    for (auto& game : controller_->games) EXPECT_GE(int(game.gameKey()), 100) << "a K exercise";
    FinishSwitch();
    EXPECT_EQ(Scene(), "Scenes/Lesson");
    EXPECT_EQ(controller_->actualGameKey, GameKey::K_2b_LearnToCount10);

    // Without a button: the data shows, a tap goes nowhere.
    engine::GameObject* bare = eng_->world().CreateObject("Bare");
    auto* label = bare->AddComponent<engine::ui::Text>();
    // Only the name label is connected; the other parts of the menu stay unset, and Set must still
    // fill in the name.
    auto* menu = bare->AddComponent<GameStarMenu>();
    menu->exerciseNameLabel = engine::Handle<engine::ui::Text>(label);
    menu->Set(GameKey::PreK_1b_LearnToCount5, Grade::PreK);
    EXPECT_EQ(label->text, "Count to 5");
    EXPECT_FALSE(menu->loadButton);
    // A few frames let the menu do its start-up work, which must also manage without a button.
    eng_->RunFrames(3);
    EXPECT_FALSE(loader_->inTransition);
}

TEST_F(ExerciseSelectionTest, TheOtherGradesTabRebuildsTheSceneForItAndTheShownGradesTabDoesNothing) {
    Start("Scenes/ExerciseSelection");
    // Every tab has two looks as children, and which of them is active tells whether its grade is
    // the one shown.
    auto shown = [&](const char* tab, const char* look) {
        return Get(std::string("Canvas/Grades/") + tab).transform().Find(look)->gameObject().activeSelf();
    };
    EXPECT_TRUE(shown("PreK", "Active"));
    EXPECT_FALSE(shown("PreK", "Default"));
    EXPECT_TRUE(shown("K", "Default"));

    // The tap has to land for the next line to mean anything: no switch starts because the grade
    // is already shown, not because the tap missed.
    ASSERT_TRUE(player_->Tap("Canvas/Grades/PreK"));
    EXPECT_FALSE(loader_->inTransition);

    ASSERT_TRUE(player_->Tap("Canvas/Grades/K"));
    // The grade changes with the tap, before the switch ends, so the rebuilt scene finds K already
    // set.
    EXPECT_EQ(controller_->grade, Grade::K);
    FinishSwitch();
    // One more frame lets the new scene's objects finish their start-up before they are read.
    eng_->Step(1.0 / 60);
    EXPECT_EQ(Scene(), "Scenes/ExerciseSelection");
    EXPECT_TRUE(shown("K", "Active"));
    EXPECT_TRUE(shown("PreK", "Default"));
    ASSERT_GT(Cards().childCount(), 0);
    auto* first = Button(0, 0).GetComponent<GameStarMenu>();
    EXPECT_EQ(first->myGrade, Grade::K);
    EXPECT_EQ(first->myGameKey, GameKey::K_1b_LearnToCount5);
}

TEST_F(ExerciseSelectionTest, TheHomeButtonReturnsToTheMissionDuringAMissionElseToTheExercises) {
    Start("Scenes/ExerciseSelection");
    // The first pass ends in the mission scene and the second starts there, so the way back to the
    // exercises is a real change of scene.
    for (bool mission : {true, false}) {
        controller_->weAreOnAMissionFromGod = mission;
        engine::GameObject* home = eng_->world().CreateObject("Home");
        home->AddComponent<engine::ui::Button>();
        // No target is set here; GameHomeButton fills it in from the mission flag on its first
        // frame, so the step must come before the press.
        auto* load = home->AddComponent<LoadScene>();
        home->AddComponent<GameHomeButton>();
        eng_->Step(1.0 / 60);  // its first frame
        EXPECT_EQ(load->sceneTypeToLoad, mission ? SceneType::MISSION : SceneType::EXERCISE_SELECTION);
        home->GetComponent<engine::ui::Button>()->Press();
        FinishSwitch();
        EXPECT_EQ(Scene(), mission ? "Scenes/Mission" : "Scenes/ExerciseSelection");
        // Going home leaves the mission flag as it was, in both cases.
        EXPECT_EQ(controller_->weAreOnAMissionFromGod, mission);
    }
}

}  // namespace
}  // namespace learners
