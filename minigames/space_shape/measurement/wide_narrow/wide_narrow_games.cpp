/*
 * Runs two minigames about width, one answered by tapping and one by dragging, on things whose
 * width is read from a mark in their names. SetUpGame deals the things and settles `gameCase`, and
 * that case then decides the asked mark, the sentence list and the right answers. The tap game
 * stores the verdict on each thing during set-up, while the drag game works it out at the drop.
 * The layout and level-row checks collect their problems in a Limits object and return them
 * together.
 */
#include "minigames/space_shape/measurement/wide_narrow/wide_narrow_games.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/measurement/common/measure_rules.hpp"

namespace minigames {

using engine::GameObject;
using namespace measurement;

namespace {

// An empty list gives null, because calling front() on an empty container is undefined.
GameObject* First(const lesson::ObjectList& list) { return list.empty() ? nullptr : list.front().Get(); }

// Any case other than 1 counts as wide. SetUpGame picks the sentence list with the same `== 1`
// test, so the two must change together or the sentence would ask for the other width.
const char* MarkOfCase(int gameCase) { return gameCase == 1 ? kNarrow : kWide; }

// The things of a round, dealt with the case so that one of them has the asked width, each placed
// under `parent` at its position and scaled.
lesson::ObjectList DealThings(lesson::Game& game, int n, lesson::Game::TypeOfElement pool, int& gameCase,
                              GameObject& parent, float scale) {
    // The lambda gets the case as an argument, so the wanted mark follows the case being tried.
    // `gameCase` is a reference to the game's own member, and AskedMark reads it once the deal is
    // done.
    lesson::TemplateList dealt = DealWithMarks(game, n, pool, gameCase, [](int c) {
        return std::vector<std::string>{MarkOfCase(c)};
    });
    lesson::ObjectList things;
    for (auto& t : lesson::DeckSystem::GetShuffleList(dealt)) {
        // A template without a root is skipped, so the list can come out shorter than `n`.
        if (!t || !t->root) continue;
        GameObject* thing = game.gameObject().world()->Instantiate(*t->root, &parent.transform());
        thing->transform().SetPosition(parent.transform().position());
        ScaleBy(*thing, scale);
        things.push_back(thing->handle());
    }
    return things;
}

void CheckMarkedPool(Limits& limits, const char* pool, const lesson::TemplateList& templates) {
    NeedNamedTemplates(limits, pool, templates);
    // The middle width stands only in the first list, since no case asks for it.
    NeedMarks(limits, pool, templates, {kWide, kNarrow, kWidthMiddle}, {kWide, kNarrow});
}

// Both lists are needed, because the case drawn at set-up decides which of the two is spoken.
void CheckSentences(Limits& limits, const lesson::Game& game) {
    NeedSentence(limits, "gameTextInstructionIds", game.gameTextInstructionIds);
    NeedSentence(limits, "gameTextAuxiliarIds", game.gameTextAuxiliarIds);
}

}  // namespace

// ---- WideNarrowSameTapGame ---------------------------------------------------------------------

void WideNarrowSameTapGame::Start() { StartRoutine(LateStart()); }

engine::Routine WideNarrowSameTapGame::LateStart() {
    // StartRound runs after this wait, at the end of a frame, and not inside Start itself.
    co_await engine::EndOfFrame();
    StartRound();
}

void WideNarrowSameTapGame::ResetVariables() { tapeableObjects.clear(); }

// Derived from `gameCase` on each call, so it is meaningful only after SetUpGame has dealt the
// things.
const char* WideNarrowSameTapGame::AskedMark() const { return MarkOfCase(gameCase); }

void WideNarrowSameTapGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks \"TapNormalArea\" or pools; the round cannot be set up");
        return;
    }
    const int n = lesson::RandomBetween(numberObjectsMin, numberObjectsMax);
    tapeableObjects = DealThings(*this, n, TypeOfElement::Tapeable, gameCase, *tapNormalArea, objectScale);
    // Must come before the loop, which uses each thing's Tapeable component without testing for
    // null.
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (auto& h : tapeableObjects) {
        GameObject* thing = h.Get();
        thing->GetComponent<lesson::Tapeable>()->tapped = true;
        lesson::ResponseObject* answer = &AnswerOf(*thing);
        // In case 0 a thing marked "ancho" gets true, and one marked "estrecho" or "medio" gets
        // false.
        answer->isCorrectAnswer = MarkOf(thing->name()) == AskedMark();
    }
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

void WideNarrowSameTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    // Only a right tap plays the touch animation here; right and wrong taps both go on to
    // JudgeAnswer.
    if (correctAnswer)
        if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

// Needs the dealt things, because the noun comes from the first one with the asked mark. The ids
// are {noun}, or {noun, 162, GenderId(noun)} in Spanish.
void WideNarrowSameTapGame::SetGameText(GameTextType gameTextType) {
    // The sentence names a thing of the asked width, whichever comes first.
    const int noun = NounOf(*this, FirstMarked(tapeableObjects, AskedMark()));
    std::vector<int> ids = {noun};
    if (SpeakingSpanish()) ids.insert(ids.end(), {162, GenderId(noun)});
    Say(*this, ids, gameTextType);
}

std::vector<std::string> WideNarrowSameTapGame::CheckLayout() const {
    Limits limits;
    if (objectScale <= 0) limits.Problem("field 'objectScale': it must be above 0");
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this))
        CheckMarkedPool(limits, "tap", pools->tapElements);
    else
        limits.Problem("no ObjectsContainer");
    CheckSentences(limits, *this);
    return limits.take();
}

std::vector<std::string> WideNarrowSameTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // Two is the least, as a round needs one thing of the asked width and one of another.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, 5);
    return limits.take();
}

// ---- WideNarrowSameDragAndDropGame -------------------------------------------------------------

void WideNarrowSameDragAndDropGame::Start() { StartRoutine(LateStart()); }

engine::Routine WideNarrowSameDragAndDropGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

void WideNarrowSameDragAndDropGame::ResetVariables() {
    drageableObjects.clear();
    droppeableObjects.clear();
}

const char* WideNarrowSameDragAndDropGame::AskedMark() const { return MarkOfCase(gameCase); }

void WideNarrowSameDragAndDropGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks \"DropArea\", \"DragArea\" or pools; the round cannot be set up");
        return;
    }
    // The maximum is left out of the draw: a row of 2 to 4 gives 2 or 3 things.
    const int n = DrawWithoutMax(numberObjectsMin, numberObjectsMax);
    // One target is made, however many things are dealt.
    InstantiateElementsWithoutAnimation(1, 1, droppeableObjects, dropArea->transform(), TypeOfElement::DropZone,
                                        dropObjectScale, false);
    SetTypeScript(droppeableObjects, TypeOfElement::DropZone);
    drageableObjects = DealThings(*this, n, TypeOfElement::Draggable, gameCase, *dragArea, objectScale);
    SetTypeScript(drageableObjects, TypeOfElement::Draggable);
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

// A release with nothing underneath is no answer and leaves the round as it is. CheckHideResponse
// is empty in this class; the hiding is done in CheckAnswer.
void WideNarrowSameDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj || !lesson::Draggable::underObject) return;
    CheckHideResponse(obj);
    CheckAnswer(obj, MarkOf(obj->name()) == AskedMark());
}

// A wrong drop goes to JudgeAnswer, while a right one ends the round here. The celebration is
// shown on the target, since the dragged thing may just have been hidden. Without an object under
// the drag, the first drop target stands in.
void WideNarrowSameDragAndDropGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (!correctAnswer) return lesson::JudgeAnswer(*this, obj, false);
    GameObject* target = lesson::Draggable::underObject ? lesson::Draggable::underObject.Get() : First(droppeableObjects);
    if (hideElementsOnDropArea) obj->SetActive(false);
    GameEnd(true);
    if (target) lesson::Celebrate(*this, *target);
}

// The order of the ids matters: {target, 162, noun} in English, {target, noun, GenderId(noun)} in
// Spanish and {target, noun} otherwise.
void WideNarrowSameDragAndDropGame::SetGameText(GameTextType gameTextType) {
    const int target = NounOf(*this, First(droppeableObjects));
    const int noun = NounOf(*this, FirstMarked(drageableObjects, AskedMark()));
    std::vector<int> ids = {target};
    if (SpeakingEnglish()) ids.push_back(162);
    ids.push_back(noun);
    if (SpeakingSpanish()) ids.push_back(GenderId(noun));
    Say(*this, ids, gameTextType);
}

std::vector<std::string> WideNarrowSameDragAndDropGame::CheckLayout() const {
    Limits limits;
    if (objectScale <= 0) limits.Problem("field 'objectScale': it must be above 0");
    if (dropObjectScale <= 0) limits.Problem("field 'dropObjectScale': it must be above 0");
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this)) {
        CheckMarkedPool(limits, "drag", pools->dragElements);
        // Drop targets need names but no width marks, because only the dragged thing is judged by
        // width.
        NeedNamedTemplates(limits, "drop", pools->dropElements);
    } else {
        limits.Problem("no ObjectsContainer");
    }
    CheckSentences(limits, *this);
    return limits.take();
}

std::vector<std::string> WideNarrowSameDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // DrawnRange is used where the tap game uses Range, to match the draw without the maximum in
    // SetUpGame.
    limits.DrawnRange("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, 4);
    return limits.take();
}

}  // namespace minigames
