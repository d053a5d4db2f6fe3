/*
 * Turns the children of a layout area into a grid of anchors and clears what stands on them.
 * GetMatrix first picks the cells to keep, then lets GridShape find rows and columns from their
 * positions, and finally cuts the child order into rows. The flat list and the matrix hold handles
 * to the same cells.
 */
#include "minigames/space_shape/positions/grid/cell_grid.hpp"

#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/markers.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames::positions {

engine::GameObject* CellGrid::At(int r, int c) const {
    // The column is checked against its own row, as the last may be short: five cells in three
    // columns have no (1, 2).
    if (r < 0 || c < 0 || r >= int(matrix.size()) || c >= int(matrix[size_t(r)].size())) return nullptr;
    return matrix[size_t(r)][size_t(c)].Get();
}

engine::GameObject* CellGrid::Nth(int k) const {
    if (k < 0 || k >= int(cells.size())) return nullptr;
    return cells[size_t(k)].Get();
}

CellGrid GetMatrix(engine::GameObject& matrixArea, int keep) {
    CellGrid grid;
    std::vector<engine::GameObject*> kept;
    for (auto& ch : matrixArea.children()) {
        if (!ch->Alive()) continue;
        if (keep >= 0 && int(kept.size()) >= keep) {
            ch->SetActive(false);
            continue;
        }
        kept.push_back(ch.get());
    }
    // Leaving here also keeps the remainder by grid.columns below from being taken for an empty
    // grid.
    if (kept.empty()) {
        grid.problem = "\"" + matrixArea.name() + "\" has no cells";
        return grid;
    }
    std::vector<engine::Vec2> positions;
    for (engine::GameObject* cell : kept) {
        positions.push_back(cell->transform().localPosition().xy());
        grid.cells.push_back(cell->handle());
        if (auto* image = cell->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
    }
    GridShape(positions, grid.rows, grid.columns);
    for (size_t i = 0; i < kept.size(); ++i) {
        // Index 0 opens the first row, so back() is valid. Five cells in three columns open rows
        // at 0 and 3.
        if (i % size_t(grid.columns) == 0) grid.matrix.emplace_back();
        grid.matrix.back().push_back(kept[i]->handle());
    }
    // The grid is still returned and usable; the caller decides what the problem means.
    if (grid.rows * grid.columns != int(kept.size()))
        grid.problem = std::to_string(kept.size()) + " cells of \"" + matrixArea.name() + "\" make " +
                       std::to_string(grid.rows) + " rows of " + std::to_string(grid.columns) +
                       " cells, not a full rectangle";
    return grid;
}

void EmptyCells(const CellGrid& grid) {
    for (auto& h : grid.cells) {
        engine::GameObject* cell = h.Get();
        if (!cell) continue;
        for (auto& ch : cell->children()) {
            if (!ch->Alive()) continue;
            // The mark goes on before Destroy, and an object that already carries it gets no
            // second one. The cells themselves stay.
            if (!ch->GetComponent<lesson::ThisObjectWasDestroyed>()) ch->AddComponent<lesson::ThisObjectWasDestroyed>();
            cell->world()->Destroy(ch.get());
        }
    }
}

}  // namespace minigames::positions
