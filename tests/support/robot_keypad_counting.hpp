// What the robot child knows of the keypad minigames (the blocks, counting up and down, tally
// marks): how a child types an answer on the number keypad.
#pragma once
#include "minigames/counting/keypad_counting/keypad_counting_games.hpp"
#include "support/robot_child.hpp"

namespace robot {

// A number other than `answer` with as many digits, for a wrong answer.
inline int WrongNumberLike(int answer) { return answer < 10 ? (answer + 1) % 10 : answer + 1; }

// The next key towards `target` on the game's keypad: its next digit while what is typed so far
// begins it, else the erase key; waiting while the keypad is not there yet.
inline Move TypeNumber(minigames::KeypadGame& g, int target) {
    engine::ui::Text* label = g.answerText.Get();
    if (!label || !g.keyboard) return Move::WaitFor("the keypad");
    const std::string want = std::to_string(target);
    std::string typed = label->GetText();
    if (typed == minigames::KeypadGame::kPlaceholder) typed.clear();
    const bool onTheWay = typed.size() < want.size() && want.compare(0, typed.size(), typed) == 0;
    GameObject* key = g.Key(onTheWay ? want[typed.size()] - '0' : -1);
    if (!key) return Move::Stuck("the keypad has no key for " + want);
    return Move::Tap(*key);
}

inline RoundView KeypadView(minigames::KeypadGame& g) {
    RoundView view;
    view.answer = std::to_string(g.answer);
    return view;
}

inline void LearnKeypadCounting() {
    using namespace minigames;
    auto type = [](KeypadGame& g, const Intent& i) { return TypeNumber(g, i.right ? g.answer : WrongNumberLike(g.answer)); };
    RobotChild::Learn<CountBlocks10TapGame>([type](CountBlocks10TapGame& g, const Intent& i) { return type(g, i); },
                                            [](CountBlocks10TapGame& g) { return KeypadView(g); });
    RobotChild::Learn<CountUpDown10TapGame>([type](CountUpDown10TapGame& g, const Intent& i) { return type(g, i); },
                                            [](CountUpDown10TapGame& g) { return KeypadView(g); });
    RobotChild::Learn<TallyMarks10TapGame>([type](TallyMarks10TapGame& g, const Intent& i) { return type(g, i); },
                                           [](TallyMarks10TapGame& g) { return KeypadView(g); });
}
inline const bool kTaughtKeypadCounting = Teach(&LearnKeypadCounting);

}  // namespace robot
