/*
 * Builds a row of labelled objects behind a marker and asks for one of them by position. SetUpGame
 * draws the length and the position, decides on mirroring, then places the marker, the row and
 * finally the sentence; the steps depend on each other in that order. The position drawn,
 * `answer`, ties the parts together: it marks the one correct object and picks the ordinal word
 * that SetGameText puts into the instruction. CheckLayout and CheckLevelRow report in advance the
 * template and level data that SetUpGame and SetGameText would have to work around.
 */
#include "minigames/counting/ordinal_numbers/ordinal_numbers_tap_game.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "learners/grade_level_controller.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/counting/element_noun.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;

namespace {
// Text ids the sentence uses beside the layout's own: an empty gap after the verb, and "one"
// for the short form.
constexpr int kGapTextId = 162;
constexpr int kOneTextId = 326;
constexpr const char* kShortForm = "Tap2";
}  // namespace

// Matching is by exact object name, so a renamed label child would be mirrored with the picture
// and read backwards.
bool OrdinalNumbersTapGame::StaysUnturned(const GameObject& child) {
    const std::string& n = child.name();
    return n == "collider" || n == "NumberBackground" || n == "Number";
}

void OrdinalNumbersTapGame::Turn(GameObject& obj) {
    // A half turn about the vertical axis: on a flat picture, its mirror image.
    for (auto& child : obj.children()) {
        // Only direct children are flipped, and those without a rect are skipped. The object's own
        // scale is left alone, so the scale given to the row or the marker is kept.
        if (!engine::ui::RectOf(*child) || StaysUnturned(*child)) continue;
        engine::Vec3 s = child->transform().localScale();
        // Negating x keeps the size: a scale of 0.5 becomes -0.5. A second Turn on the same object
        // would undo the first.
        child->transform().SetLocalScale({-s.x, s.y, s.z});
    }
}

void OrdinalNumbersTapGame::Start() { StartRound(); }

int OrdinalNumbersTapGame::LevelPlayed() const {
    if (learners::GradeLevelController* levels = gradeLevelController.Get()) return levels->LevelToPlay();
    return starLevelMin;
}

void OrdinalNumbersTapGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error("OrdinalNumbersTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    const int n = RandomBetween(numberObjectsMin, numberObjectsMax);
    objectTypes = RandomBetween(objectTypesMin, objectTypesMax);
    // Positions count from 0 here and from 1 on the labels and in messages: answer 2 is the object
    // labelled 3.
    answer = RandomBetween(0, n - 1);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    // Only a position with an ordinal word can be asked.
    const int words = int(gameTextAuxiliarIds.size());
    // With no ordinal word there is no question to ask, so the round is left, and canPlay goes off
    // to make CheckAnswer ignore presses.
    if (words == 0) {
        lesson::ReturnToExerciseSelection(*this, "OrdinalNumbersTapGame on '" + gameObject().path() +
                                                     "': the Auxiliar text list holds no ordinal word; the round "
                                                     "cannot be asked");
        canPlay = false;
        return;
    }
    if (answer >= words) {
        engine::Log::Error("OrdinalNumbersTapGame on '" + gameObject().path() + "': position " +
                           std::to_string(answer + 1) + " has no ordinal word (the Auxiliar text list holds " +
                           std::to_string(words) + "); a position up to " + std::to_string(words) + " is asked");
        // The new draw stays within both the row and the words: with 8 objects and 5 words it is 0
        // to 4, so both the object and its word exist.
        answer = RandomBetween(0, std::min(n, words) - 1);
    }
    GetElementsListToInstantiate(objectTypes, TypeOfElement::Tapeable);  // the deck moves on

    auto* grid = tapNormalArea->GetComponent<engine::ui::GridLayoutGroup>();
    canSwitchSides = LevelPlayed() >= kMirrorFromStar;
    if (canSwitchSides && !originObj) {
        engine::Log::Error("OrdinalNumbersTapGame on '" + gameObject().path() +
                           "': a row that may be mirrored needs its start marker (originObj); this row is not mirrored");
        canSwitchSides = false;
    }
    // Mirroring is drawn only when the level and the marker allow it; otherwise the row runs from
    // left to right.
    mirrored = canSwitchSides && RandomBetween(0, 1) == 1;
    if (mirrored && grid) {
        grid->childAlignment = engine::ui::TextAnchor::MiddleRight;
        if (numberObjectsMax > 5) {
            // The left padding moves to the right side, so it must be copied before it is zeroed:
            // a left of 40 and a right of 0 become 0 and 40.
            grid->padding.right = grid->padding.left;
            grid->padding.left = 0;
        }
    }
    if (originObj && originObj->root) {
        // The marker is added to the area before the row's objects, so a layout that follows the
        // order of children puts it at the start.
        GameObject* marker = gameObject().world()->Instantiate(*originObj->root, &tapNormalArea->transform());
        marker->transform().SetLocalScale({originObjScale, originObjScale, originObjScale});
        for (auto& part : marker->children()) {
            engine::Vec3 p = part->transform().localPosition();
            // The shift changes sign with the direction, so a positive value moves the parts away
            // from the row both ways. A part at x = 10 with a shift of 30 goes to -20 in a normal
            // row and to 40 in a mirrored one.
            part->transform().SetLocalPosition({p.x + (mirrored ? leftExtraXOriginObject : -leftExtraXOriginObject), p.y, p.z});
        }
        origin = marker->handle();
    }
    InstantiateElements(n, objectTypes, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                        objectScale, false);
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (size_t i = 0; i < tapeableObjects.size(); ++i) {
        GameObject& o = *tapeableObjects[i];
        auto* look = o.GetComponent<lesson::ColorObject>();
        // The label follows the list index, so the first object reads 1º in a mirrored row as
        // well.
        if (look) look->SetNumberText(std::to_string(i + 1) + "\u00BA");
        if (auto* tap = o.GetComponent<lesson::Tapeable>()) tap->tapped = true;  // presses go to the answer only
        auto* response = o.GetComponent<lesson::ResponseObject>();
        if (!response) response = o.AddComponent<lesson::ResponseObject>();
        response->game = handle<Game>();
        if (mirrored) Turn(o);
        // Exactly one index equals `answer`, so one object of the row is correct even when several
        // look alike.
        response->isCorrectAnswer = int(i) == answer;
        if (int(i) != answer && look) look->SetFinalState(0);
    }
    if (mirrored) {
        // Filling from the upper right puts index 0 next to the marker on the right, so positions
        // still count away from it.
        if (grid) grid->startCorner = engine::ui::GridLayoutGroup::Corner::UpperRight;
        // Turn changes only scales, so the shift already given to the marker's parts stays.
        if (GameObject* marker = origin.Get()) Turn(*marker);
    }
    // Comes last because the sentence needs both `answer` and the finished row, whose first object
    // gives the noun.
    SetGameText(GameTextType::Instruction);
}

void OrdinalNumbersTapGame::ResetVariables() { tapeableObjects.clear(); }

void OrdinalNumbersTapGame::CheckHideResponse(GameObject*) {
    if (!hideResponse) return;
    // SetUpGame marks the Tapeables of the row as tapped, so this loop does not wait for the child
    // to press them.
    for (auto& o : tapeableObjects) {
        const auto* tap = o ? o->GetComponent<lesson::Tapeable>() : nullptr;
        if (!tap || !tap->tapped) return;
    }
    StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void OrdinalNumbersTapGame::ObjectEffect(GameObject* obj) { CheckHideResponse(obj); }

void OrdinalNumbersTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    // The label is shown before judging and for wrong objects too, so the child sees which
    // position was pressed.
    if (auto* look = obj->GetComponent<lesson::ColorObject>()) look->SetNumberObjectEnabled(true);
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

void OrdinalNumbersTapGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    // The template is saved once because the end of this method overwrites gameTextInstructionIds.
    // Starting from that list again would add a second ordinal word in the next round.
    if (!instructionSaved_) {
        instructionTemplate_ = gameTextInstructionIds;
        instructionSaved_ = true;
    }
    std::vector<int> pieces = instructionTemplate_;
    if (pieces.empty())
        engine::Log::Error("OrdinalNumbersTapGame on '" + gameObject().path() +
                           "': the Instruction text list is empty; the sentence is the ordinal word alone");
    const bool shortForm = specialCase == kShortForm;
    // The ordinal word goes in after the first entry, the verb: {verb, tail} with answer 2 becomes
    // {verb, third, tail}. With an empty list it is put at index 0.
    if (answer >= 0 && answer < int(gameTextAuxiliarIds.size()))
        pieces.insert(pieces.begin() + std::min<long>(1, long(pieces.size())), gameTextAuxiliarIds[size_t(answer)]);
    // Each text id is pushed together with its plural flag, so the two lists keep the same length
    // and order.
    variableTextIndexes.push_back(kGapTextId);
    pluralVariables.push_back(false);
    if (shortForm) {
        // The short form ends on the ordinal word and "one": the list's last entry goes, unless
        // that entry is the ordinal word itself.
        if (pieces.size() > 2)
            pieces.pop_back();
        else
            engine::Log::Error("OrdinalNumbersTapGame on '" + gameObject().path() +
                               "': the short form (Tap2) drops the Instruction list's last entry, which needs at "
                               "least two entries; none is dropped");
        variableTextIndexes.push_back(kOneTextId);
        pluralVariables.push_back(false);
    } else {
        AddNoun(*this, tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get(), false, "object");
        variableTextIndexes.push_back(generalTextID);
        pluralVariables.push_back(false);
    }
    // The built list has to be in place before the round is spoken.
    gameTextInstructionIds = pieces;
    SayRound(*this, gameTextType);
}

// Each entry returned is one problem found; an empty list means these checks found none.
std::vector<std::string> OrdinalNumbersTapGame::CheckLayout() const {
    std::vector<std::string> out;
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (!pools || pools->tapElements.empty()) out.push_back("field 'tapElements': empty; the line's objects are dealt from it");
    if (gameTextAuxiliarIds.empty()) out.push_back("field 'gameTextAuxiliarIds': empty; it holds the ordinal words");
    return out;
}

std::vector<std::string> OrdinalNumbersTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> out;
    if (row.numberObjectsMin < 1)
        out.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "; one object at least");
    // The longest row decides, since any of its positions may be asked.
    if (int(gameTextAuxiliarIds.size()) < row.numberObjectsMax)
        out.push_back("column 'NumberObjects': a line of up to " + std::to_string(row.numberObjectsMax) +
                      " objects, but the Auxiliar text list has ordinal words for " +
                      std::to_string(gameTextAuxiliarIds.size()) + " positions; a word for every position");
    const bool shortForm = row.specialCase == kShortForm;
    // The short form drops one entry after the ordinal word is added. A list of two gives three
    // pieces and loses its tail; a list of one gives only two, and nothing can be dropped.
    const size_t needed = shortForm ? 2 : 1;
    if (gameTextInstructionIds.size() < needed)
        out.push_back("column 'SpecialCase': \"" + row.specialCase + "\" words its sentence from an Instruction list of " +
                      std::to_string(needed) + " entries or more, and the list has " +
                      std::to_string(gameTextInstructionIds.size()) + "; a longer list");
    if (!shortForm && generalTextID <= 0)
        out.push_back("column 'SpecialCase': \"" + row.specialCase + "\" names the start marker by generalTextID, "
                      "which is not set; \"Tap2\"");
    // The upper end of the row is tested because a row for levels 5 to 8 is also played at 7,
    // where mirroring starts.
    if (row.starLevelMax >= kMirrorFromStar && !originObj)
        out.push_back("column 'StarLevel': " + std::to_string(row.starLevelMin) + "-" + std::to_string(row.starLevelMax) +
                      " reaches star " + std::to_string(kMirrorFromStar) + ", where the line may be mirrored, and the "
                      "layout has no start marker (originObj); levels below " + std::to_string(kMirrorFromStar));
    return out;
}

}  // namespace minigames
