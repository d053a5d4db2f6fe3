/*
 * Sets up and judges both neighbour rounds on the nine-cell board. Each SetUpGame places the board
 * through SetUpBoard, fills randomly drawn free cells from the dealt templates, picks targetCell
 * among the occupied ones, then changes that row so that a right answer exists. The sentence comes
 * last because it reads what those steps produce. Occupancy is not stored: board_ is asked again
 * at each step, so an object placed or destroyed counts from the next check on. The tap game
 * judges by a flag put on objects during setup, the drag game by comparing cell numbers at the
 * drop.
 */
#include "minigames/space_shape/positions/beside_next_to/beside_next_to_games.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using namespace positions;

namespace {
// The remainder by three is the column, so cells 1, 4 and 7 are the middles.
bool IsMiddle(int cell) { return cell % 3 == 1; }
// Taking the column away leaves the row's first cell: 7 - 1 = 6.
int RowStart(int cell) { return cell - cell % 3; }
}  // namespace

// ---- Both games ------------------------------------------------------------------------------

void BesideNextToGame::Start() { StartRound(); }

bool BesideNextToGame::SetUpBoard() {
    // The board is placed only once the round variables are in; on false both SetUpGame methods
    // return before they deal anything.
    if (!lesson::GetRoundVariables(*this) || !PlaceBoard(*this, containerObjectScale, dropeableObjects, board_))
        return false;
    dropAreaContainer = board_.container;
    gameCase = RandomBetween(0, 1);
    return true;
}

int BesideNextToGame::FreeCell() const {
    // Nine occupied cells give -1, but so can bad luck: with eight occupied, a hundred draws miss
    // the last free one about 8 times in a million. Callers therefore test the result.
    return DrawCell(0, kBoardCells - 1, [&](int c) { return !board_.Occupied(c); });
}

int BesideNextToGame::FindTarget() {
    int cell = DrawCell(0, kBoardCells - 1, [&](int c) { return board_.Occupied(c); });
    // The test on cell skips this scan after a lucky draw and also ends it at the first occupied
    // cell. As the scan covers the whole board, -1 means there is really nothing on it.
    for (int c = 0; cell < 0 && c < kBoardCells; ++c)
        if (board_.Occupied(c)) cell = c;
    return cell;
}

void BesideNextToGame::AbandonRound(const std::string& why) {
    engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': " + why +
                       "; this round has nothing to name and the next layout comes");
    // CheckAnswer and ObjectEffect return at once while this is false, so no tap or drop is judged
    // in the abandoned round.
    canPlay = false;
    // The decks carry over to the next layout as after any round.
    if (auto* own = gameObject().GetComponent<lesson::ObjectsContainer>())
        if (auto* keeper = lesson::ObjectsContainer::gameManagerObjectsContainer.Get())
            lesson::ObjectsContainer::CopyObjectsContainer(*own, *keeper);
    StartRoutine(ReloadGame(1));
}

void BesideNextToGame::CheckHideResponse(GameObject*) {
    if (hideResponse && !buttonsResponse.empty()) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void BesideNextToGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, 0); }

std::vector<std::string> BesideNextToGame::CheckLayout() const {
    return CheckBoardLayout(*this, objectScale, containerObjectScale);
}

// ---- BesideNextToTapGame -----------------------------------------------------------------------

GameObject* BesideNextToTapGame::InstantiateElementeInDropArea(const lesson::TemplateRef& element, int position) {
    GameObject* o = PlaceInCell(*this, board_, element, position, objectScale);
    // A failed placement leaves tapeableObjects as it was, so the list holds placed objects only.
    if (!o) return nullptr;
    // Objects start as wrong answers; markRight in SetUpGame flips the right ones once the target
    // is known.
    SetResponseObject(*o, false);
    tapeableObjects.push_back(o->handle());
    return o;
}

void BesideNextToTapGame::SetResponseObject(GameObject& obj, bool correct) {
    lesson::ResponseObject* response = &AnswerOf(obj);
    response->isCorrectAnswer = correct;
}

void BesideNextToTapGame::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    const int types = RandomBetween(objectTypesMin, objectTypesMax);
    const int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    if (!SetUpBoard()) return;
    // The two extra templates are spares for the target's neighbours. With types = 3 five are
    // dealt; three objects on the board use indexes 0 to 2 and leave 3 and 4 unused. A total above
    // types reaches into the spares, which may then appear twice.
    lesson::TemplateList dealt = GetElementsListToInstantiate(types + 2, TypeOfElement::Tapeable);
    if (dealt.size() < 2) {
        engine::Log::Error(where + ": " + std::to_string(dealt.size()) + " kinds dealt; the round needs two at least");
        return;
    }
    // Each template is used once at most here: a total of 5 with 4 dealt places 4, and the
    // shortfall is logged below.
    for (int i = 0; i < total && i < int(dealt.size()); ++i) {
        const int cell = FreeCell();
        if (cell >= 0) InstantiateElementeInDropArea(dealt[size_t(i)], cell);
    }
    if (total > int(dealt.size()))
        engine::Log::Error(where + ": " + std::to_string(total) + " objects for " + std::to_string(dealt.size()) +
                           " kinds dealt; NumberObjects must not exceed ObjectTypes + 2");
    // CheckAnswer compares the taps with this count, so it has to equal the number of objects
    // flagged right.
    correctObjects = 0;
    targetCell = FindTarget();
    if (targetCell < 0) return AbandonRound("the board is empty (NumberObjects must be at least 1)");
    objetiveTextId = NounOf(*this, board_.Occupant(targetCell));
    // Flags and counts in one step to keep the two in agreement. An empty cell is passed over, so
    // both sides of a middle can be handed in without a test.
    auto markRight = [&](int cell) {
        if (GameObject* o = board_.Occupant(cell)) {
            SetResponseObject(*o, true);
            ++correctObjects;
        }
    };
    const lesson::TemplateRef& last = dealt.back();
    // The check for two dealt templates above keeps this unsigned subtraction from wrapping
    // around.
    const lesson::TemplateRef& beforeLast = dealt[dealt.size() - 2];
    if (!IsMiddle(targetCell)) {
        // A side cell has one neighbour, the middle: target 5 gives row start 3 and middle 4. An
        // object already there becomes the answer; otherwise the spare is placed first and then
        // marked.
        const int middle = RowStart(targetCell) + 1;
        if (!board_.Occupied(middle)) InstantiateElementeInDropArea(last, middle);
        markRight(middle);
    } else {
        const int first = RowStart(targetCell), end = first + 2;
        // For target 4 the sides are 3 and 5. Both empty: both are filled and correctObjects is 2.
        // One occupied: the other stays empty and the count is 1.
        if (!board_.Occupied(first) && !board_.Occupied(end)) {
            InstantiateElementeInDropArea(last, first);
            InstantiateElementeInDropArea(beforeLast, end);
        }
        markRight(first);
        markRight(end);
    }
    // Comes after the neighbours are placed, so that they are in the list too.
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (auto& h : tapeableObjects)
        if (auto* tap = h ? h->GetComponent<lesson::Tapeable>() : nullptr) tap->tapped = true;
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

void BesideNextToTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    ++cont;
    // A wrong tap is judged at once, whatever cont has reached.
    if (!correctAnswer) return lesson::JudgeAnswer(*this, obj, false);
    // The aura and the sparkle mark right taps only.
    if (auto* look = obj->GetComponent<lesson::ColorObject>()) look->SetAuraEnabled(true);
    lesson::Celebrate(*this, *obj);
    // With two right objects the first right tap makes cont 1 and the round goes on; the second
    // makes it 2 and wins.
    if (cont == correctObjects) GameEnd(true);
}

void BesideNextToTapGame::SetGameText(GameTextType gameTextType) {
    Say(*this, {157, 162, objetiveTextId}, {correctObjects != 1, false, false}, gameTextType);
}

std::vector<std::string> BesideNextToTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // The upper bound follows the smallest deal, objectTypesMin + 2 templates: a minimum of 3
    // types allows 5 objects, a minimum of 8 would allow 10 and is capped at the nine cells.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 1,
                 std::min(kBoardCells, row.objectTypesMin + 2));
    limits.Range("ObjectTypes", row.objectTypesMin, row.objectTypesMax, 1, -1);
    return limits.take();
}

// ---- BesideNextToDragAndDropGame ---------------------------------------------------------------

void BesideNextToDragAndDropGame::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    const int types = RandomBetween(objectTypesMin, objectTypesMax);
    const int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    if (!SetUpBoard()) return;
    if (!dragArea) {
        engine::Log::Error(where + ": no \"DragArea\" for the loose object");
        return;
    }
    for (int i = 0; i < kBoardCells; ++i) SetTypeScript(*board_.Cell(i), TypeOfElement::DropZone);
    // One template more than the types drawn: the last becomes the loose object while the board is
    // filled from the front. With types = 3 and three objects, index 3 is used for the loose one
    // alone.
    lesson::TemplateList dealt = GetElementsListToInstantiate(types + 1, TypeOfElement::Tapeable);
    // The root is tested here because it is dereferenced directly below, whereas PlaceInCell tests
    // its own template.
    if (dealt.empty() || !dealt.back() || !dealt.back()->root) {
        engine::Log::Error(where + ": no loose object in the tap pool");
        return;
    }
    GameObject* loose = gameObject().world()->Instantiate(*dealt.back()->root, &dragArea->transform());
    loose->transform().SetLocalScale(loose->transform().localScale() * objectScale);
    loose->transform().SetPosition(dragArea->transform().position());
    drageableObjects.push_back(loose->handle());
    SetTypeScript(*loose, TypeOfElement::Draggable);
    for (int i = 0; i < total && i < int(dealt.size()); ++i) {
        const int cell = FreeCell();
        if (cell >= 0) PlaceInCell(*this, board_, dealt[size_t(i)], cell, objectScale);
    }
    if (total > int(dealt.size()))
        engine::Log::Error(where + ": " + std::to_string(total) + " objects for " + std::to_string(dealt.size()) +
                           " kinds dealt; NumberObjects must not exceed ObjectTypes + 1");
    targetCell = FindTarget();
    if (targetCell < 0) return AbandonRound("the board is empty (NumberObjects must be at least 1)");
    // Occupant cannot be null here, since FindTarget returned an occupied cell.
    objetiveGO = board_.Occupant(targetCell)->handle();
    engine::Log::Info(std::to_string(targetCell) + " - " + objetiveGO->name());
    // A neighbour is freed when there is none, so the loose object always has a right cell.
    freedCell = -1;
    // Target 6 has only cell 7 beside it, so an object in 7 must go. A middle target loses a
    // neighbour only when both sides are taken, and then one of the two at random.
    if (!IsMiddle(targetCell)) {
        const int middle = RowStart(targetCell) + 1;
        if (board_.Occupied(middle)) freedCell = middle;
    } else {
        const int first = RowStart(targetCell), end = first + 2;
        if (board_.Occupied(first) && board_.Occupied(end)) freedCell = RandomBetween(0, 1) == 0 ? first : end;
    }
    if (GameObject* gone = freedCell >= 0 ? board_.Occupant(freedCell) : nullptr) {
        // Occupant skips marked objects, so the cell counts as free for the zone loop below.
        gone->AddComponent<lesson::ThisObjectWasDestroyed>();
        gameObject().world()->Destroy(gone);
    }
    // Only free cells take the loose object; the cell just freed is free already.
    for (int i = 0; i < kBoardCells; ++i)
        if (board_.Occupied(i))
            if (auto* zone = board_.Cell(i)->GetComponent<lesson::Draggable>()) zone->SetEnabled(false);
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

void BesideNextToDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    GameObject* zone = lesson::Draggable::underObject.Get();
    const int a = CellNumber(zone);
    // A drop outside the cells or on an occupied one is no answer: the object flies back and the
    // round goes on unjudged.
    if (a < 0 || board_.Occupied(a)) return FlyBack(*obj);
    // With target 3, cell 4 is right; 5 is two away and 2 lies in another row, so both are judged
    // wrong.
    const bool right = Beside(a, targetCell);
    if (right) MoveInto(*obj, *zone);
    lesson::JudgeAnswer(*this, obj, right);
}

void BesideNextToDragAndDropGame::SetGameText(GameTextType gameTextType) {
    Say(*this,
        {NounOf(*this, drageableObjects.empty() ? nullptr : drageableObjects.front().Get()), 162,
         NounOf(*this, objetiveGO.Get())},
        {false, false, false}, gameTextType);
}

std::vector<std::string> BesideNextToDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // Here the deal adds one template, not two, so the bound is objectTypesMin + 1, again capped
    // at nine.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 1,
                 std::min(kBoardCells, row.objectTypesMin + 1));
    limits.Range("ObjectTypes", row.objectTypesMin, row.objectTypesMax, 1, -1);
    return limits.take();
}

}  // namespace minigames
