// The learner screens of the parents' area: a switcher over four sub-panels (activity, progress,
// skill progress, profile), tab toggles that recolour themselves, the current learner's card,
// one slot per other learner (tap to select it, or to add a learner on an empty slot), the
// name editor and, through the costume chooser, the learner's costume. Cards and slots follow
// the current learner, the shown learner's changes and the language while they are enabled; a
// card never leaves a handler behind on a learner it no longer shows. A learner is added only
// once the name editor confirms a name for it: an editor closed without one adds nobody.
#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "foundation/singleton.hpp"
#include "learners/menus/menu_support.hpp"

namespace foundation {
class LoadText;
}
namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

namespace learners {

class Student;

enum class StudentSubMenu { activity = 0, progress = 1, skillProgress = 2, profile = 3 };

class StudentsMenu : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> subMenuPanels;  // indexed by StudentSubMenu
    // Optional: toggle i switched on shows panel i.
    std::vector<engine::Handle<engine::ui::Toggle>> subMenuTabs;

    void Awake() override;
    // First frame: the panel asked for by OpenNextOn, with its tab switched on, once.
    void Start() override;
    // Shows the panel of the value and hides every other.
    void SetSubMenu(StudentSubMenu studentSubmenu);

    // The panel the next parents' area of this engine opens on (the scene's own choice when
    // never asked).
    static void OpenNextOn(StudentSubMenu panel);
};

// The look of a tab toggle (the object carries the toggle): content and background colours for
// on and off. icon, label and background are optional.
class StudentPanelTab : public engine::Component {
public:
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Image> background;
    engine::Handle<engine::ui::Text> label;
    engine::Color onContentColor = engine::Color::White();
    engine::Color offContentColor = engine::Color::White();
    engine::Color onBackgroundColor = engine::Color::White();
    engine::Color offBackgroundColor = engine::Color::White();

    // First frame: follows the toggle's changes, and shows its state now.
    void Start() override;
    void OnToggleSet(bool on);
};

// A learner card: the current learner, or the learner at an index.
class StudentDisplayer : public engine::Component {
public:
    static constexpr int kEmptySlotTextId = 20;

    engine::Handle<engine::ui::Image> avatar;
    engine::Handle<engine::ui::Text> nameLabel;
    engine::Handle<engine::ui::Text> titleLabel;
    // Optional: a picture shown only on an empty slot (a plus that invites to add a learner).
    engine::Handle<engine::GameObject> emptyIcon;
    bool displayCurrentStudent = true;
    int indexOfTheStudentDisplayed = 0;

    // Enabled: shows its learner and follows the current learner and the language. Disabled or
    // destroyed: stops following them and the shown learner.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetStudentIndexAndDisplay(int newIndex);
    // Takes its learner again (null for an empty slot), draws it and redraws on the learner's
    // changes; a learner shown before is no longer followed.
    void DisplayStudent();
    void Display();

    // The learner shown; null for an empty slot (or once a profile load replaced it).
    Student* myStudent() const;

private:
    Student* student_ = nullptr;
    int studentIndex_ = -1;  // the index student_ was taken from
    EventSubscription currentChange_;
    EventSubscription studentChange_;
    LanguageSubscription languageChange_;
};

class StudentEdit;

// A slot for a learner other than the current one; the object carries a StudentDisplayer and a
// button. With the current learner at c, slot b shows learner b, or b + 1 from b >= c on.
class StudentButton : public engine::Component {
public:
    int buttonIndex = 0;
    engine::Handle<StudentEdit> studentEditPanel;

    void Awake() override;  // listens to the button on its object
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int MyStudentIndex() const;
    bool MyStudentExists() const;
    // A learner in the slot becomes the current one (saved, so the choice outlasts the app); an
    // empty slot opens the name editor for a new learner, who is added once named.
    void OnClick();

private:
    void Refresh();
    EventSubscription currentChange_;
};

// The name editor, for the current learner's name or for a new learner's. Renaming, it shows
// the current learner's name when enabled; Save stores the typed name. For a new learner
// (OpenForNewLearner) it starts empty, and Save adds the learner with the typed name, selects
// and stores it; closing the editor before adds nobody.
class StudentEdit : public engine::Component {
public:
    static constexpr int kRenameTitleTextId = 761;     // "Change name"
    static constexpr int kNewLearnerTitleTextId = 20;  // "New player"

    engine::Handle<engine::ui::InputField> nameInputField;
    engine::Handle<engine::ui::Button> saveButton;  // optional: Save, then the editor closes
    engine::Handle<foundation::LoadText> title;     // optional: says which of the two it does

    // Binds the save button and the field's return key (both save, then close the editor).
    void Awake() override;
    void OnEnable() override;
    // Hidden: a new learner not named by then is dropped.
    void OnDisable() override;

    // Opens the editor, empty, for a learner to add.
    void OpenForNewLearner();
    bool addingLearner() const { return adding_; }

    // Stores the field's text (without its surrounding blanks; cut to 15 characters) as the
    // current learner's name, or as the name of the new learner, who is then added to the
    // profile and becomes the current one; saves. A name made only of blanks is refused: false,
    // nothing changes.
    bool Save();

private:
    void SaveAndClose();
    bool adding_ = false;
};

// Components with no behaviour, which scenes may carry.
class AccountDisplay : public engine::Component {};
class LoginPanel : public engine::Component {};
class LoginAndSyncPanel : public LoginPanel {};
class ProfileLoading : public foundation::Singleton<ProfileLoading> {};
class StudentSelection : public engine::Component {
public:
    engine::Handle<StudentDisplayer> currentStudent;
    std::vector<engine::Handle<StudentDisplayer>> otherStudents;
};

}  // namespace learners

EM_ENUM_NAMES(learners::StudentSubMenu, {"activity", learners::StudentSubMenu::activity},
              {"progress", learners::StudentSubMenu::progress},
              {"skillProgress", learners::StudentSubMenu::skillProgress},
              {"profile", learners::StudentSubMenu::profile});
