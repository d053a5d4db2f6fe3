/*
 * Places the nine-cell board, finds its cells by name and answers which of them are taken. Board
 * keeps two handles and derives the rest from the live object tree on each call, so nothing has to
 * be updated when objects come or go. PlaceBoard has to succeed first: without a container every
 * cell reads as missing and therefore as unoccupied. DrawCell, PlaceInCell, Beside and CellNumber
 * are the steps the games combine to fill cells and judge drops, while CheckBoardLayout examines
 * the templates and needs no placed board.
 */
#include "minigames/space_shape/positions/grid/board.hpp"

#include <charconv>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/interaction/markers.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames::positions {

using engine::GameObject;

GameObject* Board::Cell(int index) const {
    GameObject* c = container.Get();
    return c ? lesson::DirectChild(*c, std::to_string(index)) : nullptr;
}

GameObject* Board::Occupant(int index) const {
    GameObject* cell = Cell(index);
    // A missing cell looks the same as an empty one, so Occupied being false does not prove that
    // the cell exists.
    if (!cell) return nullptr;
    // An object on its way out (destroyed this frame, or marked so) leaves its cell free now.
    for (auto& ch : cell->children())
        if (ch->Alive() && !ch->destroyPending() && !ch->GetComponent<lesson::ThisObjectWasDestroyed>()) return ch.get();
    return nullptr;
}

int Board::CellOf(const GameObject* object) const {
    for (int i = 0; i < kBoardCells; ++i)
        if (object && Cell(i) && object->parent() == Cell(i)) return i;
    return -1;
}

bool PlaceBoard(lesson::Game& game, float scale, lesson::ObjectList& boards, Board& out) {
    const std::string where = game.TypeName() + " on '" + game.gameObject().path() + "'";
    GameObject* area = game.tapNormalArea.Get();
    if (!area) {
        engine::Log::Error(where + ": no \"TapNormalArea\" for the board");
        return false;
    }
    // Comparing sizes tells a newly placed board from one that was already in the list.
    const size_t before = boards.size();
    game.InstantiateElements(1, 1, boards, area->transform(), lesson::Game::TypeOfElement::DropZone, scale, false);
    if (boards.size() == before || !boards.back()) {
        engine::Log::Error(where + ": no board in the drop pool");
        return false;
    }
    out.board = boards.back();
    GameObject* container = lesson::DirectChild(*out.board, "container");
    if (!container) {
        engine::Log::Error(where + ": the board '" + out.board->name() + "' has no \"container\" of cells");
        return false;
    }
    out.container = container->handle();
    // Checking the nine cells here lets callers dereference Cell(i) for 0 to 8 without a test. On
    // failure `out` is already filled in and the board stays in `boards`.
    for (int i = 0; i < kBoardCells; ++i)
        if (!out.Cell(i)) {
            engine::Log::Error(where + ": the board '" + out.board->name() + "' lacks its cell \"" + std::to_string(i) + "\"");
            return false;
        }
    return true;
}

GameObject* PlaceInCell(lesson::Game& game, const Board& board, const lesson::TemplateRef& element, int cell,
                        float objectScale) {
    GameObject* anchor = board.Cell(cell);
    GameObject* holder = board.board ? board.board->parent() : nullptr;
    if (!anchor || !holder || !element || !element->root) {
        engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() + "': nothing to place in cell " +
                           std::to_string(cell));
        return nullptr;
    }
    // The order matters: the copy is scaled beside the board, outside the board's own scale, then
    // hung under the cell, and only then set on the cell's position.
    GameObject* o = game.gameObject().world()->Instantiate(*element->root, &holder->transform());
    o->transform().SetLocalScale(o->transform().localScale() * objectScale);
    o->transform().SetParent(&anchor->transform(), true);
    o->transform().SetPosition(anchor->transform().position());
    return o;
}

int DrawCell(int lo, int hi, const std::function<bool(int)>& accept) {
    int cell = -1;
    if (lesson::RedrawUntil([&] { cell = lesson::RandomBetween(lo, hi); }, [&] { return accept(cell); })) return cell;
    // After a failure `cell` still holds the last rejected draw, so it must not be returned.
    return -1;
}

// The row test keeps 2 and 3 apart, which differ by one but lie in rows 0 and 1. The sign tests
// matter too: -1 / 3 is 0 in C++, so -1 would otherwise pass as a neighbour of cell 0.
bool Beside(int a, int b) { return a >= 0 && b >= 0 && a / 3 == b / 3 && (a - b == 1 || b - a == 1); }

int CellNumber(const GameObject* zone) {
    if (!zone || !zone->parent() || zone->parent()->name() != "container") return -1;
    const std::string& name = zone->name();
    int value = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be a number from 0 to 8: "3b" stops early, "9" is out of range and an
    // empty name fails to parse.
    if (ec != std::errc() || end != name.data() + name.size() || value < 0 || value >= kBoardCells) return -1;
    return value;
}

std::vector<std::string> CheckBoardLayout(const lesson::Game& game, float objectScale, float containerObjectScale) {
    Limits limits;
    const lesson::ObjectsContainer* pools = PoolsOf(game);
    if (!pools || pools->dropElements.empty()) limits.Problem("the drop pool holds no board");
    if (pools)
        for (auto& t : pools->dropElements) {
            if (!t || !t->root) continue;
            GameObject* container = lesson::DirectChild(*t->root, "container");
            for (int i = 0; i < kBoardCells; ++i)
                if (!container || !lesson::DirectChild(*container, std::to_string(i))) {
                    limits.Problem("board template '" + t->path + "': no cell \"container/" + std::to_string(i) + "\"");
                    // One report per template is enough; without a container it names cell 0.
                    break;
                }
        }
    if (objectScale <= 0 || containerObjectScale <= 0)
        limits.Problem("fields 'objectScale', 'containerObjectScale': above 0");
    return limits.take();
}

}  // namespace minigames::positions
