// What the robot child knows of comparing numbers: read the cards, then drag (or tap) the one
// with the biggest or smallest number, or another one to answer wrong.
#pragma once
#include "minigames/arithmetic/compare_numbers/compare_numbers_games.hpp"
#include "support/robot_child.hpp"

namespace robot {

// The shown cards split by whether their number is the answer; empty while any is still hidden.
inline bool SplitCards(const lesson::ObjectList& cards, int answer, RoundView& view) {
    for (auto& h : cards) {
        GameObject* card = h.Get();
        if (!card || !Shown(*card)) return false;
        auto* look = card->GetComponent<lesson::ColorObject>();
        (look && look->GetNumberText() == answer ? view.right : view.wrong).push_back(card);
    }
    return !cards.empty();
}

inline void LearnCompareNumbers() {
    using minigames::CompareNumbersDragAndDropGame;
    using minigames::CompareNumbersTapGame;
    RobotChild::Learn<CompareNumbersDragAndDropGame>(
        [](CompareNumbersDragAndDropGame& g, const Intent& intent) {
            RoundView view;
            if (!SplitCards(g.drageableObjects, g.answer, view)) return Move::WaitFor("the cards");
            GameObject* zone = g.dropeableObjects.empty() ? nullptr : g.dropeableObjects.front().Get();
            auto& pick = intent.right ? view.right : view.wrong;
            if (!zone || pick.empty()) return Move::Stuck("no drop zone or no card to drag");
            return Move::Drag(*pick.front(), *zone);
        },
        [](CompareNumbersDragAndDropGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            SplitCards(g.drageableObjects, g.answer, view);
            return view;
        });
    RobotChild::Learn<CompareNumbersTapGame>(
        [](CompareNumbersTapGame& g, const Intent& intent) { return PickAnswer(g.tapeableObjects, intent.right); },
        [](CompareNumbersTapGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            SplitCards(g.tapeableObjects, g.answer, view);
            return view;
        });
}
inline const bool kTaughtCompareNumbers = Teach(&LearnCompareNumbers);

}  // namespace robot
