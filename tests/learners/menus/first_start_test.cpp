// A first start played with real taps on the game's own scenes: the splash finds no profile, the
// child is welcomed, types a name, picks a costume, lands in the main menu, goes to the exercise
// selection, starts an exercise and comes home from the lesson. The lesson scene is a stand-in
// with the real home button (the lesson itself is played by the lesson framework's tests).
#include <gtest/gtest.h>

#include "engine/device/device.hpp"
#include "foundation/menus/splash.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/menus/game_star_menu.hpp"
#include "learners/parents/parents_types.hpp"
#include "lesson/registry.hpp"
#include "menus_fixture.hpp"

namespace learners {
namespace {

const char* kLessonStandIn = R"({"version": 1, "objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Home", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [96, 96]}},
      {"type": "Image"}, {"type": "Button"},
      {"type": "LoadScene", "fields": {"sceneTypeToLoad": "EXERCISE_SELECTION"}},
      {"type": "GameHomeButton"}]}]}]})";

class FirstStartTest : public testing::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        lesson::RegisterLessonTypes();  // the splash's GameManager keeps the lesson's decks
        RegisterParentsTypes();         // the main menu's door to the grown-ups' area
        WriteData("Scenes/Lesson.json", kLessonStandIn);
        // A device outside the consent list, whatever the machine's locale says.
        engine::Device::SetLocaleCountryOverride("");
        foundation::SplashManager::SetProfileLoader([] {
            ProfileManager::LoadProfile();
            return ProfileManager::myProfile() != nullptr;
        });
    }
    void TearDown() override {
        player_.reset();
        foundation::SplashManager::SetProfileLoader(nullptr);
        engine::Device::SetLocaleCountryOverride(std::nullopt);
        ProgressFixture::TearDown();
    }
    // Frames until the scene is shown and the curtain of the switch has lifted (it takes the
    // touches while it fades out).
    bool ArriveIn(const std::string& scene) {
        bool arrived = eng_->RunUntil(
            [&] {
                auto* loader = foundation::SceneLoader::Ref();
                return eng_->world().activeScene().path == scene && loader && !loader->inTransition;
            },
            10);
        return arrived && eng_->RunUntil([&] { return !eng_->world().Find("GameManager/TransitionInOutPanel"); }, 2);
    }

    std::unique_ptr<engine::TestPlayer> player_;
};

TEST_F(FirstStartTest, FromTheSplashThroughProfileCreationAndTheMenusIntoAnExerciseAndBack) {
    ASSERT_TRUE(eng_->world().LoadSceneNow("Scenes/Splash"));
    player_ = std::make_unique<engine::TestPlayer>(*eng_);
    ASSERT_TRUE(ArriveIn("Scenes/ProfileCreation"));

    ASSERT_TRUE(player_->Tap("Canvas/Background"));
    ASSERT_TRUE(player_->Tap("Canvas/Background"));
    ASSERT_TRUE(player_->Tap("Canvas/Creation/Avatar"));
    ASSERT_TRUE(player_->Tap(eng_->world().Find("Canvas/CostumeChooser/Board/Grid")->transform().GetChild(1).gameObject()));
    eng_->RunSeconds(0.5);
    ASSERT_TRUE(player_->Type("Canvas/Creation/Name", "Lola"));
    ASSERT_TRUE(player_->Tap("Canvas/Creation/Create"));
    ASSERT_TRUE(ArriveIn("Scenes/MainMenu"));

    eng_->RunSeconds(1);  // the first visit's cover fades and lets touches through
    ASSERT_TRUE(player_->Tap("Canvas/Play"));
    ASSERT_TRUE(ArriveIn("Scenes/ExerciseSelection"));
    eng_->Step(1.0 / 60);

    engine::GameObject& first =
        eng_->world().Find("Canvas/Cards/Content")->transform().GetChild(0).transform().Find("Exercises")->GetChild(0).gameObject();
    ASSERT_EQ(first.GetComponent<GameStarMenu>()->myGameKey, GameKey::PreK_1b_LearnToCount5);
    ASSERT_TRUE(player_->Tap(first));
    ASSERT_TRUE(ArriveIn("Scenes/Lesson"));
    GradeLevelController* controller = GradeLevelController::OnGameManager();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->actualGameKey, GameKey::PreK_1b_LearnToCount5);
    EXPECT_EQ(controller->grade, Grade::PreK);

    eng_->Step(1.0 / 60);
    ASSERT_TRUE(player_->Tap("Canvas/Home"));
    ASSERT_TRUE(ArriveIn("Scenes/ExerciseSelection"));

    nlohmann::json doc = StoredDocument();
    ASSERT_EQ(doc["students"].size(), 1u);
    EXPECT_EQ(doc["students"][0]["name"], "Lola");
    EXPECT_EQ(doc["students"][0]["costumeIndex"], 1);
}

}  // namespace
}  // namespace learners
