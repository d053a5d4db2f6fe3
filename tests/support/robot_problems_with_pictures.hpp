// What the robot child knows of the story problems: listen to the story and watch the pictures
// move, then (once the question is asked) count the pictures on the rug by tapping them and
// press the number, right or wrong.
#pragma once
#include "minigames/arithmetic/problems_with_pictures/addition_problems_with_pictures_tap_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

inline void LearnProblemsWithPictures() {
    using minigames::AdditionProblemsWithPicturesTapGame;
    RobotChild::Learn<AdditionProblemsWithPicturesTapGame>(
        [](AdditionProblemsWithPicturesTapGame& g, const Intent& intent) {
            if (!g.questionAsked()) return Move::WaitFor("the story");
            if (intent.countFirst)
                if (GameObject* picture = NextUntapped(g.tapeableObjects)) return Move::Tap(*picture);
            return PressNumber(g.buttonsResponse, g.answer, intent.right);
        },
        [](AdditionProblemsWithPicturesTapGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            for (auto& t : g.tapeableObjects)
                if (auto* tap = t ? t->GetComponent<lesson::Tapeable>() : nullptr; tap && !tap->tapped) view.toHandle.push_back(t.Get());
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });
}
inline const bool kTaughtProblemsWithPictures = Teach(&LearnProblemsWithPictures);

}  // namespace robot
