// What the robot child knows of "enough": drag one thing into each free slot until the slots or
// the things run out (the buttons of a hidden-answer round come only then), then press yes or no,
// right or wrong.
#pragma once
#include "minigames/arithmetic/enough/enough_drag_and_drop_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

inline void LearnEnough() {
    using minigames::EnoughDragAndDropGame;
    auto buttons = [](EnoughDragAndDropGame& g) { return lesson::ObjectList{g.goodButtonAux, g.badButtonAux}; };
    RobotChild::Learn<EnoughDragAndDropGame>(
        [buttons](EnoughDragAndDropGame& g, const Intent& intent) {
            if (intent.countFirst || g.hideResponse) {
                GameObject* slot = nullptr;
                for (auto& s : g.dropeableObjects)
                    if (s && !g.Filled(*s)) {
                        slot = s.Get();
                        break;
                    }
                GameObject* thing = nullptr;
                for (auto& t : g.draggeableObjects)
                    if (t && t->activeInHierarchy() && t->transform().IsChildOf(g.dragArea->transform())) {
                        thing = t.Get();
                        break;
                    }
                if (slot && thing) return Move::Drag(*thing, *slot);
            }
            return PickAnswer(buttons(g), intent.right);
        },
        [buttons](EnoughDragAndDropGame& g) {
            RoundView view;
            view.answer = g.draggeableObjects.size() >= g.dropeableObjects.size() ? "yes" : "no";
            for (auto& t : g.draggeableObjects)
                if (t && t->activeInHierarchy() && t->transform().IsChildOf(g.dragArea->transform())) view.toHandle.push_back(t.Get());
            for (auto& b : buttons(g))
                if (GameObject* o = b.Get(); o && Shown(*o))
                    (o->GetComponent<lesson::ResponseObject>()->isCorrectAnswer ? view.right : view.wrong).push_back(o);
            return view;
        });
}
inline const bool kTaughtEnough = Teach(&LearnEnough);

}  // namespace robot
