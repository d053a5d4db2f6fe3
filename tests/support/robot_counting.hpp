// What the robot child knows of the counting minigames: how a child plays each one.
#pragma once
#include "minigames/counting/learn_to_count/learn_to_count_drag_and_drop_game.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_matrix_game.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_tap_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

// The things of a drag round that are still to be moved into a holder.
inline std::vector<GameObject*> ThingsToMove(const minigames::LearnToCountDragAndDropGame& g) {
    std::vector<GameObject*> out;
    for (auto& t : g.draggableObjects)
        if (GameObject* o = t.Get(); o && o->parent() == g.dragArea.Get()) out.push_back(o);
    return out;
}

// The highlighted things of a grid question not tapped yet (they stand on the copy above the veil).
inline std::vector<GameObject*> LiftedToCount(const minigames::LearnToCountMatrixGame& g) {
    std::vector<GameObject*> out;
    GameObject* copy = g.matrixDup.Get();
    if (!copy) return out;
    for (auto& cell : copy->children())
        for (auto& item : cell->children())
            if (auto* tap = item->GetComponent<lesson::Tapeable>(); tap && !tap->tapped && item->activeInHierarchy())
                out.push_back(item.get());
    return out;
}

// Counting by tapping: tap every thing as it appears (the buttons of a hidden-answer round come
// only after that), then press the number, right or wrong.
// Counting by dragging: drag every thing into the first holder, then press the number.
// Counting in a grid: once the kind asked stands above the veil, tap each of its things, then
// press the number; with several questions on one grid, wait for the next one after each answer.
inline void LearnCounting() {
    using minigames::LearnToCountDragAndDropGame;
    using minigames::LearnToCountMatrixGame;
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
    RobotChild::Learn<LearnToCountDragAndDropGame>(
        [](LearnToCountDragAndDropGame& g, const Intent& intent) {
            if (intent.countFirst || g.hideResponse) {
                std::vector<GameObject*> left = ThingsToMove(g);
                if (!left.empty()) {
                    GameObject* zone = g.dropZoneObjects.empty() ? nullptr : g.dropZoneObjects.front().Get();
                    if (!zone || !Shown(*zone) || !Shown(*left.front())) return Move::WaitFor("the things and the holder");
                    return Move::Drag(*left.front(), *zone);
                }
            }
            return PressNumber(g.buttonsResponse, g.answer, intent.right);
        },
        [](LearnToCountDragAndDropGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            view.toHandle = ThingsToMove(g);
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });
    RobotChild::Learn<LearnToCountMatrixGame>(
        [](LearnToCountMatrixGame& g, const Intent& intent) {
            for (auto& b : g.buttonsResponse)
                if (auto* rb = b ? b->GetComponent<lesson::ResponseButton>() : nullptr; rb && rb->buttonPressed)
                    return Move::WaitFor("the next question");
            if (intent.countFirst || g.hideResponse) {
                if (g.copyPending() || !g.matrixDup) return Move::WaitFor("the kind asked to stand out");
                std::vector<GameObject*> left = LiftedToCount(g);
                if (!left.empty()) return Move::Tap(*left.front());
            }
            return PressNumber(g.buttonsResponse, g.answer, intent.right);
        },
        [](LearnToCountMatrixGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            view.toHandle = LiftedToCount(g);
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });
}
inline const bool kTaughtCounting = Teach(&LearnCounting);

}  // namespace robot
