/*
 * Runs the learner screens: sub-panels with their tabs, the card of one learner, the slots for the
 * other learners and the name editor. A slot turns its position into a profile index and passes it
 * to the StudentDisplayer on the same object. Cards and slots redraw when the current learner
 * changes, and an enabled card also follows the change event of the learner it shows. A tap on a
 * filled slot selects that learner; on an empty one it opens StudentEdit, which adds the learner
 * only once a name is saved.
 */
#include "learners/menus/learner_screens.hpp"

#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/text/input_field.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "learners/costumes.hpp"
#include "learners/profile_manager.hpp"

namespace learners {

// ---- Sub-panels and tabs ----

void StudentsMenu::Awake() {
    // Tab i opens the panel with value i, so the tabs must be listed in the order of the
    // StudentSubMenu values. Only switching on acts; the tab being left also reports a change,
    // which must not bring its panel back.
    for (size_t i = 0; i < subMenuTabs.size(); ++i)
        if (auto* toggle = subMenuTabs[i].Get())
            toggle->onValueChanged.AddListener(
                [this, i](bool on) {
                    if (on) SetSubMenu(StudentSubMenu(int(i)));
                },
                this);
}

namespace {
// The panel asked for the next parents' area, kept with the engine it was asked in.
struct RequestedPanel {
    explicit RequestedPanel(engine::Engine&) {}
    std::optional<StudentSubMenu> panel;
};
}  // namespace

// Holds a single request: a second one before the next Start replaces the first.
void StudentsMenu::OpenNextOn(StudentSubMenu panel) {
    engine::Engine::Current().Extension<RequestedPanel>().panel = panel;
}

void StudentsMenu::Start() {
    std::optional<StudentSubMenu>& requested = engine::Engine::Current().Extension<RequestedPanel>().panel;
    if (!requested) return;
    // Copied before the reset, because the reference points at the stored request itself. Clearing
    // it makes the request count once, so a later menu opens as its scene sets it up.
    const StudentSubMenu panel = *requested;
    requested.reset();
    const size_t i = size_t(panel);
    if (engine::ui::Toggle* tab = i < subMenuTabs.size() ? subMenuTabs[i].Get() : nullptr)
        tab->SetIsOn(true);  // its listener shows the panel; the tab group lets go of the others
    // Also called directly, so the panel shows even when it has no tab. Repeating the call for the
    // same panel changes nothing.
    SetSubMenu(panel);
}

// Panels are matched by position in the list; a value with no panel hides them all.
void StudentsMenu::SetSubMenu(StudentSubMenu studentSubmenu) {
    for (size_t i = 0; i < subMenuPanels.size(); ++i)
        if (engine::GameObject* panel = subMenuPanels[i].Get()) panel->SetActive(int(i) == int(studentSubmenu));
}

void StudentPanelTab::Start() {
    if (auto* toggle = GetComponent<engine::ui::Toggle>()) {
        toggle->onValueChanged.AddListener([this](bool on) { OnToggleSet(on); }, this);
        // The listener reports changes only, so the colours of the initial state are applied by
        // hand.
        OnToggleSet(toggle->isOn);
    }
}

void StudentPanelTab::OnToggleSet(bool on) {
    const engine::Color content = on ? onContentColor : offContentColor;
    if (auto* image = icon.Get()) image->color = content;
    if (auto* text = label.Get()) text->color = content;
    if (auto* image = background.Get()) image->color = on ? onBackgroundColor : offBackgroundColor;
}

// ---- Learner card ----

void StudentDisplayer::OnEnable() {
    // Runs on each enabling, which catches up with changes missed while the card was disabled and
    // had no subscriptions. A language change needs only Display, since the learner stays the
    // same.
    DisplayStudent();
    currentChange_.Subscribe(ProfileManager::CurrentStudentUpdatedEvent(),
                             std::function<void(int)>([this](int) { DisplayStudent(); }));
    // The empty slot's text and the costume's title are texts of the language.
    languageChange_.Subscribe(*this, [this] { Display(); });
}

void StudentDisplayer::OnDisable() {
    currentChange_.Reset();
    studentChange_.Reset();
    languageChange_.Reset();
}

void StudentDisplayer::OnDestroy() { OnDisable(); }

void StudentDisplayer::SetStudentIndexAndDisplay(int newIndex) {
    indexOfTheStudentDisplayed = newIndex;
    // Must be off before DisplayStudent, which would otherwise take the current learner and ignore
    // the index. It stays off, so later events keep showing this index.
    displayCurrentStudent = false;
    DisplayStudent();
}

// The pointer counts only while the profile still gives the same address for the stored index.
// Once a load has replaced the learners, Display gets null and draws the empty slot.
Student* StudentDisplayer::myStudent() const {
    return student_ && ProfileManager::GetStudent(studentIndex_) == student_ ? student_ : nullptr;
}

void StudentDisplayer::DisplayStudent() {
    // The learner shown before is let go first, whoever comes next.
    studentChange_.Reset();
    student_ = nullptr;
    studentIndex_ = -1;
    if (displayCurrentStudent) {
        student_ = ProfileManager::CurrentStudent();
        // The index is kept beside the pointer because myStudent needs both to tell whether the
        // learner is still there.
        if (student_) studentIndex_ = ProfileManager::myProfile()->currentStudentIndex;
    } else {
        student_ = ProfileManager::GetStudent(indexOfTheStudentDisplayed);
        if (student_) studentIndex_ = indexOfTheStudentDisplayed;
    }
    Display();
    // A disabled card may be given a learner, but it does not subscribe: OnDisable has already run
    // and would not release it. The next OnEnable comes through here again and subscribes then.
    if (student_ && isActiveAndEnabled())
        studentChange_.Subscribe(student_->onStudentChangeEvent, std::function<void()>([this] { Display(); }));
}

void StudentDisplayer::Display() {
    Student* student = myStudent();
    if (engine::GameObject* icon = emptyIcon.Get()) icon->SetActive(!student);
    if (!student) {
        if (auto* label = nameLabel.Get()) label->SetText(foundation::LanguageController::GetText(kEmptySlotTextId));
        if (auto* image = avatar.Get()) image->SetEnabled(false);
        return;
    }
    StudentCostumeManager* costumes = StudentCostumeManager::Ref();
    const int count = costumes ? int(costumes->GetAllCostumes().size()) : 0;
    // With 12 costumes, 0 to 11 pass while -1 and 12 do not. Without a manager the count is 0, so
    // this is false and the uses of the manager below are skipped. An undressed learner leaves the
    // avatar's sprite unchanged and gets an empty title.
    const bool dressed = student->costumeIndex >= 0 && student->costumeIndex < count;
    if (auto* image = avatar.Get()) {
        image->SetEnabled(true);
        if (dressed) image->sprite = costumes->GetAvatar(student->costumeIndex);
    }
    if (auto* label = nameLabel.Get()) label->SetText(student->name.value_or(std::string()));
    if (auto* label = titleLabel.Get()) label->SetText(dressed ? costumes->GetTitle(student->costumeIndex) : std::string());
    if (!costumes) engine::Log::Error("StudentDisplayer: no StudentCostumeManager on the GameManager; no avatar is shown");
}

// ---- Slots for the other learners ----

void StudentButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { OnClick(); }, this);
}

void StudentButton::OnEnable() {
    currentChange_.Subscribe(ProfileManager::CurrentStudentUpdatedEvent(),
                             std::function<void(int)>([this](int) { Refresh(); }));
    // Which learner a slot stands for depends on the current one, so it is worked out again on
    // enabling and on each change of the current learner.
    Refresh();
}

void StudentButton::OnDisable() { currentChange_.Reset(); }

void StudentButton::OnDestroy() { currentChange_.Reset(); }

// Skips the current learner, which has no slot here. With learner 2 current, slots 0, 1, 2 and 3
// stand for learners 0, 1, 3 and 4. Without a profile the current index is taken as 0.
int StudentButton::MyStudentIndex() const {
    const Profile* p = ProfileManager::myProfile();
    const int current = p ? p->currentStudentIndex : 0;
    return buttonIndex >= current ? buttonIndex + 1 : buttonIndex;
}

// An index past the end of the list means the slot is free.
bool StudentButton::MyStudentExists() const {
    const Profile* p = ProfileManager::myProfile();
    const int index = MyStudentIndex();
    return p && index >= 0 && size_t(index) < p->students.size();
}

void StudentButton::Refresh() {
    if (auto* card = GetComponent<StudentDisplayer>()) card->SetStudentIndexAndDisplay(MyStudentIndex());
}

void StudentButton::OnClick() {
    Profile* p = ProfileManager::myProfile();
    if (!p) {
        engine::Log::Error("StudentButton: no profile is loaded; no learner can be chosen or added");
        return;
    }
    if (MyStudentExists()) {
        // The tapped learner gives up its slot to another: with learner 0 current, slot 0 stands
        // for learner 1, and once 1 is selected, slot 0 stands for learner 0.
        ProfileManager::SetCurrentStudent(MyStudentIndex());
        ProfileManager::SaveProfile();
        return;
    }
    if (StudentEdit* edit = studentEditPanel.Get())
        edit->OpenForNewLearner();
    else
        engine::Log::Error("StudentButton: no name editor (studentEditPanel) to add a learner with");
}

// ---- Name editor ----

void StudentEdit::Awake() {
    if (auto* button = saveButton.Get()) button->onClick.AddListener([this] { SaveAndClose(); }, this);
    // Submitting the field takes the same path as the save button.
    if (auto* field = nameInputField.Get())
        field->onSubmit.AddListener([this](const std::string&) { SaveAndClose(); }, this);
}

void StudentEdit::OnEnable() {
    auto* field = nameInputField.Get();
    // A new learner starts with an empty field, a rename with the current name. Without a profile
    // the current learner is not asked for and the field is empty too.
    const Student* student = !adding_ && ProfileManager::myProfile() ? ProfileManager::CurrentStudent() : nullptr;
    if (field) field->SetTextWithoutNotify(student ? student->name.value_or(std::string()) : std::string());
    if (auto* label = title.Get()) label->SetText(adding_ ? kNewLearnerTitleTextId : kRenameTitleTextId);
}

// Closing without saving gives up the addition, so the next plain opening renames the current
// learner.
void StudentEdit::OnDisable() { adding_ = false; }

void StudentEdit::OpenForNewLearner() {
    // Set before the panel opens, because OnEnable reads it to choose the title and the text. A
    // panel already open gets no new OnEnable, hence the direct call.
    adding_ = true;
    if (gameObject().activeInHierarchy()) OnEnable();  // already open: start over, empty
    menus::OpenPanel(gameObject());
}

void StudentEdit::SaveAndClose() {
    // A refused save leaves the panel open so that the name can be corrected.
    if (Save()) menus::ClosePanel(gameObject());
}

bool StudentEdit::Save() {
    auto* field = nameInputField.Get();
    if (!field) return false;
    std::string name = menus::TrimBlanks(field->text());
    if (name.empty()) {
        engine::Log::Warning(adding_ ? "StudentEdit: a name made only of blanks is not a name; no learner is added"
                                     : "StudentEdit: a name made only of blanks is not a name; the learner keeps the old one");
        return false;
    }
    if (adding_) {
        Profile* p = ProfileManager::myProfile();
        if (!p) {
            engine::Log::Error("StudentEdit: no profile is loaded; the new learner cannot be added");
            return false;
        }
        // Cleared first, so a further save renames this learner and does not add another.
        adding_ = false;
        p->AddStudent();
        // The new learner is the last one: with three stored before, the list holds four and the
        // index is 3. It has to be selected before SetName, which is given a name but no learner.
        ProfileManager::SetCurrentStudent(int(p->students.size()) - 1);
    }
    ProfileManager::SetName(name);  // saves, with the new learner and its selection
    return true;
}

}  // namespace learners
