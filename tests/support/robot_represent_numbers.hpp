// What the robot child knows of representing numbers: press the holder (or its selection
// button) that shows the number asked, or another one.
#pragma once
#include "minigames/counting/represent_numbers/represent_numbers_tap_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

// The objects of the round that take the answer: each holder's selection button, or the holder.
inline lesson::ObjectList AnswerParts(const minigames::RepresentNumbersTapGame& g) {
    lesson::ObjectList out;
    for (auto& h : g.tapeableObjects) {
        GameObject* holder = h.Get();
        if (!holder) continue;
        GameObject* part = g.useSelectionButton ? lesson::DirectChild(*holder, "botonSeleccion") : holder;
        if (part) out.push_back(part->handle());
    }
    return out;
}

inline void LearnRepresentNumbers() {
    using minigames::RepresentNumbersTapGame;
    RobotChild::Learn<RepresentNumbersTapGame>(
        [](RepresentNumbersTapGame& g, const Intent& intent) { return PickAnswer(AnswerParts(g), intent.right); },
        [](RepresentNumbersTapGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            for (auto& p : AnswerParts(g))
                if (auto* r = p->GetComponent<lesson::ResponseObject>()) (r->isCorrectAnswer ? view.right : view.wrong).push_back(p.Get());
            return view;
        });
}
inline const bool kTaughtRepresentNumbers = Teach(&LearnRepresentNumbers);

}  // namespace robot
