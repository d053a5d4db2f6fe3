// OneMoreLessFramesTapGame: one more, one less with two frames. The first frame shows q things
// with their number under it; the second shows one thing more (or one less), with "?" under
// it. The child types how many things the second frame holds on the number keypad: each key
// replaces the number, and the first digit typed is the answer (the answers are one digit).
// The things can be tapped to count them, each frame counted on its own.
//
// Layout template: the root carries this component and an ObjectsContainer whose tap pool holds
// the things (each with a LoadText naming it and what Tapeable needs); `questionContainer` and
// `answerContainer` are the two frames, each with a child "container" of numbered slots "0",
// "1", ...; `questionText` shows q, `answerText` is the label the keypad writes into, `KeyBoard`
// the keypad template. The sentence is the Question list (one more) or the Auxiliar list (one
// less), worded around q, the thing's name (plural for more than one) and two empty ids after
// it (543 for a masculine name, 544 for a feminine one, in every language) that give the later
// pieces the name's gender.
#pragma once
#include "minigames/counting/keypad_counting/keypad_game.hpp"

namespace minigames {

class OneMoreLessFramesTapGame : public KeypadGame {
public:
    static constexpr int kMasculineId = 543;
    static constexpr int kFeminineId = 544;

    lesson::ObjectList tapeableObjects;  // the things of both frames, the first frame's first
    float objectScale = 1;               // template data: scale factor of each thing
    int caseMoreOrLess = 0;              // 0: the second frame has one more; 1: one less
    int questionNumber = 0;              // q, the things of the first frame
    lesson::ObjectRef questionContainer; // template data
    lesson::ObjectRef answerContainer;   // template data
    engine::Handle<engine::ui::Text> questionText;  // template data: shows q

    void SetUpGame() override;
    void ResetVariables() override { tapeableObjects.clear(); }
    void SetGameText(GameTextType gameTextType) override;

    // 543 or 544 by the gender letter ("M" or "F") of a localised name ("F_manzana|manzanas").
    static int GenderCarrier(const std::string& localisedName);
};

}  // namespace minigames
