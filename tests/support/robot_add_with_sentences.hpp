// What the robot child knows of the number sentences and pictures: compare the sentence with
// the picture, then tap the card that matches (or one that does not).
#pragma once
#include "minigames/arithmetic/add_with_sentences/add_with_sentences_games.hpp"
#include "support/robot_child.hpp"

namespace robot {

// The cards' tap targets. A picture card is chosen where its "pick" badge is, since a tap on one
// of its things counts that thing instead.
inline lesson::ObjectList CardButtons(const minigames::AddWithSentencesGame& g) {
    lesson::ObjectList out;
    for (auto& card : g.tapeableObjects)
        if (card)
            if (GameObject* b = lesson::DirectChild(*card, "botonSeleccion")) out.push_back(b->handle());
    return out;
}

inline void LearnAddWithSentences() {
    using minigames::AddWithSentencesTap2Game;
    using minigames::AddWithSentencesTapGame;
    auto next = [](minigames::AddWithSentencesGame& g, const Intent& intent) {
        Move m = PickAnswer(CardButtons(g), intent.right);
        if (m.kind == Move::Kind::Tap)
            if (GameObject* pick = lesson::DirectChild(*m.object->parent(), "pick")) m.object = pick;
        return m;
    };
    auto look = [](minigames::AddWithSentencesGame& g) {
        RoundView view;
        view.answer = std::to_string(g.n1) + (g.substract ? " - " : " + ") + std::to_string(g.n2);
        for (auto& h : CardButtons(g))
            (h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer ? view.right : view.wrong).push_back(h.Get());
        return view;
    };
    RobotChild::Learn<AddWithSentencesTap2Game>([next](AddWithSentencesTap2Game& g, const Intent& i) { return next(g, i); },
                                                [look](AddWithSentencesTap2Game& g) { return look(g); });
    RobotChild::Learn<AddWithSentencesTapGame>([next](AddWithSentencesTapGame& g, const Intent& i) { return next(g, i); },
                                               [look](AddWithSentencesTapGame& g) { return look(g); });
}
inline const bool kTaughtAddWithSentences = Teach(&LearnAddWithSentences);

}  // namespace robot
