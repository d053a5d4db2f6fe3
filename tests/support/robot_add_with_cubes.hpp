// What the robot child knows of the cube sums: how a child plays each of their minigames.
#pragma once
#include "engine/ui/image.hpp"
#include "minigames/arithmetic/add_with_cubes/add_with_cubes_drag_and_drop_game.hpp"
#include "minigames/arithmetic/add_with_cubes/add_with_cubes_tap_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

// Whether a finger can take the object: one of its pictures receives touches.
inline bool Touchable(const GameObject& o) {
    if (auto* image = o.GetComponent<engine::ui::Image>(); image && image->raycastTarget) return true;
    for (auto& ch : o.children())
        if (ch->Alive() && Touchable(*ch)) return true;
    return false;
}

// Whether every number button of the round is on screen.
inline bool ButtonsShown(const lesson::ObjectList& buttons) {
    if (buttons.empty()) return false;
    for (auto& b : buttons)
        if (GameObject* o = b.Get(); !o || !Shown(*o)) return false;
    return true;
}

// A cube of the robot's chest that can be dragged off it, or null.
inline GameObject* CubeToTakeAway(const minigames::AddWithCubesDragAndDropGame& g) {
    GameObject* chest = g.grid.Get();
    if (!chest) return nullptr;
    for (auto& ch : chest->children())
        if (auto* drag = ch->Alive() ? ch->GetComponent<lesson::Draggable>() : nullptr)
            if (drag->callCheckObjectEffectWithoutUnderObject && Touchable(*ch)) return ch.get();
    return nullptr;
}

// On the robot: an addition drags the waiting cube onto the chest's empty cell until the chest
// holds the sum; a subtraction drags the cubes to take away off the chest; then the number is
// pressed, right or wrong (a hasty child presses a button that is already there at once).
// Cube groups: the number, right or wrong.
inline void LearnAddWithCubes() {
    using minigames::AddWithCubesDragAndDropGame;
    using minigames::AddWithCubesTapGame;
    RobotChild::Learn<AddWithCubesDragAndDropGame>(
        [](AddWithCubesDragAndDropGame& g, const Intent& intent) {
            const bool building = !g.questionAsked && (intent.countFirst || !ButtonsShown(g.buttonsResponse));
            if (building && !g.substract) {
                GameObject* source = g.SourceCube();
                if (!source || !g.emptyCube || !Shown(*source) || !Touchable(*source))
                    return Move::WaitFor("the cube to drag");
                return Move::Drag(*source, *g.emptyCube);
            }
            if (building) {
                GameObject* cube = CubeToTakeAway(g);
                if (!cube || !g.dragArea) return Move::WaitFor("a cube to take away");
                return Move::Drag(*cube, *g.dragArea);
            }
            return PressNumber(g.buttonsResponse, g.answer, intent.right);
        },
        [](AddWithCubesDragAndDropGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            if (!g.questionAsked) {
                if (g.substract) {
                    if (GameObject* cube = CubeToTakeAway(g)) view.toHandle.push_back(cube);
                } else if (GameObject* source = g.SourceCube()) {
                    view.toHandle.push_back(source);
                }
            }
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });
    RobotChild::Learn<AddWithCubesTapGame>(
        [](AddWithCubesTapGame& g, const Intent& intent) { return PressNumber(g.buttonsResponse, g.answer, intent.right); },
        [](AddWithCubesTapGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });
}
inline const bool kTaughtAddWithCubes = Teach(&LearnAddWithCubes);

}  // namespace robot
