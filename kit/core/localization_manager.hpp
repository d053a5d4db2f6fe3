// Standalone pieces of the kit that no other kit code calls: a dictionary of sixteen interface
// words for the current language, the idle state of the kit's state interface, and a component
// base that turns its object into a button running a virtual action.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/handle.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/component_base.hpp"

namespace kit::core {

class LocalizationManager {
public:
    struct StringKeys {
        std::string play, options, credits, exit, settings, back, fullscreen, musicOpt, accept, yes, no, cancel, up,
            down, left, right;
    };
    struct LanguageStrings {
        std::string language;
        StringKeys myStrings;
    };
    struct LanguagesKeys {
        std::string english, spanish, french, german, italian, russian, chinese, japanese, korean, polish, portuguese;
    };

    static inline std::map<std::string, std::string> DictionaryLanguages;

    static void SetDataLanguage(const LanguageStrings& languageStrings) { SetDictionary(languageStrings); }
    // A new dictionary of the sixteen keys, each mapped to the record's field of that name.
    static void SetDictionary(const LanguageStrings& languageStrings);
    // The word of the current dictionary under that key ("play", "back", ...), or nothing.
    static std::optional<std::string> GetValueByVarName(std::string_view variableName);
};

}  // namespace kit::core

namespace kit::states {

// The operations of a state of the kit's state machines.
class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void GamePlay() = 0;
    virtual void Execute() = 0;
    virtual void Interaction() = 0;
    virtual void AnimationEvent(std::string_view interactionType) = 0;
    virtual std::string State() const = 0;
};

// Doing nothing: every operation but State() is empty.
class State_Idle : public IState {
public:
    explicit State_Idle(bool gravity) {}
    void OnEnter() override {}
    void OnExit() override {}
    void GamePlay() override {}
    void Execute() override {}
    void Interaction() override {}
    void AnimationEvent(std::string_view) override {}
    std::string State() const override { return "State_Idle"; }
    void CachePlayerComponents() {}
    void StopCharacter() {}
    void PlayStateAnimation() {}
    void CheckMovementInput() {}
};

}  // namespace kit::states

namespace kit::actions {

// Base of a component whose object is a button that runs OnClickAction when pressed.
class ActionBase : public foundation::core::MonoBehaviourBase {
public:
    void Awake() override;
    virtual void OnClickAction() {}

protected:
    engine::Handle<engine::ui::Button> _buttonPressed;
};

}  // namespace kit::actions
