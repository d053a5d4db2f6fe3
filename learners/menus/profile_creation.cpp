/*
 * Two independent components take a new learner from a greeting to a stored profile. The first
 * switches panels as presses arrive. The second keeps a draft learner outside any profile: edits
 * of the name decide whether the create button shows, and changes of the draft redraw the costume
 * preview through its event. Creating writes the trimmed name and the costume index into the real
 * profile, saves it and asks for the menu, and a flag lets that happen once.
 */
#include "learners/menus/profile_creation.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/text/input_field.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/costumes.hpp"
#include "learners/menus/costume_chooser.hpp"
#include "learners/profile_manager.hpp"

namespace learners {

// ---- Welcome steps ----

namespace {
void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void ProfileCreationSteps::Start() {
    Show(welcomePanel, true);
    Show(speechBubble1, true);
    Show(speechBubble2, false);
    Show(studentCreationPanel, false);
}

// The branches exclude each other, so one press moves one step: the press that sets cont to 1
// cannot also open the form. At 2 neither branch matches, and later presses leave the panels
// alone.
void ProfileCreationSteps::Update() {
    if (!engine::Engine::Current().input().primaryDownThisFrame()) return;
    if (cont == 0) {
        Show(speechBubble1, false);
        Show(speechBubble2, true);
        cont = 1;
    } else if (cont == 1) {
        Show(welcomePanel, false);
        Show(studentCreationPanel, true);
        cont = 2;
    }
}

// ---- The form ----

void ProfileCreationMenu::InheritedAwake() {
    // A second call would add the listeners again, and each edit of the name would then run its
    // handler twice.
    if (bound_) return;
    bound_ = true;
    newStudent.name = std::string();
    ShowCreateButton(false);
    UpdateStudent();
    if (auto* field = nameInput.Get()) {
        field->onValueChanged.AddListener([this](const std::string&) { CheckData(); }, this);
        field->onSubmit.AddListener([this](const std::string&) { CreateProfile(); }, this);
    }
    if (auto* button = createProfileButton.Get()) button->onClick.AddListener([this] { CreateProfile(); }, this);
    if (auto* button = avatarButton.Get()) button->onClick.AddListener([this] { OpenAvatarSelectionPopUp(); }, this);
    studentChange_.Subscribe(newStudent.onStudentChangeEvent, std::function<void()>([this] { UpdateStudent(); }));
}

void ProfileCreationMenu::OnEnable() {
    studentChange_.Subscribe(newStudent.onStudentChangeEvent, std::function<void()>([this] { UpdateStudent(); }));
    languageChange_.Subscribe(*this, [this] { UpdateStudent(); });  // the costume's title
}

void ProfileCreationMenu::OnDisable() {
    studentChange_.Reset();
    languageChange_.Reset();
}

void ProfileCreationMenu::UpdateStudent() {
    StudentCostumeManager* costumes = StudentCostumeManager::Ref();
    if (!costumes) {
        engine::Log::Error("ProfileCreationMenu: no StudentCostumeManager on the GameManager; no avatar is shown");
        return;
    }
    const int index = newStudent.costumeIndex;
    const int count = int(costumes->GetAllCostumes().size());
    // An index outside the list keeps the previous picture and title; with 5 costumes, 0 to 4 are
    // drawn.
    if (index < 0 || index >= count) return;
    if (auto* image = avatarDisplay.Get()) image->sprite = costumes->GetAvatar(index);
    if (auto* label = titleDisplay.Get()) label->SetText(costumes->GetTitle(index));
}

void ProfileCreationMenu::ShowCreateButton(bool on) {
    if (auto* button = createProfileButton.Get()) button->gameObject().SetActive(on);
}

bool ProfileCreationMenu::ValidateData() const {
    const auto* field = nameInput.Get();
    return field && menus::NameLength(field->text()) >= size_t(kMinNameLength);
}

// Testing created_ too keeps the button hidden when the name is edited after creation, while this
// scene is still up.
void ProfileCreationMenu::CheckData() { ShowCreateButton(!created_ && ValidateData()); }

void ProfileCreationMenu::OpenAvatarSelectionPopUp() {
    if (auto* popup = myAvatarSelectionPopup.Get())
        popup->Display(newStudent, engine::Handle<engine::Object>(this));
    else
        engine::Log::Error("ProfileCreationMenu: no costume chooser is set (myAvatarSelectionPopup)");
}

void ProfileCreationMenu::CreateProfile() {
    if (created_) return;
    if (!ValidateData()) {
        ShowCreateButton(false);
        return;
    }
    // Set before any profile work, because the button and the field's return key both lead here
    // and a second call must stop at the first test.
    created_ = true;
    ShowCreateButton(false);
    // The screen is reached when no profile is stored; should one be there after all (a start
    // straight into this scene), the learner joins it instead of wiping its learners.
    if (!ProfileManager::myProfile()) ProfileManager::LoadProfile();
    Profile* stored = ProfileManager::myProfile();
    if (stored && !stored->students.empty()) {
        engine::Log::Warning("ProfileCreationMenu: a profile is stored already; the new learner is added to it");
        stored->AddStudent();
        // The last index is taken as the added learner: when the list grows from two to three,
        // index 2 is selected. The costume below goes to the current learner, so the selection has
        // to come first.
        ProfileManager::SetCurrentStudent(int(stored->students.size()) - 1);
    } else {
        ProfileManager::CreateNewProfile();
    }
    // The field needs no null test here, since ValidateData returns true only when there is one.
    ProfileManager::SetName(menus::TrimBlanks(nameInput->text()));
    if (Student* student = ProfileManager::CurrentStudent()) student->SetCostume(newStudent.costumeIndex);
    ProfileManager::SaveProfile();
    if (auto* loader = foundation::SceneLoader::Ref())
        loader->GoToMenu(false);
    else
        engine::Log::Error("ProfileCreationMenu: no SceneLoader; the profile is stored but the menu cannot open");
}

}  // namespace learners
