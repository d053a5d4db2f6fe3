/*
 * Sets up and judges a round in which two groups of pictures stand for two operands and a number
 * button gives the result. SetUpGame draws the operands, fills the two holders, asks for the
 * answer buttons and writes the labels, stopping early if the layout or the pictures are missing.
 * A press reaches CheckAnswer, which merges the groups, stores the pressed value and judges it;
 * ShowResponse later reads that stored value. The order of tapeableObjects, left group first, is
 * shared state that the merge depends on, and ResetVariables has to run between rounds.
 */
#include "minigames/arithmetic/add_with_pictures/add_with_pictures_tap_game.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

namespace minigames {

using engine::GameObject;

namespace {
constexpr const char* kWho = "AddWithPicturesTapGame";
// The first two names pair by position with the operands n1 and n2 in the label loop of SetUpGame,
// so their order matters.
constexpr const char* kParts[] = {"n1Text", "n2Text", "Back1", "Back2"};

// The object's world x moved to `x`, its y and z kept.
void MoveToX(GameObject& o, float x) {
    engine::Vec3 p = o.transform().position();
    p.x = x;
    o.transform().SetPosition(p);
}
}  // namespace

void AddWithPicturesTapGame::Start() { StartRound(); }

// Drops the handles only; no picture is destroyed here. If merged stayed true, MergeGroups would
// return at once in the next round and the groups would stay apart.
void AddWithPicturesTapGame::ResetVariables() {
    tapeableObjects.clear();
    merged = false;
}

// Searches under the round's layout when there is one, otherwise under this component's own
// object. A missing parent or child gives null, which callers test. The const_cast lets a const
// method return an object that callers may move or hide.
GameObject* AddWithPicturesTapGame::Area(const char* name) const {
    engine::GameObject* root = gameLayout ? gameLayout.Get() : &const_cast<AddWithPicturesTapGame*>(this)->gameObject();
    engine::Transform* areas = root->transform().Find(kGameAreasName);
    engine::Transform* t = areas ? areas->Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void AddWithPicturesTapGame::SetUpGame() {
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    // Both holders stay null when the round variables or either area is missing, so the single
    // test below covers all these failures.
    if (GetRoundVariables(*this) && tapNormalArea && responseArea) {
        left = tapNormalArea->transform().Find("LeftPart");
        right = tapNormalArea->transform().Find("RightPart");
    }
    if (!left || !right) {
        engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() +
                           "': the layout lacks its areas, pools or the holders \"TapNormalArea/LeftPart\" and "
                           "\"TapNormalArea/RightPart\"; the round cannot be set up");
        return;
    }
    leftPart = left->gameObject().handle();
    rightPart = right->gameObject().handle();
    const arithmetic::Operands o = arithmetic::DrawOperands(numberObjectsMin, numberObjectsMax, substract);
    n1 = o.n1;
    n2 = o.n2;
    answer = o.answer;

    // This is how many kinds are asked for, not how many will be seen: each picture draws its
    // template independently, so with two kinds and three pictures all three may look alike.
    const int kinds = lesson::RandomBetween(objectTypesMin, objectTypesMax);
    const lesson::TemplateList templates = GetElementsListToInstantiate(kinds, TypeOfElement::Tapeable);
    if (templates.empty()) {
        engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() + "': no pictures in the tap pool");
        return;
    }
    // The left group is made first, and MergeGroups relies on that order. With n1 = 3 and n2 = 2,
    // indices 0 to 2 go to the left holder and 3 and 4 to the right one.
    for (int i = 0; i < n1 + n2; ++i) {
        const lesson::TemplateRef& t = templates[size_t(engine::Random::Shared().Range(0, int(templates.size())))];
        if (!t || !t->root) continue;
        engine::Transform& holder = i < n1 ? *left : *right;
        GameObject* picture = gameObject().world()->Instantiate(*t->root, &holder);
        picture->transform().SetPosition(holder.position());
        // Multiplies the scale the template brings instead of replacing it, so templates of
        // different sizes keep their proportions to each other.
        picture->transform().SetLocalScale(picture->transform().localScale() * objectScale);
        tapeableObjects.push_back(picture->handle());
    }

    InstantiateResponseButtonsWithAnswers(answer);
    if (hideResponse) {
        const bool canReveal = std::any_of(tapeableObjects.begin(), tapeableObjects.end(), [](const lesson::ObjectRef& p) {
            return p && p->GetComponent<lesson::Tapeable>();
        });
        if (!canReveal) {
            // Nothing here could reveal hidden buttons: the round would never be answered (the
            // level-row check reports such a row).
            engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() + "': the level row of " +
                               std::string(learners::GameKeyName(gameKey)) +
                               " hides the answer buttons, which nothing here reveals; they are shown");
            for (auto& b : buttonsResponse)
                if (GameObject* btn = b.Get()) btn->SetActive(true);
        }
    }
    SetGameText(GameTextType::Instruction);
    const int numbers[2] = {n1, n2};
    // A label that is missing or has no LoadText is logged and skipped; the round still goes on,
    // since the answer does not depend on it.
    for (int i = 0; i < 2; ++i) {
        GameObject* label = Area(kParts[i]);
        auto* text = label ? label->GetComponent<foundation::LoadText>() : nullptr;
        if (text)
            text->SetText(std::to_string(numbers[i]));
        else
            engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() + "': no \"GameAreas/" + kParts[i] +
                               "\" label with a LoadText");
    }
}

void AddWithPicturesTapGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    // Only the first picture supplies the name, even when the groups mix several kinds. Without
    // any picture the lists stay empty and nothing is logged here; the text is set in either case.
    GameObject* first = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    const auto* name = first ? first->GetComponent<foundation::LoadText>() : nullptr;
    if (name) {
        variableTextIndexes = {name->textId, 162, name->textId};
        pluralVariables = {true, true, true};
    } else if (first) {
        engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() + "': the picture '" + first->name() +
                           "' has no LoadText naming it");
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// The hidden buttons are dealt with before the help text, and nothing happens once play is closed.
void AddWithPicturesTapGame::ObjectEffect(GameObject* obj) {
    if (!canPlay) return;
    CheckHideResponse(obj);
    SetGameText(GameTextType::Help);
}

void AddWithPicturesTapGame::CheckHideResponse(GameObject*) {
    // The empty test is needed because all_of is true for an empty list, which would bring out the
    // buttons with no picture tapped.
    if (!hideResponse || tapeableObjects.empty()) return;
    // The whole list is examined on each tap, so the order of taps does not matter. A picture that
    // is gone or has no Tapeable counts as not tapped.
    const bool all = std::all_of(tapeableObjects.begin(), tapeableObjects.end(), [](const lesson::ObjectRef& o) {
        const auto* t = o ? o->GetComponent<lesson::Tapeable>() : nullptr;
        return t && t->tapped;
    });
    if (all) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void AddWithPicturesTapGame::MergeGroups() {
    GameObject* left = leftPart.Get();
    // Works once per round: a second press finds merged set and leaves the labels and holders as
    // they are.
    if (!left || merged) return;
    merged = true;
    for (size_t i = 0; i < tapeableObjects.size(); ++i) {
        GameObject* picture = tapeableObjects[i].Get();
        if (!picture) continue;
        picture->transform().SetParent(&left->transform(), true);
        // The list holds n1 + n2 pictures and only the first `answer` of them may remain. For 5 -
        // 2 there are seven; indices 0 to 2 stay and 3 to 6 are hidden, leaving three. A sum hides
        // none.
        if (substract && int(i) >= answer) picture->SetActive(false);
    }
    // The middle of the screen: the centre of the round's areas.
    const float middle = tapNormalArea ? tapNormalArea->transform().parent()->position().x : 0;
    // Moving the left holder centres the whole merged group, because the right group's pictures
    // became its children in the loop above.
    MoveToX(*left, middle);
    // The first label and background are reused for the result, while the second pair is hidden.
    if (GameObject* label = Area("n1Text")) {
        if (auto* text = label->GetComponent<foundation::LoadText>()) text->SetText(std::to_string(answer));
        MoveToX(*label, middle);
    }
    if (GameObject* label = Area("n2Text")) label->SetActive(false);
    if (GameObject* back = Area("Back1")) MoveToX(*back, middle);
    if (GameObject* back = Area("Back2")) back->SetActive(false);
    // Hides whatever else shares the left holder's parent, the right holder included. This has to
    // follow the reparenting, or the second group would still sit under the holder being hidden.
    if (engine::Transform* holder = left->transform().parent())
        for (int i = 0; i < holder->childCount(); ++i) {
            GameObject& other = holder->GetChild(i).gameObject();
            if (&other != left) other.SetActive(false);
        }
}

void AddWithPicturesTapGame::CheckAnswer(GameObject* obj, int value) {
    if (!canPlay) return;
    MergeGroups();
    // Stored before judging because ShowResponse uses it to pick the button that stays: the
    // pressed one, whether it was right or wrong.
    userAnswer = value;
    JudgeAnswer(*this, obj, value == answer);
}

void AddWithPicturesTapGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

std::vector<std::string> AddWithPicturesTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    if (row.hideResponse)
        problems.push_back("column 'HideResponse': the pictures take no taps, so hidden answer buttons would never "
                           "appear; set it false");
    // The operand range is tested here for differences only; a sum's range passes without a check.
    if (substract)
        if (std::string why = arithmetic::OperandRangeProblem(row.numberObjectsMin, row.numberObjectsMax, true);
            !why.empty())
            problems.push_back("column 'NumberObjects': " + why);
    return problems;
}

std::vector<std::string> AddWithPicturesTapGame::CheckLayout() const {
    std::vector<std::string> problems;
    const engine::Transform* areas = gameObject().transform().Find(kGameAreasName);
    for (const char* path : {"TapNormalArea/LeftPart", "TapNormalArea/RightPart", "n1Text", "n2Text", "Back1", "Back2"})
        if (!areas || !areas->Find(path)) problems.push_back(std::string("no \"GameAreas/") + path + "\"");
    // A missing label was already reported by the loop above, so this one reports only labels that
    // exist without a LoadText.
    for (const char* label : {"n1Text", "n2Text"})
        if (const engine::Transform* t = areas ? areas->Find(label) : nullptr)
            if (!t->gameObject().GetComponent<foundation::LoadText>())
                problems.push_back(std::string("\"GameAreas/") + label + "\" needs a LoadText for its number");
    return problems;
}

}  // namespace minigames
