/*
 * Turns button clicks into scene switches. Each component hooks its handler to the button in
 * Awake, and the handler fetches the scene loader at the moment of the click. LoadScene writes the
 * level controller first and asks for the switch last, so the next scene starts from the new
 * state.
 */
#include "learners/scene_buttons.hpp"

#include "engine/log.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "learners/grade_level_controller.hpp"

namespace learners {

void GoToSceneButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener([this] { TaskOnClick(); }, this);
    else
        engine::Log::Warning("GoToSceneButton on '" + gameObject().path() + "' has no button to listen to");
}

void GoToSceneButton::TaskOnClick() {
    if (foundation::SceneLoader* loader = foundation::SceneLoader::Ref())
        loader->GoToScene(myNextScene, false);
    else
        engine::Log::Error("GoToSceneButton: no SceneLoader on the persistent GameManager; the scene stays");
}

void LoadScene::Awake() {
    gradeLevelController = engine::Handle<GradeLevelController>(GradeLevelController::OnGameManager());
    if (auto* button = GetComponent<engine::ui::Button>()) {
        loadButton = engine::Handle<engine::ui::Button>(button);
        button->onClick.AddListener([this] { LoadNextScene(); }, this);
    }
}

bool LoadScene::LoadNextScene() {
    foundation::SceneLoader* loader = foundation::SceneLoader::Ref();
    // Awake may have found no controller, so an empty handle is looked up again on each click.
    if (!gradeLevelController) gradeLevelController = engine::Handle<GradeLevelController>(GradeLevelController::OnGameManager());
    GradeLevelController* controller = gradeLevelController.Get();
    if (!loader || !controller) {
        // When both are missing, the message names SceneLoader, since the loader is tested first.
        engine::Log::Error(std::string("LoadScene on '") + gameObject().path() + "': no " +
                           (loader ? "GradeLevelController" : "SceneLoader") +
                           " on the persistent GameManager; the scene stays");
        return false;
    }
    if (loader->inTransition) return false;  // the loader would drop the request: change nothing
    // StartLesson receives the slot flag for a lesson. Other targets set the mission flag
    // directly: MISSION turns it on, MAIN_MENU turns it off.
    if (sceneTypeToLoad == foundation::SceneType::LESSON)
        controller->StartLesson(gameKey, missionSlot);
    else
        controller->weAreOnAMissionFromGod = sceneTypeToLoad == foundation::SceneType::MISSION;
    foundation::AudioController::PlayListAudioClip(foundation::AudioController::AudioTypes::BotonMenu);
    loader->GoToScene(sceneTypeToLoad, false);
    return true;
}

}  // namespace learners
