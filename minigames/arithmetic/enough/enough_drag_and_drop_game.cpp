/*
 * Runs a round in which the child drags things into slots and says whether there are enough of
 * them. SetUpGame draws the two counts, deals slots and things, and stores the verdict on the yes
 * and no buttons. Each accepted drop passes through ObjectEffect, which fills a slot and, once no
 * more can be placed, may reveal the question and the buttons. The drops never change the verdict;
 * CheckAnswer only passes on what the pressed button carries. cont and filled_ track progress and
 * must be reset together.
 */
#include "minigames/arithmetic/enough/enough_drag_and_drop_game.hpp"

#include <algorithm>
#include <tuple>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using lesson::RandomBetween;

namespace {
// Gives -1 for a null object or one without a LoadText, which SetGameText tests for.
int NounOf(const engine::GameObject* obj) {
    const auto* name = obj ? obj->GetComponent<foundation::LoadText>() : nullptr;
    return name ? name->textId : -1;
}
}  // namespace

void EnoughDragAndDropGame::Start() { StartRound(); }

// The button references are not cleared here; SetUpGame assigns them again when it creates the
// buttons.
void EnoughDragAndDropGame::ResetVariables() {
    draggeableObjects.clear();
    dropeableObjects.clear();
    filled_.clear();
    cont = 0;
}

void EnoughDragAndDropGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !dropArea || !dragArea || !responseArea) {
        engine::Log::Error("EnoughDragAndDropGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    // The slot count comes first because the number of things is fitted to it.
    dropAreas = RandomBetween(areasMin, areasMax);
    enoughCase = RandomBetween(0, 1);
    auto draw = [&] { numberObjects = RandomBetween(numberObjectsMin, numberObjectsMax); };
    draw();
    // Fitted to the case with at most a hundred more draws; a range that cannot fit keeps its
    // last draw, and the answer follows the counts placed.
    auto fits = [&] { return enoughCase == 0 ? numberObjects == dropAreas : numberObjects < dropAreas; };
    // With 3 slots and a range of 2-5, case 0 accepts only 3 things and case 1 only 2. With 1 slot
    // and a minimum of 1, case 1 can never fit, so the last draw stays and yes is the right
    // answer.
    if (!fits()) lesson::RedrawUntil(draw, fits);

    InstantiateElementsInOrder(dropAreas, dropMultipleStates ? 1 : dropAreas, dropeableObjects, dropArea->transform(),
                               TypeOfElement::DropZone, dropObjectScale, false, false);
    SetTypeScript(dropeableObjects, TypeOfElement::DropZone);
    // The first slot alone decides which things are dealt, even when the slots come from different
    // templates.
    engine::GameObject* first = dropeableObjects.empty() ? nullptr : dropeableObjects.front().Get();
    const auto* related = first ? first->GetComponent<lesson::RelatedObject>() : nullptr;
    if (!related || related->relatedObjects.empty())
        engine::Log::Error("EnoughDragAndDropGame on '" + gameObject().path() + "': the slot '" +
                           (first ? first->name() : std::string("(none)")) +
                           "' lists no things that go in it (RelatedObject.relatedObjects)");
    else
        InstantiateElementsFromListInOrder(numberObjects, draggeableObjects, related->relatedObjects,
                                           dragArea->transform(), dragObjectScale, false);
    SetTypeScript(draggeableObjects, TypeOfElement::Draggable);

    // Judged on what is on screen.
    const bool enough = draggeableObjects.size() >= dropeableObjects.size();
    // Exactly one of the two buttons is right: 2 things for 3 slots makes it the no button, 3 or
    // more the yes button. The tuples hold pointers so that the loop can store each new button in
    // its own member.
    for (auto [button, aux, right] : {std::tuple{&goodButton, &goodButtonAux, enough}, {&badButton, &badButtonAux, !enough}}) {
        if (!*button || !(*button)->root) {
            engine::Log::Error("EnoughDragAndDropGame on '" + gameObject().path() + "': no yes or no button template");
            continue;
        }
        engine::GameObject* b = gameObject().world()->Instantiate(*(*button)->root, &responseArea->transform());
        auto* pick = b->GetComponent<lesson::ResponseObject>();
        if (!pick) pick = b->AddComponent<lesson::ResponseObject>();
        pick->game = handle<Game>();
        pick->isButton = true;
        pick->isCorrectAnswer = right;
        // A hidden button is still created now; ObjectEffect finds it through the stored handle
        // when it is time to show it.
        if (hideResponse) b->SetActive(false);
        *aux = b->handle();
    }
    // Comes after the deal because the sentence takes its nouns from the first thing and the first
    // slot.
    SetGameText(GameTextType::Instruction);
}

bool EnoughDragAndDropGame::Filled(const engine::GameObject& slot) const {
    // Compares object identity, so two slots made from the same template are told apart.
    return std::any_of(filled_.begin(), filled_.end(), [&](const auto& h) { return h.Get() == &slot; });
}

void EnoughDragAndDropGame::ObjectEffect(engine::GameObject* thing) {
    // Once answered, nothing a drop does counts: no slot, no sparkle, no sentence.
    if (!canPlay || !thing) return;
    // underObject is static, shared by all Draggables, and may hold nothing or an object that is
    // not one of this round's slots; hence the membership test that follows.
    engine::GameObject* slot = lesson::Draggable::underObject.Get();
    const bool ours = slot && std::any_of(dropeableObjects.begin(), dropeableObjects.end(),
                                          [&](const lesson::ObjectRef& s) { return s.Get() == slot; });
    // The test for ours must come first, since it also rules out a null slot before Filled
    // dereferences it.
    if (!ours || Filled(*slot)) {
        // A slot already holds a thing: this one goes back to where its drag began.
        if (auto* drag = thing->GetComponent<lesson::Draggable>()) {
            // The raycaster is switched back on along with the move, so the returned thing can be
            // picked up again.
            thing->transform().SetPosition({drag->originalPosition.x, drag->originalPosition.y, 0});
            drag->ActivateRaycaster(true);
        }
        return;
    }
    // cont and filled_ grow together, one entry per accepted drop; a refused drop has already
    // returned and counts for nothing.
    ++cont;
    filled_.push_back(slot->handle());
    lesson::Celebrate(*this, *slot);
    engine::GameObject* holder = lesson::DirectChild(*slot, "container");
    if (!holder) holder = slot;
    thing->transform().SetParent(&holder->transform(), true);
    thing->transform().SetPosition(holder->transform().position());
    if (auto* zone = slot->GetComponent<lesson::Draggable>()) zone->SetEnabled(false);
    if (dropMultipleStates)
        if (auto* look = slot->GetComponent<lesson::ColorObject>()) {
            // The colour is copied only if the thing has a ColorObject; the slot changes to its
            // filled state either way.
            if (auto* colour = thing->GetComponent<lesson::ColorObject>()) look->SetColorElements(colour->colorIndex);
            look->SetState(1);
        }
    if (hideElementsOnDropArea) thing->SetActive(false);
    // A hidden thing cannot show the sparkle, so the slot gets it instead.
    lesson::Celebrate(*this, hideElementsOnDropArea ? *slot : *thing);

    // The smaller count is reached first: with 3 slots and 5 things on the third drop, with 3
    // slots and 2 things on the second.
    if (cont == dropAreas || cont == numberObjects) {
        // Hides the things left over. Those already placed stay visible because they were moved
        // under their slots.
        if (!dropMultipleStates) dragArea->SetActive(false);
        if (hideResponse) {
            SetGameText(GameTextType::Question);
            for (auto* b : {&goodButtonAux, &badButtonAux})
                if (engine::GameObject* o = b->Get()) o->SetActive(true);
        }
    }
}

void EnoughDragAndDropGame::CheckAnswer(engine::GameObject* button, bool correct) {
    lesson::JudgeAnswer(*this, button, correct);
}

void EnoughDragAndDropGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    const int thing = NounOf(draggeableObjects.empty() ? nullptr : draggeableObjects.front().Get());
    const int slot = NounOf(dropeableObjects.empty() ? nullptr : dropeableObjects.front().Get());
    if (thing < 0 || slot < 0)
        engine::Log::Error("EnoughDragAndDropGame on '" + gameObject().path() +
                           "': a thing or a slot has no LoadText naming it; the sentence goes without it");
    // Any other sentence type is sent with both lists empty.
    if (gameTextType == GameTextType::Instruction) {
        // The fallback index fills the gap so that the other noun keeps its place. A thing with
        // noun 30 and a slot without one give 30, 162, still matched with plural, singular.
        variableTextIndexes = {thing < 0 ? 162 : thing, slot < 0 ? 162 : slot};
        pluralVariables = {true, false};
    } else if (gameTextType == GameTextType::Question) {
        variableTextIndexes = {thing < 0 ? 162 : thing};
        pluralVariables = {true};
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// Does not ask that both cases be possible. Areas 3-3 with NumberObjects 3-5 passes, although such
// a row never has too few things.
std::vector<std::string> EnoughDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    if (row.areasMin < 1) problems.push_back("column 'Areas': a round needs at least one slot");
    if (row.numberObjectsMin < 1) problems.push_back("column 'NumberObjects': a round needs at least one thing to drag");
    return problems;
}

std::vector<std::string> EnoughDragAndDropGame::CheckLayout() const {
    std::vector<std::string> problems;
    if (!goodButton || !goodButton->root || !badButton || !badButton->root)
        problems.push_back("goodButton and badButton must name the yes and the no button templates");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    // Returns early because there are no slot templates to examine; a button problem found above
    // is still reported.
    if (!pools || pools->dropElements.empty()) {
        problems.push_back("the drop pool holds no slot");
        return problems;
    }
    for (const auto& t : pools->dropElements) {
        if (!t || !t->root) continue;
        // A round reads the list of its first slot only, but each template is checked here.
        const auto* related = t->root->GetComponent<lesson::RelatedObject>();
        if (!related || related->relatedObjects.empty())
            problems.push_back("slot '" + t->path + "' lists no things that go in it (RelatedObject.relatedObjects)");
        else
            for (const auto& thing : related->relatedObjects)
                if (thing && thing->root && !thing->root->GetComponent<foundation::LoadText>())
                    problems.push_back("thing '" + thing->path + "' has no LoadText naming it");
        if (!t->root->GetComponent<foundation::LoadText>()) problems.push_back("slot '" + t->path + "' has no LoadText naming it");
        // Only dropMultipleStates makes ObjectEffect use the slot's ColorObject, so other layouts
        // may do without it.
        if (dropMultipleStates && !t->root->GetComponent<lesson::ColorObject>())
            problems.push_back("slot '" + t->path + "' has no ColorObject to show a dropped thing's colour");
    }
    return problems;
}

}  // namespace minigames
