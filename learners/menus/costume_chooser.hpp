// The costume chooser: a popup grid with one cell per costume, the learner's costume switched
// on; costumes not yet won keep the cell template's locked look and cannot be chosen. Choosing
// another costume dresses the learner (saved when the learner is in the stored profile) and
// closes the chooser. Used by the profile creation form and by the learner screens.
#pragma once
#include <utility>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "learners/menus/menu_support.hpp"

namespace engine {
struct Template;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace learners {

class Student;

// One cell of the grid; the object carries a toggle.
class CostumeDisplay : public engine::Component {
public:
    engine::Handle<engine::ui::Image> avatar;
    engine::Handle<engine::ui::Text> titleLabel;
    engine::Handle<engine::ui::Toggle> myToggle;  // the toggle on this object when not set
    engine::Handle<engine::GameObject> lockedIcon;  // optional: shown while the costume is locked
    int myIndex = 0;

    void Awake() override;
    // While shown, the title follows the language.
    void OnEnable() override;
    void OnDisable() override;
    // Shows costume `costumeIndex`: its avatar (opaque white once unlocked, else the template's
    // locked colour), its title, and a toggle that can be switched on only when it is unlocked.
    void Set(int costumeIndex);

private:
    bool set_ = false;
    LanguageSubscription languageChange_;
};

// On the popup object itself.
class CostumeSelectionPopup : public engine::Component {
public:
    engine::Handle<engine::ui::ToggleGroup> myToggleGroup;
    std::shared_ptr<engine::Template> costumeDisplayPrefab;  // carries a CostumeDisplay and a toggle
    engine::Handle<engine::Transform> costumeDisplayParent;
    engine::Handle<engine::ui::Button> closeButton;  // optional: closes without a change
    // Rebuilt by each fill: every cell's toggle with its costume index.
    std::vector<std::pair<engine::Handle<engine::ui::Toggle>, int>> myToggles;

    void Awake() override;

    // The chooser for the current learner of the profile.
    void Display();
    // The chooser for a learner: one of the stored profile's, or one held by a component that
    // lives at least as long as the choice (`holder`: the profile creation form's new learner).
    // A learner that is neither is refused with an error.
    void Display(Student& student, engine::Handle<engine::Object> holder = {});
    // Hides the popup (with its closing animation when it has a PopupAnimated).
    void Close();

    // The learner being dressed; null when none is shown or it is gone (a profile load replaced
    // it, its holder was destroyed).
    Student* myStudent() const;

private:
    void FillGrid();
    void ClearGrid();
    void Accept(bool);

    Student* student_ = nullptr;
    int profileIndex_ = -1;                // the learner's index in the profile, or -1
    engine::Handle<engine::Object> holder_;  // for a learner outside the profile
};

}  // namespace learners
