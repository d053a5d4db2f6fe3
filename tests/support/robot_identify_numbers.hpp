// What the robot child knows of identifying numerals: tap each object that shows the number
// asked (right), or one that does not (wrong); on rails, only objects well inside the screen,
// away from the sentence line and the progress bar.
#pragma once
#include "minigames/counting/identify_numbers/identify_numbers_tap_game.hpp"
#include "support/robot_child.hpp"

namespace robot {

// Whether an object of a round can be reached by a finger: shown, and its centre well inside
// the play area of the 1280 x 720 screen (the rising objects show only inside their sky).
inline bool Reachable(GameObject& o) {
    if (!Shown(o)) return false;
    auto* player = engine::Engine::CurrentOrNull();
    if (!player) return false;
    engine::TestPlayer probe(*player);
    if (!probe.IsOnScreen(o)) return false;
    engine::Vec2 c = probe.ScreenCenterOf(o);
    return c.x > 60 && c.x < 1220 && c.y > 210 && c.y < 590;
}

template <class G>
inline void LearnIdentifyGame() {
    RobotChild::Learn<G>(
        [](G& g, const Intent& intent) {
            bool waiting = false;
            for (auto& h : g.tapeableObjects) {
                GameObject* o = h.Get();
                if (!o || !o->activeInHierarchy()) continue;
                auto* tap = o->GetComponent<lesson::Tapeable>();
                auto* look = o->GetComponent<lesson::ColorObject>();
                if (!tap || tap->tapped || !look) continue;
                if ((look->GetNumberText() == g.answer) != intent.right) continue;
                if (Reachable(*o)) return Move::Tap(*o);
                waiting = true;
            }
            return waiting ? Move::WaitFor("an object to come within reach")
                           : Move::Stuck(std::string("no ") + (intent.right ? "right" : "wrong") + " object to tap");
        },
        [](G& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            for (auto& h : g.tapeableObjects)
                if (GameObject* o = h.Get(); o && o->activeInHierarchy())
                    if (auto* look = o->GetComponent<lesson::ColorObject>())
                        (look->GetNumberText() == g.answer ? view.right : view.wrong).push_back(o);
            return view;
        });
}

inline void LearnIdentifyNumbers() {
    LearnIdentifyGame<minigames::IdentifyNumersTapGame>();
    LearnIdentifyGame<minigames::IdentifyNumersTap2Game>();
}
inline const bool kTaughtIdentifyNumbers = Teach(&LearnIdentifyNumbers);

}  // namespace robot
