// KeypadGame: what the keypad minigames share, where the child types the answer on the on-screen
// number keypad (Templates/Lesson/Elements/NumericKeyboard, keys also pressed from a computer
// keyboard) instead of pressing answer buttons. The keypad is placed beside the round's layout
// and writes into the layout's answer label, which starts as "?"; the game watches the label
// and judges the round once, as soon as it holds a whole answer (as many digits as the answer
// has). The erase key empties the label; a label left empty shows "?" again (and the next digit
// replaces it), so an erase before any digit changes nothing. After the verdict the keypad takes
// no more keys.
//
// Two ways of writing: digit after digit, the first replacing the "?" (KeyMode::Append), or
// each key replacing the label with its digit (KeyMode::Replace, one-digit answers).
#pragma once
#include <string>

#include "engine/text/text_label.hpp"
#include "lesson/game.hpp"

namespace minigames {

class KeypadGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    enum class KeyMode { Append, Replace };
    static constexpr const char* kPlaceholder = "?";

    int answer = 0;                                // the number to type
    engine::Handle<engine::ui::Text> answerText;   // template data: the label the keypad writes into
    lesson::TemplateRef KeyBoard;                  // template data: the keypad template
    lesson::ObjectRef keyboard;                    // the keypad of this round

    void Start() override;

    // The label, once it holds a whole answer: the label swells, then a sparkle and the round won,
    // or a shake and the round lost.
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    // An element wired to the game on the layout: its number against the answer.
    void ObjectEffect(engine::GameObject* obj) override;

    // The keypad's key of a digit (0-9) or of erasing (-1), for players and tests; null
    // without a keypad.
    engine::GameObject* Key(int digit) const;
    // Whether the label's text is a whole answer: as many decimal digits as the answer has.
    bool IsWholeAnswer(const std::string& text) const;

protected:
    // Places the keypad beside the layout, writing into answerText as `mode` says, shows "?"
    // and starts watching the label. False (logged) without a keypad template or a label.
    bool PlaceKeyboard(KeyMode mode);
    // The sentence of the kind, with no noun and one number.
    void SpeakWithNumber(GameTextType gameTextType, int number);

private:
    engine::Routine WaitAnswer(KeyMode mode);
    void LockKeyboard();
};

}  // namespace minigames
