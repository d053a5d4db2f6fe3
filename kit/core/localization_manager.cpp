/*
 * Holds the current interface words in one shared map, and wires a button to a virtual action for
 * components built on ActionBase.
 */
#include "kit/core/localization_manager.hpp"

namespace kit::core {

void LocalizationManager::SetDictionary(const LanguageStrings& languageStrings) {
    const StringKeys& k = languageStrings.myStrings;
    std::map<std::string, std::string> d = {
        {"play", k.play},       {"options", k.options},   {"credits", k.credits}, {"exit", k.exit},
        {"settings", k.settings}, {"back", k.back},       {"fullscreen", k.fullscreen},
        {"musicOpt", k.musicOpt}, {"accept", k.accept},   {"yes", k.yes},         {"no", k.no},
        {"cancel", k.cancel},   {"up", k.up},             {"down", k.down},       {"left", k.left},
        {"right", k.right}};
    // Replaces the whole map, so no word of the previous language remains.
    DictionaryLanguages = std::move(d);
}

// Returns a copy, which stays valid after the dictionary is replaced. An unknown key gives
// nothing, while a known key with an empty word gives an empty string.
std::optional<std::string> LocalizationManager::GetValueByVarName(std::string_view variableName) {
    auto it = DictionaryLanguages.find(std::string(variableName));
    if (it == DictionaryLanguages.end()) return std::nullopt;
    return it->second;
}

}  // namespace kit::core

namespace kit::actions {

// A derived class with its own Awake must call this one, or its object gets no button from here
// and OnClickAction is not hooked up.
void ActionBase::Awake() {
    engine::ui::Button* button = AddComponent<engine::ui::Button>();
    _buttonPressed = engine::Handle<engine::ui::Button>(button);
    button->onClick.AddListener([this] { OnClickAction(); }, this);
}

}  // namespace kit::actions
