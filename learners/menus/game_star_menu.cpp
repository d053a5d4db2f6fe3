/*
 * Shows one exercise with its star progress and starts a lesson of it on a tap. Set stores the
 * exercise and grade, draws the progress and attaches the click, so it has to run before the
 * button can do anything. LoadNextScene then hands both values to the GradeLevelController, where
 * the lesson finds them, and asks the SceneLoader for the lesson scene. Stars are read once per
 * Set, so later progress needs another Set to show.
 */
#include "learners/menus/game_star_menu.hpp"

#include <stdexcept>
#include <string>

#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/profile_manager.hpp"

namespace learners {

void GameStarMenu::Awake() {
    if (!gradeLevelController) gradeLevelController = engine::Handle<GradeLevelController>(GradeLevelController::OnGameManager());
}

void GameStarMenu::Set(GameKey gameKey, Grade grade) {
    myGameKey = gameKey;
    myGrade = grade;
    GameDataManager* catalogue = GameDataManager::Ref();
    if (!catalogue)
        throw std::logic_error("GameStarMenu on '" + gameObject().path() +
                               "': no exercise catalogue (GameDataManager on the GameManager)");
    // An exercise the catalogue does not list throws here, before the click is attached, so a
    // fresh button that failed starts no lesson.
    ExerciseData row = catalogue->GetExerciseData(gameKey, grade);

    if (auto* label = exerciseNameLabel.Get()) label->SetText(foundation::LanguageController::GetText(row.textIndex));
    if (auto* image = thumbNail.Get()) image->sprite = catalogue->GetSprite(grade, gameKey);

    const int star = ProfileManager::GetLevelStar(grade, gameKey);
    const int maxStars = GradeLevelController::maxStars;
    const bool complete = star >= maxStars;
    if (auto* bar = progressBar.Get()) {
        // 7 of 10 stars fill 0.7; the casts matter, as whole-number division would give 0. More
        // stars than the maximum are held at 1, and a maximum of 0 gives a full bar instead of a
        // division by zero.
        bar->fillAmount = maxStars > 0 ? std::min(1.0f, float(star) / float(maxStars)) : 1.0f;
        if (complete)
            if (engine::GameObject* frame = bar->gameObject().parent()) frame->SetActive(false);
    }
    if (auto* tag = starsTag.Get()) tag->SetText(complete ? std::string() : std::to_string(star));
    if (complete) {
        if (auto* image = backGround.Get()) image->color = completeColor;
        if (auto* image = progressStatus.Get()) image->sprite = completeIcon;
    }

    loadButton = engine::Handle<engine::ui::Button>(GetComponent<engine::ui::Button>());
    if (auto* button = loadButton.Get()) {
        // 0 means that no listener has been attached yet.
        if (clickListener_) button->onClick.RemoveListener(clickListener_);
        clickListener_ = button->onClick.AddListener([this] { LoadNextScene(); }, this);
    }
}

void GameStarMenu::LoadNextScene() {
    foundation::SceneLoader* loader = foundation::SceneLoader::Ref();
    // Tried again at the tap, in case Awake found no controller.
    if (!gradeLevelController) gradeLevelController = engine::Handle<GradeLevelController>(GradeLevelController::OnGameManager());
    GradeLevelController* controller = gradeLevelController.Get();
    if (!loader || !controller) {
        engine::Log::Error("GameStarMenu on '" + gameObject().path() + "': no " +
                           (loader ? "GradeLevelController" : "SceneLoader") +
                           " on the persistent GameManager; the exercise cannot start");
        return;
    }
    if (loader->inTransition) return;  // the loader would drop the request: change nothing
    // Exercise and grade are both set before the scene is requested, because the lesson takes its
    // row from the controller. Passing false marks this as a lesson outside the mission path.
    controller->StartLesson(myGameKey, false);
    controller->SetGrade(myGrade);
    loader->GoToScene(foundation::SceneType::LESSON, false);
    foundation::AudioController::PlayListAudioClip(foundation::AudioController::AudioTypes::BotonMenu);
}

}  // namespace learners
