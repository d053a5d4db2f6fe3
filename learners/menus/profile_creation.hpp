// Profile creation, the first screen of a first start: a two-step welcome, then a form with the
// learner's name, the chosen costume (avatar and title) and a create button. Creating stores a
// new profile with this one learner and goes to the main menu; nothing is stored before.
#pragma once
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "foundation/singleton.hpp"
#include "learners/menus/menu_support.hpp"
#include "learners/profile.hpp"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace learners {

class CostumeSelectionPopup;

// The welcome: the first bubble, a press, the second bubble, a press, the form.
class ProfileCreationSteps : public engine::Component {
public:
    engine::Handle<engine::GameObject> welcomePanel;
    engine::Handle<engine::GameObject> speechBubble1;
    engine::Handle<engine::GameObject> speechBubble2;
    engine::Handle<engine::GameObject> studentCreationPanel;
    int cont = 0;  // presses handled so far: 0, 1, then 2 for good

    // First frame: the welcome panel with the first bubble; the second bubble and the form hidden.
    void Start() override;
    // A frame in which the primary pointer goes down moves one step on.
    void Update() override;
};

// The creation form; one per scene.
class ProfileCreationMenu : public foundation::Singleton<ProfileCreationMenu> {
public:
    static constexpr int kMinNameLength = 2;  // characters, blanks around the name not counted

    // The learner being created, outside any profile; it holds the chosen costume.
    Student newStudent;
    engine::Handle<engine::ui::Image> avatarDisplay;
    engine::Handle<engine::ui::Text> titleDisplay;
    engine::Handle<engine::ui::InputField> nameInput;
    engine::Handle<CostumeSelectionPopup> myAvatarSelectionPopup;
    engine::Handle<engine::ui::Button> createProfileButton;  // shown only while the name is valid
    engine::Handle<engine::ui::Button> avatarButton;         // optional: opens the costume chooser

    // Created: no name yet, the create button hidden, costume 0 shown, controls bound.
    void InheritedAwake() override;
    // Enabled: redraws on every change of the new learner (subscribed once) and of the
    // language; disabled: stops.
    void OnEnable() override;
    void OnDisable() override;

    // Shows the create button exactly while ValidateData holds. The name field's return key
    // presses it.
    void CheckData();
    void SelectionMade() { CheckData(); }
    // The name field holds at least two characters besides the blanks around them.
    bool ValidateData() const;
    void OpenAvatarSelectionPopUp();
    // With a valid name: a new profile (one learner, PreK, the default language) named with the
    // typed name (without its surrounding blanks, cut to 15 characters) and dressed in the chosen
    // costume, saved; then the main menu. An invalid name hides the button and changes nothing.
    // A profile already stored is never replaced: the learner is added to it and selected.
    // Once the profile is made, further presses do nothing.
    void CreateProfile();

    bool created() const { return created_; }

private:
    void UpdateStudent();
    void ShowCreateButton(bool on);

    EventSubscription studentChange_;
    LanguageSubscription languageChange_;
    bool bound_ = false;
    bool created_ = false;
};

}  // namespace learners
