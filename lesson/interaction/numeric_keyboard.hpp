// The number keypad with which a child types an answer instead of pressing number buttons. A
// keypad minigame instantiates the keypad template (Templates/Lesson/Elements/NumericKeyboard)
// beside its layout, points `text` at the label the number shows on and chooses how keys write
// into it. The keypad only edits that label; it never judges: the minigame watches the label.
//
// NumericKeyboard sits on the keypad's root; NumericKeyboardKey on each key button, whose
// object name is its meaning: "0" to "9" a digit, "borrar" the erase key. A key is pressed by
// a tap on its button or, on a computer, by the matching key of the keyboard (the digit, on
// the main row or the number pad; Backspace or Delete for "borrar"), which presses the same
// button.
#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

namespace lesson {

class NumericKeyboard : public engine::Component {
public:
    engine::Handle<engine::ui::Text> text;  // the label the keys write into; set by the minigame
    bool overwrite = false;           // every key press replaces the label's text with its digit
    bool overwriteFirstTime = false;  // the first press replaces the text (a "?"), later ones append

    // Writes the number into the label as the flags say; without a label it logs
    // "Couldn't write: <number>" and changes nothing. No limit on the number of digits.
    void ReceiveNumber(int number);
    // Empties the whole label (overwriteFirstTime stays as it is); without a label it logs
    // "Couldn't erase." and changes nothing.
    void EraseNumber();
};

class NumericKeyboardKey : public engine::Component {
public:
    static constexpr const char* kEraseName = "borrar";

    engine::Handle<NumericKeyboard> numericKeyBoard;  // the keypad the key belongs to (template)

    // First frame: the key's button calls EraseNumberButton ("borrar") or SendNumberButton (a
    // decimal name). Any other name, or no button, is logged and the key does nothing.
    void Start() override;
    // A press of the matching keyboard key presses the button.
    void Update() override;
    void SendNumberButton();
    void EraseNumberButton();

private:
    int digit_ = -1;  // the key's number; -1 for the erase key or an unusable name
    bool erase_ = false;
    engine::Handle<engine::ui::Button> button_;
    NumericKeyboard* Keyboard(const char* action);
};

// Registers NumericKeyboard and NumericKeyboardKey with the type registry.
void RegisterNumericKeyboardTypes();

}  // namespace lesson
