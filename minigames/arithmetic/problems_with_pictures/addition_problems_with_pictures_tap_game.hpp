// AdditionProblemsWithPicturesTapGame: a story problem told and acted out with pictures, then
// answered with a number button. Addition: the first group stands in the container area and the
// second waits beside it, then glides in while the story is told ("There are 3 apples and here
// come 2 more."). Subtraction (the template's `substract`): all of the minuend stands in the
// container and the pictures taken away glide out ("There are 5 apples and 2 go away."). Once
// the story has been spoken to its end, the question follows, the pictures left in the container
// can be tapped to count them and the number buttons appear (also when the level row hides
// answers: nothing else would ever show them). The first press ends the round, and only the
// pressed button stays.
//
// Timeline: the story at set-up; 2 s later the moving pictures glide for 3 s; from 5 s on, once
// the story's reading has ended, 1 s later the question.
//
// Layout template: a root with the game and an ObjectsContainer (the tap pool's pictures, each
// with a LoadText naming it; the answer button); "GameAreas" with the six areas and the two
// areas "containerAreaInside" and "containerAreaOutside", each with numbered slots "0", "1", ...
// as its children (a picture glides from a slot of one to the slot of the same number in the
// other); a mascot tagged "Mascot".
#pragma once
#include <string>
#include <vector>

#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace minigames {

class AdditionProblemsWithPicturesTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // every picture of the round, in the order made
    lesson::ObjectList staticObjects;    // the pictures that stay in the container
    lesson::ObjectList movingObjects;    // the second operand's pictures, which glide
    int answer = 0;                      // the drawn total first, then the expected answer
    int userAnswer = 0;                  // the number on the pressed button
    float objectScale = 1;               // template data: scale of each picture
    bool substract = false;              // template data: the rounds are subtractions
    int n1 = 0, n2 = 0;
    lesson::ObjectRef containerAreaInside, containerAreaOutside;
    double setUpTime = 0;  // game time of the set-up, where the round's timeline starts

    static constexpr float kWaitBeforeMoving = 2;
    static constexpr float kMoveTime = 3;
    static constexpr float kStoryTime = 5;      // the question never comes before this
    static constexpr float kPauseBeforeQuestion = 1;

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // Right: won with a sparkle on the button; wrong: lost, the button shakes.
    void CheckAnswer(engine::GameObject* button, int value) override;
    // Only the pressed button stays.
    void ShowResponse() override;
    // Instruction: the story, [the picture's noun (n1 > 1), gap, gap (n2 > 1)] with n1 and n2 (in
    // Spanish the gaps are the feminine mark for a feminine noun); Auxiliar: the question,
    // [gap, the noun (plural), gap (plural)].
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    std::vector<std::string> CheckLayout() const override;

    // Timed routine: waits, then glides obj from where it is to its parent's position.
    [[nodiscard]] engine::Routine MoveToParent(lesson::ObjectRef obj, float waitTime, float moveTime);
    // Timed routine: the question, the tappable pictures and the buttons, once the story is over.
    [[nodiscard]] engine::Routine SecondPart();

    bool questionAsked() const { return questionAsked_; }

private:
    bool questionAsked_ = false;
};

}  // namespace minigames
