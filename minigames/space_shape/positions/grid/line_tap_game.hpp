// LineTapGame: two or three objects stand in a line of cells (a row or a column of the layout's
// "MatrixArea"); the sentence names one position of the line, the first, the middle or the last
// cell, and the child taps the object standing there. The first tap decides the round: right
// wins it with a sparkle under the object, wrong loses it and shakes the object.
//
// The four tap games of positions are this game with a different line and draw:
//  - LeftMiddleRightTapGameNEW, TopMiddleBottomTapGameNEW: a row or a column; the position is
//    drawn from the objects asked for (never the middle of two); the objects may stand in button
//    frames (useButtonObj); the sentence's one variable is the id 157.
//  - LeftMiddleRightTapGame, TopMiddleBottomTapGame: the position is drawn from the objects
//    placed; the objects are scaled by objectScale (or 0.8 on the column); the variable is 162.
// Whatever the draw, the last position is the last cell kept and the middle the one halfway, so
// a round never asks for a cell that is not there.
//
// Layout template: the game on the root with an ObjectsContainer (a matrix or tap pool of things
// with a LoadText each), "GameAreas" with "MatrixArea" holding the cells in reading order (one
// row, or one column, of at least three), a mascot; the three text lists name the positions as
// the subclass says.
#pragma once
#include "engine/routine.hpp"
#include "lesson/game.hpp"
#include "minigames/space_shape/positions/grid/cell_grid.hpp"

namespace minigames::positions {

class LineTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;
    using Game::SetResponseObjects;

    enum class Line { Row, Column };
    enum class Where { First, Last, Middle };
    // A draw of the round: the position it asks for and the text list that words it.
    struct Position {
        Where where;
        GameTextType list;
    };

    lesson::CellMatrix cells;         // the grid of the round, [row][column]
    int answer = 0;                   // objects asked for: the cells kept
    int userAnswer = 0;               // never set; read by ShowResponse
    lesson::ObjectList objectsToMatrix;  // the kept cells in child order
    int cont = 0;                     // right taps so far
    // Template data of the framed form.
    lesson::TemplateRef buttonObj;    // frame put around each object with useButtonObj
    float objectScale = 1;            // frames (framed form) or objects (plain form)
    bool useButtonObj = false;

    lesson::ObjectList answers;       // what the child taps: the objects, or their frames
    int asked = -1;                   // index of the asked cell along the line

    // First frame: the common start, the set-up at the end of the frame (after layout).
    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void ShowResponse() override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // Gives each answer object a ResponseObject bound to the game, none correct yet.
    void SetResponseObjects(const lesson::ObjectList& objectListContainer);
    // The cell of a position along a line of n kept cells.
    static int CellOf(Where where, int n);
    const CellGrid& grid() const { return grid_; }

protected:
    struct Variant {
        Line line;
        bool framed;               // the NEW form: frames, scale 1, draw by `answer`
        int sentenceId;            // 157 or 162
        float fixedScale;          // > 0: the objects' scale factor in place of objectScale
        Position draws[3];         // what draws 0, 1 and 2 ask
    };
    explicit LineTapGame(Variant variant) : variant_(variant) {}

private:
    [[nodiscard]] engine::Routine LateStart();
    Variant variant_;
    CellGrid grid_;
    GameTextType list_ = GameTextType::Instruction;
};

}  // namespace minigames::positions
