/*
 * Lets the child answer by typing: places a keypad that writes into a label, looks at the label
 * once a frame and judges the round when it holds as many digits as the answer. The answer must be
 * set before PlaceKeyboard, which starts the watching. Elements wired to ObjectEffect end in the
 * same CheckAnswer, which locks the keypad before passing the verdict on.
 */
#include "minigames/counting/keypad_counting/keypad_game.hpp"

#include <algorithm>
#include <cctype>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

void KeypadGame::Start() { StartRound(); }

// Looks at length and digits, not at the value. For the answer 12, "1" is still unfinished, while
// "15" is whole and gets judged as wrong. The lambda takes unsigned char because std::isdigit is
// undefined for negative char values.
bool KeypadGame::IsWholeAnswer(const std::string& text) const {
    return !text.empty() && text.size() == std::to_string(answer).size() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool KeypadGame::PlaceKeyboard(KeyMode mode) {
    const std::string who = TypeName() + " on '" + gameObject().path() + "'";
    engine::ui::Text* label = answerText.Get();
    if (!KeyBoard || !KeyBoard->root || !label || !gameLayoutContainer) {
        engine::Log::Error(who + ": " +
                           (!label ? "no answerText label for the keypad to write into"
                                   : !gameLayoutContainer ? "no \"GameLayoutContainer\" to put the keypad in"
                                                          : "no KeyBoard template") +
                           "; the round cannot be answered");
        return false;
    }
    // Beside the layout, so it goes when the next layout comes.
    engine::GameObject* pad = gameObject().world()->Instantiate(*KeyBoard->root, gameLayoutContainer.Get());
    // LockKeyboard and Key reach the keypad through this handle.
    keyboard = pad->handle();
    auto* keys = pad->GetComponent<lesson::NumericKeyboard>();
    if (!keys) {
        engine::Log::Error(who + ": the KeyBoard template '" + KeyBoard->path + "' has no NumericKeyboard");
        return false;
    }
    keys->text = answerText;
    keys->overwrite = mode == KeyMode::Replace;
    keys->overwriteFirstTime = mode == KeyMode::Append;
    // Must come before the watcher starts: digits left in the layout's label could otherwise pass
    // for a typed answer.
    label->SetText(kPlaceholder);
    StartRoutine(WaitAnswer(mode));
    return true;
}

// Ends when the label is gone, when canPlay drops or after one verdict. The label is held as a
// handle and tested again after each wait, since it may be destroyed between frames.
engine::Routine KeypadGame::WaitAnswer(KeyMode mode) {
    engine::Handle<engine::ui::Text> label = answerText;
    while (label && canPlay) {
        std::string text = label->GetText();
        if (text.empty()) {
            // Erased: nothing typed is nothing to judge, and the next digit replaces the "?".
            label->SetText(kPlaceholder);
            if (engine::GameObject* pad = keyboard.Get())
                if (auto* keys = pad->GetComponent<lesson::NumericKeyboard>(); keys && mode == KeyMode::Append)
                    keys->overwriteFirstTime = true;
        } else if (text != kPlaceholder && IsWholeAnswer(text)) {
            if (mode == KeyMode::Append) {
                // A key pressed in the same frame still counts: the label is read once more.
                co_await engine::NextFrame();
                if (!label || !canPlay) co_return;
                // The new text is compared as it stands: for the answer 12, a "12" that has become
                // "123" is judged wrong.
                text = label->GetText();
            }
            CheckAnswer(&label->gameObject(), text == std::to_string(answer));
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void KeypadGame::LockKeyboard() {
    if (engine::GameObject* pad = keyboard.Get())
        for (auto* button : pad->GetComponentsInChildren<engine::ui::Button>(true)) button->interactable = false;
}

// Does nothing once canPlay is false, so a second call cannot judge a closed round. A label
// without a Tapeable is given one here, because the swelling is played by that component.
void KeypadGame::CheckAnswer(engine::GameObject* obj, bool correctAnswer) {
    if (!obj || !canPlay) return;
    LockKeyboard();
    auto* swell = obj->GetComponent<lesson::Tapeable>();
    if (!swell) swell = obj->AddComponent<lesson::Tapeable>();
    swell->PlayTouchAnim(0.4f, 1.1f);
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

// An element without a ColorObject counts as a wrong answer.
void KeypadGame::ObjectEffect(engine::GameObject* obj) {
    if (!obj) return;
    auto* look = obj->GetComponent<lesson::ColorObject>();
    CheckAnswer(obj, look && look->GetNumberText() == answer);
}

// Keys are found by name under the child "Keys": 7 looks for "7", and any negative digit for the
// erase key.
engine::GameObject* KeypadGame::Key(int digit) const {
    engine::GameObject* pad = keyboard.Get();
    engine::GameObject* keys = pad ? lesson::DirectChild(*pad, "Keys") : nullptr;
    if (!keys) return nullptr;
    return lesson::DirectChild(*keys, digit < 0 ? lesson::NumericKeyboardKey::kEraseName : std::to_string(digit));
}

// The lists are emptied first so that words of an earlier sentence do not remain; the only entry
// then added is the coloured number. The text is set before the mascot starts to talk.
void KeypadGame::SpeakWithNumber(GameTextType gameTextType, int number) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    specificVariables.push_back(lesson::SentenceNumber(number, "#4D86D7", lesson::NumberTags::ColourOutside));
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

}  // namespace minigames
