// LearnToCountMatrixGame: counting one kind among many. Things of several kinds lie scattered
// over the cells of a grid; the game names one kind, and a moment later a veil darkens the grid
// except the things of that kind, which stand above it ready to be tapped and counted; the child
// presses the number button with their count. With manyRounds the game then asks for the next
// kind on the same grid, each right answer counting as a won round, until the kinds run out or
// the star is about to end; any other answer ends the round.
//
// The round is set up at the end of its first frame, once the grid's cells have their places.
//
// Layout template: this component and an ObjectsContainer (matrix pool: the things, each with
// Scales, ColorObject and a LoadText naming it; the tap pool stands in when the matrix pool is
// empty) on the root; "GameAreas" whose "MatrixArea" holds the cells as a full rectangle in row
// order, then the veil "Velo" (an image over the grid whose alpha is the veil's darkness) above
// "MatrixArea" and below the later areas; a mascot tagged "Mascot".
#pragma once
#include <string>
#include <vector>

#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace minigames {

class LearnToCountMatrixGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    static constexpr const char* kVeilName = "Velo";
    static constexpr float kCopyDelay = 2;  // seconds from a question to the veil and the copy

    // ---- Template data ----
    bool manyRounds = false;  // one question per kind on the same grid

    // ---- The round ----
    lesson::CellMatrix cells;               // [row][column], from the children of "MatrixArea"
    lesson::ObjectList objectsToMatrix;     // the cells in child order
    int answer = 0;                         // the count of the kind asked
    int userAnswer = 0;                     // the number of the button pressed
    lesson::ObjectRef veil;                 // "Velo"
    bool instantiatedObjects = false;       // the grid has been filled (first question done)
    lesson::ObjectRef matrixDup;            // the copy of the grid above the veil
    int elementsIndex = 0;                  // the kind asked, index into nameOfElements
    std::vector<int> numberOfElements;      // things placed per kind
    std::vector<std::string> nameOfElements;  // object names of the kinds, in order of first placing

    // First frame: log, resets, then the set-up at the end of the frame.
    void Start() override;

    // One question: the first fills the grid, a later one asks the next kind on it.
    void SetUpGame() override;
    void ResetVariables() override;
    // Hidden-answer mode: the first tap on a highlighted thing shows the buttons.
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, int userAnswer) override;
    void ShowResponse() override;
    // Question: the kind asked, plural.
    void SetGameText(GameTextType gameTextType) override;
    // The veil, a matrix pool for manyRounds, a kind to ask, and a cell for every thing.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // Things of the grid by kind, as GetElementsNameAndNumber counts them.
    void GetElementsNameAndNumber(const lesson::ObjectList& items);
    // The first thing of every cell shown or hidden.
    void ShowMatrixElements(bool show);
    // The things placed in the grid, in placing order.
    const lesson::ObjectList& placedItems() const { return placed_; }
    // Whether the copy of the current question is still to come.
    bool copyPending() const { return static_cast<bool>(duplicate_); }

private:
    bool GetVariables();
    bool GetMatrix();
    [[nodiscard]] engine::Routine LateStart();
    [[nodiscard]] engine::Routine DuplicateMatrix(float time);
    [[nodiscard]] engine::Routine OwnGameEndSuccess(float time);
    bool FillGrid();
    void VeilIn();
    // Stops a copy still to come and removes the copy on screen.
    void DropCopy();
    // The round cannot be played: said, and the lesson goes back to the exercise selection.
    void DataError(const std::string& what);

    bool lateStart_ = false;
    bool buttonsShown_ = false;
    bool questionAnswered_ = false;
    float veilAlpha_ = -1;
    lesson::ObjectList placed_;
    engine::RoutineHandle duplicate_;
};

}  // namespace minigames
