/*
 * Runs rounds in which the child finds the first, middle or last of three positions, either by
 * dragging an object or by tapping one. Set-up fills the object lists from the layout's pools,
 * draws the asked position, and then words the sentence from those lists, so the text must come
 * last. List order is position order: index 0, 1 or 2 decides both the right answer and the text
 * list used. A drop is placed first and judged afterwards, while a tap is judged against a flag
 * written during set-up. The layout checks repeat the set-up's branches, so a change to one needs
 * the same change in the other.
 */
#include "minigames/space_shape/positions/left_middle_right/places_games.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using namespace positions;

namespace {

// Position 0 reads from Instruction, 1 from Question and anything else from Help. The matrix game
// encodes the same pairing by hand in its SetUpGame, so the two must stay in step.
lesson::Game::GameTextType ListOfPosition(int position) {
    using Type = lesson::Game::GameTextType;
    return position == 0 ? Type::Instruction : position == 1 ? Type::Question : Type::Help;
}

// Decides whether the sentences take the extra id 162.
bool English() {
    try {
        return foundation::LanguageController::CurrentLanguage() == engine::SystemLanguage::English;
    } catch (const std::exception&) {
        // A language that cannot be read counts as English, so the sentence is still built, with
        // the extra id in it.
        return true;
    }
}

// Gives null both for an index outside the list and for an object that no longer exists, so
// callers need a single test. With three entries, index 3 gives null.
GameObject* At(const lesson::ObjectList& list, int i) {
    // The sign is tested before the cast, because a negative index turned into size_t would become
    // a huge one.
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].Get() : nullptr;
}

// Only places that carry a ColorObject draw their colours: a holder's spots have none.
void PaintPlaces(const lesson::ObjectList& places) {
    for (auto& h : places)
        if (GameObject* p = h.Get())
            if (auto* look = p->GetComponent<lesson::ColorObject>()) look->SetColorElements();
}

// Problems of a layout's place count: several places need three at least.
void CheckPlaceCount(Limits& limits, int dropAreas) {
    // Counts of 0 and 2 are reported; 1 passes as a single holder, and 3 or more pass as separate
    // places.
    if (dropAreas != 1 && dropAreas < 3)
        limits.Problem("field 'dropAreas': " + std::to_string(dropAreas) +
                       " places; one holder with three spots, or three places at least");
}

// Every drop template of the layout: a holder with spots "0", "1", "2" (when `spots`), or a
// place with a "container"/"0" to stand an object on (when `landing`).
void CheckDropPool(Limits& limits, const lesson::Game& game, bool spots, bool landing, bool named) {
    // The three flags are independent, so one template can add several problems. An empty pool is
    // reported once and ends the check.
    const lesson::ObjectsContainer* pools = PoolsOf(game);
    if (!pools || pools->dropElements.empty()) return limits.Problem("the drop pool holds no place template");
    for (auto& t : pools->dropElements) {
        // Entries without a loaded template are passed over here and add no problem.
        if (!t || !t->root) continue;
        if (spots && !HasThreeSpots(*t->root))
            limits.Problem("drop template '" + t->path + "': no spots \"container/0\", \"container/1\", \"container/2\"");
        // Spot 0 is enough here, since a separate place holds a single object.
        if (landing && !Spot(*t->root, 0))
            limits.Problem("drop template '" + t->path + "': no \"container/0\" for the object it holds");
        if (named && !t->root->GetComponent<foundation::LoadText>())
            limits.Problem("drop template '" + t->path + "': no LoadText naming it for the sentence");
    }
}

}  // namespace

// ---- LeftMiddleRightDragAndDropGameNEW ------------------------------------------------------

void LeftMiddleRightDragAndDropGameNEW::Start() { StartRound(); }

// Builds the places before the loose objects, then settles which objects count as places, and only
// then attaches the drag and drop behaviour. The position is drawn last because the sentence reads
// the finished lists.
void LeftMiddleRightDragAndDropGameNEW::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        engine::Log::Error(where + ": the layout lacks \"DropArea\", \"DragArea\" or pools; the round cannot be set up");
        return;
    }
    // The number of kinds is drawn apart from the number of objects: with three objects and one
    // kind, the loose objects share a kind and differ by their index.
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    InstantiateElementsWithoutAnimation(dropAreas, dropAreas, dropeableObjects, dropArea->transform(),
                                        TypeOfElement::DropZone, dropObjectScale, false);
    // This runs before a holder is exchanged for its spots, so it is the holder that gets the
    // raycaster.
    if (activateDropObjectsRaycaster)
        for (auto& h : dropeableObjects)
            if (GameObject* p = h.Get()) ActivateRaycaster(*p, true);
    InstantiateElementsWithoutAnimation(numberElements, kinds, drageableObjects, dragArea->transform(),
                                        TypeOfElement::Tapeable, objectScale, false);
    // One object and one holder: the three spots inside the holder become the places, so that
    // gameCase can index them like separate places. With three loose objects the holder stays a
    // single place, because there the object is what is asked.
    if (!manyStates && dropAreas == 1 && numberElements == 1) {
        GameObject* holder = At(dropeableObjects, 0);
        if (holder) {
            // The holder's noun is saved before the list is replaced; SetGameText falls back on it
            // when the first spot has no LoadText.
            dropeableTextIndex = NounOf(*this, holder);
            lesson::ObjectList spots;
            for (int i = 0; i < 3; ++i)
                if (GameObject* spot = Spot(*holder, i)) spots.push_back(spot->handle());
            // The list is replaced only when the three spots were found, since a missing one would
            // shift the positions after it.
            if (spots.size() == 3)
                dropeableObjects = spots;
            else
                engine::Log::Error(where + ": the holder '" + holder->name() +
                                   "' lacks its spots \"container/0\" to \"container/2\"; its places cannot be asked");
        }
    }
    // Must follow the exchange above, so that the drop behaviour goes onto the spots and not onto
    // their holder.
    SetTypeScript(dropeableObjects, TypeOfElement::DropZone);
    SetTypeScript(drageableObjects, TypeOfElement::Draggable);
    if (monochromaticControl) PaintPlaces(dropeableObjects);
    SetResponseObjects(manyStates ? dropeableObjects : drageableObjects);
    // gameCase is the asked position and serves as an index. Drawing 1 takes the Question list and
    // makes the middle entry right: drageableObjects[1] with three objects, dropeableObjects[1]
    // with one.
    gameCase = RandomBetween(0, 2);
    correctObjects = 1;
    SetGameText(ListOfPosition(gameCase));
}

void LeftMiddleRightDragAndDropGameNEW::SetResponseObjects(const lesson::ObjectList& objectListContainer) {
    for (auto& h : objectListContainer) {
        GameObject* o = h.Get();
        if (!o) continue;
        lesson::ResponseObject* response = &AnswerOf(*o);
        response->buttonPressed = true;  // presses never answer: the drop does
    }
}

// With three loose objects the question is which object is dragged, and the place is not looked
// at. With one, the question is where it lands, so a drop on no place is wrong.
bool LeftMiddleRightDragAndDropGameNEW::IsRightDrop(const GameObject* dropped, const GameObject* place) const {
    if (numberElements == 3) return dropped && dropped == At(drageableObjects, gameCase);
    if (numberElements == 1) return place && place == At(dropeableObjects, gameCase);
    // Other object counts have no right drop; CheckLayout reports them.
    return false;
}

void LeftMiddleRightDragAndDropGameNEW::CheckHideResponse(GameObject*) {
    if (hideResponse && !buttonsResponse.empty()) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

// Places the object before judging it, because CheckAnswer puts the sparkle at the position and
// under the parent that the object has by then.
void LeftMiddleRightDragAndDropGameNEW::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    // The place is taken from shared static state first, so the later calls work on this drop's
    // place whatever happens to that state.
    GameObject* place = lesson::Draggable::underObject.Get();
    CheckHideResponse(obj);
    StopLayout(dragArea.Get());
    // Without a place the object stays where it was released, but the drop is still judged.
    if (place) MoveInto(*obj, *LandingOf(*place));
    if (manyStates && place)
        if (auto* look = place->GetComponent<lesson::ColorObject>()) {
            // The place itself shows the result: it changes to state 1 and takes over the dropped
            // object's colour index.
            look->SetFinalState(1);
            if (auto* dropped = obj->GetComponent<lesson::ColorObject>()) look->SetColorElements(dropped->colorIndex);
        }
    CheckAnswer(obj, IsRightDrop(obj, place));
}

void LeftMiddleRightDragAndDropGameNEW::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    // The sparkle marks a right drop only; it is made beside the object, so a hidden object
    // leaves it in sight.
    if (correctAnswer && obj->parent()) SparkleAt(*this, *obj->parent(), obj->transform().position());
    if (hideElementsOnDrop) obj->SetActive(false);
    // GameEnd may destroy the object, so a handle is kept and tested before the shake.
    engine::Handle<GameObject> h = obj->handle();
    GameEnd(correctAnswer);
    if (!correctAnswer && h) lesson::ShakeWrong(*this, *h);
}

void LeftMiddleRightDragAndDropGameNEW::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

// Builds the list of word ids in sentence order. It reads gameCase and both object lists, so it
// works only after SetUpGame has filled them.
void LeftMiddleRightDragAndDropGameNEW::SetGameText(GameTextType gameTextType) {
    GameObject* firstPlace = At(dropeableObjects, 0);
    if (numberElements == 3) {
        // The sentence names the kind of the object asked for, which may differ from the others.
        Say(*this, {NounOf(*this, firstPlace), NounOf(*this, At(drageableObjects, gameCase))}, {false, false},
            gameTextType);
        return;
    }
    // With one loose object the order is object, then 162 in English, then place: three ids in
    // English and two otherwise.
    std::vector<int> ids = {NounOf(*this, At(drageableObjects, 0))};
    if (English()) ids.push_back(162);
    // Separate places name themselves, while the spots of a holder usually carry no LoadText and
    // use the noun saved at set-up.
    const bool named = firstPlace && firstPlace->GetComponent<foundation::LoadText>();
    ids.push_back(named ? NounOf(*this, firstPlace) : dropeableTextIndex);
    Say(*this, ids, std::vector<bool>(ids.size(), false), gameTextType);
}

std::vector<std::string> LeftMiddleRightDragAndDropGameNEW::CheckLayout() const {
    Limits limits;
    if (numberElements != 1 && numberElements != 3)
        limits.Problem("field 'numberElements': " + std::to_string(numberElements) +
                       " loose objects; one (dragged onto the asked place) or three (the asked one is dragged)");
    CheckPlaceCount(limits, dropAreas);
    if (manyStates && dropAreas < 3)
        limits.Problem("field 'manyStates': the places change state only when there are three at least (dropAreas)");
    // The same condition as in SetUpGame, so the three spots are demanded only from layouts that
    // will use them as places.
    const bool spots = !manyStates && dropAreas == 1 && numberElements == 1;
    if (numberElements == 1 && dropAreas == 1 && manyStates)
        limits.Problem("one place with manyStates leaves positions 1 and 2 without a place");
    CheckDropPool(limits, *this, spots, false, true);
    if (objectScale <= 0 || dropObjectScale <= 0) limits.Problem("fields 'objectScale', 'dropObjectScale': above 0");
    return limits.take();
}

std::vector<std::string> LeftMiddleRightDragAndDropGameNEW::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // At least one kind is needed, or there would be nothing to draw the loose objects from.
    limits.Range("ObjectTypes", row.objectTypesMin, row.objectTypesMax, 1, -1);
    return limits.take();
}

// ---- LeftMiddleRightMatrixGameNEW -----------------------------------------------------------

void LeftMiddleRightMatrixGameNEW::Start() { StartRound(); }

// Prepares one of two kinds of answers: the places themselves with manyStates, or objects stood on
// them. From there on both go through the same list, where the index is the position.
void LeftMiddleRightMatrixGameNEW::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !dropArea) {
        engine::Log::Error(where + ": the layout lacks \"DropArea\" or pools; the round cannot be set up");
        return;
    }
    const int n = RandomBetween(numberObjectsMin, numberObjectsMax);
    InstantiateElementsWithoutAnimation(dropAreas, dropAreas, dropeableObjects, dropArea->transform(),
                                        TypeOfElement::DropZone, dropObjectScale, false);
    lesson::TemplateList dealt = GetElementsListToInstantiate(n, TypeOfElement::Tapeable);
    if (manyStates) {
        // No object is placed in this mode; the places switch to state 1 and are tapped
        // themselves.
        for (auto& h : dropeableObjects)
            if (GameObject* p = h.Get())
                if (auto* look = p->GetComponent<lesson::ColorObject>()) look->SetFinalState(1);
        answers = dropeableObjects;
    } else {
        engine::World& world = *gameObject().world();
        for (int i = 0; i < 3; ++i) {
            // A single holder offers its spots 0, 1 and 2; separate places offer spot 0 of the
            // place at the same index. Three positions are filled, so a fourth place stays without
            // an object.
            GameObject* spot = dropAreas == 1 ? (At(dropeableObjects, 0) ? Spot(*At(dropeableObjects, 0), i) : nullptr)
                                              : (At(dropeableObjects, i) ? Spot(*At(dropeableObjects, i), 0) : nullptr);
            // A row that deals two templates leaves index 2 without one, which is why
            // CheckLevelRow asks for at least 3.
            const lesson::TemplateRef t = i < int(dealt.size()) ? dealt[size_t(i)] : nullptr;
            if (!spot || !t || !t->root) {
                engine::Log::Error(where + ": object " + std::to_string(i) + " has " +
                                   (spot ? "no template (NumberObjects must be at least 3)" : "no spot to stand on") +
                                   "; it is left out");
                continue;
            }
            GameObject* o = world.Instantiate(*t->root, &spot->transform());
            // Setting the position after parenting puts the object exactly on the spot, whatever
            // offset its template carries.
            o->transform().SetPosition(spot->transform().position());
            // objectScale multiplies the scale the object already has: 2 with an objectScale of
            // 0.5 becomes 1.
            o->transform().SetLocalScale(o->transform().localScale() * objectScale);
            tapeableObjects.push_back(o->handle());
        }
        answers = tapeableObjects;
    }
    if (monochromaticControl) PaintPlaces(dropeableObjects);
    SetTypeScript(answers, TypeOfElement::Tapeable);
    if (!manyStates)
        for (auto& h : tapeableObjects)
            if (GameObject* o = h.Get())
                if (auto* tap = o->GetComponent<lesson::Tapeable>()) tap->tapped = true;
    // Clears the answer flags, so it must come before the right one is marked below.
    SetResponseObjects(answers);
    const int a = RandomBetween(0, 2);
    correctObjects = 1;
    // The draw follows the text lists, not the positions: 0 is Instruction and index 0, 1 is Help
    // and index 2, 2 is Question and index 1. Drawing 1 therefore marks the last entry and asks
    // with Help. Change this line and the SetGameText call below together.
    const int right = a == 0 ? 0 : a == 1 ? 2 : 1;
    if (GameObject* o = At(answers, right)) {
        if (auto* response = o->GetComponent<lesson::ResponseObject>()) response->isCorrectAnswer = true;
    } else {
        engine::Log::Error(where + ": position " + std::to_string(right) + " has nothing to tap");
    }
    SetGameText(a == 0 ? GameTextType::Instruction : a == 1 ? GameTextType::Help : GameTextType::Question);
}

void LeftMiddleRightMatrixGameNEW::SetResponseObjects(const lesson::ObjectList& objectListContainer) {
    for (auto& h : objectListContainer) {
        GameObject* o = h.Get();
        if (!o) continue;
        lesson::ResponseObject* response = &AnswerOf(*o);
        response->isCorrectAnswer = false;
    }
}

void LeftMiddleRightMatrixGameNEW::CheckHideResponse(GameObject*) {
    if (hideResponse && !buttonsResponse.empty()) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void LeftMiddleRightMatrixGameNEW::ObjectEffect(GameObject* obj) { CheckHideResponse(obj); }

// The touch animation starts before the judgement, so right and wrong taps both show it.
void LeftMiddleRightMatrixGameNEW::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

void LeftMiddleRightMatrixGameNEW::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

// Picks the words by layout: a RelatedObject on the first place comes before the flags, then
// shelves, isTopMiddleBottom and window decide. The first place stands for the others when the
// place is named.
void LeftMiddleRightMatrixGameNEW::SetGameText(GameTextType gameTextType) {
    GameObject* first = At(dropeableObjects, 0);
    const int place = NounOf(*this, first);
    std::vector<int> ids;
    if (auto* related = first ? first->GetComponent<lesson::RelatedObject>() : nullptr) {
        const auto* label = related->relatedObject && related->relatedObject->root
                                ? related->relatedObject->root->GetComponent<foundation::LoadText>()
                                : nullptr;
        // A related template without a LoadText gives -1 as its word id.
        ids = {label ? label->textId : -1, place};
    } else if (!shelves && !isTopMiddleBottom) {
        GameObject* landing = first ? Spot(*first, 0) : nullptr;
        GameObject* held = nullptr;
        // The noun comes from the first living child on the first place's spot, where SetUpGame
        // stood object 0. It names that object, not the one at the asked position.
        if (landing)
            for (auto& ch : landing->children())
                if (ch->Alive()) {
                    held = ch.get();
                    break;
                }
        ids = {NounOf(*this, held), place};
    } else if (!shelves) {
        ids = English() ? std::vector<int>{162, place} : std::vector<int>{place};
    } else if (isTopMiddleBottom && window) {
        ids = {NounOf(*this, At(tapeableObjects, 0))};
    } else {
        ids = {157, place};
    }
    // The number of ids differs between the branches, so the flags are sized to match, one false
    // for each id.
    Say(*this, ids, std::vector<bool>(ids.size(), false), gameTextType);
}

std::vector<std::string> LeftMiddleRightMatrixGameNEW::CheckLayout() const {
    Limits limits;
    CheckPlaceCount(limits, dropAreas);
    if (manyStates && dropAreas < 3)
        limits.Problem("field 'manyStates': the places are the answers only when there are three (dropAreas)");
    // These are the two flag combinations for which SetGameText names an object standing on a
    // place; with manyStates there is none to name.
    const bool namesPlaced = (shelves && isTopMiddleBottom && window) || (!shelves && !isTopMiddleBottom);
    if (manyStates && namesPlaced)
        limits.Problem("field 'manyStates': no object is placed, but the sentence (shelves, window, "
                       "isTopMiddleBottom) names one");
    // Needs follow the mode: one holder must have three spots, separate places a landing each, and
    // manyStates neither. A name for the sentence is required in every mode.
    CheckDropPool(limits, *this, !manyStates && dropAreas == 1, !manyStates && dropAreas >= 3, true);
    if (objectScale <= 0 || dropObjectScale <= 0) limits.Problem("fields 'objectScale', 'dropObjectScale': above 0");
    return limits.take();
}

std::vector<std::string> LeftMiddleRightMatrixGameNEW::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // With manyStates the places are the answers, so the number of objects does not matter and is
    // not checked.
    if (!manyStates) limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 3, -1);
    return limits.take();
}

}  // namespace minigames
