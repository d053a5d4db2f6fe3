// The exercise button: one exercise with its name, thumbnail and the learner's star progress; a
// tap plays it in the lesson scene. The category cards of the exercise selection make one per
// exercise, and the parents' report rows use it as their play button; both call Set once on a
// freshly made button. The button only reads the profile (reading the stars of an exercise never
// played adds its empty entry, stored with the next save).
#pragma once
#include <memory>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "learners/game_key.hpp"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace learners {

class GradeLevelController;

class GameStarMenu : public engine::Component {
public:
    // Display fields; any left empty is skipped.
    engine::Handle<engine::ui::Text> exerciseNameLabel;
    engine::Handle<engine::ui::Image> thumbNail;
    // A filled image (0..1): the share of the ten stars earned. Its parent is the bar's frame.
    engine::Handle<engine::ui::Image> progressBar;
    engine::Handle<engine::ui::Text> starsTag;        // the stars earned, empty once complete
    engine::Handle<engine::ui::Image> progressStatus; // takes completeIcon once complete
    std::shared_ptr<engine::render::Sprite> completeIcon;
    engine::Color completeColor = engine::Color::White();
    engine::Handle<engine::ui::Image> backGround;     // takes completeColor once complete

    engine::Handle<GradeLevelController> gradeLevelController;  // taken from "GameManager" at creation
    engine::Handle<engine::ui::Button> loadButton;             // the button on this object, taken by Set
    GameKey myGameKey = GameKey(0);
    Grade myGrade = Grade::PreK;

    void Awake() override;

    // Shows the exercise of the grade and makes the button's click play it. Throws
    // std::out_of_range (logged by the hook guard) when the catalogue does not list the exercise
    // for the grade. A second Set replaces the first: the click never plays twice.
    void Set(GameKey gameKey, Grade grade);
    // The click: the level controller takes the exercise and its grade (the grade's level table
    // is loaded when it changes) and the lesson scene is loaded, with the menu button sound.
    // Ignored while a scene switch runs, so a second tap can never change the lesson that the
    // first one started. Without a scene loader or a level controller, logs and stays.
    void LoadNextScene();

private:
    int clickListener_ = 0;
};

}  // namespace learners
