// LearnToCountDragAndDropGame: counting by moving. Pictured things stand in the drag area and
// one or more holders (a basket, a box) in the drop area; the child drags the things into a
// holder one by one while the mascot holds up and says the running count, then presses the
// number button that says how many there are. A right button wins the round (and, when every
// thing was moved, the things in every holder take their finished look); a wrong one loses it.
//
// Normal mode: the number buttons are there from the start. Hidden-answer mode (the level row's
// hideResponse): a moved thing stays where it was put; 2 s after the last one the mascot's
// bubble fades away, the buttons appear and the question is asked.
//
// Layout template: this component and an ObjectsContainer on the root; the drop pool holds the
// holder (a LoadText naming it, a child "container" with numbered slots "0", "1", ... enough
// for every thing of the round), the drag pool the things (each with a LoadText naming it);
// "GameAreas" with the six areas; a mascot tagged "Mascot" with its number bubble.
#pragma once
#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace minigames {

class LearnToCountDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    // ---- Template data ----
    bool hideElementsOnDropArea = false;  // a thing vanishes as it lands in a holder
    float dropZoneScale = 1;              // scale of each holder
    float objectScale = 0.75f;            // scale of each thing

    // ---- The round ----
    lesson::ObjectList draggableObjects;  // the things, in creation order
    lesson::ObjectList dropZoneObjects;   // the holders, in creation order
    int answer = 0;                       // N: how many things, the right answer
    int userAnswer = 0;                   // the number of the button pressed
    int cont = 0;                         // things put into a holder so far

    // First frame: the common start (log, resets, SetUpGame).
    void Start() override;

    void SetUpGame() override;
    void ResetVariables() override;
    // After each drop: in hidden-answer mode the thing stays put, and after the last one the
    // bubble fades and the buttons and the question follow 2 s later.
    void CheckHideResponse(engine::GameObject* obj) override;
    // A thing released over a holder: into its next free slot, counted aloud by the mascot.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, int userAnswer) override;
    // Only the pressed button stays.
    void ShowResponse() override;
    // Instruction: the things (plural from two on) and the holder; Question: the things, plural.
    void SetGameText(GameTextType gameTextType) override;
    // Pools to deal from; one holder and one thing at least, and a slot in a holder for every thing.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // Whether the buttons of a hidden-answer round are on their way (every thing moved).
    bool secondPartStarted() const { return secondPartStarted_; }

private:
    [[nodiscard]] engine::Routine SecondPart();
    [[nodiscard]] engine::Routine HoldThingsInPlace();
    // Every holder's things take their finished look (state 1, locked).
    void ShowFinalLook();
    bool secondPartStarted_ = false;
};

}  // namespace minigames
