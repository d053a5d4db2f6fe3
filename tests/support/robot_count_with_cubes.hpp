// What the robot child knows of counting cubes: look at the row (tapping each cube first when the
// round waits for that), then press the number, right or wrong.
#pragma once
#include "minigames/counting/count_with_cubes/count_with_cubes_tap_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

template <class G>
inline void LearnCubeGame() {
    RobotChild::Learn<G>(
        [](G& g, const Intent& intent) {
            if (g.hideResponse)
                if (GameObject* cube = NextUntapped(g.tapeableObjects))
                    return Shown(*cube) ? Move::Tap(*cube) : Move::WaitFor("the cubes to appear");
            return PressNumber(g.buttonsResponse, g.answer, intent.right);
        },
        [](G& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });
}

inline void LearnCountWithCubes() {
    LearnCubeGame<minigames::CountWithCubesTapGame>();
    LearnCubeGame<minigames::CountWithCubesTap2Game>();
}
inline const bool kTaughtCountWithCubes = Teach(&LearnCountWithCubes);

}  // namespace robot
