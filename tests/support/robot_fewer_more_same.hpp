// What the robot child knows of fewer, more or the same: look at the containers or the loose
// things, then tap the container, the kind button or the yes or no button that is right (or one
// that is wrong).
#pragma once
#include "minigames/arithmetic/fewer_more_same/fewer_more_same_games.hpp"
#include "support/robot_child.hpp"

namespace robot {

inline void LearnFewerMoreSame() {
    using minigames::FewerMoreSameMatrixGame;
    using minigames::FewerMoreSameTap2Game;
    using minigames::FewerMoreSameTapGame;
    auto look = [](const lesson::ObjectList& answers) {
        RoundView view;
        for (auto& h : answers)
            if (GameObject* o = h.Get(); o && Shown(*o))
                if (auto* r = o->GetComponent<lesson::ResponseObject>()) (r->isCorrectAnswer ? view.right : view.wrong).push_back(o);
        return view;
    };
    RobotChild::Learn<FewerMoreSameTapGame>(
        [](FewerMoreSameTapGame& g, const Intent& intent) { return PickAnswer(g.tapeableObjects, intent.right); },
        [look](FewerMoreSameTapGame& g) { return look(g.tapeableObjects); });
    RobotChild::Learn<FewerMoreSameTap2Game>(
        [](FewerMoreSameTap2Game& g, const Intent& intent) { return PickAnswer(g.answerButtons, intent.right); },
        [look](FewerMoreSameTap2Game& g) { return look(g.answerButtons); });
    RobotChild::Learn<FewerMoreSameMatrixGame>(
        [](FewerMoreSameMatrixGame& g, const Intent& intent) { return PickAnswer(g.buttons, intent.right); },
        [look](FewerMoreSameMatrixGame& g) { return look(g.buttons); });
}
inline const bool kTaughtFewerMoreSame = Teach(&LearnFewerMoreSame);

}  // namespace robot
