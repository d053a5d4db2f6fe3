// Buttons that switch scenes without code of their own. GoToSceneButton switches to a fixed
// scene. LoadScene also prepares the level controller: for a lesson it sets the exercise and
// whether the lesson is the mission path's active slot; for any other scene it sets the mission
// flag (on for the mission screen, off elsewhere). It changes the controller only when the scene
// loader takes the request: a tap while a switch runs changes nothing.
#pragma once
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/game_key.hpp"

namespace engine::ui {
class Button;
}

namespace learners {

class GradeLevelController;

class GoToSceneButton : public engine::Component {
public:
    foundation::SceneType myNextScene = foundation::SceneType::MAIN_MENU;

    void Awake() override;  // listens to the clicks of the button on its object
    void TaskOnClick();
};

class LoadScene : public engine::Component {
public:
    engine::Handle<engine::ui::Button> loadButton;
    GameKey gameKey = GameKey(0);  // the exercise, when the target is LESSON
    foundation::SceneType sceneTypeToLoad = foundation::SceneType::MAIN_MENU;
    // Set by the mission path on its active slot: the lesson plays that slot.
    bool missionSlot = false;
    engine::Handle<GradeLevelController> gradeLevelController;

    // Takes the controller of "GameManager" and listens to the button on its object, if any.
    void Awake() override;
    // The click: returns whether the switch was requested. Without a scene loader or a level
    // controller it logs an error and changes nothing.
    bool LoadNextScene();
};

}  // namespace learners
