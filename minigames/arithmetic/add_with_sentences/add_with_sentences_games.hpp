// Number sentences and pictures: the child matches an addition or a subtraction written as a
// number sentence ("2 + 3 = 5", "5 - 2 = 3") with a picture of it, in two ways:
//  - AddWithSentencesTap2Game: one picture of the round's operation (the two groups in two
//    colours; the objects taken away faded and crossed out); two or three cards each show a
//    number sentence; the child taps the card that matches the picture.
//  - AddWithSentencesTapGame: one number sentence; each card shows a picture; the child taps
//    the card whose picture matches the sentence.
// The template's `substract` flag makes the rounds subtractions. The operands come from the
// operand rule (minigames/arithmetic/operand_rule.hpp); each card shows a different value and the
// wrong cards never repeat the round's own operation. In every sentence the first group's numbers
// are written in the first group's colour and the second group's in the second's: the round
// chooses two different colour variants of its picture template before any picture is made, and
// the sentences are coloured from those, whatever a card's picture holds (1 + 0 has no second
// group to read a colour from).
//
// Layout templates: a root with the game and an ObjectsContainer whose tap pool holds the
// picture templates (a ColorObject with at least two colour variants); "GameAreas" with the six
// areas (the cards in "TapNormalArea") and "containerexample" (Tap2: the picture's holder) or
// "containertexto" with a label "GameText" (Tap: the sentence); a mascot tagged "Mascot". A card
// (`containerObject`) has a child "botonSeleccion" (what is tapped) and a label "GameText"
// (Tap2) or a holder "container" (Tap) for its picture.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "lesson/game.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

namespace minigames {

// An operation shown on a card or in the round's picture: a + b = result, or a - b = result.
struct CardOperation {
    int a = 0, b = 0, result = 0;
    auto operator<=>(const CardOperation&) const = default;
};

// What both games share: the round's draws, the pictures and the sentences.
class AddWithSentencesGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the cards, in creation order
    int answer = 0;                      // the drawn total, then the operation's result
    int n1 = 0, n2 = 0;                  // the operands
    float objectScale = 1;               // template data: scale of every picture object
    bool substract = false;              // template data: the rounds are subtractions
    lesson::TemplateRef containerObject;  // template data: one card
    lesson::TemplateRef substractionX;    // template data: the cross on an object taken away
    int firstColorIndex = -1;             // the first group's colour variant this round
    int secondColorIndex = -1;            // the second group's, always another one

    std::vector<int> values;                // the cards' values, in card order
    std::vector<CardOperation> operations;  // the operation each card stands for
    lesson::TemplateRef pictureTemplate;    // the round's picture template

    void Start() override;
    void ResetVariables() override;
    // A card's "botonSeleccion" reports through its answer component; a tapped picture object
    // carries none and answers nothing.
    void ObjectEffect(engine::GameObject* obj) override;
    // Right: won, the card's button swells and sparkles; wrong: lost, it shakes.
    void CheckAnswer(engine::GameObject* button, bool correctAnswer) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    std::vector<std::string> CheckLayout() const override;

    // The round's own operation.
    CardOperation RoundOperation() const { return {n1, n2, answer}; }
    // The operation a wrong card of value v stands for: an addition a + b = v with a at least 1;
    // a subtraction v - b (b at least 1) other than the round's own: when v is the minuend n1,
    // b is redrawn at most a hundred times while it equals n2, and if every draw gave n2 the
    // minuend becomes v + 1, or, where that would pass the row's maximum, everything is taken
    // away (v - v = 0).
    static CardOperation WrongCardOperation(int v, bool substract, int n1, int n2, int numberObjectsMax);
    // The sentence of an operation, numbers in the groups' colours ("<size=45>...</size>").
    std::string SentenceOf(const CardOperation& op) const;
    // The colour of a variant of the round's picture template.
    std::optional<engine::Color> VariantColor(int index) const;

protected:
    // Operands, card count and the cards' values and operations. False when the round cannot
    // be made (logged).
    bool DrawRound();
    // The cards under "TapNormalArea", each "botonSeleccion" an answer, right for the answer's value.
    void MakeCards();
    // The picture of an operation in `holder`; the countable objects are named `countName`.
    void BuildPicture(const CardOperation& op, engine::GameObject& holder, const std::string& countName);
    int cards_ = 0;
};

class AddWithSentencesTap2Game : public AddWithSentencesGame {
public:
    void SetUpGame() override;
    // In Spanish [544], so the request agrees with the feminine "suma" or "resta"; else none.
    void SetGameText(GameTextType gameTextType) override;
};

class AddWithSentencesTapGame : public AddWithSentencesGame {
public:
    void SetUpGame() override;
    // [306], the card's picture.
    void SetGameText(GameTextType gameTextType) override;
};

}  // namespace minigames
