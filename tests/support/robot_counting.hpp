// What the robot child knows of the counting minigames: how a child plays each one.
#pragma once
#include "minigames/counting/learn_to_count/learn_to_count_tap_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

// Counting by tapping: tap every thing as it appears (the buttons of a hidden-answer round come
// only after that), then press the number, right or wrong.
inline void LearnCounting() {
    using minigames::LearnToCountTapGame;
    RobotChild::Learn<LearnToCountTapGame>(
        [](LearnToCountTapGame& g, const Intent& intent) {
            if (intent.countFirst || g.hideResponse)
                if (GameObject* thing = NextUntapped(g.tapeableObjects))
                    return Shown(*thing) ? Move::Tap(*thing) : Move::WaitFor("the things to appear");
            return PressNumber(g.buttonsResponse, g.answer, intent.right);
        },
        [](LearnToCountTapGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            for (auto& t : g.tapeableObjects)
                if (GameObject* o = t.Get())
                    if (auto* tap = o->GetComponent<lesson::Tapeable>(); tap && !tap->tapped) view.toHandle.push_back(o);
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });
}
inline const bool kTaughtCounting = Teach(&LearnCounting);

}  // namespace robot
