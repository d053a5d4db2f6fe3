/*
 * Sets up and judges the two above/below games on a nine-cell board. SetUpBoard has to succeed
 * first, because it supplies the board, the case and the two cell ranges that all later placing
 * relies on. Each SetUpGame then deals templates into free cells and sets the sentence last. From
 * there the tap game counts right taps in CheckAnswer until the goal is reached, while the drag
 * game compares the number of the cell dropped on with the asked range in ObjectEffect.
 */
#include "minigames/space_shape/positions/above_below/above_below_games.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using namespace positions;

// ---- Both games ------------------------------------------------------------------------------

void AboveBelowGame::Start() { StartRound(); }

// Both ranges include their ends and together cover cells 0 to 8 without overlap. A table with
// case 0 gives {3, 8, 0, 2}: asked 3 to 8, other 0 to 2. A bridge with case 1 gives {0, 5, 6, 8}.
std::array<int, 4> AboveBelowGame::Bands(bool table, int gameCase) {
    const int split = table ? 3 : 6;  // the first cell of the lower band
    return gameCase == 0 ? std::array<int, 4>{split, 8, 0, split - 1} : std::array<int, 4>{0, split - 1, split, 8};
}

// The case is drawn only once the board stands, so a failed set-up leaves gameCase and the four
// limits as they were. Callers must return on false, before they touch a cell.
bool AboveBelowGame::SetUpBoard() {
    if (!lesson::GetRoundVariables(*this) || !PlaceBoard(*this, containerObjectScale, dropeableObjects, board_))
        return false;
    dropAreaContainer = board_.container;
    gameCase = RandomBetween(0, 1);
    const auto bands = Bands(useTable, gameCase);
    correctPosMin = bands[0];
    correctPosMax = bands[1];
    inCorrectPosMin = bands[2];
    inCorrectPosMax = bands[3];
    return true;
}

void AboveBelowGame::CheckHideResponse(GameObject*) {
    if (hideResponse && !buttonsResponse.empty()) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void AboveBelowGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, 0); }

std::vector<std::string> AboveBelowGame::CheckLayout() const {
    return CheckBoardLayout(*this, objectScale, containerObjectScale);
}

// ---- AboveBelowTapGame -------------------------------------------------------------------------

void AboveBelowTapGame::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    const int types = RandomBetween(objectTypesMin, objectTypesMax);
    const int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    if (!SetUpBoard()) return;
    lesson::TemplateList dealt = GetElementsListToInstantiate(types, TypeOfElement::Tapeable);
    int asked = 0;
    // The first correctObjects objects go to the asked band, the rest to the other. With a table,
    // case 0, 4 objects and 2 asked, objects 0 and 1 draw from cells 3 to 8, objects 2 and 3 from
    // cells 0 to 2.
    for (int i = 0; i < total; ++i) {
        // Each object uses a template of its own, so placing stops when they run out: 5 objects
        // with 3 templates dealt places objects 0 to 2.
        if (i >= int(dealt.size())) {
            engine::Log::Error(where + ": object " + std::to_string(i) + " has no template of its own (" +
                               std::to_string(dealt.size()) + " kinds dealt; NumberObjects must not exceed ObjectTypes)");
            break;
        }
        const bool correct = i < correctObjects;
        const int lo = correct ? correctPosMin : inCorrectPosMin, hi = correct ? correctPosMax : inCorrectPosMax;
        const int cell = DrawCell(lo, hi, [&](int c) { return !board_.Occupied(c); });
        if (cell < 0) continue;  // the band is full: the object is left out
        GameObject* o = PlaceInCell(*this, board_, dealt[size_t(i)], cell, objectScale);
        if (!o) continue;
        SetResponseObject(*o, correct);
        tapeableObjects.push_back(o->handle());
        if (correct) ++asked;
    }
    // Only the asked objects on the board are asked for, so tapping all of them wins.
    if (asked != correctObjects) {
        // The count can exceed the goal only if a negative goal was drawn, which becomes 0 without
        // this warning.
        if (asked < correctObjects)
            engine::Log::Warning(where + ": " + std::to_string(correctObjects - asked) +
                                 " asked objects found no free cell; the round asks for the " +
                                 std::to_string(asked) + " placed");
        // CheckAnswer ends the round when its count equals this number, so it has to match what
        // was placed: 3 drawn but 2 placed means that the second right tap wins.
        correctObjects = asked;
    }
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (auto& h : tapeableObjects)
        if (auto* tap = h ? h->GetComponent<lesson::Tapeable>() : nullptr) tap->tapped = true;
    if (correctObjects == 0) engine::Log::Error(where + ": no asked object stands on the board; the round has no answer");
    // Set after the goal is final, since the sentence takes its singular or plural from
    // correctObjects.
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

void AboveBelowTapGame::SetResponseObject(GameObject& obj, bool correct) {
    lesson::ResponseObject* response = &AnswerOf(obj);
    response->isCorrectAnswer = correct;
}

// Every accepted tap plays the touch animation, but a wrong one is judged at once and leaves
// before the count. With 3 asked objects, the first two right taps only celebrate and the third
// ends the round as won.
void AboveBelowTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    if (!correctAnswer) return lesson::JudgeAnswer(*this, obj, false);
    // The aura and the sparkle mark right taps only.
    if (auto* look = obj->GetComponent<lesson::ColorObject>()) look->SetAuraEnabled(true);
    lesson::Celebrate(*this, *obj);
    if (++cont == correctObjects) GameEnd(true);
}

void AboveBelowTapGame::SetGameText(GameTextType gameTextType) {
    // Zero counts as plural here. The board's noun keeps the singular, as there is one board.
    const bool many = correctObjects != 1;
    Say(*this, {157, 162, BoardNoun()}, {many, many, false}, gameTextType);
}

std::vector<std::string> AboveBelowTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // The upper limit is the fewest kinds the row can deal, because each object needs its own
    // template. The asked objects stop at 3, the size of the smaller band on either board.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 1, row.objectTypesMin);
    limits.Range("CorrectObjects", row.correctObjectsMin, row.correctObjectsMax, 1,
                 std::min(3, row.numberObjectsMin));
    // The objects not asked for stand in the other band, three cells at the least.
    if (row.numberObjectsMax - row.correctObjectsMin > 3)
        limits.Problem("columns 'NumberObjects' and 'CorrectObjects': up to " +
                       std::to_string(row.numberObjectsMax - row.correctObjectsMin) +
                       " objects not asked for, but the other band may hold only 3");
    return limits.take();
}

// ---- AboveBelowDragAndDropGame ------------------------------------------------------------------

void AboveBelowDragAndDropGame::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    const int types = RandomBetween(objectTypesMin, objectTypesMax);
    const int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    if (!SetUpBoard()) return;
    // All nine cells become drop zones first; those that end up holding an object are switched off
    // again after the placing.
    for (int i = 0; i < kBoardCells; ++i) SetTypeScript(*board_.Cell(i), TypeOfElement::DropZone);
    lesson::TemplateList dealt = GetElementsListToInstantiate(types, TypeOfElement::Tapeable);
    if (dealt.empty()) {
        engine::Log::Error(where + ": no object to move (ObjectTypes must be at least 1)");
        return;
    }
    // The cell's image catches the pointer, so it is switched off where an object stands to let
    // the touch reach that object.
    auto offTouch = [](GameObject* cell) {
        if (auto* image = cell ? cell->GetComponent<engine::ui::Image>() : nullptr) image->SetEnabled(false);
    };
    // No object has been placed yet, so any cell of the other band will do and no check for a free
    // one is needed.
    const int start = RandomBetween(inCorrectPosMin, inCorrectPosMax);
    if (GameObject* o = PlaceInCell(*this, board_, dealt[0], start, objectScale)) {
        SetTypeScript(*o, TypeOfElement::Draggable);
        drageableObjects.push_back(o->handle());
        offTouch(board_.Cell(start));
        // Drawn above the other cells while it is dragged.
        board_.Cell(start)->transform().SetAsLastSibling();
    }
    // Starts at 1 because template 0 became the object to move. These extras share its band and
    // are not made draggable, which leaves the asked band empty for the drop.
    for (int i = 1; i < total; ++i) {
        if (i >= int(dealt.size())) {
            engine::Log::Error(where + ": object " + std::to_string(i) + " has no template of its own (" +
                               std::to_string(dealt.size()) + " kinds dealt; NumberObjects must not exceed ObjectTypes)");
            break;
        }
        const int cell = DrawCell(inCorrectPosMin, inCorrectPosMax, [&](int c) { return !board_.Occupied(c); });
        if (cell < 0 || !PlaceInCell(*this, board_, dealt[size_t(i)], cell, objectScale)) continue;
        offTouch(board_.Cell(cell));
    }
    // An occupied cell takes no drop: its object, not a free cell, is under the finger.
    for (int i = 0; i < kBoardCells; ++i)
        if (board_.Occupied(i))
            if (auto* zone = board_.Cell(i)->GetComponent<lesson::Draggable>()) zone->SetEnabled(false);
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

// A drop that hits no free cell flies back unjudged, so the child can try again. On a bridge with
// case 1 the asked range is 0 to 5: cell 4 takes the object and wins, while a free cell 7 loses
// without the object being moved into it.
void AboveBelowDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    GameObject* zone = lesson::Draggable::underObject.Get();
    const int a = CellNumber(zone);
    // Only a free cell of the board takes the object; anything else is no drop.
    if (a < 0 || board_.Occupied(a)) return FlyBack(*obj);
    const bool right = a >= correctPosMin && a <= correctPosMax;
    if (right) MoveInto(*obj, *zone);
    lesson::JudgeAnswer(*this, obj, right);
}

void AboveBelowDragAndDropGame::SetGameText(GameTextType gameTextType) {
    // The list is empty when the object could not be placed, so the noun lookup then gets null
    // instead of a front element. Both nouns are singular: one object, one board.
    Say(*this, {NounOf(*this, drageableObjects.empty() ? nullptr : drageableObjects.front().Get()), BoardNoun()},
        {false, false}, gameTextType);
}

std::vector<std::string> AboveBelowDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // All objects start in the band not asked for, which may have just 3 cells, and each needs its
    // own kind: 6 kinds still allow 3 objects, 2 kinds allow 2.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 1, std::min(3, row.objectTypesMin));
    return limits.take();
}

}  // namespace minigames
