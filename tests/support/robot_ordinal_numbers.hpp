// What the robot child knows of ordinal positions: press the object at the position asked, or
// another one of the row.
#pragma once
#include "minigames/counting/ordinal_numbers/ordinal_numbers_tap_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

inline void LearnOrdinalNumbers() {
    using minigames::OrdinalNumbersTapGame;
    RobotChild::Learn<OrdinalNumbersTapGame>(
        [](OrdinalNumbersTapGame& g, const Intent& intent) { return PickAnswer(g.tapeableObjects, intent.right); },
        [](OrdinalNumbersTapGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer + 1);
            for (auto& o : g.tapeableObjects)
                if (auto* r = o->GetComponent<lesson::ResponseObject>()) (r->isCorrectAnswer ? view.right : view.wrong).push_back(o.Get());
            return view;
        });
}
inline const bool kTaughtOrdinalNumbers = Teach(&LearnOrdinalNumbers);

}  // namespace robot
