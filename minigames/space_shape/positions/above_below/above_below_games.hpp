// Above and below on a board of nine cells split into two bands, of which the sentence names one.
// With useTable the board is a table: cells 0 to 2 on its top, 3 to 8 under it; without, a
// bridge: cells 0 to 5 above it, 6 to 8 under it. gameCase 0 asks for the lower band (the
// Instruction list), gameCase 1 for the upper band (the Auxiliar list).
//
//  - AboveBelowTapGame: objects stand in both bands; the child taps every object of the asked
//    band. A right tap swells the object, lights its aura and sparkles; the round is won when the
//    last asked object is tapped. A wrong tap loses it at once and shakes the object. Asked
//    objects that found no free cell are not asked for.
//  - AboveBelowDragAndDropGame: one object stands in the other band; the child drags it into a
//    free cell of the asked band. Occupied cells take no drop; the first drop decides the round.
//
// Layout template: the game and an ObjectsContainer (drop pool: boards with "container" holding
// the cells "0" to "8", each cell an image that catches the pointer; tap pool: the things, each
// with a LoadText and a ColorObject with an "aura"), "GameAreas" with "TapNormalArea", a mascot.
#pragma once
#include <array>

#include "lesson/game.hpp"
#include "minigames/space_shape/positions/grid/board.hpp"

namespace minigames {

class AboveBelowGame : public lesson::Game {
public:
    lesson::ObjectList dropeableObjects;  // holds the board
    float objectScale = 1;
    float containerObjectScale = 3;
    int gameCase = 0;                     // 0: the lower band, 1: the upper band
    lesson::ObjectRef dropAreaContainer;  // the board's "container"
    bool useTable = true;                 // template data: a table (else a bridge)
    int correctPosMin = 0, correctPosMax = 0;      // the asked band
    int inCorrectPosMin = 0, inCorrectPosMax = 0;  // the other band

    void Start() override;
    void ResetVariables() override {}
    void CheckHideResponse(engine::GameObject* obj) override;
    void ShowResponse() override;
    std::vector<std::string> CheckLayout() const override;

    // The bands of a board and a case: {asked min, asked max, other min, other max}.
    static std::array<int, 4> Bands(bool useTable, int gameCase);
    const positions::Board& board() const { return board_; }

protected:
    // The board, the case and its bands; false (logged) when there is no board to play on.
    bool SetUpBoard();
    // The noun of the board: the table (432) or the bridge (433).
    int BoardNoun() const { return useTable ? 432 : 433; }
    positions::Board board_;
};

class AboveBelowTapGame : public AboveBelowGame {
public:
    using Game::CheckAnswer;
    lesson::ObjectList tapeableObjects;  // the placed objects
    int cont = 0;                        // right taps so far

    void SetUpGame() override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    void SetResponseObject(engine::GameObject& obj, bool correct);
};

class AboveBelowDragAndDropGame : public AboveBelowGame {
public:
    lesson::ObjectList drageableObjects;  // the one object to move

    void SetUpGame() override;
    void ObjectEffect(engine::GameObject* obj) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
};

}  // namespace minigames
