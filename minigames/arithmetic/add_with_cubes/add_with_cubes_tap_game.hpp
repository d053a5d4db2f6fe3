// AddWithCubesTapGame: a sum or a difference shown as a row of cubes in two colours, with its
// number sentence written beside them ("3 + 2 = ", "6 - 2 = "); the child answers with a number
// button. Addition: the first group's cubes, then the second group's in another colour.
// Subtraction (`substract`): the whole minuend, of which the last cubes (the part taken away)
// are in the second colour, half transparent and crossed out. The cubes only show the
// quantities; the buttons are the only input, so they are always shown.
//
// Layout template: the root carries this component and an ObjectsContainer whose tap pool holds
// the cubes (each a ColorObject with two colour variants or more and a LoadText naming it) and
// whose answer button is a ResponseButton; "GameAreas" with the six areas (the cubes in
// "TapNormalArea", the buttons in "ResponseArea") and the label "SecondGameText" (a LoadText)
// for the number sentence.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class AddWithCubesTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    // ---- Template data ----
    float objectScale = 1;              // multiplies every cube's scale
    bool substract = false;             // the round takes away
    lesson::TemplateRef substractionX;  // the cross put on each cube taken away

    // ---- The round ----
    lesson::ObjectList tapeableObjects;  // the cubes, in the order made
    int answer = 0;                      // the total first, then the expected answer
    int userAnswer = 0;
    int n1 = 0, n2 = 0;
    std::string equation;  // what "SecondGameText" shows

    // First frame: the common start (log, resets, SetUpGame).
    void Start() override;
    void ResetVariables() override;
    void SetUpGame() override;
    // Instruction only: the cubes named in the plural.
    void SetGameText(GameTextType gameTextType) override;
    // Reached only from a Tapeable a cube template brings with it.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckHideResponse(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, int value) override;
    void ShowResponse() override;

    // The buttons are the only input: a row must not hide them.
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    // The cross of a subtraction, cubes with two colours and a name.
    std::vector<std::string> CheckLayout() const override;

    // The two operands as this game draws them: the addition half of the operand rule; a
    // subtraction starts from the drawn total itself (n1 = total, n2 from 1 to total - 1, drawn
    // after the addition's split), and a total of 1 is 1 - 0.
    struct Draw {
        int n1, n2, answer;
    };
    static Draw DrawOperands(int numberObjectsMin, int numberObjectsMax, bool substract);
};

}  // namespace minigames
