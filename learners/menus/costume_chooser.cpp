/*
 * Builds the grid of costume cells and turns a toggle change into a costume change for one
 * learner. Display picks the learner and records how to find it again, FillGrid makes a cell per
 * costume, and Accept reads which toggle is on, sets the costume and closes the popup. The learner
 * is kept as a raw pointer, so FillGrid and Accept reach it through myStudent, which first checks
 * that it is still there. Cells take their looks from the StudentCostumeManager and repeat the
 * lookup when the language changes.
 */
#include "learners/menus/costume_chooser.hpp"

#include <algorithm>
#include <string>

#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/language_controller.hpp"
#include "learners/costumes.hpp"
#include "learners/menus/menu_support.hpp"
#include "learners/profile_manager.hpp"

namespace learners {
namespace {

// Throws instead of returning null, so callers use the reference without a check of their own.
StudentCostumeManager& CostumeManager(const engine::Component& who) {
    StudentCostumeManager* m = StudentCostumeManager::Ref();
    if (!m)
        throw std::logic_error(who.TypeName() + " on '" + who.gameObject().path() +
                               "': no StudentCostumeManager on the GameManager");
    return *m;
}

// Compares addresses, not contents: a copy of a stored learner counts as outside the profile. Also
// gives -1 when no profile is loaded.
int IndexInProfile(const Student& student) {
    Profile* p = ProfileManager::myProfile();
    if (!p) return -1;
    for (size_t i = 0; i < p->students.size(); ++i)
        if (&p->students[i] == &student) return int(i);
    return -1;
}

}  // namespace

// ---- One cell ----

void CostumeDisplay::Awake() {
    if (!myToggle) myToggle = engine::Handle<engine::ui::Toggle>(GetComponent<engine::ui::Toggle>());
}

void CostumeDisplay::OnEnable() {
    languageChange_.Subscribe(*this, [this] {
        // myIndex starts at 0, so without this flag a language change would put costume 0 into a
        // cell that was never set.
        if (set_) Set(myIndex);
    });
}

void CostumeDisplay::OnDisable() { languageChange_.Reset(); }

void CostumeDisplay::Set(int costumeIndex) {
    StudentCostumeManager& costumes = CostumeManager(*this);
    const Costume& costume = costumes.GetCostume(costumeIndex);
    const bool unlocked = costumes.IsUnlocked(costumeIndex);
    if (auto* image = avatar.Get()) {
        image->sprite = costume.avatar;
        if (unlocked) image->color = engine::Color{1, 1, 1, 1};
    }
    if (auto* label = titleLabel.Get()) label->SetText(foundation::LanguageController::GetText(costume.textIndex));
    if (auto* toggle = myToggle.Get()) toggle->interactable = unlocked;
    if (auto* lock = lockedIcon.Get()) lock->SetActive(!unlocked);
    // Stored last: when a lookup above throws, the cell keeps its former index and a new cell
    // still counts as not set.
    myIndex = costumeIndex;
    set_ = true;
}

// ---- The chooser ----

void CostumeSelectionPopup::Awake() {
    if (auto* button = closeButton.Get()) button->onClick.AddListener([this] { Close(); }, this);
}

// A profile learner counts as present only while its index still yields the same address, so a
// replaced list gives null without the old pointer being followed. For a learner outside the
// profile, the life of the holder stands in for that of the learner.
Student* CostumeSelectionPopup::myStudent() const {
    if (!student_) return nullptr;
    if (profileIndex_ >= 0) return ProfileManager::GetStudent(profileIndex_) == student_ ? student_ : nullptr;
    return holder_ ? student_ : nullptr;
}

void CostumeSelectionPopup::Display() {
    Student* current = ProfileManager::CurrentStudent();
    if (!current) {
        engine::Log::Error("CostumeSelectionPopup: there is no current learner to dress");
        return;
    }
    Display(*current);
}

void CostumeSelectionPopup::Display(Student& student, engine::Handle<engine::Object> holder) {
    int index = IndexInProfile(student);
    if (index < 0 && !holder) {
        engine::Log::Error("CostumeSelectionPopup on '" + gameObject().path() +
                           "': the learner is neither in the profile nor held by a component; nothing is shown");
        return;
    }
    // These three fields go together and must be set before FillGrid, which asks myStudent for the
    // learner. With an index of 0 or more the holder is dropped, so just one of the two checks in
    // myStudent applies.
    student_ = &student;
    profileIndex_ = index;
    holder_ = index < 0 ? holder : engine::Handle<engine::Object>();
    menus::OpenPanel(gameObject());
    FillGrid();
}

void CostumeSelectionPopup::Close() { menus::ClosePanel(gameObject()); }

void CostumeSelectionPopup::ClearGrid() {
    myToggles.clear();
    if (engine::Transform* parent = costumeDisplayParent.Get()) menus::ClearChildren(*parent);
}

void CostumeSelectionPopup::FillGrid() {
    // Cleared before the checks, so a learner that is gone leaves an empty grid and not the cells
    // of the one before.
    ClearGrid();
    Student* student = myStudent();
    engine::Transform* parent = costumeDisplayParent.Get();
    if (!student || !parent) return;
    engine::ui::ToggleGroup* group = myToggleGroup.Get();
    for (int index : CostumeManager(*this).GetAllCostumes()) {
        engine::GameObject& cell = menus::MakeChild(costumeDisplayPrefab, *parent, *this, "costumeDisplayPrefab");
        auto* display = cell.GetComponent<CostumeDisplay>();
        if (!display) {
            engine::Log::Error("CostumeSelectionPopup on '" + gameObject().path() +
                               "': the cell template has no CostumeDisplay");
            // Every cell comes from the same template, so the remaining ones would fail in the
            // same way.
            return;
        }
        display->Set(index);
        engine::ui::Toggle* toggle = display->myToggle.Get();
        // Such a cell stays visible but is not in myToggles, so it can never become the choice.
        if (!toggle) continue;
        // Switched on or off before the group knows it, so the initial setting moves no other
        // cell and calls no handler.
        toggle->SetIsOn(index == student->costumeIndex, false);
        if (group) toggle->SetGroup(group);
        myToggles.emplace_back(engine::Handle<engine::ui::Toggle>(toggle), index);
        toggle->onValueChanged.AddListener([this](bool on) { Accept(on); }, this);
    }
}

// The argument is ignored, because moving the choice can report both the cell switched off and the
// one switched on. The state is read back from the toggles instead, and when none is on the popup
// stays open.
void CostumeSelectionPopup::Accept(bool) {
    engine::ui::Toggle* chosen = nullptr;
    if (engine::ui::ToggleGroup* group = myToggleGroup.Get()) {
        auto on = group->ActiveToggles();
        if (!on.empty()) chosen = on.front();
    } else {
        for (auto& [toggle, index] : myToggles)
            if (toggle && toggle->isOn) chosen = toggle.Get();
    }
    if (!chosen) return;
    auto it = std::find_if(myToggles.begin(), myToggles.end(), [&](auto& entry) { return entry.first == chosen; });
    if (it == myToggles.end()) return;
    Student* student = myStudent();
    if (!student) {
        engine::Log::Error("CostumeSelectionPopup: the learner being dressed is gone; the choice is dropped");
        Close();
        return;
    }
    // Picking the costume already worn skips SetCostume but still closes the popup.
    if (it->second != student->costumeIndex) student->SetCostume(it->second);
    Close();
}

}  // namespace learners
