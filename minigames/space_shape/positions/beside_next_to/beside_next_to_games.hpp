// Beside and next to on a board of nine cells, three to a row: two cells are neighbours when
// they stand in the same row side by side (a middle cell has both side cells of its row, a side
// cell only the middle one). One object on the board is named; gameCase 0 words the sentence
// with the Instruction list ("beside"), 1 with the Auxiliar list ("next to").
//
//  - BesideNextToTapGame: several objects stand on the board; the child taps every object that
//    stands beside the named one (one or two; the round places what is needed so there is
//    always one). A right tap swells the object, lights its aura and sparkles; the last one wins
//    the round. A wrong tap, the named object's included, loses it and shakes the object.
//  - BesideNextToDragAndDropGame: the child drags a loose object into a free cell beside the
//    named one; a neighbour is freed when there is none. Occupied cells take no drop.
//
// The named object is searched by a hundred random draws of an occupied cell, then in cell
// order; an empty board is an error of that round, which closes without a sentence and brings
// the next layout.
//
// Layout template: the game and an ObjectsContainer (drop pool: boards with "container" holding
// the cells "0" to "8", each an image that catches the pointer; tap pool: the things, each with
// a LoadText and a ColorObject with an "aura"), "GameAreas" with "TapNormalArea" and "DragArea"
// (the loose object's place), a mascot.
#pragma once
#include "lesson/game.hpp"
#include "minigames/space_shape/positions/grid/board.hpp"

namespace minigames {

class BesideNextToGame : public lesson::Game {
public:
    lesson::ObjectList dropeableObjects;  // holds the board
    float objectScale = 1;
    float containerObjectScale = 3;
    int gameCase = 0;                     // 0: Instruction texts, 1: Auxiliar texts
    lesson::ObjectRef dropAreaContainer;  // the board's "container"
    int targetCell = -1;                  // the named object's cell

    void Start() override;
    void ResetVariables() override {}
    void CheckHideResponse(engine::GameObject* obj) override;
    void ShowResponse() override;
    std::vector<std::string> CheckLayout() const override;
    const positions::Board& board() const { return board_; }

protected:
    bool SetUpBoard();
    // A free cell drawn at random (a hundred draws); -1 when none came up.
    int FreeCell() const;
    // The named object's cell: a hundred random draws of an occupied cell, then the first
    // occupied cell in order; -1 (an error of the round, logged) on an empty board.
    int FindTarget();
    // An empty board: the round closes without a sentence and the next layout comes.
    void AbandonRound(const std::string& why);
    positions::Board board_;
};

class BesideNextToTapGame : public BesideNextToGame {
public:
    using Game::CheckAnswer;
    lesson::ObjectList tapeableObjects;  // the objects placed in cells
    int cont = 0;                        // taps so far
    int objetiveTextId = 0;              // the named object's noun

    void SetUpGame() override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    // Places a copy in a cell with a ResponseObject marked not correct (tapeableObjects).
    engine::GameObject* InstantiateElementeInDropArea(const lesson::TemplateRef& elementToInstantiate, int position);
    void SetResponseObject(engine::GameObject& obj, bool correct);
};

class BesideNextToDragAndDropGame : public BesideNextToGame {
public:
    lesson::ObjectList drageableObjects;  // the loose object
    lesson::ObjectRef objetiveGO;         // the named object
    int freedCell = -1;                   // the neighbour emptied for the loose object, if any

    void SetUpGame() override;
    void ObjectEffect(engine::GameObject* obj) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
};

}  // namespace minigames
