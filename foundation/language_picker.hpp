// LeftRightSelector: the language picker of the settings screen. Its arrow buttons call Move;
// every display shows the selected language's own name (text 709 in that language) and stores
// the language, so opening the picker also saves the profile and refreshes every label. A
// language set elsewhere while it is shown moves the picker onto it.
#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "foundation/language_controller.hpp"

namespace foundation {

class LeftRightSelector : public engine::Component {
public:
    // The object whose label shows the language name; its own object when unset.
    engine::Handle<engine::GameObject> languageLabel;

    // Enabled: takes the table's languages, selects the profile's (or the current) one, displays;
    // follows the language until disabled.
    void OnEnable() override;
    void OnDisable() override;
    // true: the next language (after the last, the first); false: the previous (before the
    // first, the last). Then displays.
    void Move(bool nextPrev);
    // Stores the selected language (LanguageController::SetLanguage).
    void Save();

    const std::vector<Language>& languages() const { return languages_; }
    int selectedLanguageIndex() const { return selected_; }
    Language selectedLanguage() const;

private:
    void Display();
    void ShowName();
    void Follow();

    std::vector<Language> languages_;
    int selected_ = 0;
    int subscription_ = 0;
};

// An arrow button of the language picker: a click moves the selector to the next language
// (`next` true) or the previous one.
class LanguageArrowButton : public engine::Component {
public:
    engine::Handle<LeftRightSelector> selector;
    bool next = true;
    // First frame: listens to the clicks of the button on this object.
    void Start() override;
};

}  // namespace foundation
