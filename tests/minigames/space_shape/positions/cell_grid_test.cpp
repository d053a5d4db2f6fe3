// The grid reader of the position layouts: rows and columns from the cells' x, a rounded layout
// pass included, the cell each position names, and the tap form that keeps a line of cells.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/markers.hpp"
#include "minigames/space_shape/positions/grid/cell_grid.hpp"
#include "minigames/space_shape/positions/grid/line_tap_game.hpp"

namespace minigames::positions {
namespace {

class CellGridTest : public ::testing::Test {
protected:
    // "MatrixArea" with one cell per position, named by its child index.
    engine::GameObject& Area(const std::vector<engine::Vec2>& positions) {
        engine::GameObject* area = eng.world().CreateObject("MatrixArea");
        for (size_t i = 0; i < positions.size(); ++i) {
            engine::GameObject* cell = eng.world().CreateObject(std::to_string(i), &area->transform());
            cell->transform().SetLocalPosition({positions[i].x, positions[i].y, 0});
        }
        return *area;
    }
    static std::string Name(const engine::GameObject* o) { return o ? o->name() : "none"; }
    engine::Engine eng;
};

TEST_F(CellGridTest, RowsColumnsAndTheCellOfEachPlace) {
    struct Case {
        const char* name;
        std::vector<engine::Vec2> cells;
        int rows, columns;
        std::vector<std::pair<std::pair<int, int>, const char*>> at;  // {row, column} -> child
    } cases[] = {
        {"a row of three", {{-200, 0}, {0, 0}, {200, 0}}, 1, 3, {{{0, 0}, "0"}, {{0, 2}, "2"}, {{1, 0}, "none"}}},
        {"a column of three", {{0, 150}, {0, 0}, {0, -150}}, 3, 1, {{{0, 0}, "0"}, {{2, 0}, "2"}, {{0, 1}, "none"}}},
        {"two rows of three", {{-200, 60}, {0, 60}, {200, 60}, {-200, -140}, {0, -140}, {200, -140}}, 2, 3,
         {{{0, 1}, "1"}, {{1, 1}, "4"}, {{0, 2}, "2"}}},
        {"three rows of two", {{-230, 185}, {90, 185}, {-230, 30}, {90, 30}, {-230, -125}, {90, -125}}, 3, 2,
         {{{1, 0}, "2"}, {{1, 1}, "3"}, {{0, 1}, "1"}, {{2, 1}, "5"}}},
        // A layout pass that rounds positions leaves the first column a fraction apart.
        {"two rows, rounded x", {{-200.4f, 60}, {0, 60}, {200, 60}, {-199.6f, -140}, {0.3f, -140}, {200, -140}}, 2, 3,
         {{{1, 0}, "3"}, {{1, 2}, "5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid grid = GetMatrix(Area(c.cells));
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_TRUE(grid.problem.empty()) << grid.problem;
        for (auto& [rc, child] : c.at) EXPECT_EQ(Name(grid.At(rc.first, rc.second)), child) << rc.first << "," << rc.second;
    }
}

TEST_F(CellGridTest, ATapLineKeepsItsFirstCellsAndHidesTheRest) {
    engine::GameObject& area = Area({{-200, 0}, {0, 0}, {200, 0}});
    CellGrid grid = GetMatrix(area, 2);
    EXPECT_EQ(grid.size(), 2);
    EXPECT_EQ(grid.columns, 2);
    EXPECT_FALSE(area.children()[2]->activeSelf()) << "the third cell is hidden";
    // Last is the last cell kept, the middle of two is the first; a line never names a cell beyond it.
    using W = LineTapGame::Where;
    struct Case {
        int n;
        W where;
        int cell;
    } cases[] = {{2, W::First, 0}, {2, W::Last, 1}, {2, W::Middle, 0}, {3, W::Last, 2}, {3, W::Middle, 1},
                 {4, W::Last, 3}, {4, W::Middle, 1}, {1, W::Last, 0}};
    for (const Case& c : cases) EXPECT_EQ(LineTapGame::CellOf(c.where, c.n), c.cell) << c.n << " cells";
}

TEST_F(CellGridTest, CellsThatFormNoRectangleAreReported) {
    CellGrid grid = GetMatrix(Area({{-200, 60}, {0, 60}, {200, 60}, {-200, -140}, {0, -140}}));
    EXPECT_EQ(grid.rows, 2);
    EXPECT_FALSE(grid.problem.empty());
    EXPECT_EQ(grid.At(1, 2), nullptr) << "the missing cell is no cell";
    EXPECT_FALSE(GetMatrix(Area({})).problem.empty());
}

TEST_F(CellGridTest, EmptyingLeavesEveryCellFreeAtOnce) {
    engine::GameObject& area = Area({{0, 0}, {100, 0}});
    CellGrid grid = GetMatrix(area);
    eng.world().CreateObject("thing", &grid.cells[0]->transform());
    ASSERT_FALSE(lesson::IsFreeCell(*grid.cells[0]));
    EmptyCells(grid);
    EXPECT_TRUE(lesson::IsFreeCell(*grid.cells[0]));
}

}  // namespace
}  // namespace minigames::positions
