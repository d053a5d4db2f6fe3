/*
 * Runs two counting games in two stages: the child first moves things into or out of containers,
 * or taps the asked pictures, and then answers how many there are with number buttons. Set-up
 * creates the buttons and HoldButtons dims them; the subclasses count moves or right taps and call
 * MovesDone at the target, which wakes the buttons and asks the question. From then on CheckAnswer
 * compares the chosen number with answer. In the taking-out case DraggableWithInstantiate pulls a
 * copy from a container and reports the container itself to the game, so the container is what
 * gets counted.
 */
#include "minigames/space_shape/positions/inside_outside/inside_outside_games.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/world.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/mascot.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames {

using engine::GameObject;
using foundation::AudioController;
using lesson::RandomBetween;
using namespace positions;

namespace {

// Follows the element's RelatedObject to the template it names and reads the text id there. A
// break at any link of that chain gives -1 without a log entry, which Say later turns into the
// empty 162.
int RelatedNoun(const GameObject* element) {
    auto* related = element ? element->GetComponent<lesson::RelatedObject>() : nullptr;
    if (!related || !related->relatedObject || !related->relatedObject->root) return -1;
    auto* label = related->relatedObject->root->GetComponent<foundation::LoadText>();
    return label ? label->textId : -1;
}

// An empty list gives nullptr, which NounOf and RelatedNoun both accept.
GameObject* First(const lesson::ObjectList& list) { return list.empty() ? nullptr : list.front().Get(); }

// A template's problems for the inside and outside games: what it must carry.
void NeedParts(Limits& limits, const char* pool, const lesson::TemplateList& templates, bool related) {
    if (templates.empty()) return limits.Problem(std::string("the ") + pool + " pool is empty");
    for (auto& t : templates) {
        // Empty template entries are passed over here without a message.
        if (!t || !t->root) continue;
        const GameObject& root = *t->root;
        if (!root.GetComponent<lesson::ColorObject>() || !root.GetComponent<foundation::LoadText>())
            limits.Problem(std::string(pool) + " template '" + t->path + "': needs a ColorObject and a LoadText");
        // Containers and pictures must also name what they hold, because HeldNoun reads its noun
        // through that link; loose objects carry their own noun and stop here.
        if (!related) continue;
        auto* link = root.GetComponent<lesson::RelatedObject>();
        if (!link || !link->relatedObject || !link->relatedObject->root ||
            !link->relatedObject->root->GetComponent<foundation::LoadText>())
            limits.Problem(std::string(pool) + " template '" + t->path +
                           "': its RelatedObject must name the template of what it holds, with a LoadText");
    }
}

}  // namespace

// ---- The number question -----------------------------------------------------------------------

void InsideOutsideGame::HoldButtons() {
    // Must run after the buttons are created and before MovesDone, which wakes a button through
    // its CanvasGroup and skips one that has none. That is why a missing group is added here.
    for (auto& h : buttonsResponse) {
        GameObject* b = h.Get();
        if (!b) continue;
        auto* group = b->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = b->AddComponent<engine::ui::CanvasGroup>();
        group->alpha = 0.4f;
        group->interactable = false;
    }
}

void InsideOutsideGame::MovesDone() {
    // Without number buttons there is no question to answer, so finishing the moves wins the round
    // at once.
    if (buttonsResponse.empty()) {
        GameEnd(true);
        return;
    }
    // A second call while the question is open is ignored, so it is not spoken twice.
    if (questionOpen_) return;
    questionOpen_ = true;
    for (auto& h : buttonsResponse)
        if (GameObject* b = h.Get())
            if (auto* group = b->GetComponent<engine::ui::CanvasGroup>()) {
                group->alpha = 1;
                group->interactable = true;
            }
    if (hideResponse) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
    AskHowMany();
}

void InsideOutsideGame::CheckAnswer(GameObject* obj, int value) {
    // Numbers count for nothing until MovesDone has opened the question, even if a button sends
    // its value earlier.
    if (!canPlay || !questionOpen_) return;
    userAnswer = value;
    lesson::JudgeAnswer(*this, obj, value == answer);
}

void InsideOutsideGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

// ---- InsideOutsideDragAndDropGame --------------------------------------------------------------

void InsideOutsideDragAndDropGame::Start() { StartRound(); }

// The holder keeps the things moved in the last round, so it is emptied while its handle is still
// the old one; SetUpGame looks it up again. moved_ must be cleared as well, since ObjectEffect
// refuses whatever is in it.
void InsideOutsideDragAndDropGame::ResetVariables() {
    cont = 0;
    if (GameObject* holder = dropAreaObjectContainer.Get()) EmptyElement(*holder);
    draggableObjects.clear();
    dropZoneObjects.clear();
    moved_.clear();
}

void InsideOutsideDragAndDropGame::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    // 0 asks to put loose objects into containers, 1 to pull things out of them. The draw selects
    // both the objects created and the sentence list.
    gameCase = RandomBetween(0, 1);
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        engine::Log::Error(where + ": the layout lacks \"DropArea\", \"DragArea\" or pools; the round cannot be set up");
        return;
    }
    GameObject* holder = lesson::DirectChild(*dropArea, "DropAreaObjectContainer");
    dropAreaObjectContainer = holder ? holder->handle() : lesson::ObjectRef();
    const int types = RandomBetween(objectTypesMin, objectTypesMax);
    dropAreas = RandomBetween(areasMin, areasMax);
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    if (dropZoneScale <= 0) engine::Log::Error(where + ": dropZoneScale is not set on the layout");
    // The containers are made in both cases and as a single type, which lets the first one supply
    // the noun for the whole group.
    InstantiateElements(dropAreas, 1, dropZoneObjects, dropArea->transform(), TypeOfElement::DropZone, dropZoneScale,
                        true);
    if (gameCase == 1) {
        for (auto& h : dropZoneObjects) {
            GameObject* box = h.Get();
            if (!box) continue;
            // State 1 is the look of a container with something in it; the same state is set when
            // a loose object is dropped into one and hidden.
            if (auto* look = box->GetComponent<lesson::ColorObject>()) look->SetState(1);
            auto* pull = box->AddComponent<DraggableWithInstantiate>();
            // The pull needs the game to check canPlay and to report the release; without it
            // OnBeginDrag does nothing.
            pull->game = handle<Game>();
            auto* related = box->GetComponent<lesson::RelatedObject>();
            pull->objToInstantiate = related ? related->relatedObject : nullptr;
            if (!pull->objToInstantiate)
                engine::Log::Error(where + ": the container '" + box->name() + "' names nothing it holds (RelatedObject)");
        }
    } else {
        SetTypeScript(dropZoneObjects, TypeOfElement::DropZone);
        InstantiateElements(answer, types, draggableObjects, dragArea->transform(), TypeOfElement::Draggable, 1, false);
        SetTypeScript(draggableObjects, TypeOfElement::Draggable);
        // Container i gives its colour to loose object i, and the loop stops at the shorter list:
        // with 3 of each the pairs are 0-0, 1-1 and 2-2.
        for (size_t i = 0; i < dropZoneObjects.size() && i < draggableObjects.size(); ++i) {
            auto* from = dropZoneObjects[i] ? dropZoneObjects[i]->GetComponent<lesson::ColorObject>() : nullptr;
            auto* to = draggableObjects[i] ? draggableObjects[i]->GetComponent<lesson::ColorObject>() : nullptr;
            if (from && to) StartRoutine(from->CopyColorToObjWhenReady(*to));
        }
    }
    InstantiateResponseButtonsWithAnswers(answer);
    // Holding comes after the buttons exist; before that the list would have nothing to dim.
    HoldButtons();
    SetGameText(gameCase == 1 ? GameTextType::Help : GameTextType::Instruction);
}

void InsideOutsideDragAndDropGame::ObjectEffect(GameObject* obj) {
    // With answer 3, the first two moves raise cont to 1 and 2, the third reaches 3 and opens the
    // question, and later moves stop at this guard.
    if (!canPlay || !obj || cont >= answer) return;
    // Each loose object and each container moves once.
    if (std::find(moved_.begin(), moved_.end(), obj->handle()) != moved_.end()) return;
    // In the taking-out case obj is the container, not the copy pulled from it, and its
    // DraggableWithInstantiate tells the two cases apart.
    const bool takenOut = obj->GetComponent<DraggableWithInstantiate>() != nullptr;
    GameObject* box = lesson::Draggable::underObject.Get();
    moved_.push_back(obj->handle());
    ++cont;
    // The containers keep where the layout put them while the moved things change parent.
    StopLayout(dropArea.Get());
    GameObject* holder = dropAreaObjectContainer ? dropAreaObjectContainer.Get() : dropArea.Get();
    if (holder) {
        obj->transform().SetParent(&holder->transform(), true);
        // The sparkle hangs under the holder rather than under obj, because obj may be switched
        // off just below and would take the sparkle with it.
        SparkleAt(*this, *holder, obj->transform().position());
    }
    if (hideElementsOnDropArea && !takenOut) {
        obj->SetActive(false);
        // It went into the container it was dropped on, which shows it there.
        if (auto* look = box ? box->GetComponent<lesson::ColorObject>() : nullptr) look->SetState(1);
    }
    if (mascot) {
        mascot->SetNumberObjectEnabled(true);
        mascot->SetNumberText(std::to_string(cont));
    }
    CheckHideResponse(obj);
    if (cont == answer) {
        // This reaches the direct children of the drop area. A container that was moved under the
        // holder is not among them and keeps the state 0 it got when its thing was pulled out.
        for (auto& ch : dropArea->children())
            if (auto* look = ch->Alive() ? ch->GetComponent<lesson::ColorObject>() : nullptr) look->SetFinalState(1);
        MovesDone();
    }
}

void InsideOutsideDragAndDropGame::CheckHideResponse(GameObject* obj) {
    // The moved thing is out of play: a loose object leaves the list, a container takes no drag.
    if (!obj) return;
    if (auto* drag = obj->GetComponent<lesson::Draggable>()) drag->SetEnabled(false);
    if (auto* pull = obj->GetComponent<DraggableWithInstantiate>()) pull->SetEnabled(false);
    // Once the last loose object is moved this list is empty, so the later question takes its noun
    // from moved_ instead.
    std::erase(draggableObjects, obj->handle());
}

int InsideOutsideDragAndDropGame::HeldNoun() const { return RelatedNoun(First(dropZoneObjects)); }

// The first flag follows the number of objects and the second the number of containers: 3 and 3
// give {true, true}, 1 and 1 give {false, false}. Lists other than Instruction and Help are spoken
// without variables; the question gets its noun from AskHowMany.
void InsideOutsideDragAndDropGame::SetGameText(GameTextType gameTextType) {
    const bool many = answer > 1, boxes = dropAreas > 1;
    const int box = NounOf(*this, First(dropZoneObjects));
    if (gameTextType == GameTextType::Instruction)
        Say(*this, {NounOf(*this, First(draggableObjects)), box}, {many, boxes}, gameTextType);
    else if (gameTextType == GameTextType::Help)
        Say(*this, {HeldNoun(), box}, {many, boxes}, gameTextType);
    else
        Say(*this, {}, {}, gameTextType);
}

// After putting in, the first moved object names the things; after taking out, moved_ holds
// containers, so the noun comes from what they are said to hold.
void InsideOutsideDragAndDropGame::AskHowMany() {
    const int noun = gameCase == 1 ? HeldNoun() : (moved_.empty() ? -1 : NounOf(*this, moved_.front().Get()));
    Say(*this, {noun}, {true}, GameTextType::Question);
}

std::vector<std::string> InsideOutsideDragAndDropGame::CheckLayout() const {
    Limits limits;
    if (dropZoneScale <= 0) limits.Problem("field 'dropZoneScale': not set (the containers' scale, above 0)");
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this)) {
        NeedParts(limits, "drop", pools->dropElements, true);
        NeedParts(limits, "drag", pools->dragElements, false);
    } else {
        limits.Problem("no ObjectsContainer");
    }
    if (gameTextQuestionIds.empty()) limits.Problem("field 'gameTextQuestionIds': empty; it asks how many");
    return limits.take();
}

// Equal counts keep the round winnable. With 2 containers for 3 objects, the taking-out case would
// stop at cont 2, because a container moves once, and the question would not open.
std::vector<std::string> InsideOutsideDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    limits.Single("Areas", row.areasMin, row.areasMax);
    limits.Single("NumberObjects", row.numberObjectsMin, row.numberObjectsMax);
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 1, -1);
    // Each container takes one object out and one in: as many containers as objects.
    if (row.areasMin != row.numberObjectsMin || row.areasMax != row.numberObjectsMax)
        limits.Problem("columns 'Areas' and 'NumberObjects': " + std::to_string(row.areasMin) + " containers for " +
                       std::to_string(row.numberObjectsMin) + " objects; they must be equal");
    limits.Range("ObjectTypes", row.objectTypesMin, row.objectTypesMax, 1, -1);
    return limits.take();
}

// ---- InsideOutsideTapGame ----------------------------------------------------------------------

void InsideOutsideTapGame::Start() { StartRound(); }

void InsideOutsideTapGame::ResetVariables() {
    tapeableObjects.clear();
    correctAnswersTapped = 0;
}

void InsideOutsideTapGame::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error(where + ": the layout lacks \"TapNormalArea\" or pools; the round cannot be set up");
        return;
    }
    // answer is the number of pictures shown and the number asked for at the end; correctObjects
    // is how many of them must be tapped first. With 5 and 2, two right taps open the question and
    // the button 5 wins.
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    if (tapScale <= 0) engine::Log::Error(where + ": tapScale is not set on the layout");
    InstantiateElementsWithoutAnimation(answer, 1, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                                        tapScale, false);
    // The aura marks right taps only (lit by CheckAnswer), so the Tapeable shows none.
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    gameCase = RandomBetween(0, 1);
    // The target cannot exceed the pictures actually made: asking for 4 when 3 exist would leave
    // MovesDone out of reach. The cap stands before SetResponseObjects and SetGameText so that
    // they see the final number.
    if (correctObjects > int(tapeableObjects.size())) correctObjects = int(tapeableObjects.size());
    // The last two arguments trade places with gameCase, in step with the choice between the Help
    // and Instruction lists on the next line.
    SetResponseObjects(tapeableObjects, gameCase == 0 ? 1 : 2, gameCase == 0 ? 2 : 1);
    SetGameText(gameCase == 1 ? GameTextType::Help : GameTextType::Instruction);
    InstantiateResponseButtonsWithAnswers(answer);
    HoldButtons();
}

void InsideOutsideTapGame::ObjectEffect(GameObject* obj) { CheckHideResponse(obj); }

void InsideOutsideTapGame::CheckHideResponse(GameObject*) {
    // The buttons wait for the asked pictures (CheckAnswer opens the question).
}

// A wrong tap is judged at once, while a right one is celebrated and counted without ending the
// round. Taps are ignored once the number question is open, so they cannot disturb that stage.
void InsideOutsideTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj || numberQuestionOpen()) return;
    if (!correctAnswer) return lesson::JudgeAnswer(*this, obj, false);
    if (auto* look = obj->GetComponent<lesson::ColorObject>()) look->SetAuraEnabled(true);
    lesson::Celebrate(*this, *obj);
    if (++correctAnswersTapped == correctObjects) MovesDone();
}

int InsideOutsideTapGame::HeldNoun() const { return RelatedNoun(First(tapeableObjects)); }

// Instruction and Help take three variables: the held thing, the gap 162 and the picture. The
// first two share the plural flag, set from 2 correct objects upwards; the picture stays singular.
void InsideOutsideTapGame::SetGameText(GameTextType gameTextType) {
    if (gameTextType != GameTextType::Instruction && gameTextType != GameTextType::Help)
        return Say(*this, {}, {}, gameTextType);
    const bool many = correctObjects >= 2;
    Say(*this, {HeldNoun(), 162, NounOf(*this, First(tapeableObjects))}, {many, many, false}, gameTextType);
}

void InsideOutsideTapGame::AskHowMany() {
    Say(*this, {HeldNoun()}, {true}, GameTextType::Question);
}

std::vector<std::string> InsideOutsideTapGame::CheckLayout() const {
    Limits limits;
    if (tapScale <= 0) limits.Problem("field 'tapScale': not set (the pictures' scale, above 0)");
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this))
        NeedParts(limits, "tap", pools->tapElements, true);
    else
        limits.Problem("no ObjectsContainer");
    if (gameTextQuestionIds.empty()) limits.Problem("field 'gameTextQuestionIds': empty; it asks how many");
    return limits.take();
}

std::vector<std::string> InsideOutsideTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 1, -1);
    // The upper bound is the smallest possible number of pictures, so an unlucky draw still has
    // enough. NumberObjects 3-5 with CorrectObjects 1-4 is refused, since a draw of 3 could not
    // hold 4.
    limits.Range("CorrectObjects", row.correctObjectsMin, row.correctObjectsMax, 1, row.numberObjectsMin);
    return limits.take();
}

// ---- DraggableWithInstantiate ------------------------------------------------------------------

engine::Vec3 DraggableWithInstantiate::ToWorld(engine::Vec2 screen) const {
    // The two camera paths use screenPoint.z as the depth, so OnBeginDrag must fill screenPoint
    // before the first call. A canvas without an active camera converts the point itself, and with
    // neither canvas nor camera the screen coordinates are returned at z 0.
    auto* rect = engine::ui::RectOf(gameObject());
    engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas) {
        if (auto* cam = canvas->activeCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, screenPoint.z});
        return canvas->ScreenToWorld(screen);
    }
    if (auto* cam = engine::render::Camera::main()) return cam->ScreenToWorldPoint({screen.x, screen.y, screenPoint.z});
    return {screen.x, screen.y, 0};
}

void DraggableWithInstantiate::OnBeginDrag(engine::ui::PointerEventData& e) {
    lesson::Game* g = game.Get();
    if (used_ || !g || !g->canPlay || !enabled()) return;
    if (!objToInstantiate || !objToInstantiate->root) {
        engine::Log::Error("DraggableWithInstantiate on '" + gameObject().path() + "': nothing to pull out");
        return;
    }
    // The flag is set after the template check, so a pull that finds nothing to copy does not use
    // up the container's one drag.
    used_ = dragging_ = true;
    const engine::Vec3 position = transform().position();
    auto* rect = engine::ui::RectOf(gameObject());
    engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas && canvas->activeCamera())
        screenPoint = canvas->activeCamera()->WorldToScreenPoint(position);
    else if (canvas)
        screenPoint = {canvas->WorldToScreen(position).x, canvas->WorldToScreen(position).y, position.z};
    else
        screenPoint = position;
    // The offset is measured from where the press began, so the copy keeps its distance from the
    // pointer instead of jumping to it. A container at x 5 pressed at x 4.8 gives 0.2, and a
    // pointer at x 7 then puts the copy at x 7.2.
    offset = position - ToWorld(e.pressPosition);
    GameObject* root = g->gameLayout ? g->gameLayout.Get() : &g->gameObject();
    // The copy goes under the layout root, not under the container, so it does not follow the
    // container when that changes parent.
    GameObject* copy = gameObject().world()->Instantiate(*objToInstantiate->root, &root->transform());
    copy->transform().SetPosition(position);
    draggedObject = copy->handle();
    auto* look = GetComponent<lesson::ColorObject>();
    if (auto* target = copy->GetComponent<lesson::ColorObject>(); look && target)
        g->StartRoutine(look->CopyColorToObjWhenReady(*target));
    // State 0 shows the container without its thing, now that the copy stands for it.
    if (look) look->SetFinalState(0);
    // Dragged once only: the container takes no more touches.
    lesson::Game::ActivateRaycaster(gameObject(), false);
    // The copy travels under the pointer and would otherwise catch the raycasts meant for what
    // lies beneath it.
    lesson::Game::ActivateRaycaster(*copy, false);
    AudioController::PlayListAudioClip(AudioController::AudioTypes::DragGame);
}

void DraggableWithInstantiate::OnDrag(engine::ui::PointerEventData& e) {
    if (!dragging_) return;
    if (GameObject* copy = draggedObject.Get()) copy->transform().SetPosition(ToWorld(e.position) + offset);
}

// dragging_ is cleared before the game is told, and the container is passed on instead of the
// copy, because ObjectEffect counts containers. The copy is left where it was released.
void DraggableWithInstantiate::OnEndDrag(engine::ui::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (lesson::Game* g = game.Get()) g->CheckObjectEffect(&gameObject());
    AudioController::PlayListAudioClip(AudioController::AudioTypes::DropAciertoGame);
}

}  // namespace minigames
