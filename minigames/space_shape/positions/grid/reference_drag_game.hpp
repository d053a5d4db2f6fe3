// ReferenceDragGame: a reference object stands in a cell of the layout's grid and a loose object
// starts in the cell next to it; the child drags the loose object onto one of two drop areas,
// which puts it into the cell on that side of the reference. The layout's text data decide the
// side asked: a layout with an Instruction list asks for one side, a layout without one (its
// Auxiliar list) for the other, so each side has its own layout. The first drop onto a drop area
// decides the round: right leaves the object in its cell in its "done" state with a sparkle,
// wrong leaves it on the other side and shakes it. Released elsewhere, it flies back unjudged.
//
//  - LeftMiddleRightDragAndDropGame: a grid of at least 2 rows and 3 columns; the reference in
//    row 0 column 1, the loose object below it (row 1 column 1), "DropArea_left" and
//    "DropArea_right" put it into row 0 column 0 or 2. Instruction asks right of the reference.
//  - TopMiddleBottomDragAndDropGame: a grid of at least 3 rows and 2 columns; the reference in
//    row 1 column 1, the loose object beside it (row 1 column 0, at 0.8 of its size),
//    "DropArea_bottom" and "DropArea_top" put it into row 2 or 0 of column 1. Instruction asks
//    below the reference.
// The sentence names the loose object, the gap 162 and the reference.
#pragma once
#include <string>

#include "lesson/game.hpp"
#include "minigames/space_shape/positions/grid/cell_grid.hpp"

namespace minigames::positions {

class ReferenceDragGame : public lesson::Game {
public:
    lesson::CellMatrix cells;            // [row][column]
    int answer = 0;                      // templates dealt this round
    int userAnswer = 0;                  // never set; read by ShowResponse
    lesson::ObjectList objectsToMatrix;  // the cells in child order
    lesson::ObjectRef go1;               // the loose object of a layout with an Instruction list
    lesson::ObjectRef go2;               // the reference
    lesson::ObjectRef go3;               // the loose object of a layout without one
    lesson::ObjectRef dropAreaA;         // "DropArea_left" / "DropArea_bottom"
    lesson::ObjectRef dropAreaB;         // "DropArea_right" / "DropArea_top"

    // First frame: the common start, the set-up at the end of the frame (after layout).
    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    void ShowResponse() override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // The loose object of the round, and the drop areas that win and lose it.
    engine::GameObject* LooseObject() const { return (go1 ? go1 : go3).Get(); }
    engine::GameObject* AskedArea() const;
    engine::GameObject* OtherArea() const;

protected:
    struct Cell {
        int row, column;
    };
    struct Variant {
        const char* areaA;    // its drop puts the object into cellA
        const char* areaB;
        Cell start, reference, cellA, cellB;
        bool instructionAsksA;  // a layout with Instruction ids asks for cellA
        float scale;  // of both objects
        int minRows, minColumns;
    };
    explicit ReferenceDragGame(Variant variant) : variant_(variant) {}

private:
    [[nodiscard]] engine::Routine LateStart();
    bool AsksA() const;
    engine::GameObject* MakeIn(const lesson::TemplateRef& t, Cell cell, float scale);
    Variant variant_;
    CellGrid grid_;
};

}  // namespace minigames::positions
