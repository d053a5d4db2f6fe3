/*
 * Turns key presses into edits of one text label. Each key works out its meaning from its object
 * name in Start and subscribes to its own button; a computer key seen in Update presses that same
 * button, so both inputs follow one path through the key's handler to the NumericKeyboard. The
 * keypad then replaces, appends to or clears the label's text. The label and the keypad are held
 * by handles and looked up at each press, so they may be set after Start.
 */
#include "lesson/interaction/numeric_keyboard.hpp"

#include <charconv>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/selectable.hpp"
#include "lesson/interaction/element_name.hpp"

namespace lesson {

// With overwriteFirstTime set and a label showing "?", the keys 4 and 2 give "4" and then "42".
void NumericKeyboard::ReceiveNumber(int number) {
    engine::ui::Text* label = text.Get();
    if (!label) {
        engine::Log::Error("Couldn't write: " + std::to_string(number) + " (the keypad '" + gameObject().path() +
                           "' has no label; the minigame sets NumericKeyboard.text)");
        return;
    }
    std::string digits = std::to_string(number);
    // Tested first, so when both flags are set overwriteFirstTime is never used up and takes
    // effect once overwrite is switched off.
    if (overwrite) {
        label->SetText(digits);
    } else if (overwriteFirstTime) {
        label->SetText(digits);
        overwriteFirstTime = false;
    } else {
        label->SetText(label->GetText() + digits);
    }
}

void NumericKeyboard::EraseNumber() {
    if (engine::ui::Text* label = text.Get())
        label->SetText("");
    else
        engine::Log::Error("Couldn't erase. (the keypad '" + gameObject().path() +
                           "' has no label; the minigame sets NumericKeyboard.text)");
}

void NumericKeyboardKey::Start() {
    // The base name drops an appended "(Clone)", so an instantiated "7(Clone)" still reads as 7.
    std::string name = BaseName(gameObject());
    if (name == kEraseName) {
        erase_ = true;
    } else {
        int n = -1;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
        // The whole name must be a non-negative decimal number. Returning here leaves button_
        // empty, which also keeps Update from doing anything. A name such as "12" is accepted and
        // a tap writes "12", but no computer key matches it.
        if (name.empty() || ec != std::errc() || end != name.data() + name.size() || n < 0) {
            engine::Log::Error("NumericKeyboardKey on '" + gameObject().path() + "': a key is named by its digit (\"0\" to \"9\") or \"" +
                               kEraseName + "\"; this key does nothing");
            return;
        }
        digit_ = n;
    }
    auto* b = GetComponent<engine::ui::Button>();
    if (!b) {
        engine::Log::Error("NumericKeyboardKey on '" + gameObject().path() + "' has no Button to press; add one to the key");
        return;
    }
    button_ = engine::Handle<engine::ui::Button>(b);
    if (erase_)
        b->onClick.AddListener([this] { EraseNumberButton(); }, this);
    else
        b->onClick.AddListener([this] { SendNumberButton(); }, this);
}

void NumericKeyboardKey::Update() {
    // Empty until Start has found the button, and again if the button is gone.
    engine::ui::Button* b = button_.Get();
    if (!b) return;
    const auto& input = engine::Engine::Current().input();
    bool pressed = false;
    if (erase_) {
        pressed = input.GetKeyDown("backspace") || input.GetKeyDown("delete") || input.GetKeyDown("keypad backspace");
    } else if (digit_ >= 0 && digit_ <= 9) {
        std::string d = std::to_string(digit_);
        pressed = input.GetKeyDown(d) || input.GetKeyDown("keypad " + d);
    }
    // Goes through the button instead of calling the keypad, so that other listeners on the button
    // can hear the press too.
    if (pressed) b->Press();
}

// The action completes the log message, as in "no keypad to erase". The caller must test the
// result for nullptr.
NumericKeyboard* NumericKeyboardKey::Keyboard(const char* action) {
    NumericKeyboard* k = numericKeyBoard.Get();
    if (!k)
        engine::Log::Error("NumericKeyboardKey on '" + gameObject().path() + "': no keypad to " + action +
                           "; set the key's numericKeyBoard in the keypad template");
    return k;
}

void NumericKeyboardKey::SendNumberButton() {
    // The method is public, so it can be called on the erase key or on a key with an unusable
    // name; both have digit_ at -1.
    if (digit_ < 0) return;
    if (NumericKeyboard* k = Keyboard("write to")) k->ReceiveNumber(digit_);
}

void NumericKeyboardKey::EraseNumberButton() {
    if (NumericKeyboard* k = Keyboard("erase")) k->EraseNumber();
}

void RegisterNumericKeyboardTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.Register<NumericKeyboard>("NumericKeyboard", [](engine::TypeBuilder<NumericKeyboard>& b) {
        b.Field("text", &NumericKeyboard::text)
            .Field("overwrite", &NumericKeyboard::overwrite)
            .Field("overwriteFirstTime", &NumericKeyboard::overwriteFirstTime);
    });
    // Digit, erase flag and button are not bound because Start derives them from the object
    // itself.
    r.Register<NumericKeyboardKey>("NumericKeyboardKey", [](engine::TypeBuilder<NumericKeyboardKey>& b) {
        b.Field("numericKeyBoard", &NumericKeyboardKey::numericKeyBoard);
    });
}

}  // namespace lesson
