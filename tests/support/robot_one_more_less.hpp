// What the robot child knows of one more, one less (with boxes, with frames and the keypad): how
// a child plays each one.
#pragma once
#include "minigames/counting/one_more_less/one_more_less_frames_tap_game.hpp"
#include "minigames/counting/one_more_less/one_more_less_tap_game.hpp"
#include "support/robot_keypad_counting.hpp"

namespace robot {

// The selection buttons of the answer boxes shown now.
inline lesson::ObjectList SelectionButtons(const minigames::OneMoreLessTapGame& g) {
    lesson::ObjectList out;
    if (!g.secondPartStarted()) return out;
    for (auto& b : g.tapeableObjects)
        if (GameObject* box = b.Get(); box && Shown(*box))
            if (GameObject* select = lesson::DirectChild(*box, "botonSeleccion")) out.push_back(select->handle());
    return out;
}

inline void LearnOneMoreLess() {
    using namespace minigames;
    // Boxes: tap every thing of the first box to count it, then press the button of the box
    // with one more (or one less), or of another box.
    RobotChild::Learn<OneMoreLessTapGame>(
        [](OneMoreLessTapGame& g, const Intent& intent) {
            if (!g.secondPartStarted()) {
                if (GameObject* thing = NextUntapped(g.tapeableObjects))
                    return Shown(*thing) ? Move::Tap(*thing) : Move::WaitFor("the things to appear");
                return Move::WaitFor("the second part");
            }
            lesson::ObjectList buttons = SelectionButtons(g);
            if (int(buttons.size()) < g.numberAreas) return Move::WaitFor("the answer boxes");
            return PickAnswer(buttons, intent.right);
        },
        [](OneMoreLessTapGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            if (!g.secondPartStarted()) {
                for (auto& t : g.tapeableObjects)
                    if (GameObject* o = t.Get())
                        if (auto* tap = o->GetComponent<lesson::Tapeable>(); tap && !tap->tapped) view.toHandle.push_back(o);
            }
            for (auto& b : SelectionButtons(g))
                (b->GetComponent<lesson::ResponseObject>()->isCorrectAnswer ? view.right : view.wrong).push_back(b.Get());
            return view;
        });
    // Frames: the digit of the second frame's count on the keypad, or another digit.
    RobotChild::Learn<OneMoreLessFramesTapGame>(
        [](OneMoreLessFramesTapGame& g, const Intent& i) {
            return TypeNumber(g, i.right ? g.answer : WrongNumberLike(g.answer));
        },
        [](OneMoreLessFramesTapGame& g) { return KeypadView(g); });
}
inline const bool kTaughtOneMoreLess = Teach(&LearnOneMoreLess);

}  // namespace robot
