// The exercise selection: the exercises of the grade being played, one card per skill category
// (in the order of the category's first catalogue row) with the category's icon, colour and name,
// how many of its exercises are complete, and one exercise button per exercise in catalogue
// order. A tab per grade switches the grade and loads the scene again, which rebuilds itself.
// In the lesson scene the home button leads back here, or to the mission screen during a mission.
// Cards and buttons are built on the scene's first frame and not refreshed while it shows.
#pragma once
#include <memory>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "learners/category.hpp"
#include "learners/game_key.hpp"

namespace engine {
struct Template;
namespace ui {
class Image;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

namespace learners {

struct CategoryIcons;
class GradeLevelController;

// The list of category cards.
class GradeExercisesDisplay : public engine::Component {
public:
    std::shared_ptr<engine::Template> categoryExerciseDisplayPrefab;  // carries a CategoryExercisesDisplay
    engine::Handle<engine::Transform> categoryExerciseDisplayContainer;
    // Optional: the scroll view of the cards, brought back to the first card after a rebuild.
    engine::Handle<engine::ui::ScrollRect> scrollView;

    void Start() override { LoadCategories(); }
    // Rebuilds every card for the grade of the level controller on "GameManager". Without the
    // controller or the catalogue it logs an error and leaves the list empty.
    void LoadCategories();
};

// One category card.
class CategoryExercisesDisplay : public engine::Component {
public:
    Grade myGrade = Grade::PreK;
    Category myCategory = Category::PreK_Numbers_and_counting_up_to_5;
    engine::Handle<engine::ui::Text> categoryNameLabel;
    // The icon lookup; when not set in the scene, the grade's own CategoryIcons asset.
    std::shared_ptr<CategoryIcons> categoryIconsScriptable;
    engine::Handle<engine::ui::Image> categoryIcon;
    // Optional: an image that takes the category's colour (the card's band).
    engine::Handle<engine::ui::Image> categoryColorImage;
    engine::Handle<engine::ui::Text> exercisesCompletedLabel;  // "completed/count"
    std::shared_ptr<engine::Template> exerciseButtonPrefab;   // carries a GameStarMenu and a button
    engine::Handle<engine::Transform> exerciseButtonContainer;

    // Fills the card: icon, colour, name, one button per exercise in list order, the count of
    // the complete ones.
    void Set(Grade grade, Category category, const std::vector<GameKey>& exercises);
};

// A grade tab: children "Active" and "Default" are its selected and unselected looks.
class SelectGradeButton : public engine::Component {
public:
    Grade grade = Grade::PreK;
    engine::Handle<GradeLevelController> gradeLevelController;

    // First frame: takes the controller of "GameManager", listens to the tab's button and shows
    // "Active" when the controller's grade is the tab's, else "Default".
    void Start() override;
    // The click: another grade is set and the exercise selection loads again for it; the grade
    // already shown, or a tap while a scene switch runs, changes nothing.
    void UpdateGrade();
};

// The home button of the lesson scene; its object also carries a LoadScene, whose target it sets
// on its first frame: the mission screen during a mission, else the exercise selection.
class GameHomeButton : public engine::Component {
public:
    void Start() override;
};

}  // namespace learners
