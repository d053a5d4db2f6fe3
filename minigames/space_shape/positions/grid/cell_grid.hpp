// The cell grid of a position layout: the children of its "MatrixArea", in reading order (row
// after row, each row from its first cell to its last), are anchors for one object each. The
// grid reader finds how many rows and columns they form from their local x: every row starts at
// the x of the very first cell. Positions that a layout pass has rounded still group together
// (x within kXTolerance of the first cell's).
//
// Two forms: the tap games keep only the first `keep` cells (a line of two or three) and hide the
// rest; the drag games keep every cell. Reading switches each kept cell's own image off, so the
// anchors never show or catch the pointer.
#pragma once
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "lesson/game.hpp"

namespace minigames::positions {

// Local x values closer than this belong to one column.
inline constexpr float kXTolerance = 1.0f;

struct CellGrid {
    int rows = 0;                    // R: kept cells at the first cell's x
    int columns = 0;                 // C: kept cells up to the second one at that x
    lesson::ObjectList cells;        // the kept cells in child order
    lesson::CellMatrix matrix;       // [row][column]; a partial last row stays short
    std::string problem;             // why the cells form no full rectangle (empty when they do)

    // The cell in row r, column c, or nullptr outside the grid.
    engine::GameObject* At(int r, int c) const;
    // The k-th kept cell (the cells of a single row or column in order), or nullptr.
    engine::GameObject* Nth(int k) const;
    int size() const { return int(cells.size()); }
};

// Reads the grid under matrixArea. keep < 0 keeps every child (the drag form); otherwise the
// first `keep` children are kept and every further child is hidden (the tap form).
CellGrid GetMatrix(engine::GameObject& matrixArea, int keep = -1);

// Empties every cell: each child is marked ThisObjectWasDestroyed and destroyed.
void EmptyCells(const CellGrid& grid);

}  // namespace minigames::positions
