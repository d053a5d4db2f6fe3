/*
 * Lets the user step through the table's languages, showing and storing each choice at once.
 * Enabling the picker takes the list, finds the starting entry and displays it. Arrow clicks go
 * through Move to Display, which writes the name and then calls SetLanguage. The event this raises
 * comes back to Follow, which also picks up changes made elsewhere.
 */
#include "foundation/language_picker.hpp"

#include "engine/log.hpp"
#include "engine/ui/selectable.hpp"

#include <algorithm>
#include <stdexcept>

#include "foundation/label_target.hpp"

namespace foundation {

void LeftRightSelector::OnEnable() {
    languages_ = LanguageController::GetAvailableLanguages();
    // The profile's language is one of the table's when the profile was written by this app;
    // anything else (no profile, a language dropped from the table) starts on the current one.
    Language current = LanguageController::CurrentLanguage();
    if (const auto& b = LanguageController::profileBinding(); b.get)
        if (auto profile = b.get()) current = *profile;
    auto it = std::find(languages_.begin(), languages_.end(), current);
    if (it == languages_.end()) it = std::find(languages_.begin(), languages_.end(), LanguageController::CurrentLanguage());
    // Index 0 is also used for an empty list; Display returns before reading it.
    selected_ = it == languages_.end() ? 0 : int(it - languages_.begin());
    Display();
    // Subscribing after Display keeps the picker from being notified of its own first save. The id
    // check prevents a second subscription.
    if (!subscription_)
        subscription_ = LanguageController::LanguageUpdatedEvent().Subscribe([this] { Follow(); },
                                                                            engine::Handle<engine::Object>(this));
}

void LeftRightSelector::OnDisable() {
    if (subscription_) LanguageController::LanguageUpdatedEvent().Unsubscribe(subscription_);
    subscription_ = 0;
}

// After the picker's own stored change the current language is already selected, so this returns
// early. Otherwise it calls ShowName rather than Display, because saving again would raise the
// event from inside its own handler.
void LeftRightSelector::Follow() {
    auto it = std::find(languages_.begin(), languages_.end(), LanguageController::CurrentLanguage());
    if (it == languages_.end() || int(it - languages_.begin()) == selected_) return;
    selected_ = int(it - languages_.begin());
    ShowName();  // the language is stored already
}

void LeftRightSelector::Move(bool nextPrev) {
    if (languages_.empty()) return;
    const int n = int(languages_.size());
    // Adding n before subtracting keeps the value from going negative: with 3 languages, previous
    // from 0 is (0 + 3 - 1) % 3 = 2, and next from 2 is 0.
    selected_ = nextPrev ? (selected_ + 1) % n : (selected_ + n - 1) % n;
    Display();
}

Language LeftRightSelector::selectedLanguage() const {
    if (languages_.empty()) throw std::out_of_range("the language picker has no languages");
    return languages_.at(size_t(selected_));
}

void LeftRightSelector::Display() {
    if (languages_.empty()) return;
    ShowName();
    Save();
}

void LeftRightSelector::ShowName() {
    engine::GameObject* target = languageLabel.Id() ? &languageLabel.Ref() : &gameObject();
    std::string name = LanguageController::GetText(LanguageController::kLanguageNameTextId, selectedLanguage());
    if (!LabelKinds::Write(*target, name))
        throw std::logic_error("the language picker's object '" + target->path() + "' has no text label");
}

void LeftRightSelector::Save() {
    if (languages_.empty()) return;
    LanguageController::SetLanguage(selectedLanguage());
}

void LanguageArrowButton::Start() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Error("LanguageArrowButton on '" + gameObject().path() + "' needs a Button on its object");
        return;
    }
    // The click handler holds a handle and tests it, so it does not rely on the arrow still
    // existing. The selector is looked up at each click, so it may be assigned after Start.
    engine::Handle<LanguageArrowButton> self(this);
    button->onClick.AddListener(
        [self] {
            LanguageArrowButton* arrow = self.Get();
            if (LeftRightSelector* picker = arrow ? arrow->selector.Get() : nullptr) picker->Move(arrow->next);
        },
        this);
}

}  // namespace foundation
