/*
 * Runs a round in which a row of cubes shows a sum or a difference and the child answers with a
 * number button. SetUpGame draws the numbers, makes and colours the cubes, then makes the buttons,
 * the spoken instruction and the written number sentence, in that order, because the text and the
 * sentence read the finished cubes. The drawn answer is kept as a member so that CheckAnswer can
 * compare a button's value with it later. CheckLevelRow and CheckLayout report data the round
 * could not work with, and change nothing.
 */
#include "minigames/arithmetic/add_with_cubes/add_with_cubes_tap_game.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/arithmetic/add_with_cubes/colour_variants.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

namespace minigames {

using engine::GameObject;
using lesson::ColorObject;

void AddWithCubesTapGame::Start() { StartRound(); }

// Drops the references and the sentence of the last round; nothing here destroys the cubes
// themselves.
void AddWithCubesTapGame::ResetVariables() {
    tapeableObjects.clear();
    equation.clear();
}

// For a subtraction only the total is used and the split is thrown away: a total of 6 with 2 taken
// gives {6, 2, 4}. For an addition the split is passed on as it came.
AddWithCubesTapGame::Draw AddWithCubesTapGame::DrawOperands(int lo, int hi, bool substract) {
    const int total = arithmetic::DrawTotal(lo, hi);
    const arithmetic::Operands sum = arithmetic::SplitTotal(total, false);
    if (!substract) return {sum.n1, sum.n2, sum.answer};
    // With a total of 1 the draw below would ask for a number from 1 to 0, so this case returns 1
    // - 0 = 1 first.
    if (total < 2) return {total, 0, total};
    const int taken = lesson::RandomBetween(1, total - 1);
    return {total, taken, total - taken};
}

void AddWithCubesTapGame::SetUpGame() {
    // GetRoundVariables has to run first, since the areas and the number ranges are read from here
    // on.
    if (!GetRoundVariables(*this) || !tapNormalArea || !responseArea) {
        engine::Log::Error("AddWithCubesTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    const Draw d = DrawOperands(numberObjectsMin, numberObjectsMax, substract);
    n1 = d.n1;
    n2 = d.n2;
    answer = d.answer;
    // n1 already holds the whole row in a subtraction, so adding n2 would make too many cubes: 6 -
    // 2 needs 6 cubes, 4 + 2 needs 6 as well.
    const int total = substract ? n1 : n1 + n2;

    // One colour per kind, whatever the row says, so the kind can change colour between groups.
    const int kinds = lesson::RandomBetween(objectTypesMin, objectTypesMax);
    // The flag is static, shared by all ColorObjects, so it is set before any cube of this round
    // is made.
    ColorObject::ResetMonochromatic(true);
    InstantiateElementsWithoutAnimation(total, kinds, tapeableObjects, tapNormalArea->transform(),
                                        TypeOfElement::Tapeable, objectScale, false);
    const int first = substract ? n1 - n2 : n1;  // the cubes of the first colour
    // Gives null for an index past the list, a cube that is gone or one without a ColorObject, so
    // the loops below can skip it instead of relying on exactly `total` cubes.
    auto look = [&](size_t i) -> ColorObject* {
        GameObject* o = i < tapeableObjects.size() ? tapeableObjects[i].Get() : nullptr;
        return o ? o->GetComponent<ColorObject>() : nullptr;
    };
    // The whole first group must be initialised before the colour index changes below, or its
    // later cubes would come out in the second colour.
    for (int i = 0; i < first; ++i)
        if (ColorObject* c = look(size_t(i))) c->Inicialization();
    // The first cube's kind takes another colour for the cubes initialised from now on; the
    // first group keeps what it shows.
    if (ColorObject* c = look(0)) {
        // Initialises cube 0 even when the first group is empty and the loop above did nothing.
        c->Inicialization();
        c->ChangeMonochromaticIndex();
    }
    // Covers the second group. For 6 - 2, first is 4, so cubes 4 and 5 take the new colour and are
    // then faded and crossed out; for 3 + 2, cubes 3 and 4 are only coloured.
    for (int i = first; i < total; ++i) {
        ColorObject* c = look(size_t(i));
        if (!c) continue;
        c->Inicialization();
        if (!substract) continue;
        GameObject& cube = c->gameObject();
        ActivateRaycaster(cube, false);
        // A Fade the template already carries is reused, so the cube does not end up with two.
        auto* fade = cube.GetComponent<foundation::Fade>();
        if (!fade) fade = cube.AddComponent<foundation::Fade>();
        fade->InstantAlphaChange(0.5f);
        if (substractionX && substractionX->root) {
            // The cross is made as a child of its cube, so it moves and scales with it. Its
            // raycaster goes off like the cube's, which keeps both out of the touch input.
            GameObject* cross = gameObject().world()->Instantiate(*substractionX->root, &cube.transform());
            ActivateRaycaster(*cross, false);
        }
    }

    InstantiateResponseButtonsWithAnswers(answer);
    if (hideResponse) {
        // Nothing in this game can reveal hidden buttons: a round that hid them could not be
        // answered (the level-row check reports such a row).
        engine::Log::Error("AddWithCubesTapGame on '" + gameObject().path() + "': the level row of " +
                           std::string(learners::GameKeyName(gameKey)) +
                           " hides the answer buttons, which nothing here reveals; they are shown");
        for (auto& b : buttonsResponse)
            if (GameObject* o = b.Get()) o->SetActive(true);
    }
    SetGameText(GameTextType::Instruction);

    // The number sentence, each number in the colour of the group it counts.
    const GameObject* firstCube = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    // With n2 at 0 there is no second group, so the first cube stands in and both numbers share
    // its colour.
    const GameObject* secondCube =
        n2 > 0 && size_t(first) < tapeableObjects.size() ? tapeableObjects[size_t(first)].Get() : firstCube;
    // The colours are read back from the cubes, not computed, so this must stay after the loops
    // that colour them. White is used when there is no cube or it has no group colour.
    const engine::Color c1 = firstCube ? arithmetic::GroupColor(*firstCube).value_or(engine::Color::White())
                                       : engine::Color::White();
    const engine::Color c2 = secondCube ? arithmetic::GroupColor(*secondCube).value_or(c1) : c1;
    const std::string a = std::to_string(n1), b = std::to_string(n2);
    // Only the number taken away is coloured: in "6 - 2 = " the 6 counts cubes of both colours and
    // so gets no tag.
    if (substract)
        equation = a + " - " + arithmetic::ColorTag(c2) + b + "</color> = ";
    else
        equation = arithmetic::ColorTag(c1) + a + "</color> + " + arithmetic::ColorTag(c2) + b + "</color> = ";
    engine::Transform* areas = gameLayout ? gameLayout->transform().Find(kGameAreasName) : nullptr;
    engine::Transform* label = areas ? areas->Find("SecondGameText") : nullptr;
    auto* text = label ? label->gameObject().GetComponent<foundation::LoadText>() : nullptr;
    if (text)
        text->SetText(equation);
    else
        engine::Log::Error("AddWithCubesTapGame on '" + gameObject().path() +
                           "': no \"GameAreas/SecondGameText\" label with a LoadText for the number sentence");
}

// The lists are cleared before the type is tested, so a call with another type leaves them empty
// and says nothing.
void AddWithCubesTapGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    if (gameTextType != GameTextType::Instruction) return;
    GameObject* first = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    const auto* name = first ? first->GetComponent<foundation::LoadText>() : nullptr;
    if (name) {
        // The noun comes from the first cube only; if it has no LoadText, the error is logged and
        // the sentence is still sent, without a noun.
        variableTextIndexes.push_back(name->textId);
        pluralVariables.push_back(true);
    } else if (first) {
        engine::Log::Error("AddWithCubesTapGame on '" + gameObject().path() + "': the cube '" + first->name() +
                           "' has no LoadText naming it");
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

void AddWithCubesTapGame::ObjectEffect(GameObject* obj) {
    if (!canPlay) return;
    CheckHideResponse(obj);
    SetGameText(GameTextType::Help);
}

void AddWithCubesTapGame::CheckHideResponse(GameObject*) {
    // The empty test matters because all_of is true for an empty list, which would show the
    // buttons with nothing tapped.
    if (!hideResponse || tapeableObjects.empty()) return;
    const bool all = std::all_of(tapeableObjects.begin(), tapeableObjects.end(), [](const lesson::ObjectRef& o) {
        const auto* t = o ? o->GetComponent<lesson::Tapeable>() : nullptr;
        return t && t->tapped;
    });
    if (all) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void AddWithCubesTapGame::CheckAnswer(GameObject* obj, int value) {
    if (!canPlay) return;
    // Stored before judging, because ShowResponse uses it to choose which button stays.
    userAnswer = value;
    JudgeAnswer(*this, obj, value == answer);
}

void AddWithCubesTapGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

std::vector<std::string> AddWithCubesTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    if (row.hideResponse)
        problems.push_back("column 'HideResponse': the cubes take no taps, so hidden answer buttons would never "
                           "appear; set it false");
    if (row.objectTypesMax > 1)
        problems.push_back("column 'ObjectTypes': only the first cube's kind changes colour, so with " +
                           std::to_string(row.objectTypesMax) + " kinds the two groups are not told apart; use 1");
    return problems;
}

std::vector<std::string> AddWithCubesTapGame::CheckLayout() const {
    std::vector<std::string> problems;
    // The cross is required only when the template subtracts; an addition never instantiates it.
    if (substract && (!substractionX || !substractionX->root))
        problems.push_back("field 'substractionX': no cross template to mark the cubes taken away");
    if (const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>())
        for (auto& p : arithmetic::TwoColourPoolProblems(pools->tapElements, "tap pool")) problems.push_back(p);
    // Searches from this object's own transform, while SetUpGame goes through gameLayout, so the
    // check does not depend on a round having been set up.
    const engine::Transform* areas = gameObject().transform().Find(kGameAreasName);
    const engine::Transform* label = areas ? areas->Find("SecondGameText") : nullptr;
    if (!label || !label->gameObject().GetComponent<foundation::LoadText>())
        problems.push_back("no \"GameAreas/SecondGameText\" label with a LoadText for the number sentence");
    return problems;
}

}  // namespace minigames
