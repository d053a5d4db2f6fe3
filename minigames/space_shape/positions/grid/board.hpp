// The board of nine cells that the above-and-below and beside games play on: one template of the
// layout's drop pool placed under "TapNormalArea" (revealed like dealt elements), whose child
// "container" holds the cells "0" to "8", three to a row, row by row. A cell is occupied while a
// live object stands in it, so a cell whose object was just destroyed is free at once.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "lesson/game.hpp"

namespace minigames::positions {

struct Board {
    lesson::ObjectRef board;
    lesson::ObjectRef container;  // the board's "container"

    engine::GameObject* Cell(int index) const;
    // The live object standing in a cell, or nullptr.
    engine::GameObject* Occupant(int index) const;
    bool Occupied(int index) const { return Occupant(index) != nullptr; }
    // The cell index an object stands in, or -1.
    int CellOf(const engine::GameObject* object) const;
};

inline constexpr int kBoardCells = 9;

// Places the board scaled by `scale` (appended to `boards`); false (logged) when the drop pool or
// the board's cells are missing.
bool PlaceBoard(lesson::Game& game, float scale, lesson::ObjectList& boards, Board& out);
// A copy of the template under the board's parent, its scale multiplied by objectScale, moved
// into the cell; nullptr (logged) without a template or cell.
engine::GameObject* PlaceInCell(lesson::Game& game, const Board& board, const lesson::TemplateRef& element,
                                int cell, float objectScale);
// A cell drawn uniformly from lo to hi (both included) until `accept` holds, at most a hundred
// draws; -1 when none was accepted.
int DrawCell(int lo, int hi, const std::function<bool(int)>& accept);
// The layout problems every board game shares: boards in the drop pool with all nine cells, and
// element and board scales above 0.
std::vector<std::string> CheckBoardLayout(const lesson::Game& game, float objectScale, float containerObjectScale);
// Whether two cells are neighbours: the same row, numbers one apart.
bool Beside(int a, int b);
// The cell number a drop zone's name reads as, -1 when it is no cell of a board's "container".
int CellNumber(const engine::GameObject* zone);

}  // namespace minigames::positions
