/*
 * Runs a round in which the child drags the object from a named spot of a shelf onto a character.
 * SetUpGame makes the shelf and the objects, moves each object onto the spot of its own index,
 * then reuses dropeableObjects for the character as the one drop target. The random gameCase is
 * both the index of the right object and the choice of sentence list. A drop reaches ObjectEffect,
 * which places and judges the object and passes the verdict to CheckAnswer to end the round. The
 * two Check methods look for set-up problems without making any object.
 */
#include "minigames/space_shape/positions/top_middle_bottom/shelf_to_character_game.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/position_rules.hpp"

namespace minigames {

using engine::GameObject;
using namespace positions;

void TopMiddleDownDragAndDropGameV2::Start() { StartRound(); }

// The order matters: the objects need the shelf's spots, the shelf's noun must be read before the
// shelf leaves dropeableObjects, and SetGameText needs the character in that list. Each early
// return leaves the round without a sentence.
void TopMiddleDownDragAndDropGameV2::SetUpGame() {
    const std::string where = TypeName() + " on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        engine::Log::Error(where + ": the layout lacks \"DropArea\", \"DragArea\" or pools; the round cannot be set up");
        return;
    }
    const int kinds = lesson::RandomBetween(objectTypesMin, objectTypesMax);
    InstantiateElementsWithoutAnimation(dropAreas, dropAreas, dropeableObjects, dropArea->transform(),
                                        TypeOfElement::DropZone, dropObjectScale, false);
    // The shelf takes no touches, so the objects standing on it can be grabbed.
    for (auto& h : dropeableObjects)
        if (GameObject* shelf = h.Get()) ActivateRaycaster(*shelf, false);
    InstantiateElementsWithoutAnimation(numberElements, kinds, drageableObjects, dragArea->transform(),
                                        TypeOfElement::Tapeable, objectScale, false);
    // Further shelves may be made when dropAreas is above 1, but objects are placed on the first
    // one alone.
    GameObject* shelf = dropeableObjects.empty() ? nullptr : dropeableObjects.front().Get();
    for (size_t i = 0; i < drageableObjects.size(); ++i) {
        GameObject* o = drageableObjects[i].Get();
        // Object i goes to spot i, so drageableObjects[0] is the object on spot 0. ObjectEffect
        // relies on this match when it compares with gameCase.
        GameObject* spot = shelf ? Spot(*shelf, int(i)) : nullptr;
        if (!o) continue;
        if (!spot) {
            engine::Log::Error(where + ": the shelf has no spot " + std::to_string(i) +
                               " for object " + std::to_string(i) + " (numberElements must be 3)");
            continue;
        }
        MoveInto(*o, *spot);
    }
    GameObject* firstDrop = dropArea->children().empty() ? nullptr : dropArea->children().front().get();
    dropeableTextIndex = NounOf(*this, firstDrop);
    // From here the list stands for drop targets, and Character() returns its first entry. The
    // shelf's noun has to be kept in dropeableTextIndex because the list no longer leads to the
    // shelf.
    dropeableObjects.clear();
    lesson::TemplateList characters = GetElementsListToInstantiate(1, TypeOfElement::Auxiliar);
    if (characters.empty() || !characters.front() || !characters.front()->root) {
        engine::Log::Error(where + ": no character in the auxiliary pool to give the objects to");
        return;
    }
    GameObject* character = gameObject().world()->Instantiate(*characters.front()->root, &dragArea->transform());
    character->transform().SetPosition(dragArea->transform().position());
    // Multiplies the copy's own scale instead of replacing it: a local scale of 0.8 with
    // characterScale 1.5 gives 1.2.
    character->transform().SetLocalScale(character->transform().localScale() * characterScale);
    dropeableObjects.push_back(character->handle());
    SetTypeScript(*character, TypeOfElement::DropZone);
    // The objects were made as Tapeable; they become Draggable once they stand on their spots.
    SetTypeScript(drageableObjects, TypeOfElement::Draggable);
    SetResponseObjects(drageableObjects);
    // gameCase 0, 1 or 2 asks for that spot and picks Instruction, Question or Help, so gameCase 2
    // makes drageableObjects[2] the right object and uses the Help list.
    gameCase = lesson::RandomBetween(0, 2);
    correctObjects = 1;
    SetGameText(gameCase == 0 ? GameTextType::Instruction : gameCase == 1 ? GameTextType::Question : GameTextType::Help);
}

void TopMiddleDownDragAndDropGameV2::SetResponseObjects(const lesson::ObjectList& objectListContainer) {
    for (auto& h : objectListContainer) {
        GameObject* o = h.Get();
        if (!o) continue;
        lesson::ResponseObject* response = &AnswerOf(*o);
        response->buttonPressed = true;
    }
}

void TopMiddleDownDragAndDropGameV2::CheckHideResponse(GameObject*) {
    if (hideResponse && !buttonsResponse.empty()) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

// Finds the drop target through the shared Draggable::underObject. The object is moved to its
// landing place before the sparkle reads its position, and it is hidden after that, so the sparkle
// appears where the object landed.
void TopMiddleDownDragAndDropGameV2::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    GameObject* zone = lesson::Draggable::underObject.Get();
    CheckHideResponse(obj);
    // Done before MoveInto, so the drag area's layout does not act on the change of parent.
    StopLayout(dragArea.Get());
    if (zone) MoveInto(*obj, *LandingOf(*zone));
    bool right = false;
    if (numberElements == 3)
        right = gameCase < int(drageableObjects.size()) && obj == drageableObjects[size_t(gameCase)].Get();
    else if (numberElements == 1)
        right = gameCase < int(dropeableObjects.size()) && zone == dropeableObjects[size_t(gameCase)].Get();
    // The sparkle goes beside the object, where it landed: a hidden object leaves it in sight.
    if (right && obj->parent()) SparkleAt(*this, *obj->parent(), obj->transform().position());
    if (hideElementsOnDrop) obj->SetActive(false);
    CheckAnswer(obj, right);
}

// The object is held by a handle across GameEnd and tested again before the shake, in case ending
// the round removed it.
void TopMiddleDownDragAndDropGameV2::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    engine::Handle<GameObject> h = obj->handle();
    GameEnd(correctAnswer);
    if (!correctAnswer && h) lesson::ShakeWrong(*this, *h);
}

void TopMiddleDownDragAndDropGameV2::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void TopMiddleDownDragAndDropGameV2::SetGameText(GameTextType gameTextType) {
    Say(*this, {NounOf(*this, Character()), 157, dropeableTextIndex}, {false, false, false}, gameTextType);
}

// Reports what SetUpGame would otherwise meet at run time: a wrong object count, an empty pool, a
// shelf without three spots or a template without a noun for the sentence.
std::vector<std::string> TopMiddleDownDragAndDropGameV2::CheckLayout() const {
    Limits limits;
    if (numberElements != 3)
        limits.Problem("field 'numberElements': " + std::to_string(numberElements) +
                       "; the shelf holds exactly 3 objects, one per spot");
    if (dropAreas < 1) limits.Problem("field 'dropAreas': at least one shelf");
    const lesson::ObjectsContainer* pools = PoolsOf(*this);
    if (!pools || pools->dropElements.empty()) limits.Problem("the drop pool holds no shelf");
    if (!pools || pools->auxiliarElements.empty()) limits.Problem("the auxiliary pool holds no character");
    if (pools) {
        for (auto& t : pools->dropElements)
            if (t && t->root && (!HasThreeSpots(*t->root) || !t->root->GetComponent<foundation::LoadText>()))
                limits.Problem("shelf template '" + t->path + "': needs spots \"container/0\" to \"2\" and a LoadText");
        for (auto& t : pools->auxiliarElements)
            if (t && t->root && !t->root->GetComponent<foundation::LoadText>())
                limits.Problem("character template '" + t->path + "': no LoadText naming it");
    }
    return limits.take();
}

std::vector<std::string> TopMiddleDownDragAndDropGameV2::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    limits.Range("ObjectTypes", row.objectTypesMin, row.objectTypesMax, 1, -1);
    return limits.take();
}

}  // namespace minigames
