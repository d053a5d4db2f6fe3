// What the robot child knows of building with cubes on the robot: how a child plays it.
#pragma once
#include "minigames/counting/cubes_on_robot/count_with_cubes_drag_and_drop_game.hpp"
#include "support/robot_ten_frames.hpp"

namespace robot {

// The cubes standing in the robot's chest, in drop order.
inline std::vector<GameObject*> StackedCubes(const minigames::CountWithCubesDragAndDropGame& g) {
    std::vector<GameObject*> out;
    if (GameObject* grid = g.dropArea.Get())
        for (auto& c : grid->children())
            if (c->Alive() && c->activeSelf() && c.get() != g.emptyCube.Get()) out.push_back(c.get());
    return out;
}

// Cubes from the source onto the robot until the number stands, one taken off when there are
// too many, then the robot's button; a wrong answer is the button pressed too early.
inline void LearnCubesOnRobot() {
    using minigames::CountWithCubesDragAndDropGame;
    RobotChild::Learn<CountWithCubesDragAndDropGame>(
        [](CountWithCubesDragAndDropGame& g, const Intent& intent) {
            GameObject* send = g.sendButton.Get();
            GameObject* source = g.sourceCube();
            if (!send || !source || !g.dropArea) return Move::Stuck("the robot, its button or the cube is missing");
            if (!intent.right) return g.cont != g.answer ? Move::Tap(*send) : Move::Stuck("nothing wrong to send");
            if (g.cont == g.answer) return Move::Tap(*send);
            if (g.cont > g.answer) {
                std::vector<GameObject*> stacked = StackedCubes(g);
                if (stacked.empty() || !g.dragArea) return Move::Stuck("no cube to take off");
                return Move::Drag(*stacked.back(), *g.dragArea);
            }
            if (!Shown(*source) || !TakesTouches(*source))
                return Move::WaitFor("the cube to take");
            return Move::Drag(*source, *g.dropArea);
        },
        [](CountWithCubesDragAndDropGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            if (GameObject* send = g.sendButton.Get()) (g.cont == g.answer ? view.right : view.wrong).push_back(send);
            return view;
        });
}
inline const bool kTaughtCubesOnRobot = Teach(&LearnCubesOnRobot);

}  // namespace robot
