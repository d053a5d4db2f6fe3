/*
 * Runs a round of cube arithmetic in which drags drive cont, the number of cubes counted on the
 * chest, toward answer. SetUpGame resolves the layout through GetVariables, draws the operands and
 * clones one source cube to fill the chest. Each drop then reaches ObjectEffect, which adds or
 * removes a cube and calls AskQuestion once cont equals answer; the number pressed goes to
 * CheckAnswer. Clones take the source cube's state at the moment they are made, so the order in
 * which the source is changed matters. CheckLevelRow and CheckLayout work on the template, before
 * any round.
 */
#include "minigames/arithmetic/add_with_cubes/add_with_cubes_drag_and_drop_game.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/random.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/arithmetic/add_with_cubes/colour_variants.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

namespace minigames {

using arithmetic::ColorDigits;
using engine::GameObject;
using lesson::ColorObject;
using lesson::Draggable;
using lesson::ObjectRef;

namespace {
constexpr const char* kFrameContainerName = "FrameObjectsContainer";
}

void AddWithCubesDragAndDropGame::Start() { StartRound(); }

void AddWithCubesDragAndDropGame::ResetVariables() {
    draggeableObjects.clear();
    cont = 0;
    questionAsked = false;
}

GameObject* AddWithCubesDragAndDropGame::SourceCube() const {
    return draggeableObjects.empty() ? nullptr : draggeableObjects.back().Get();
}

bool AddWithCubesDragAndDropGame::GetVariables() {
    if (!GetRoundVariables(*this) || !dropArea || !dragArea || !responseArea) return false;
    // The robot is searched from the original drop area, so this must happen before dropArea is
    // redirected to the chest below.
    engine::Transform* body = dropArea->transform().Find("robot/cuerpo");
    engine::Transform* chest = body ? body->Find("Cuerpo_GRID") : nullptr;
    engine::Transform* empty = chest ? chest->Find("cubo_hueco") : nullptr;
    if (!chest || !empty) {
        engine::Log::Error("AddWithCubesDragAndDropGame on '" + gameObject().path() +
                           "': no robot chest \"DropArea/robot/cuerpo/Cuerpo_GRID\" with its \"cubo_hueco\"");
        return false;
    }
    robotAnimator = body->gameObject().GetComponent<engine::Animator>();
    grid = chest->gameObject().handle();
    dropArea = grid;  // the chest takes the drops of this round
    emptyCube = empty->gameObject().handle();
    // A subtraction only empties the chest, so it needs no marker for the next free cell.
    if (substract) emptyCube->SetActive(false);
    return true;
}

void AddWithCubesDragAndDropGame::SetUpGame() {
    if (!GetVariables()) {
        engine::Log::Error("AddWithCubesDragAndDropGame on '" + gameObject().path() +
                           "': the layout lacks its areas, pools or robot; the round cannot be set up");
        return;
    }
    const arithmetic::Operands o = arithmetic::DrawOperands(numberObjectsMin, numberObjectsMax, substract);
    n1 = o.n1;
    n2 = o.n2;
    answer = o.answer;
    if (n1 > maxCubes)
        engine::Log::Error("AddWithCubesDragAndDropGame on '" + gameObject().path() + "': " + std::to_string(n1) +
                           " cubes do not fit a chest of " + std::to_string(maxCubes));

    // The source cube: one of the kinds dealt, in the drag area.
    const int kinds = lesson::RandomBetween(objectTypesMin, objectTypesMax);
    InstantiateElementsWithoutAnimation(1, kinds, draggeableObjects, dragArea->transform(), TypeOfElement::Tapeable,
                                        objectScale, false);
    GameObject* source = SourceCube();
    if (!source) {
        engine::Log::Error("AddWithCubesDragAndDropGame on '" + gameObject().path() + "': no cube to play with");
        return;
    }
    source->SetName(lesson::BaseName(*source));
    if (!source->GetComponent<foundation::Fade>()) source->AddComponent<foundation::Fade>();
    if (auto* look = source->GetComponent<ColorObject>()) look->Inicialization();
    SetTypeScript(*grid, TypeOfElement::DropZone);

    if (!substract) {
        // The first group is cloned while the source still has its first colour and no Draggable,
        // so these cubes are not made draggable. For 3 + 4, three go in here, cont starts at 3,
        // and the source then changes colour for the four to come.
        for (int i = 0; i < n1; ++i)
            if (GameObject* cube = PlaceCube(true))
                if (auto c = arithmetic::GroupColor(*cube)) color1 = *c;
        SetTypeScript(draggeableObjects, TypeOfElement::Draggable);
        GiveSourceTheSecondColour();
    } else {
        // The colours are dealt the other way round here: the cubes to take away are cloned first,
        // and the source changes colour before the rest. For 7 - 3, three go in, then four; as
        // each new cube goes to the front, the four that stay end up ahead of the three.
        for (int i = 0; i < n2; ++i) {
            GameObject* cube = PlaceCube(true);
            if (!cube) continue;
            SetTypeScript(*cube, TypeOfElement::Draggable);
            auto* drag = cube->GetComponent<Draggable>();
            drag->ActivateRaycaster(true);
            // This flag is how ObjectEffect tells a cube leaving the chest from the source cube
            // dropped on it.
            drag->callCheckObjectEffectWithoutUnderObject = true;
            if (auto c = arithmetic::GroupColor(*cube)) color2 = *c;
        }
        GiveSourceTheSecondColour();
        for (int i = 0; i < n1 - n2; ++i)
            if (GameObject* cube = PlaceCube(true))
                if (auto c = arithmetic::GroupColor(*cube)) color1 = *c;
        // Hidden but kept, because SetGameText still reads the cube's noun from it.
        source->SetActive(false);
    }
    cont = n1;

    InstantiateResponseButtonsWithAnswers(answer);
    if (cont == answer) {
        // Nothing to add or take (a total of one): the chest already holds the answer.
        AskQuestion(false);
        return;
    }
    SetGameText(GameTextType::Instruction);
}

GameObject* AddWithCubesDragAndDropGame::PlaceCube(bool first) {
    GameObject* source = SourceCube();
    GameObject* chest = grid.Get();
    if (!source || !chest) return nullptr;
    GameObject* cube = gameObject().world()->Instantiate(*source, &chest->transform());
    cube->SetName(lesson::BaseName(*source));
    // The clone is already a child of the chest, so childCount includes it. With three cubes and
    // the empty cell there are now five children; index 3 puts the clone after the cubes and
    // leaves the empty cell at 4.
    if (first)
        cube->transform().SetAsFirstSibling();
    else
        cube->transform().SetSiblingIndex(chest->transform().childCount() - 2);  // the empty cell stays last
    cube->transform().SetLocalScale({objectScale, objectScale, objectScale});
    cube->SetActive(true);
    if (auto* look = cube->GetComponent<ColorObject>()) look->Inicialization();
    return cube;
}

void AddWithCubesDragAndDropGame::GiveSourceTheSecondColour() {
    GameObject* source = SourceCube();
    auto* look = source ? source->GetComponent<ColorObject>() : nullptr;
    if (!look) return;
    arithmetic::GiveKindAnotherColour(*look, "AddWithCubesDragAndDropGame on '" + gameObject().path() + "'");
}

void AddWithCubesDragAndDropGame::SetGameText(GameTextType gameTextType) {
    // specificVariables is appended to below, so without this the question would still carry the
    // instruction's numbers.
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    GameObject* source = SourceCube();
    const auto* name = source ? source->GetComponent<foundation::LoadText>() : nullptr;
    const int noun = name ? name->textId : 0;
    if (!name && source)
        engine::Log::Error("AddWithCubesDragAndDropGame on '" + gameObject().path() + "': the cube '" + source->name() +
                           "' has no LoadText naming it");
    // In an addition the second colour is the one the source cube shows now.
    if (!substract && source)
        if (auto c = arithmetic::GroupColor(*source)) color2 = *c;
    const std::string hex1 = ColorDigits(color1), hex2 = ColorDigits(color2);
    if (gameTextType == GameTextType::Instruction) {
        variableTextIndexes = {noun, 162, noun};
        // Each flag belongs to the text index at the same place: with n1 = 3 and n2 = 1 the first
        // noun is plural and the last singular.
        pluralVariables = {n1 > 1, false, n2 > 1};
        // The minuend covers cubes of both colours, so in a subtraction it is written without one.
        specificVariables.push_back(substract ? lesson::SentenceNumber(n1, "")
                                              : lesson::SentenceNumber(n1, hex1, lesson::NumberTags::ColourOutside));
        specificVariables.push_back(lesson::SentenceNumber(n2, hex2, lesson::NumberTags::ColourOutside));
    } else if (gameTextType == GameTextType::Question) {
        variableTextIndexes = {noun};
        pluralVariables = {true};
        const std::string a = std::to_string(n1), b = std::to_string(n2);
        if (substract)
            specificVariables.push_back("<br><size=40>" + a + " - <color=#" + hex2 + ">" + b + "</color> = </size>");
        else
            specificVariables.push_back("<br><size=40><color=#" + hex1 + ">" + a + "</color> + <color=#" + hex2 + ">" +
                                        b + "</color> = </size>");
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

void AddWithCubesDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    GameObject* chest = grid.Get();
    GameObject* source = SourceCube();
    auto* drag = obj->GetComponent<Draggable>();
    bool newCube = false;
    // A flagged cube came off the chest and lowers cont; otherwise the source was dropped and cont
    // rises. For 7 - 3, three cubes taken off bring cont from 7 to 4, where the question is asked.
    if (drag && drag->callCheckObjectEffectWithoutUnderObject) {
        // Tested before cont changes, so a cube put back is not counted as removed.
        if (chest && OverChest(*obj)) {
            // Let go over the chest it came from: it stays in its cell.
            drag->ActivateRaycaster(true);
            return;
        }
        --cont;
        if (substract) {
            // Taken away: it stays beside the robot, faded and crossed out, and cannot move again.
            obj->transform().SetParent(&dragArea->transform(), true);
            auto* fade = obj->GetComponent<foundation::Fade>();
            if (!fade) fade = obj->AddComponent<foundation::Fade>();
            fade->InstantAlphaChange(0.5f);
            if (substractionX && substractionX->root)
                gameObject().world()->Instantiate(*substractionX->root, &obj->transform());
            else
                engine::Log::Error("AddWithCubesDragAndDropGame on '" + gameObject().path() + "': no substractionX template");
        } else {
            // Taken back off the chest in an addition: it was never part of the sum, so it goes
            // back to the pile instead of staying as a cube taken away.
            gameObject().world()->Destroy(obj);
        }
    } else {
        ++cont;
        GameObject* placed = nullptr;
        // cont already includes the new cube, so with ten cells the tenth is still placed and an
        // eleventh is not.
        if (cont <= maxCubes && chest) {
            if (GameObject* cube = PlaceCube(false)) {
                placed = cube;
                newCube = true;
                Draggable::ActivateRaycaster(*cube, true);
                auto* cubeDrag = cube->GetComponent<Draggable>();
                if (!cubeDrag) {
                    SetTypeScript(*cube, TypeOfElement::Draggable);
                    cubeDrag = cube->GetComponent<Draggable>();
                }
                cubeDrag->callCheckObjectEffectWithoutUnderObject = true;
                // The clone may copy a partly faded source, so it is brought back to full alpha.
                if (auto* fade = cube->GetComponent<foundation::Fade>()) fade->InstantAlphaChange(1);
            }
        }
        if (cont == answer && chest)
            for (auto& child : chest->children())
                if (auto* look = child->Alive() ? child->GetComponent<ColorObject>() : nullptr) look->SetFinalState(1);
        // The source itself never joins the chest; it goes back to its stored position, ready for
        // the next drag.
        if (drag) obj->transform().SetPosition({drag->originalPosition.x, drag->originalPosition.y, 0});
        if (placed && sparkleEffect && sparkleEffect->root)
            gameObject().world()->Instantiate(*sparkleEffect->root, &placed->transform());
    }

    auto* sourceFade = source ? source->GetComponent<foundation::Fade>() : nullptr;
    if (cont == maxCubes) {
        if (!substract && emptyCube) emptyCube->SetActive(false);
        Draggable::ActivateRaycaster(*obj, false);
        if (auto* fade = obj->GetComponent<foundation::Fade>()) StartRoutine(fade->FadeAnimationAlphaObjective(0.5f, 0.5f));
    } else {
        // Undoes the full state above: when a cube is pulled off a chest of ten, cont is 9, the
        // empty cell shows again and the source can be dragged. In a subtraction the source is
        // inactive, hence the test before its fade.
        if (!substract && emptyCube) emptyCube->SetActive(true);
        if (source) Draggable::ActivateRaycaster(*source, true);
        if (sourceFade && source->activeInHierarchy()) StartRoutine(sourceFade->FadeAnimationAlphaObjective(0.5f, 1));
    }

    // Has to follow the block above, which may just have switched the source's raycaster on; in an
    // addition AskQuestion turns it off again. newCube is true only when this drop placed a cube,
    // which is when the chest gets locked.
    if (cont == answer) AskQuestion(newCube);
}

bool AddWithCubesDragAndDropGame::OverChest(const GameObject& cube) const {
    // The drag began inside the chest, so the chest never saw the finger enter it: the cube's
    // centre on screen decides.
    const auto* chest = grid ? engine::ui::RectOf(*grid) : nullptr;
    const auto* rect = engine::ui::RectOf(cube);
    // With either rectangle missing the result is false, and ObjectEffect treats the cube as taken
    // off.
    return chest && rect && chest->ScreenRect().Contains(rect->ScreenCenter());
}

void AddWithCubesDragAndDropGame::AskQuestion(bool lockTheChest) {
    GameObject* source = SourceCube();
    if (!substract && source) {
        Draggable::ActivateRaycaster(*source, false);
        if (auto* fade = source->GetComponent<foundation::Fade>()) StartRoutine(fade->FadeAnimation(0.5f));
    }
    StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
    questionAsked = true;
    SetGameText(GameTextType::Question);
    if (!lockTheChest) return;
    if (GameObject* chest = grid.Get())
        for (auto& child : chest->children()) {
            if (!child->Alive()) continue;
            // Only the component is destroyed: the cube stays in view but can no longer be dragged
            // off, so the total holds while the question is open.
            if (auto* drag = child->GetComponent<Draggable>()) gameObject().world()->Destroy(drag);
            ActivateRaycaster(*child, false);
        }
}

void AddWithCubesDragAndDropGame::CheckAnswer(GameObject* obj, int value) {
    if (!canPlay) return;
    // Stored before judging, because ShowResponse uses it to pick the button that stays.
    userAnswer = value;
    const bool right = value == answer;
    JudgeAnswer(*this, obj, right, right ? 4.0f : 3.0f);
    if (right)
        if (engine::Animator* body = robotAnimator.Get()) body->SetBool("loadAnim", true);
}

void AddWithCubesDragAndDropGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void AddWithCubesDragAndDropGame::Update() {
    GameObject* dragged = Draggable::draggedObject.Get();
    const engine::Transform* parent = dragged ? dragged->transform().parent() : nullptr;
    const engine::Transform* holder = parent ? parent->parent() : nullptr;
    // The watch looks for a dragged object whose grandparent has the container's name; a frame
    // without one arms the flag again for the next drag.
    if (!Draggable::dragging || !holder || holder->gameObject().name() != kFrameContainerName) {
        deleteWhenDragging = true;
        return;
    }
    if (!deleteWhenDragging) return;
    // Cleared before the routine starts: the object keeps its old parent during the wait, and each
    // frame in between would otherwise start another routine.
    deleteWhenDragging = false;
    StartRoutine(UpdateContainer(dragged->handle()));
}

engine::Routine AddWithCubesDragAndDropGame::UpdateContainer(ObjectRef obj) {
    co_await engine::WaitSeconds(0.25f);
    // The handle is resolved after the wait, since the object may be gone by then; in that case
    // nothing is moved.
    GameObject* o = obj.Get();
    engine::Transform* areas = gameLayout ? gameLayout->transform().Find(kGameAreasName) : nullptr;
    if (o && areas) o->transform().SetParent(areas, true);
}

// Uses template fields alone, maxCubes and substract, because no round has been set up. With ten
// cells, a maximum of 12 is a problem; both tests run, so one row can give two lines.
std::vector<std::string> AddWithCubesDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    if (row.numberObjectsMax > maxCubes)
        problems.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMax) +
                           " cubes do not fit the robot's chest of " + std::to_string(maxCubes));
    if (std::string why = arithmetic::OperandRangeProblem(row.numberObjectsMin, row.numberObjectsMax, substract);
        !why.empty())
        problems.push_back("column 'NumberObjects': " + why);
    return problems;
}

std::vector<std::string> AddWithCubesDragAndDropGame::CheckLayout() const {
    std::vector<std::string> problems;
    // Only a subtraction puts the cross on cubes, so an addition's layout may leave it out.
    if (substract && (!substractionX || !substractionX->root))
        problems.push_back("field 'substractionX': no cross template to mark the cubes taken away");
    if (maxCubes < 1) problems.push_back("field 'maxCubes': the chest needs at least one cell");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    // A missing ObjectsContainer adds nothing here, as CheckLayoutTemplate reports it.
    if (pools)
        for (auto& p : arithmetic::TwoColourPoolProblems(pools->tapElements, "tap pool")) problems.push_back(p);
    return problems;
}

}  // namespace minigames
