/*
 * Places a random number of things to tap and asks how many there are. SetUpGame creates the
 * things, the buttons and the sentence in that order; taps arrive through ObjectEffect and matter
 * only in hidden-answer mode, where the last one starts SecondPart. CheckAnswer compares the
 * pressed number with answer, the count asked of InstantiateElements.
 */
#include "minigames/counting/learn_to_count/learn_to_count_tap_game.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/progress/mascot.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using lesson::HideOtherButtons;
using lesson::RandomBetween;
using lesson::Tapeable;
using lesson::TalkWhileReading;

void LearnToCountTapGame::Start() { StartRound(); }

void LearnToCountTapGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea || !responseArea) {
        engine::Log::Error("LearnToCountTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    if (answer < 1)
        engine::Log::Error("LearnToCountTapGame on '" + gameObject().path() + "': the level row of " +
                           std::string(learners::GameKeyName(gameKey)) + " asks for " + std::to_string(answer) +
                           " things to count; its NumberObjects must be at least 1");
    // Must come before SetGameText, which takes its noun from the first thing in tapeableObjects.
    InstantiateElements(answer, kinds, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                        objectScale, false);
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    InstantiateResponseButtonsWithAnswers(answer);
    // In hidden-answer mode the question itself is left to SecondPart.
    SetGameText(hideResponse ? GameTextType::Instruction : GameTextType::Question);
}

void LearnToCountTapGame::ResetVariables() {
    tapeableObjects.clear();
    secondPartStarted_ = false;
}

void LearnToCountTapGame::ObjectEffect(engine::GameObject* obj) { CheckHideResponse(obj); }

void LearnToCountTapGame::CheckHideResponse(engine::GameObject*) {
    // The empty test is needed because all_of is true for an empty list, which would bring the
    // buttons without a single tap.
    if (!hideResponse || secondPartStarted_ || tapeableObjects.empty()) return;
    bool all = std::all_of(tapeableObjects.begin(), tapeableObjects.end(), [](const lesson::ObjectRef& o) {
        // A thing that is gone or has no Tapeable counts as not tapped, so it holds the buttons
        // back.
        const Tapeable* t = o ? o->GetComponent<Tapeable>() : nullptr;
        return t && t->tapped;
    });
    if (!all) return;
    // Set before the routine starts, so another tap during its two-second wait cannot start a
    // second one.
    secondPartStarted_ = true;
    StartRoutine(SecondPart());
}

engine::Routine LearnToCountTapGame::SecondPart() {
    co_await engine::WaitSeconds(2);
    StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
    SetGameText(GameTextType::Question);
}

void LearnToCountTapGame::CheckAnswer(engine::GameObject* obj, int value) {
    // Stored before judging, since ShowResponse uses it to tell which button to keep.
    userAnswer = value;
    JudgeAnswer(*this, obj, userAnswer == answer);
}

void LearnToCountTapGame::ShowResponse() { HideOtherButtons(buttonsResponse, userAnswer); }

void LearnToCountTapGame::SetGameText(GameTextType gameTextType) {
    // Hidden-answer mode builds a sentence twice in a round, so leftovers of the instruction must
    // not slip into the question.
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    engine::GameObject* first = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    const auto* name = first ? first->GetComponent<foundation::LoadText>() : nullptr;
    if (name) {
        // The text id and its plural flag share an index in the two lists and have to be pushed
        // together.
        variableTextIndexes.push_back(name->textId);
        pluralVariables.push_back(true);
    } else if (first) {
        engine::Log::Error("LearnToCountTapGame on '" + gameObject().path() + "': the thing '" + first->name() +
                           "' has no LoadText naming it; the sentence goes without its noun");
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(TalkWhileReading(mascot));
}

}  // namespace minigames
