/*
 * Registers the menu components with the engine's type registry, giving each type a name and,
 * where it has something to list, named fields. A lambda receives the builder for its type and
 * pairs each field string with a member pointer. Private run-time state of the learner screens and
 * popups is left out: those components work it out themselves once they are enabled or used.
 */
#include "learners/menus/menu_types.hpp"

#include "engine/document.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resource_field.hpp"
#include "engine/text/input_field.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/load_text.hpp"
#include "learners/category_icons.hpp"
#include "learners/menus/costume_chooser.hpp"
#include "learners/menus/exercise_menus.hpp"
#include "learners/menus/game_star_menu.hpp"
#include "learners/menus/learner_screens.hpp"
#include "learners/menus/popups.hpp"
#include "learners/menus/profile_creation.hpp"

namespace learners {

void RegisterMenuTypes() {
    EnsureLearnersAssets();
    auto& r = engine::TypeRegistry::Get();
    using engine::TypeBuilder;

    // Popups and tabs.
    r.Register<PopupAnimated>("PopupAnimated", [](TypeBuilder<PopupAnimated>& b) {
        // PopupRect is not listed although it is public: OnEnable overwrites it with the popup's
        // own transform each time, so a value set beforehand would be lost. The normal scale is
        // likewise read from the transform.
        b.Field("AnimationTime", &PopupAnimated::AnimationTime);
    });
    // With no Popup set a click does nothing, because Show checks the handle first.
    r.Register<PopupOpen>("PopupOpen", [](TypeBuilder<PopupOpen>& b) { b.Field("Popup", &PopupOpen::Popup); });
    // Each element of tabs is a Tab, whose own fields are named in Tab::Describe; a field added to
    // Tab has to be listed there, not here.
    r.Register<TabSystem>("TabSystem", [](TypeBuilder<TabSystem>& b) { b.Field("tabs", &TabSystem::tabs); });

    // Exercise selection.
    r.Register<GradeExercisesDisplay>("GradeExercisesDisplay", [](TypeBuilder<GradeExercisesDisplay>& b) {
        // The string and the member pointer are independent. After a member is renamed the pointer
        // must follow, while the string can stay; changing the string changes the name the field
        // is known by.
        b.Field("categoryExerciseDisplayPrefab", &GradeExercisesDisplay::categoryExerciseDisplayPrefab)
            .Field("categoryExerciseDisplayContainer", &GradeExercisesDisplay::categoryExerciseDisplayContainer)
            .Field("scrollView", &GradeExercisesDisplay::scrollView);
    });
    r.Register<CategoryExercisesDisplay>("CategoryExercisesDisplay", [](TypeBuilder<CategoryExercisesDisplay>& b) {
        b.Field("categoryNameLabel", &CategoryExercisesDisplay::categoryNameLabel)
            .Field("categoryIconsScriptable", &CategoryExercisesDisplay::categoryIconsScriptable)
            .Field("categoryIcon", &CategoryExercisesDisplay::categoryIcon)
            .Field("categoryColorImage", &CategoryExercisesDisplay::categoryColorImage)
            .Field("exercisesCompletedLabel", &CategoryExercisesDisplay::exercisesCompletedLabel)
            .Field("exerciseButtonPrefab", &CategoryExercisesDisplay::exerciseButtonPrefab)
            .Field("exerciseButtonContainer", &CategoryExercisesDisplay::exerciseButtonContainer);
    });
    r.Register<GameStarMenu>("GameStarMenu", [](TypeBuilder<GameStarMenu>& b) {
        b.Field("exerciseNameLabel", &GameStarMenu::exerciseNameLabel)
            .Field("thumbNail", &GameStarMenu::thumbNail)
            .Field("progressBar", &GameStarMenu::progressBar)
            .Field("starsTag", &GameStarMenu::starsTag)
            .Field("progressStatus", &GameStarMenu::progressStatus)
            .Field("completeIcon", &GameStarMenu::completeIcon)
            .Field("completeColor", &GameStarMenu::completeColor)
            .Field("backGround", &GameStarMenu::backGround)
            .Field("myGameKey", &GameStarMenu::myGameKey)
            .Field("myGrade", &GameStarMenu::myGrade);
    });
    r.Register<SelectGradeButton>("SelectGradeButton", [](TypeBuilder<SelectGradeButton>& b) {
        b.Field("grade", &SelectGradeButton::grade);
    });
    r.Register<GameHomeButton>("GameHomeButton");

    // Profile creation and the costume chooser.
    r.Register<ProfileCreationSteps>("ProfileCreationSteps", [](TypeBuilder<ProfileCreationSteps>& b) {
        b.Field("welcomePanel", &ProfileCreationSteps::welcomePanel)
            .Field("speechBubble1", &ProfileCreationSteps::speechBubble1)
            .Field("speechBubble2", &ProfileCreationSteps::speechBubble2)
            .Field("studentCreationPanel", &ProfileCreationSteps::studentCreationPanel);
    });
    r.Register<ProfileCreationMenu>("ProfileCreationMenu", [](TypeBuilder<ProfileCreationMenu>& b) {
        b.Field("avatarDisplay", &ProfileCreationMenu::avatarDisplay)
            .Field("titleDisplay", &ProfileCreationMenu::titleDisplay)
            .Field("nameInput", &ProfileCreationMenu::nameInput)
            .Field("myAvatarSelectionPopup", &ProfileCreationMenu::myAvatarSelectionPopup)
            .Field("createProfileButton", &ProfileCreationMenu::createProfileButton)
            .Field("avatarButton", &ProfileCreationMenu::avatarButton);
    });
    r.Register<CostumeSelectionPopup>("CostumeSelectionPopup", [](TypeBuilder<CostumeSelectionPopup>& b) {
        b.Field("myToggleGroup", &CostumeSelectionPopup::myToggleGroup)
            .Field("costumeDisplayPrefab", &CostumeSelectionPopup::costumeDisplayPrefab)
            .Field("costumeDisplayParent", &CostumeSelectionPopup::costumeDisplayParent)
            .Field("closeButton", &CostumeSelectionPopup::closeButton);
    });
    r.Register<CostumeDisplay>("CostumeDisplay", [](TypeBuilder<CostumeDisplay>& b) {
        b.Field("avatar", &CostumeDisplay::avatar)
            .Field("titleLabel", &CostumeDisplay::titleLabel)
            .Field("myToggle", &CostumeDisplay::myToggle)
            .Field("lockedIcon", &CostumeDisplay::lockedIcon);
    });

    // Learner screens.
    r.Register<StudentsMenu>("StudentsMenu", [](TypeBuilder<StudentsMenu>& b) {
        // Order matters in both lists. Panel positions are the values of StudentSubMenu, so
        // element 3 of subMenuPanels is the profile panel, and toggle 3 of subMenuTabs shows it.
        b.Field("subMenuPanels", &StudentsMenu::subMenuPanels).Field("subMenuTabs", &StudentsMenu::subMenuTabs);
    });
    r.Register<StudentPanelTab>("StudentPanelTab", [](TypeBuilder<StudentPanelTab>& b) {
        // All four colours start as white, so a tab with none of them set gets the same colours
        // for on and off.
        b.Field("icon", &StudentPanelTab::icon)
            .Field("background", &StudentPanelTab::background)
            .Field("label", &StudentPanelTab::label)
            .Field("onContentColor", &StudentPanelTab::onContentColor)
            .Field("offContentColor", &StudentPanelTab::offContentColor)
            .Field("onBackgroundColor", &StudentPanelTab::onBackgroundColor)
            .Field("offBackgroundColor", &StudentPanelTab::offBackgroundColor);
    });
    r.Register<StudentDisplayer>("StudentDisplayer", [](TypeBuilder<StudentDisplayer>& b) {
        // displayCurrentStudent starts true, so a card with neither of the last two fields set
        // shows the current learner. The index is for a card that shows a learner by position, and
        // starts at 0.
        b.Field("avatar", &StudentDisplayer::avatar)
            .Field("nameLabel", &StudentDisplayer::nameLabel)
            .Field("titleLabel", &StudentDisplayer::titleLabel)
            .Field("emptyIcon", &StudentDisplayer::emptyIcon)
            .Field("displayCurrentStudent", &StudentDisplayer::displayCurrentStudent)
            .Field("indexOfTheStudentDisplayed", &StudentDisplayer::indexOfTheStudentDisplayed);
    });
    r.Register<StudentButton>("StudentButton", [](TypeBuilder<StudentButton>& b) {
        // buttonIndex counts slots, not learners. With the current learner at 1, slot 0 stands for
        // learner 0, slot 1 for learner 2 and slot 2 for learner 3, so the current learner has no
        // slot.
        b.Field("buttonIndex", &StudentButton::buttonIndex).Field("studentEditPanel", &StudentButton::studentEditPanel);
    });
    r.Register<StudentEdit>("StudentEdit", [](TypeBuilder<StudentEdit>& b) {
        // Whether the editor renames or adds is not a field: adding_ is private and starts false,
        // so an editor renames until OpenForNewLearner is called.
        b.Field("nameInputField", &StudentEdit::nameInputField)
            .Field("saveButton", &StudentEdit::saveButton)
            .Field("title", &StudentEdit::title);
    });
    r.Register<AccountDisplay>("AccountDisplay");
    r.Register<LoginPanel>("LoginPanel");
    // Deriving from LoginPanel does not replace this call: each Register names one type, and this
    // one has a name of its own.
    r.Register<LoginAndSyncPanel>("LoginAndSyncPanel");
    r.Register<ProfileLoading>("ProfileLoading");
    r.Register<StudentSelection>("StudentSelection", [](TypeBuilder<StudentSelection>& b) {
        // These are handles to cards, not to learners; which learner a card shows is set on the
        // StudentDisplayer itself.
        b.Field("currentStudent", &StudentSelection::currentStudent).Field("otherStudents", &StudentSelection::otherStudents);
    });
}

}  // namespace learners
