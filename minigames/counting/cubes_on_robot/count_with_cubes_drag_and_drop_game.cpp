/*
 * Runs a round in which one source cube is dragged onto the robot again and again: each drop puts
 * a copy of it in the grid and raises cont, and each copy dragged off lowers it. GetVariables must
 * succeed before anything else is set up, as it finds the grid, the empty-cube marker and the
 * button that the later steps use unchecked. ObjectEffect keeps cont and the look of the source
 * and marker in step, and CheckAnswer then compares cont with answer when the button is pressed.
 */
#include "minigames/counting/cubes_on_robot/count_with_cubes_drag_and_drop_game.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::Draggable;

void CountWithCubesDragAndDropGame::Start() { StartRound(); }

void CountWithCubesDragAndDropGame::ResetVariables() {
    draggeableObjects.clear();
    cont = 0;
}

// Everything is looked up before any member is changed, so a robot with a missing part leaves
// dropArea as it was and makes SetUpGame stop.
bool CountWithCubesDragAndDropGame::GetVariables() {
    const std::string who = "CountWithCubesDragAndDropGame on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        engine::Log::Error(who + ": the layout lacks its areas or pools; the round cannot be set up");
        return false;
    }
    engine::Transform* body = dropArea->transform().Find("robot/cuerpo");
    engine::Transform* grid = body ? body->Find("Cuerpo_GRID") : nullptr;
    engine::Transform* buttonArea = body ? body->Find("bg_boton") : nullptr;
    engine::Transform* empty = grid ? grid->Find("cubo_hueco") : nullptr;
    if (!grid || !buttonArea || !empty || buttonArea->childCount() == 0) {
        engine::Log::Error(who + ": \"DropArea\" needs the robot (\"robot/cuerpo\" with \"Cuerpo_GRID\"/\"cubo_hueco\" "
                                 "and \"bg_boton\" holding the button); the round cannot be set up");
        return false;
    }
    robotAnimator = body->gameObject().GetComponent<engine::Animator>();
    sendButtonArea = buttonArea->gameObject().handle();
    // From here on dropArea means the grid inside the robot, so drops, new cubes and
    // SetFinalStates all work on the grid. The searches above need the outer area and must come
    // first.
    dropArea = grid->gameObject().handle();
    emptyCube = empty->gameObject().handle();
    sendButton = buttonArea->GetChild(0).gameObject().handle();
    return true;
}

void CountWithCubesDragAndDropGame::SetUpGame() {
    if (!GetVariables()) return;
    answer = lesson::RandomBetween(numberObjectsMin, numberObjectsMax);
    if (answer < 1 || answer > maxCubes)
        engine::Log::Error("CountWithCubesDragAndDropGame on '" + gameObject().path() + "': the level row of " +
                           std::string(learners::GameKeyName(gameKey)) + " asks for " + std::to_string(answer) +
                           " cubes; its NumberObjects must lie within 1 and " + std::to_string(maxCubes));
    const int kinds = lesson::RandomBetween(objectTypesMin, objectTypesMax);
    // Exactly one cube is made, however many kinds are drawn. It is dealt as Tapeable because the
    // cube templates stand in the tap pool, and becomes Draggable just below.
    InstantiateElements(1, kinds, draggeableObjects, dragArea->transform(), TypeOfElement::Tapeable, objectScale, false);
    if (GameObject* source = sourceCube()) {
        SetTypeScript(*source, TypeOfElement::Draggable);
        source->AddComponent<foundation::Fade>();
    }
    SetTypeScript(*dropArea, TypeOfElement::DropZone);
    sendButton->AddComponent<lesson::SendButton>()->game = handle<Game>();
    SetGameText(GameTextType::Instruction);
}

// Children without a ColorObject, and those no longer alive, are passed over.
void CountWithCubesDragAndDropGame::SetFinalStates() {
    for (auto& ch : dropArea->children())
        if (auto* look = ch->Alive() ? ch->GetComponent<lesson::ColorObject>() : nullptr) look->SetFinalState(1);
}

// The flag tested first is set only on the copies placed below, so it tells a stacked cube from
// the source. The source never carries it and falls through to the second branch.
void CountWithCubesDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!obj) return;
    GameObject* source = sourceCube();
    auto* drag = obj->GetComponent<Draggable>();
    if (drag && drag->callCheckObjectEffectWithoutUnderObject) {
        // A cube taken off the robot, wherever it is let go.
        --cont;
        // The cube is hidden, not destroyed, so it remains a child of the grid and still counts in
        // childCount.
        obj->SetActive(false);
    } else if (obj == source) {
        ++cont;
        GameObject* placed = nullptr;
        if (cont <= maxCubes) {
            // The copy joins behind the marker, and index childCount - 2 swaps the two. With three
            // cubes and the marker, the copy makes five children; it takes index 3 and the marker
            // moves to 4.
            placed = gameObject().world()->Instantiate(*source, &dropArea->transform());
            Draggable::ActivateRaycaster(*placed, true);
            placed->GetComponent<Draggable>()->callCheckObjectEffectWithoutUnderObject = true;
            // The stacked cubes stand in drop order, before the empty-cube marker.
            placed->transform().SetSiblingIndex(dropArea->transform().childCount() - 2);
            placed->transform().SetLocalScale({objectScale, objectScale, objectScale});
        }
        if (cont == answer) SetFinalStates();
        source->transform().SetPosition({drag->originalPosition.x, drag->originalPosition.y, 0});
        if (placed) lesson::Celebrate(*this, *placed);
    }
    // Done after adding and after removing. At maxCubes 10 the tenth cube hides the marker, stops
    // the source taking drags and fades it to half; going back to nine undoes all three.
    if (source) {
        auto* fade = source->GetComponent<foundation::Fade>();
        const bool full = cont >= maxCubes;
        emptyCube->SetActive(!full);
        Draggable::ActivateRaycaster(*source, !full);
        if (fade) StartRoutine(fade->FadeAnimationAlphaObjective(0.5f, full ? 0.5f : 1.f));
    }
    // The condition reads cont afresh each time it is called, so it turns false as soon as a cube
    // is added or removed.
    if (cont == answer)
        bounce_.Start(*this, sendButton, kFirstBounceWait, [this] { return cont == answer; });
}

void CountWithCubesDragAndDropGame::CheckAnswer(GameObject* obj) {
    if (!canPlay) return;
    const bool right = cont == answer;
    if (right)
        if (GameObject* source = sourceCube())
            if (auto* fade = source->GetComponent<foundation::Fade>()) StartRoutine(fade->FadeAnimation(0.5f));
    // A lost round ends here with a delay of 3; only a won one goes on to the dance and the cubes'
    // final state.
    lesson::JudgeAnswer(*this, obj, right, right ? kWonDelay : 3.0f);
    if (!right) return;
    if (engine::Animator* animator = robotAnimator.Get()) animator->SetBool("loadAnim", true);
    SetFinalStates();
}

// The lists are emptied first because the call may come more than once in a round. Noun and plural
// flag are pushed together so that they stay paired, and the number is added even when the noun is
// missing.
void CountWithCubesDragAndDropGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    GameObject* source = sourceCube();
    if (auto* name = source ? source->GetComponent<foundation::LoadText>() : nullptr) {
        variableTextIndexes.push_back(name->textId);
        pluralVariables.push_back(answer > 1);
    } else {
        engine::Log::Error("CountWithCubesDragAndDropGame on '" + gameObject().path() +
                           "': the source cube has no LoadText naming it; the sentence goes without its noun");
    }
    specificVariables.push_back(lesson::SentenceNumber(answer, "#4D86D7", lesson::NumberTags::ColourOutside));
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

}  // namespace minigames
