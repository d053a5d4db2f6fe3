/*
 * Runs a counting round in which the child drags things into holders, each drop raising and
 * speaking the count, and gives the total on the answer buttons. SetUpGame deals holders, things
 * and buttons; ObjectEffect handles a drop and hands over to CheckHideResponse. With hideResponse
 * set, the last drop starts SecondPart, which brings up the buttons and asks the question.
 * CheckAnswer compares the pressed button's value with the number of things dealt.
 */
#include "minigames/counting/learn_to_count/learn_to_count_drag_and_drop_game.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/ui/layout.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/effects/fade.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/mascot.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/counting/element_noun.hpp"

namespace minigames {

using lesson::ColorObject;
using lesson::Container;
using lesson::Draggable;
using lesson::RandomBetween;

void LearnToCountDragAndDropGame::Start() { StartRound(); }

void LearnToCountDragAndDropGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !dropArea || !dragArea || !responseArea) {
        engine::Log::Error("LearnToCountDragAndDropGame on '" + gameObject().path() +
                           "': the layout lacks its drop, drag or answer area or its pools; the round cannot be set up");
        return;
    }
    const int zones = RandomBetween(areasMin, areasMax);
    // The holders are dealt as a single kind, so the noun of the first one fits them all in the
    // sentence.
    InstantiateElements(zones, 1, dropZoneObjects, dropArea->transform(), TypeOfElement::DropZone, dropZoneScale, true);
    SetTypeScript(dropZoneObjects, TypeOfElement::DropZone);
    // ObjectEffect accepts a drop only on an object with a Container, so a holder whose template
    // has none gets it here.
    for (auto& z : dropZoneObjects)
        if (engine::GameObject* zone = z.Get(); zone && !zone->GetComponent<Container>()) zone->AddComponent<Container>();

    // The answer is also the number of things dealt, so the count of drops reaches it when each
    // thing has been placed once.
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    InstantiateElements(answer, kinds, draggableObjects, dragArea->transform(), TypeOfElement::Draggable, objectScale,
                        false);
    SetTypeScript(draggableObjects, TypeOfElement::Draggable);
    // Started after the things are dealt and delayed to the end of the frame, so that the layout
    // can spread them before it is switched off.
    StartRoutine(HoldThingsInPlace());
    InstantiateResponseButtonsWithAnswers(answer);
    SetGameText(GameTextType::Instruction);
}

// The count and the flag must both go back: a flag left true would keep the next round's second
// part from starting, and a leftover count could start it too early.
void LearnToCountDragAndDropGame::ResetVariables() {
    cont = 0;
    draggableObjects.clear();
    dropZoneObjects.clear();
    secondPartStarted_ = false;
}

void LearnToCountDragAndDropGame::ObjectEffect(engine::GameObject* obj) {
    if (!obj || !canPlay) return;
    // underObject is one static shared by all draggables, so it is read here, while it still
    // belongs to this drop.
    engine::GameObject* zone = Draggable::underObject.Get();
    Container* holder = zone ? zone->GetComponent<Container>() : nullptr;
    if (!holder) {
        // Only the round's holders are drop zones; anything else is a layout fault.
        engine::Log::Error("LearnToCountDragAndDropGame on '" + gameObject().path() + "': '" + obj->name() +
                           "' was dropped on " + (zone ? "'" + zone->name() + "', which has no Container" : "nothing") +
                           "; it is not counted");
        return;
    }
    // Raised before it is shown and spoken, so the first drop gives 1. The clip's name is the
    // number itself: the third drop plays "3".
    ++cont;
    // Has to run before the position is set, because the new parent tells which slot was given. A
    // thing parented to the holder itself is not moved by the next step.
    holder->SetNextObjectParent(*obj, false);
    // The thing sits in its slot rather than where the finger let go.
    if (engine::GameObject* slot = obj->parent(); slot && slot != zone) obj->transform().SetPosition(slot->transform().position());
    if (hideElementsOnDropArea) obj->SetActive(false);
    if (lesson::Mascot* m = mascot.Get()) {
        m->SetNumberObjectEnabled(true);
        m->SetNumberText(std::to_string(cont));
    }
    foundation::AudioController::PlayAudioClip(std::to_string(cont));
    lesson::Celebrate(*this, *obj);
    CheckHideResponse(obj);
}

// Closes a drop and, after the last one, opens the question part. A null obj skips the steps on
// the thing, but the count is still examined.
void LearnToCountDragAndDropGame::CheckHideResponse(engine::GameObject* obj) {
    if (obj && hideElementsOnDropArea) obj->SetActive(false);
    // Without hideResponse there is no second part: placed things stay draggable and the Question
    // sentence is not started from here.
    if (!hideResponse) return;
    // Each drop adds to the count, so a thing that could be dragged again would be counted twice
    // and the question could come with another still outside.
    if (obj)
        if (auto* drag = obj->GetComponent<Draggable>()) drag->SetEnabled(false);
    // With 5 things, drops 1 to 4 return here and the fifth goes on; the flag then keeps the
    // second part from starting twice.
    if (secondPartStarted_ || cont < int(draggableObjects.size())) return;
    secondPartStarted_ = true;
    StartRoutine(SecondPart());
    // After the last drop the mascot's number equals the answer, so it and its background get
    // their fade before the question is asked. A Fade already on the part is reused.
    if (lesson::Mascot* m = mascot.Get())
        for (engine::GameObject* part : {m->number.Get(), m->numberBackground.Get()}) {
            if (!part) continue;
            auto* fade = part->GetComponent<foundation::Fade>();
            if (!fade) fade = part->AddComponent<foundation::Fade>();
            StartRoutine(fade->FadeAnimation(1, 2));
        }
}

engine::Routine LearnToCountDragAndDropGame::HoldThingsInPlace() {
    // The drag area's layout places the things once; after that a thing follows the finger and
    // the others stay where they are when one leaves for a holder.
    co_await engine::EndOfFrame();
    if (engine::GameObject* area = dragArea.Get())
        for (auto* group : area->GetComponents<engine::ui::LayoutGroup>()) group->SetEnabled(false);
}

engine::Routine LearnToCountDragAndDropGame::SecondPart() {
    co_await engine::WaitSeconds(2);
    // The reveal is started but not awaited, so the question is set without waiting for it to
    // finish.
    StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
    SetGameText(GameTextType::Question);
}

// The value is stored before judging because ShowResponse uses it to choose which button stays.
void LearnToCountDragAndDropGame::CheckAnswer(engine::GameObject* obj, int value) {
    if (!canPlay) return;
    userAnswer = value;
    const bool right = userAnswer == answer;
    // The final look needs every thing placed. If the right button is pressed with 3 of 5 things
    // dropped, the round is still judged right, but the things keep their look.
    if (right && cont == answer) ShowFinalLook();
    lesson::JudgeAnswer(*this, obj, right);
}

// Looks for things in both places a drop can leave them: directly under the holder, or as the
// first child of a slot in "container". Children without a ColorObject, such as plain layout
// nodes, are passed over.
void LearnToCountDragAndDropGame::ShowFinalLook() {
    auto finish = [](engine::GameObject* o) {
        if (!o) return;
        if (auto* look = o->GetComponent<ColorObject>()) look->SetFinalState(1);
    };
    for (auto& z : dropZoneObjects) {
        engine::GameObject* zone = z.Get();
        if (!zone) continue;
        for (auto& child : zone->children()) finish(child.get());
        if (engine::GameObject* slots = lesson::DirectChild(*zone, "container"))
            for (auto& slot : slots->children())
                if (!slot->children().empty()) finish(slot->children().front().get());
    }
}

void LearnToCountDragAndDropGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

// The first thing's noun speaks for all of them, even when several kinds were dealt. In the
// instruction it is added before the holder's noun and is plural from 2 things on; the question
// uses the plural even for one.
void LearnToCountDragAndDropGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    engine::GameObject* thing = draggableObjects.empty() ? nullptr : draggableObjects.front().Get();
    if (gameTextType == GameTextType::Instruction) {
        AddNoun(*this, thing, answer >= 2, "thing");
        AddNoun(*this, dropZoneObjects.empty() ? nullptr : dropZoneObjects.front().Get(), false, "holder");
    } else {
        AddNoun(*this, thing, true, "thing");
    }
    SayRound(*this, gameTextType);
}

std::vector<std::string> LearnToCountDragAndDropGame::CheckLayout() const {
    std::vector<std::string> out;
    // Without an ObjectsContainer nothing is reported here; only empty pools are.
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (!pools) return out;
    if (pools->dragElements.empty()) out.push_back("field 'dragElements': empty; the things to drag are dealt from it");
    if (pools->dropElements.empty()) out.push_back("field 'dropElements': empty; the holders are dealt from it");
    return out;
}

std::vector<std::string> LearnToCountDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> out;
    if (row.areasMin < 1) out.push_back("column 'Areas': " + std::to_string(row.areasMin) + "; one holder at least");
    if (row.numberObjectsMin < 1)
        out.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "; one thing at least");
    // Each holder template is checked, since any of them may be the kind dealt. With up to 8
    // things, a template with 6 slots is reported and one with 8 passes.
    if (const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>())
        for (auto& t : pools->dropElements) {
            if (!t || !t->root) continue;
            const int slots = SlotCount(*t->root);
            // Every thing may go into one holder: each needs a slot for it.
            if (slots < row.numberObjectsMax)
                out.push_back("column 'NumberObjects': up to " + std::to_string(row.numberObjectsMax) + " things, but " +
                              TemplateName(*t) + " has " + std::to_string(slots) +
                              " slots under \"container\"; a slot for every thing");
        }
    return out;
}

}  // namespace minigames
