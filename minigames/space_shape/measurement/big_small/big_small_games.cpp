/*
 * Runs two rounds about one copy whose size differs from the rest: one answered by tapping it, the
 * other by dropping it on a target. Both wait for the end of the first frame, create the copies,
 * shuffle the list, draw a case that makes the odd copy big or small, and then give the matching
 * sentence. The first entry of the shuffled list is always the odd, right one, so scaling and
 * marking must follow the shuffle. The check methods report layout and level problems as lists of
 * texts, apart from play.
 */
#include "minigames/space_shape/measurement/big_small/big_small_games.hpp"

#include "engine/log.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/measurement/common/measure_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using namespace measurement;

namespace {

// Null for an empty list and also when the first object no longer exists.
GameObject* First(const lesson::ObjectList& list) { return list.empty() ? nullptr : list.front().Get(); }

// Scales the copies for the case (the first one, the odd copy, big in case 0) and makes the
// first one the right answer.
void SizeAndAnswer(lesson::Game& game, const lesson::ObjectList& copies, int gameCase, float small, float big) {
    // In case 0 the first copy is big and the others small; in case 1 the first is small and the
    // others big. A missing copy is skipped, and if it was the first, no remaining copy is marked
    // right.
    for (size_t i = 0; i < copies.size(); ++i) {
        GameObject* copy = copies[i].Get();
        if (!copy) continue;
        const bool odd = i == 0;
        ScaleBy(*copy, (odd == (gameCase == 0)) ? big : small);
        game.AnswerOf(*copy).isCorrectAnswer = odd;
    }
}

// Both tests run, so one layout can report two problems. Small 0 with big 0 fails both; small 1
// with big 1 fails only the second, as equal scales would hide the odd copy.
void CheckScales(Limits& limits, float small, float big) {
    if (small <= 0) limits.Problem("field 'smallObjectScale': " + std::to_string(small) + "; it must be above 0");
    if (big <= small)
        limits.Problem("field 'bigObjectScale': " + std::to_string(big) + " is not above smallObjectScale " +
                       std::to_string(small) + "; the odd copy would not look bigger or smaller");
}

// Both lists are needed because the case is drawn at random: case 0 uses the instruction sentence
// and case 1 the auxiliary one.
void CheckSentences(Limits& limits, const lesson::Game& game) {
    NeedSentence(limits, "gameTextInstructionIds", game.gameTextInstructionIds);
    NeedSentence(limits, "gameTextAuxiliarIds", game.gameTextAuxiliarIds);
}

}  // namespace

// ---- BigSmallCubesTapGame ----------------------------------------------------------------------

void BigSmallCubesTapGame::Start() { StartRoutine(LateStart()); }

engine::Routine BigSmallCubesTapGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

void BigSmallCubesTapGame::ResetVariables() { tapeableObjects.clear(); }

void BigSmallCubesTapGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks \"TapNormalArea\" or pools; the round cannot be set up");
        return;
    }
    const int n = RandomBetween(numberObjectsMin, numberObjectsMax);
    lesson::ObjectList made;
    InstantiateElementsWithoutAnimation(n, 1, made, tapNormalArea->transform(), TypeOfElement::Tapeable, 1, false);
    // The copies are created first and shuffled after, so the odd one is not tied to the order of
    // creation.
    tapeableObjects = lesson::DeckSystem::GetShuffleList(made);
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (auto& h : tapeableObjects)
        if (auto* tap = h ? h->GetComponent<lesson::Tapeable>() : nullptr) tap->tapped = true;
    // Drawn before the scaling and the sentence, which must agree on it: 0 asks for the big copy,
    // 1 for the small one.
    gameCase = RandomBetween(0, 1);
    SizeAndAnswer(*this, tapeableObjects, gameCase, smallObjectScale, bigObjectScale);
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

// Taps are ignored once the round is closed. A right tap plays the copy's touch animation before
// the judging, which may end the round.
void BigSmallCubesTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (correctAnswer)
        if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

// Takes its noun from the first copy, so the list must be filled before this is called. The order
// of the ids matters to the sentence: Spanish gets the noun, 162 and the gender id, other
// languages the noun alone.
void BigSmallCubesTapGame::SetGameText(GameTextType gameTextType) {
    const int noun = NounOf(*this, First(tapeableObjects));
    std::vector<int> ids = {noun};
    if (SpeakingSpanish()) ids.insert(ids.end(), {162, GenderId(noun)});
    Say(*this, ids, gameTextType);
}

std::vector<std::string> BigSmallCubesTapGame::CheckLayout() const {
    Limits limits;
    CheckScales(limits, smallObjectScale, bigObjectScale);
    // Without a container there are no templates to look at, so that is reported instead; the
    // sentences are checked either way.
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this))
        NeedNamedTemplates(limits, "tap", pools->tapElements);
    else
        limits.Problem("no ObjectsContainer");
    CheckSentences(limits, *this);
    return limits.take();
}

std::vector<std::string> BigSmallCubesTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // One odd copy and at least one to compare it with, in one row of the tap area.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, 5);
    return limits.take();
}

// ---- BigSmallCubesDragAndDropGame --------------------------------------------------------------

void BigSmallCubesDragAndDropGame::Start() { StartRoutine(LateStart()); }

engine::Routine BigSmallCubesDragAndDropGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

void BigSmallCubesDragAndDropGame::ResetVariables() {
    drageableObjects.clear();
    droppeableObjects.clear();
    // A target left from an earlier drop would make the next tap count as a drop.
    dropTarget_.Reset();
}

void BigSmallCubesDragAndDropGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks \"DropArea\", \"DragArea\" or pools; the round cannot be set up");
        return;
    }
    const int n = DrawWithoutMax(numberObjectsMin, numberObjectsMax);
    InstantiateElementsWithoutAnimation(1, 1, droppeableObjects, dropArea->transform(), TypeOfElement::DropZone,
                                        dropObjectScale, false);
    SetTypeScript(droppeableObjects, TypeOfElement::DropZone);
    lesson::ObjectList made;
    // The copies come from the tap templates and are turned into draggables on the next line,
    // which is why CheckLayout asks for names in the tap pool.
    InstantiateElementsWithoutAnimation(n, 1, made, dragArea->transform(), TypeOfElement::Tapeable, 1, false);
    SetTypeScript(made, TypeOfElement::Draggable);
    drageableObjects = lesson::DeckSystem::GetShuffleList(made);
    gameCase = RandomBetween(0, 1);
    SizeAndAnswer(*this, drageableObjects, gameCase, smallObjectScale, bigObjectScale);
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

// Passes the target to CheckAnswer through `dropTarget_`, because that method's parameters have no
// place for it. The field is set only for the length of the call, so an empty one means a tap.
void BigSmallCubesDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    GameObject* target = lesson::Draggable::underObject.Get();
    if (!target) return;  // only a release over the target reaches here
    // A copy without a ResponseObject counts as wrong.
    auto* answer = obj->GetComponent<lesson::ResponseObject>();
    dropTarget_ = target->handle();
    CheckAnswer(obj, answer && answer->isCorrectAnswer);
    dropTarget_.Reset();
}

// Three outcomes: a wrong copy is judged in place whether dropped or tapped, a right copy that was
// tapped is judged in place too, and a right copy that was dropped ends the round here, with the
// celebration on the target.
void BigSmallCubesDragAndDropGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    GameObject* target = dropTarget_.Get();
    if (!correctAnswer) {
        // A wrong copy stays where it was let go, and shakes there.
        lesson::JudgeAnswer(*this, obj, false);
        return;
    }
    if (!target) {
        // A tap: the copy was not dragged anywhere, so it sparkles where it is.
        lesson::JudgeAnswer(*this, obj, true);
        return;
    }
    // The celebration below uses the target and not the copy, so hiding the copy does not take it
    // away.
    if (hideElementsOnDropArea) obj->SetActive(false);
    GameEnd(true);
    lesson::Celebrate(*this, *target);
}

// Needs both lists filled. English gets target, 162, noun; Spanish gets target, noun, gender id;
// any other language gets target and noun.
void BigSmallCubesDragAndDropGame::SetGameText(GameTextType gameTextType) {
    const int target = NounOf(*this, First(droppeableObjects));
    const int noun = NounOf(*this, First(drageableObjects));
    std::vector<int> ids = {target};
    if (SpeakingEnglish()) ids.push_back(162);
    ids.push_back(noun);
    if (SpeakingSpanish()) ids.push_back(GenderId(noun));
    Say(*this, ids, gameTextType);
}

std::vector<std::string> BigSmallCubesDragAndDropGame::CheckLayout() const {
    Limits limits;
    CheckScales(limits, smallObjectScale, bigObjectScale);
    // The target has its own scale, apart from the pair that CheckScales compares, so it is tested
    // here.
    if (dropObjectScale <= 0) limits.Problem("field 'dropObjectScale': it must be above 0");
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this)) {
        NeedNamedTemplates(limits, "tap", pools->tapElements);
        NeedNamedTemplates(limits, "drop", pools->dropElements);
    } else {
        limits.Problem("no ObjectsContainer");
    }
    CheckSentences(limits, *this);
    return limits.take();
}

// Uses DrawnRange where the tap game uses Range, in step with SetUpGame, which draws the number
// through DrawWithoutMax; change the two together.
std::vector<std::string> BigSmallCubesDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    limits.DrawnRange("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, 4);
    return limits.take();
}

}  // namespace minigames
