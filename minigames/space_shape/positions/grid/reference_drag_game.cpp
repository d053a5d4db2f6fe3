/*
 * Runs a round in which one drop decides whether the loose object ended on the asked side of the
 * reference. SetUpGame finds the two drop areas, reads the grid and places both objects;
 * ObjectEffect later moves the dropped object into the cell of its area and judges it. AsksA ties
 * the two together: it is worked out from the text data at each call, so the sentence list chosen
 * at set-up and the side judged at the drop agree as long as those ids stay the same.
 */
#include "minigames/space_shape/positions/grid/reference_drag_game.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames::positions {

void ReferenceDragGame::Start() { StartRoutine(LateStart()); }

// The wait lets the layout place its cells before SetUpGame reads their positions as a grid.
engine::Routine ReferenceDragGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

// Having Instruction ids keeps the variant's flag and lacking them flips it. With instructionAsksA
// false, a layout with ids asks for area B and one without asks for area A.
bool ReferenceDragGame::AsksA() const {
    return gameTextInstructionIds.empty() ? !variant_.instructionAsksA : variant_.instructionAsksA;
}

engine::GameObject* ReferenceDragGame::AskedArea() const { return (AsksA() ? dropAreaA : dropAreaB).Get(); }
engine::GameObject* ReferenceDragGame::OtherArea() const { return (AsksA() ? dropAreaB : dropAreaA).Get(); }

void ReferenceDragGame::ResetVariables() { EmptyCells(grid_); }

// Returns nullptr when the cell lies outside the grid or the template is empty, so callers test
// the result before keeping a handle. The copy becomes a child of the cell and is centred on it by
// world position.
engine::GameObject* ReferenceDragGame::MakeIn(const lesson::TemplateRef& t, Cell cell, float scale) {
    GameObject* anchor = grid_.At(cell.row, cell.column);
    if (!anchor || !t || !t->root) return nullptr;
    GameObject* o = gameObject().world()->Instantiate(*t->root, &anchor->transform());
    o->transform().SetLocalScale({scale, scale, scale});
    o->transform().SetPosition(anchor->transform().position());
    return o;
}

void ReferenceDragGame::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    lesson::GetRoundVariables(*this);
    dropAreaA = GameAreaChild(*this, variant_.areaA) ? GameAreaChild(*this, variant_.areaA)->handle() : lesson::ObjectRef();
    dropAreaB = GameAreaChild(*this, variant_.areaB) ? GameAreaChild(*this, variant_.areaB)->handle() : lesson::ObjectRef();
    if (!matrixArea || !dropAreaA || !dropAreaB) {
        engine::Log::Error(where + ": the layout lacks \"MatrixArea\", \"" + variant_.areaA + "\" or \"" +
                           variant_.areaB + "\"; the round cannot be set up");
        return;
    }
    answer = lesson::RandomBetween(numberObjectsMin, numberObjectsMax);
    grid_ = GetMatrix(*matrixArea);
    cells = grid_.matrix;
    objectsToMatrix = grid_.cells;
    // The start, reference and landing cells are fixed by the variant, so a smaller grid ends the
    // set-up before anything is created.
    if (grid_.rows < variant_.minRows || grid_.columns < variant_.minColumns || !grid_.problem.empty()) {
        engine::Log::Error(where + ": the grid has " + std::to_string(grid_.rows) + " rows of " +
                           std::to_string(grid_.columns) + " cells; it needs at least " +
                           std::to_string(variant_.minRows) + " rows of " + std::to_string(variant_.minColumns));
        return;
    }
    // The first two templates are used, the loose object from dealt[0] and the reference from
    // dealt[1]; with an answer of 4 the other two stay unused.
    lesson::TemplateList dealt = GetElementsListToInstantiate(answer, TypeOfElement::Tapeable);
    if (dealt.size() < 2) {
        engine::Log::Error(where + ": " + std::to_string(dealt.size()) +
                           " templates dealt; the loose object and the reference need two (NumberObjects at least 2)");
        return;
    }
    GameTextType list = GameTextType::Auxiliar;
    const float scale = variant_.scale;
    // The branch decides which handle holds the loose object, go1 or go3, and which text list is
    // spoken. LooseObject reads go1 first and falls back to go3.
    if (!gameTextInstructionIds.empty()) {
        if (GameObject* o = MakeIn(dealt[0], variant_.start, scale)) {
            go1 = o->handle();
            SetTypeScript(*o, TypeOfElement::Draggable);
        }
        if (GameObject* o = MakeIn(dealt[1], variant_.reference, scale)) go2 = o->handle();
        list = GameTextType::Instruction;
    } else {
        if (GameObject* o = MakeIn(dealt[1], variant_.reference, scale)) go2 = o->handle();
        if (GameObject* o = MakeIn(dealt[0], variant_.start, scale)) {
            go3 = o->handle();
            SetTypeScript(*o, TypeOfElement::Draggable);
        }
    }
    SetTypeScript(*dropAreaA, TypeOfElement::DropZone);
    SetTypeScript(*dropAreaB, TypeOfElement::DropZone);
    // The sentence comes last because it reads its nouns from the objects just placed.
    SetGameText(list);
}

void ReferenceDragGame::CheckHideResponse(engine::GameObject*) {
    if (hideResponse && !buttonsResponse.empty()) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void ReferenceDragGame::ObjectEffect(engine::GameObject* obj) {
    if (!canPlay || !obj) return;
    GameObject* zone = lesson::Draggable::underObject.Get();
    // A zone other than area A is treated as area B, so this method relies on being called for
    // drops on one of the two.
    const bool toA = zone && zone == dropAreaA.Get();
    const Cell cell = toA ? variant_.cellA : variant_.cellB;
    // The move happens before the judgement, so a wrong drop lands in its cell too.
    if (GameObject* dest = grid_.At(cell.row, cell.column)) MoveInto(*obj, *dest);
    // Right means the side dropped on equals the side asked: if AsksA is false, a drop on B makes
    // both false and wins.
    const bool right = toA == AsksA();
    if (right)
        if (auto* look = obj->GetComponent<lesson::ColorObject>()) look->SetFinalState(1);
    lesson::JudgeAnswer(*this, obj, right);
}

void ReferenceDragGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void ReferenceDragGame::SetGameText(GameTextType gameTextType) {
    Say(*this, {NounOf(*this, LooseObject()), 162, NounOf(*this, go2.Get())}, {false, false, false}, gameTextType);
}

std::vector<std::string> ReferenceDragGame::CheckLayout() const {
    Limits limits;
    int rows = 0, columns = 0;
    const auto positions = TemplateCells(*this);
    GridShape(positions, rows, columns);
    // The product test catches a ragged grid: five cells at x 0, 100, 200, 0, 100 read as 2 rows
    // of 3, and 6 differs from 5.
    if (rows < variant_.minRows || columns < variant_.minColumns || rows * columns != int(positions.size()))
        limits.Problem("\"MatrixArea\" holds " + std::to_string(positions.size()) + " cells in " +
                       std::to_string(rows) + " rows of " + std::to_string(columns) +
                       "; the game needs a full grid of at least " + std::to_string(variant_.minRows) + " rows of " +
                       std::to_string(variant_.minColumns));
    for (const char* name : {variant_.areaA, variant_.areaB})
        if (!gameObject().transform().Find(std::string(kGameAreasName) + "/" + name))
            limits.Problem(std::string("no drop area \"") + name + "\" under \"GameAreas\"");
    return limits.take();
}

std::vector<std::string> ReferenceDragGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // The lower bound of 2 matches SetUpGame, which stops when fewer than two templates are dealt.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, -1);
    return limits.take();
}

}  // namespace minigames::positions
