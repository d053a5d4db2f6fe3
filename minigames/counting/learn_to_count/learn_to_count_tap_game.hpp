// LearnToCountTapGame: counting by tapping. N pictured things stand on the screen; the child
// taps each one to count it (each tap shows and says the running count when the layout counts
// taps aloud), then presses the number button that says how many there are. A right button
// wins the round, a wrong one loses it at once.
//
// Normal mode: the number buttons are there from the start and the question is asked at once.
// Hidden-answer mode (the level row's hideResponse): the instruction asks the child to count
// first; 2 s after the last thing is tapped the buttons appear and the question is asked.
//
// Layout template: a root with this component and an ObjectsContainer whose tap pool holds the
// things to count (each with a LoadText naming it, "M_apple|apples") and whose answer button is
// a ResponseButton; "GameAreas" with the six areas (the things stand in "TapNormalArea", the
// buttons in "ResponseArea"); a mascot tagged "Mascot".
#pragma once
#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace minigames {

class LearnToCountTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the things placed this round, in creation order
    int answer = 0;                      // N: how many were placed, the right answer
    int userAnswer = 0;                  // the number of the button pressed
    float objectScale = 1;               // template data: scale of every placed thing

    // First frame: the common start (log, resets, SetUpGame).
    void Start() override;

    void SetUpGame() override;
    void ResetVariables() override;
    // Hidden-answer mode: once every thing is tapped, the buttons and the question follow 2 s later.
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, int userAnswer) override;
    // Only the pressed button stays.
    void ShowResponse() override;
    // The sentence of the kind, naming the first placed thing in the plural.
    void SetGameText(GameTextType gameTextType) override;

    // Whether the counting part of a hidden-answer round is complete (the buttons are on their way).
    bool secondPartStarted() const { return secondPartStarted_; }

private:
    [[nodiscard]] engine::Routine SecondPart();
    bool secondPartStarted_ = false;
};

}  // namespace minigames
