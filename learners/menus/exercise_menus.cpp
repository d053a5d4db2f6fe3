/*
 * Fills the exercise selection from the catalogue and the profile, and lets the grade tabs and the
 * home button decide which scene comes next. LoadCategories makes one card per category and hands
 * it to CategoryExercisesDisplay::Set, which counts the complete exercises and makes the buttons
 * that GameStarMenu fills. The grade is held by the GradeLevelController, so a tab changes it
 * there and asks for the scene again instead of rebuilding the cards itself. The home button only
 * writes a target into the LoadScene beside it.
 */
#include "learners/menus/exercise_menus.hpp"

#include <string>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/category_icons.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/menus/game_star_menu.hpp"
#include "learners/menus/menu_support.hpp"
#include "learners/profile_manager.hpp"
#include "learners/scene_buttons.hpp"

namespace learners {

// ---- The list of cards ----

void GradeExercisesDisplay::LoadCategories() {
    // All three are checked before anything is cleared or built, and the message names the first
    // one missing in the order controller, catalogue, container. The profile must be there before
    // the first card is made, because each card reads its stars from it.
    GradeLevelController* controller = GradeLevelController::OnGameManager();
    GameDataManager* catalogue = GameDataManager::Ref();
    engine::Transform* container = categoryExerciseDisplayContainer.Get();
    if (!controller || !catalogue || !container) {
        engine::Log::Error("GradeExercisesDisplay on '" + gameObject().path() + "': no " +
                           (!controller ? "GradeLevelController on the GameManager"
                            : !catalogue ? "exercise catalogue (GameDataManager)"
                                         : "container for the cards") +
                           "; the exercise list stays empty");
        return;
    }
    // The splash loads the profile; a start straight into this scene has not yet.
    if (!ProfileManager::myProfile()) ProfileManager::LoadProfile();
    const Grade grade = controller->grade;
    ExercisesByCategory byCategory = catalogue->GetExercisesByCategory(grade);
    menus::ClearChildren(*container);
    for (const auto& [category, exercises] : byCategory) {
        engine::GameObject& card = menus::MakeChild(categoryExerciseDisplayPrefab, *container, *this,
                                                    "categoryExerciseDisplayPrefab");
        auto* display = card.GetComponent<CategoryExercisesDisplay>();
        if (!display) {
            engine::Log::Error("GradeExercisesDisplay on '" + gameObject().path() +
                               "': the card template has no CategoryExercisesDisplay");
            // The template is shared by all cards, so the loop stops at the first failure; the
            // scroll view is then left as it is.
            return;
        }
        display->Set(grade, category, exercises);
    }
    if (auto* scroll = scrollView.Get()) {
        // The normalized position is relative to the size of the content, so the layout has to
        // take in the new cards first. StopMovement ends any leftover glide that would carry the
        // view away again; {0, 1} is the left and top end.
        engine::ui::Canvas::ForceUpdateCanvases();
        scroll->StopMovement();
        scroll->SetNormalizedPosition({0, 1});
    }
}

// ---- One card ----

void CategoryExercisesDisplay::Set(Grade grade, Category category, const std::vector<GameKey>& exercises) {
    myGrade = grade;
    myCategory = category;
    std::shared_ptr<CategoryIcons> icons = categoryIconsScriptable;
    // The asset set in the scene is used only if it knows the category. Otherwise the local
    // pointer turns to the grade's asset while the field keeps its value; if that gives nothing
    // either, the card keeps the template's icon and colour.
    if (!icons || !icons->Find(category)) icons = CategoryIcons::Load(grade);
    if (icons) {
        if (auto* image = categoryIcon.Get()) image->sprite = icons->GetIcon(category);
        if (auto* image = categoryColorImage.Get()) image->color = icons->GetColor(category);
    }
    if (auto* label = categoryNameLabel.Get())
        label->SetText(foundation::LanguageController::GetCategoryText(int(category)));

    const int count = int(exercises.size());
    // Six exercises with 10, 10, 4, 0, 0 and 0 stars give "2/6" at a maximum of 10.
    int completed = 0;
    engine::Transform* container = exerciseButtonContainer.Get();
    if (container) menus::ClearChildren(*container);
    for (GameKey key : exercises) {
        // Counted before the container check, so the label is right even on a card that has no
        // place for buttons.
        if (ProfileManager::GetLevelStar(grade, key) >= GradeLevelController::maxStars) ++completed;
        if (!container) continue;
        engine::GameObject& button = menus::MakeChild(exerciseButtonPrefab, *container, *this, "exerciseButtonPrefab");
        if (auto* star = button.GetComponent<GameStarMenu>())
            star->Set(key, grade);
        else
            engine::Log::Error("CategoryExercisesDisplay on '" + gameObject().path() +
                               "': the exercise button template has no GameStarMenu");
    }
    if (auto* label = exercisesCompletedLabel.Get())
        label->SetText(std::to_string(completed) + "/" + std::to_string(count));
}

// ---- Grade tabs ----

void SelectGradeButton::Start() {
    // A controller set in scene data takes precedence over the one on the GameManager.
    if (!gradeLevelController) gradeLevelController = engine::Handle<GradeLevelController>(GradeLevelController::OnGameManager());
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { UpdateGrade(); }, this);
    GradeLevelController* controller = gradeLevelController.Get();
    // The look is chosen only here. UpdateGrade does not touch it, since the scene it loads runs
    // Start again on fresh tabs. Without a controller the tab shows as unselected.
    const bool selected = controller && controller->grade == grade;
    if (engine::Transform* active = transform().Find("Active")) active->gameObject().SetActive(selected);
    if (engine::Transform* normal = transform().Find("Default")) normal->gameObject().SetActive(!selected);
    if (!controller)
        engine::Log::Error("SelectGradeButton on '" + gameObject().path() +
                           "': no GradeLevelController on the GameManager; the tab does nothing");
}

// Everything that could stop the scene load is checked before the grade is changed; otherwise the
// controller could hold one grade while the cards on screen still show another.
void SelectGradeButton::UpdateGrade() {
    GradeLevelController* controller = gradeLevelController.Get();
    foundation::SceneLoader* loader = foundation::SceneLoader::Ref();
    if (!controller || controller->grade == grade) return;
    if (!loader) {
        engine::Log::Error("SelectGradeButton on '" + gameObject().path() + "': no SceneLoader; the grade stays");
        return;
    }
    if (loader->inTransition) return;  // the request would be dropped: keep the grade shown
    // The grade must be set before the load is requested, because the new scene's cards and tabs
    // read it from the controller.
    controller->SetGrade(grade);
    loader->GoToExerciseSelection(false);
}

// ---- Home button ----

void GameHomeButton::Start() {
    auto* load = GetComponent<LoadScene>();
    if (!load) {
        engine::Log::Error("GameHomeButton on '" + gameObject().path() + "': no LoadScene on the same object");
        return;
    }
    GradeLevelController* controller = GradeLevelController::OnGameManager();
    // Decided once, so a change of the mission flag after the first frame does not move the
    // target. Without a controller the button leads to the exercise selection.
    load->sceneTypeToLoad = controller && controller->weAreOnAMissionFromGod ? foundation::SceneType::MISSION
                                                                              : foundation::SceneType::EXERCISE_SELECTION;
}

}  // namespace learners
