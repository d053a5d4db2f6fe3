/*
 * Lets the child compare the lengths of bars, wide or tall, by tapping one or by stretching one.
 * SetUpGame makes the bars, then marks the answers or adds the stretching component, then sizes
 * them; the sizing reads those marks, so the order matters. A tap is judged by the mark dealt at
 * set-up, a stretch by measuring the bars when the drag ends. gameCase has opposite senses in the
 * two: a tap round wants the longest in case 0 and the shortest in case 1, a drag round the
 * shortest in case 0 and the longest in case 1.
 */
#include "minigames/space_shape/measurement/long_short/length_games.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/measurement/bar/stretchable_bar.hpp"
#include "minigames/space_shape/measurement/common/measure_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using namespace measurement;

namespace {
// The numbered slots of a holder's "container", counted from "0" while they follow on.
int SlotCount(const GameObject& holder) {
    // The first gap ends the count: slots "0", "1" and "3" give 2. A holder without a container
    // gives 0.
    GameObject* container = lesson::DirectChild(holder, "container");
    int n = 0;
    while (container && lesson::DirectChild(*container, std::to_string(n))) ++n;
    return n;
}
}  // namespace

void LengthGame::Start() { StartRound(); }

void LengthGame::ResetVariables() {
    tapeableObjects.clear();
    // Left set, it would make CheckAnswer ignore the taps of the next round.
    alreadyChecked = false;
    userAnswer = 0;
}

void LengthGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks \"TapNormalArea\" or pools; the round cannot be set up");
        return;
    }
    // The number of bars. It also sets the steps between lengths in the sizing methods and is
    // handed to the number buttons.
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);

    auto* holder = tapNormalArea->GetComponent<lesson::Container>();
    if (!holder) holder = tapNormalArea->AddComponent<lesson::Container>();
    holder->index = answer > 2 ? 2 : 0;
    const lesson::TemplateList templates = GetElementsListToInstantiate(kinds, TypeOfElement::Tapeable);
    for (int i = 0; i < answer && !templates.empty(); ++i) {
        // Kinds repeat in turn: five bars from two templates take 0, 1, 0, 1, 0.
        const lesson::TemplateRef& t = templates[size_t(i) % templates.size()];
        if (!t || !t->root) continue;
        GameObject* bar = gameObject().world()->Instantiate(*t->root, &tapNormalArea->transform());
        holder->SetNextObjectParent(*bar, false);
        auto* size = bar->GetComponent<SizeParams>();
        if (!size) {
            engine::Log::Error(Where(*this) + ": the bar '" + t->path + "' has no SizeParams; it is left out");
            gameObject().world()->DestroyImmediate(bar);
            continue;
        }
        // This has to precede the sizing, which reads the bounds. A maxWidth of 300 becomes 400,
        // and 400 at scale 0.75 is 300 again. Tall bars in the drag game shrink without a longer
        // maximum.
        if (answer > 2) {
            // Three bars or more are drawn smaller, the long ones with a longer maximum, so
            // that the longest keeps its length. Tall bars keep their size in the tap game.
            if (horizontal_ || drag_) ScaleBy(*bar, 0.75f);
            if (horizontal_) {
                size->xWidthMult *= 0.75f;
                size->maxWidth *= 4.f / 3.f;
            }
        }
        bar->transform().SetLocalPosition({0, 0, 1});
        // The handle shows on the bars the child may stretch only.
        if (GameObject* end = lesson::DirectChild(*bar, "pivot")) end->SetActive(false);
        tapeableObjects.push_back(bar->handle());
    }
    if (!drag_) {
        // The answer objects must exist before SizeTapBars, which gives the extreme length to the
        // bar they mark right.
        SetResponseObjects(tapeableObjects, 1, 1);
        SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    }
    gameCase = RandomBetween(0, 1);
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
    if (drag_) {
        lesson::ObjectList order = lesson::DeckSystem::GetShuffleList(tapeableObjects);
        for (int i = 0; i < correctObjects && i < int(order.size()); ++i) {
            GameObject* bar = order[size_t(i)].Get();
            if (!bar) continue;
            // The component also serves as a mark: SizeDragBars and Passes tell a stretchable bar
            // from a fixed one by it.
            auto* stretch = bar->AddComponent<DraggableScaleRectTransform>();
            stretch->game = handle<Game>();
            (horizontal_ ? stretch->scaleWidth : stretch->scaleHeight) = true;
            if (GameObject* end = lesson::DirectChild(*bar, "pivot")) end->SetActive(true);
        }
        SizeDragBars();
    } else {
        SizeTapBars();
    }
    InstantiateResponseButtonsWithAnswers(answer);
}

void LengthGame::SizeDragBars() {
    for (auto& h : tapeableObjects) {
        GameObject* bar = h.Get();
        auto* size = bar ? bar->GetComponent<SizeParams>() : nullptr;
        if (!size) continue;
        const float lo = size->Min(horizontal_), hi = size->Max(horizontal_);
        float length = 0;
        // A stretchable bar starts at the far end from its goal: at its minimum in case 1, where
        // it must become the longest, at its maximum in case 0. With bounds 100 and 400, a fixed
        // bar gets 200 or 300 among three bars, and 250 among two.
        if (bar->GetComponent<DraggableScaleRectTransform>())
            length = gameCase == 1 ? lo : hi;
        else  // strictly between the bounds, so the stretched bar has to move to pass
            length = lo + (hi - lo) * float(RandomBetween(1, answer - 1)) / float(answer);
        size->SetSize(horizontal_, length);
    }
}

void LengthGame::SizeTapBars() {
    for (auto& h : tapeableObjects) {
        GameObject* bar = h.Get();
        auto* size = bar ? bar->GetComponent<SizeParams>() : nullptr;
        if (!size) continue;
        const float lo = size->Min(horizontal_), hi = size->Max(horizontal_);
        auto* answerObject = bar->GetComponent<lesson::ResponseObject>();
        float length = 0;
        // The right bar takes the extreme and the others stay at least one step off it, so no
        // other bar with the same bounds equals it. With bounds 100 and 500 and four bars, the
        // others get 100, 200, 300 or 400 in case 0, and 200, 300, 400 or 500 in case 1; they may
        // tie with each other.
        if (answerObject && answerObject->isCorrectAnswer)
            length = gameCase == 0 ? hi : lo;
        else if (gameCase == 0)  // short of the longest: possibly the shortest
            length = lo + (hi - lo) * float(RandomBetween(0, answer - 1)) / float(answer);
        else  // longer than the shortest: possibly the longest
            length = lo + (hi - lo) * float(RandomBetween(1, answer)) / float(answer);
        size->SetSize(horizontal_, length);
        SetAura(*bar, *size);
    }
}

void LengthGame::SetAura(GameObject& bar, const SizeParams& size) const {
    GameObject* aura = lesson::DirectChild(bar, "aura");
    auto* rect = aura ? engine::ui::RectOf(*aura) : nullptr;
    const float lo = size.Min(horizontal_);
    // CheckLayout allows a minimum of 0, which could not be divided by below, so such a bar's aura
    // keeps its size.
    if (!rect || lo <= 0) return;
    const engine::ui::Axis axis = horizontal_ ? engine::ui::Axis::Horizontal : engine::ui::Axis::Vertical;
    // The aura is taken to fit the bar at its minimum and grows in the same ratio: minimum 100,
    // aura 120 and bar 250 give 300. It builds on the present size, so a second call on the same
    // bar would enlarge it again.
    const float now = horizontal_ ? rect->size().x : rect->size().y;
    rect->SetSizeWithCurrentAnchors(axis, now * size.Size(horizontal_) / lo);
}

float LengthGame::ShownLength(const GameObject& bar) const {
    auto* size = bar.GetComponent<SizeParams>();
    if (!size) return 0;
    // Measuring against one common transform lets bars of different scales be compared; without
    // the area the bar's own transform is used.
    return size->ShownLength(horizontal_, tapNormalArea ? tapNormalArea->transform() : bar.transform());
}

lesson::ObjectList LengthGame::StretchingBars() const {
    lesson::ObjectList out;
    for (auto& h : tapeableObjects)
        if (h && h->GetComponent<DraggableScaleRectTransform>()) out.push_back(h);
    return out;
}

bool LengthGame::Passes(const GameObject& bar) const {
    const float mine = ShownLength(bar);
    for (auto& h : tapeableObjects) {
        GameObject* other = h.Get();
        // Stretchable bars are not compared with each other, so one can pass whatever length the
        // others have. With no fixed bar the result is true.
        if (!other || other->GetComponent<DraggableScaleRectTransform>()) continue;
        const float theirs = ShownLength(*other);
        // A difference of up to kSameLength passes as equal. With fixed bars of 200 and 300, case
        // 1 needs at least 300 less that margin, case 0 at most 200 plus it.
        if (gameCase == 1 ? theirs > mine + kSameLength : theirs < mine - kSameLength) return false;
    }
    return true;
}

void LengthGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    // The released bar alone is tested: where several can be stretched, one that passes is judged
    // right without waiting for the others.
    if (drag_) {
        // The end of a drag: a bar that is not yet the longest (shortest) leaves the round open.
        if (obj->GetComponent<DraggableScaleRectTransform>() && Passes(*obj)) CheckAnswer(obj, true);
        return;
    }
    CheckHideResponse(obj);
    auto* answerObject = obj->GetComponent<lesson::ResponseObject>();
    CheckAnswer(obj, answerObject && answerObject->isCorrectAnswer);
}

void LengthGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (drag_) {
        // A drag has no wrong answer: a false one is dropped without being judged.
        if (correctAnswer) lesson::JudgeAnswer(*this, obj, true);
        return;
    }
    // A tap reaches the game through the bar's Tapeable and its answer object: the first judges.
    if (alreadyChecked) return;
    alreadyChecked = true;
    lesson::JudgeAnswerAfter(*this, obj, correctAnswer, 0.05f, 2);
}

void LengthGame::CheckHideResponse(GameObject*) {
    if (drag_ || !hideResponse || buttonsResponse.empty()) return;
    for (auto& h : tapeableObjects) {
        auto* tap = h ? h->GetComponent<lesson::Tapeable>() : nullptr;
        // One untapped or vanished bar holds the buttons back; they appear once the whole set has
        // been tapped.
        if (!tap || !tap->tapped) return;
    }
    StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void LengthGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void LengthGame::SetGameText(GameTextType gameTextType) { Say(*this, {}, gameTextType); }

std::vector<std::string> LengthGame::CheckLayout() const {
    Limits limits;
    const char* lo = horizontal_ ? "minWidth" : "minHeight";
    const char* hi = horizontal_ ? "maxWidth" : "maxHeight";
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this)) {
        if (pools->tapElements.empty()) limits.Problem("the tap pool is empty: no bars");
        for (auto& t : pools->tapElements) {
            if (!t || !t->root) continue;
            const std::string where = "tap template '" + t->path + "': ";
            auto* size = t->root->GetComponent<SizeParams>();
            if (!engine::ui::RectOf(*t->root) || !size) {
                limits.Problem(where + "a bar needs a RectTransform and a SizeParams");
                continue;
            }
            // Equal bounds are refused too: with no distance between them, a template's bars would
            // come out the same length.
            if (size->Min(horizontal_) < 0 || size->Min(horizontal_) >= size->Max(horizontal_))
                limits.Problem(where + "SizeParams '" + lo + "' " + std::to_string(size->Min(horizontal_)) + " and '" +
                               hi + "' " + std::to_string(size->Max(horizontal_)) +
                               ": the bounds must run from 0 or more to a larger maximum");
            if (drag_ && !lesson::DirectChild(*t->root, "pivot"))
                limits.Problem(where + "no child \"pivot\" at the end the child drags");
        }
    } else {
        limits.Problem("no ObjectsContainer");
    }
    engine::Transform* area = gameObject().transform().Find(std::string(kGameAreasName) + "/" + kAreaNames[0]);
    if (!area || SlotCount(area->gameObject()) < 2)
        limits.Problem("\"GameAreas/TapNormalArea\" needs a \"container\" with the bars' slots \"0\", \"1\", ...");
    NeedSentence(limits, "gameTextInstructionIds", gameTextInstructionIds);
    NeedSentence(limits, "gameTextAuxiliarIds", gameTextAuxiliarIds);
    return limits.take();
}

std::vector<std::string> LengthGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    // CorrectObjects is held against the fewest bars the row can draw: in a drag row of 3 to 5
    // bars at most two may be stretchable, which leaves a fixed one even in the smallest round.
    Limits limits;
    engine::Transform* area = gameObject().transform().Find(std::string(kGameAreasName) + "/" + kAreaNames[0]);
    const int slots = area ? SlotCount(area->gameObject()) : 0;
    // The inner max keeps the range from turning over when slots are missing: none found gives 2
    // to 2, and CheckLayout reports the slots.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, std::max(2, slots));
    // A tap round needs a right bar; a drag round a bar to stretch and one to compare it with.
    limits.Range("CorrectObjects", row.correctObjectsMin, row.correctObjectsMax, 1,
                 std::max(1, drag_ ? row.numberObjectsMin - 1 : row.numberObjectsMin));
    // There is no upper limit: surplus kinds go unused, and too few are repeated over the bars.
    limits.Range("ObjectTypes", row.objectTypesMin, row.objectTypesMax, 1, -1);
    // Its number buttons judge nothing: a round with them would wait for an answer they cannot give.
    limits.Range("ButtonResponse", row.buttonResponseMin, row.buttonResponseMax, 0, 0);
    return limits.take();
}

}  // namespace minigames
