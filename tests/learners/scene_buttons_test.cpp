// Scene buttons and the mission flag: what LoadScene and GoToSceneButton change, and when.
#include "learners/scene_buttons.hpp"

#include <gtest/gtest.h>

#include "engine/ui/selectable.hpp"
#include "progress_fixture.hpp"

namespace learners {
namespace {

using foundation::SceneType;
using testing::ProgressFixture;

// The button tests run on a real scene loader and level controller. A button is pressed or called,
// the exercise key and mission flag on controller_ are read, and FinishSwitch then runs frames
// until the target scene is in. The manager object persists across scene loads, so loader_ and
// controller_ stay usable after every switch.
class SceneButtonsTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // Each scene gets one root object named after it, such as "LessonRoot", which is what In()
        // looks up. The files must exist before the first load below.
        WriteScenes({"MainMenu", "ExerciseSelection", "Lesson", "Mission"});
        MakeGameManager();
        ASSERT_TRUE(eng_->world().LoadSceneNow("Scenes/MainMenu"));
    }
    // The Button is added before LoadScene, so the component can find it on its own object. Target
    // and key are set only afterwards, so they count at the time of the press.
    LoadScene* MakeLoadScene(SceneType target, GameKey key = GameKey(0), bool withButton = true) {
        engine::GameObject* o = eng_->world().CreateObject("Button");
        if (withButton) o->AddComponent<engine::ui::Button>();
        LoadScene* load = o->AddComponent<LoadScene>();
        load->sceneTypeToLoad = target;
        load->gameKey = key;
        return load;
    }
    bool In(const char* root) { return eng_->world().Find(root) != nullptr; }
};

TEST_F(SceneButtonsTest, LoadSceneSetsTheExerciseOrTheMissionFlagForItsTarget) {
    struct Case {
        const char* name;
        SceneType target;
        bool missionSlot;
        bool flagBefore;
        GameKey key;  // the exercise chosen afterwards
        bool flag;    // the mission flag afterwards
        const char* arrivesIn;
    };
    // Every button carries the chosen key, but only the two LESSON rows expect it. The other rows
    // must still show the differing key set before the press.
    const GameKey before = GameKey::K_9a_Circles, chosen = GameKey::PreK_1b_LearnToCount5;
    // Rows that expect a cleared flag start with it set, and the mission screen row starts with it
    // clear, so the change shows. The mission slot row starts and ends with true.
    const Case cases[] = {
        {"the mission screen sets the flag", SceneType::MISSION, false, false, before, true, "MissionRoot"},
        {"a mission slot starts a mission lesson", SceneType::LESSON, true, true, chosen, true, "LessonRoot"},
        {"a lesson from a menu is never a mission slot", SceneType::LESSON, false, true, chosen, false, "LessonRoot"},
        {"the main menu clears the flag", SceneType::MAIN_MENU, false, true, before, false, "MainMenuRoot"},
        {"the exercise selection clears it", SceneType::EXERCISE_SELECTION, false, true, before, false,
         "ExerciseSelectionRoot"},
    };
    for (const Case& c : cases) {
        controller_->actualGameKey = before;
        controller_->weAreOnAMissionFromGod = c.flagBefore;
        LoadScene* load = MakeLoadScene(c.target, chosen);
        load->missionSlot = c.missionSlot;
        load->loadButton->Press();
        // Key and flag are checked before any frame runs, then the flag again after arrival,
        // because arriving in a scene can change it too.
        EXPECT_EQ(controller_->actualGameKey, c.key) << c.name;
        EXPECT_EQ(controller_->weAreOnAMissionFromGod, c.flag) << c.name;
        FinishSwitch();
        EXPECT_TRUE(In(c.arrivesIn)) << c.name;
        EXPECT_EQ(controller_->weAreOnAMissionFromGod, c.flag) << c.name << ", after the load";
    }
}

TEST_F(SceneButtonsTest, ATapDuringARunningSwitchChangesNothing) {
    controller_->actualGameKey = GameKey::K_9a_Circles;
    LoadScene* toLesson = MakeLoadScene(SceneType::LESSON, GameKey::PreK_1b_LearnToCount5);
    toLesson->missionSlot = true;
    LoadScene* toMission = MakeLoadScene(SceneType::MISSION);
    // No frame runs between this call and the two taps, so the switch is still going on. Either
    // tap would otherwise set the mission flag.
    loader_->GoToScene(SceneType::EXERCISE_SELECTION, false);
    EXPECT_FALSE(toLesson->LoadNextScene());
    EXPECT_FALSE(toMission->LoadNextScene());
    EXPECT_EQ(controller_->actualGameKey, GameKey::K_9a_Circles);
    EXPECT_FALSE(controller_->weAreOnAMissionFromGod);
    FinishSwitch();
    EXPECT_TRUE(In("ExerciseSelectionRoot"));
}

TEST_F(SceneButtonsTest, WithoutAButtonNothingHappensUntilCodeCallsIt) {
    LoadScene* load = MakeLoadScene(SceneType::MISSION, GameKey(0), false);
    EXPECT_FALSE(load->loadButton);
    // A few frames show that the component does not start a switch by itself.
    eng_->RunFrames(3);
    EXPECT_FALSE(loader_->inTransition);
    EXPECT_TRUE(load->LoadNextScene());
    FinishSwitch();
    EXPECT_TRUE(In("MissionRoot"));
}

TEST_F(SceneButtonsTest, GoToSceneButtonSwitchesAndArrivingElsewhereLeavesTheMission) {
    controller_->weAreOnAMissionFromGod = true;
    engine::GameObject* o = eng_->world().CreateObject("Home");
    auto* button = o->AddComponent<engine::ui::Button>();
    // Unlike a LoadScene without missionSlot, which clears the flag on its way to a lesson, this
    // button leaves it alone.
    o->AddComponent<GoToSceneButton>()->myNextScene = SceneType::LESSON;
    button->Press();
    FinishSwitch();
    EXPECT_TRUE(In("LessonRoot"));
    EXPECT_TRUE(controller_->weAreOnAMissionFromGod) << "a lesson keeps the flag";
    // The loader is called directly here, so the flag is cleared by the arrival in the main menu
    // and not by a button.
    loader_->GoToScene(SceneType::MAIN_MENU, false);
    FinishSwitch();
    EXPECT_TRUE(In("MainMenuRoot"));
    EXPECT_FALSE(controller_->weAreOnAMissionFromGod) << "a lesson started from the menu later is no mission slot";
}

}  // namespace
}  // namespace learners
