/*
 * Runs a round in which pictures are dealt into numbered slots, some glide between two areas, and
 * a question with number buttons follows. SetUpGame draws the operands, deals the pictures and
 * starts one MoveToParent for each moving picture plus SecondPart; these routines run side by side
 * and are matched by their wait times, not by calls to each other. SecondPart makes the buttons,
 * and a press reaches CheckAnswer, which passes the verdict to lesson::JudgeAnswer. The static and
 * moving lists split the dealt pictures between them, and SetGameText takes its noun from the
 * first picture, so dealing has to come before the first sentence.
 */
#include "minigames/arithmetic/problems_with_pictures/addition_problems_with_pictures_tap_game.hpp"

#include <algorithm>
#include <cctype>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

namespace minigames {

using lesson::RandomBetween;

namespace {

constexpr const char* kInside = "containerAreaInside";
constexpr const char* kOutside = "containerAreaOutside";

// A failing language lookup counts as not Spanish, so the sentence falls back to the ordinary gaps
// instead of ending the round's set-up.
bool Spanish() {
    try {
        return foundation::LanguageController::CurrentLanguage() == engine::SystemLanguage::Spanish;
    } catch (const std::exception&) {
        return false;
    }
}

// The numbered slots "0", "1", ... of an area.
int SlotCount(const engine::GameObject& area) {
    // Counting stops at the first missing number: children "0", "1" and "3" give 2.
    int n = 0;
    while (lesson::DirectChild(area, std::to_string(n))) ++n;
    return n;
}

// Adds a Container only when the area has none, so repeated rounds reuse the same component.
lesson::Container& SlotsOf(engine::GameObject& area) {
    auto* slots = area.GetComponent<lesson::Container>();
    if (!slots) slots = area.AddComponent<lesson::Container>();
    slots->selfContainer = true;
    return *slots;
}

}  // namespace

void AdditionProblemsWithPicturesTapGame::Start() { StartRound(); }

// The operands and the answer keep their old values until SetUpGame draws new ones.
void AdditionProblemsWithPicturesTapGame::ResetVariables() {
    tapeableObjects.clear();
    staticObjects.clear();
    movingObjects.clear();
    questionAsked_ = false;
}

void AdditionProblemsWithPicturesTapGame::SetUpGame() {
    const bool found = GetRoundVariables(*this);
    engine::GameObject* root = gameLayout ? gameLayout.Get() : &gameObject();
    engine::Transform* inside = root->transform().Find(std::string(kGameAreasName) + "/" + kInside);
    engine::Transform* outside = root->transform().Find(std::string(kGameAreasName) + "/" + kOutside);
    // Leaves before the operands are drawn or a routine is started, so a broken layout never gets
    // a half-built story.
    if (!found || !tapNormalArea || !responseArea || !inside || !outside) {
        engine::Log::Error("AdditionProblemsWithPicturesTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas, pools, \"containerAreaInside\" or \"containerAreaOutside\"; "
                           "the round cannot be set up");
        return;
    }
    setUpTime = engine::GetTime().time();
    containerAreaInside = inside->gameObject().handle();
    containerAreaOutside = outside->gameObject().handle();

    // The operand rule with the number of kinds drawn between its first step and the others.
    const int total = arithmetic::DrawTotal(numberObjectsMin, numberObjectsMax);
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    const arithmetic::Operands ops = arithmetic::SplitTotal(total, substract);
    n1 = ops.n1;
    n2 = ops.n2;
    answer = ops.answer;

    // A subtraction shows the minuend, not the drawn total: a total of 7 split as 5 - 2 deals five
    // pictures, while 3 + 2 deals its total of five.
    const int count = substract ? n1 : total;
    InstantiateElementsWithoutAnimation(count, kinds, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                                        objectScale, false);
    lesson::Container& in = SlotsOf(*containerAreaInside);
    lesson::Container& out = SlotsOf(*containerAreaOutside);
    engine::World& world = *gameObject().world();
    for (int i = 0; i < int(tapeableObjects.size()); ++i) {
        engine::GameObject* picture = tapeableObjects[size_t(i)].Get();
        // The last n2 pictures are the ones that move. For both 3 + 2 and 5 - 2 the limit is 3, so
        // pictures 0 to 2 stay and 3 and 4 glide.
        if (i < count - n2) {
            in.SetNextObjectParent(*picture, false);
            // An empty stand-in keeps the outside slot of the same number taken, so that every
            // moving picture glides to the slot with its own number.
            engine::GameObject* keeper = world.CreateObject("slotTaken", &containerAreaOutside->transform());
            // Zero size, as the keeper only occupies a slot and has nothing to show.
            keeper->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 0});
            out.SetNextObjectParent(*keeper, false);
            staticObjects.push_back(picture->handle());
        } else {
            (substract ? in : out).SetNextObjectParent(*picture, false);
            movingObjects.push_back(picture->handle());
        }
        // MoveToParent later reads its starting point from the picture's position, so each picture
        // is put on its first slot before the next loop changes its parent.
        picture->transform().SetPosition(picture->transform().parent()->position());
    }
    // A second pass, so that every picture has its starting slot before one leaves. The parent
    // changes at once and only the position lags behind, until the glide brings the picture to its
    // new slot.
    for (auto& moving : movingObjects) {
        (substract ? out : in).SetNextObjectParent(*moving, false);
        StartRoutine(MoveToParent(moving, kWaitBeforeMoving, kMoveTime));
    }
    // The sentence needs the operands and the dealt pictures, so it comes after both.
    SetGameText(GameTextType::Instruction);
    StartRoutine(SecondPart());
}

// The reference is taken by value because the routine outlives the loop that starts it.
engine::Routine AdditionProblemsWithPicturesTapGame::MoveToParent(lesson::ObjectRef obj, float waitTime, float moveTime) {
    co_await engine::WaitSeconds(waitTime);
    // The picture may have gone during the wait, so it is tested again before its position is
    // read.
    if (!obj || !obj->transform().parent()) co_return;
    const engine::Vec3 from = obj->transform().position();
    const engine::Vec3 to = obj->transform().parent()->position();
    const double start = engine::GetTime().time();
    while (obj) {
        // Progress follows game time, not frames: 1.5 s into a 3 s glide gives 0.5. A moveTime of
        // zero or less counts as finished and avoids the division.
        const double t = moveTime > 0 ? std::clamp((engine::GetTime().time() - start) / moveTime, 0.0, 1.0) : 1.0;
        if (t >= 1) {
            // The slot's position is read afresh here, so the picture lands exactly on it even if
            // the slot has moved since the glide began.
            obj->transform().SetPosition(obj->transform().parent()->position());
            co_return;
        }
        obj->transform().SetPosition(from + (to - from) * float(t));
        co_await engine::NextFrame();
    }
}

// Every step after a wait relies on state that may have changed meanwhile, hence the late look at
// canPlay.
engine::Routine AdditionProblemsWithPicturesTapGame::SecondPart() {
    co_await engine::WaitSeconds(kStoryTime);
    // The story's reading holds the flag from its first word until its last clip has played.
    auto reading = [] { return foundation::AudioController::readingText; };
    // This wait ends at once when nothing is being read, so the fixed story time before it also
    // gives the reading a chance to start.
    co_await engine::WaitWhile(reading);
    co_await engine::WaitSeconds(kPauseBeforeQuestion);
    // If play has stopped in the meantime, neither the question nor the buttons appear.
    if (!canPlay) co_return;
    questionAsked_ = true;
    SetGameText(GameTextType::Auxiliar);
    // What can be tapped adds up to the answer: after 5 - 2 only the three that stayed, after 3 +
    // 2 both groups.
    SetTypeScript(staticObjects, TypeOfElement::Tapeable);
    if (!substract) SetTypeScript(movingObjects, TypeOfElement::Tapeable);
    InstantiateResponseButtonsWithAnswers(answer);
    // Buttons a row hides would never be shown otherwise: the story is their counting part.
    if (hideResponse) StartRoutine(ShowElementsInOrderByTime(buttonsResponse, 0));
}

void AdditionProblemsWithPicturesTapGame::CheckAnswer(engine::GameObject* button, int value) {
    if (!canPlay) return;
    // Stored before judging, because ShowResponse uses it to tell which button stays.
    userAnswer = value;
    lesson::JudgeAnswer(*this, button, value == answer);
}

void AdditionProblemsWithPicturesTapGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void AdditionProblemsWithPicturesTapGame::SetGameText(GameTextType gameTextType) {
    // The lists are members, so without clearing them the question would still carry the story's
    // two numbers.
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    engine::GameObject* first = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    const auto* name = first ? first->GetComponent<foundation::LoadText>() : nullptr;
    // Without a name the noun takes the same id as the gaps.
    int noun = name ? name->textId : 162;
    if (!name)
        engine::Log::Error("AdditionProblemsWithPicturesTapGame on '" + gameObject().path() +
                           "': the first picture has no LoadText naming it; the sentence goes without its noun");
    if (gameTextType == GameTextType::Instruction) {
        specificVariables = {lesson::SentenceNumber(n1), lesson::SentenceNumber(n2)};
        std::string text;
        // A noun that cannot be looked up leaves the text empty, which then selects the ordinary
        // gap.
        try {
            text = foundation::LanguageController::GetText(noun);
        } catch (const std::exception&) {
        }
        // In Spanish, a noun text beginning with "F" switches both gaps to the feminine mark.
        const int gap = Spanish() && text.starts_with("F") ? 544 : 162;
        variableTextIndexes = {noun, gap, gap};
        // One flag per entry above, true for a plural: n1 = 1 and n2 = 3 give false, true, true.
        pluralVariables = {n1 > 1, n2 > 1, n2 > 1};
    } else if (gameTextType == GameTextType::Auxiliar) {
        variableTextIndexes = {162, noun, 162};
        pluralVariables = {false, true, true};
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

std::vector<std::string> AdditionProblemsWithPicturesTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    // An empty string means the range is fine. Problems are collected rather than returned one by
    // one, so a single run reports them all.
    if (std::string p = arithmetic::OperandRangeProblem(row.numberObjectsMin, row.numberObjectsMax, substract); !p.empty())
        problems.push_back("column 'NumberObjects': " + p);
    if (row.objectTypesMax > 1)
        problems.push_back("column 'ObjectTypes': the story names one kind of picture, so one kind is dealt (found " +
                           std::to_string(row.objectTypesMin) + "-" + std::to_string(row.objectTypesMax) + ")");
    if (row.buttonResponseMin < 2)
        problems.push_back("column 'ButtonResponse': the answer needs a choice of at least two number buttons");
    const engine::Transform* areas = gameObject().transform().Find(kGameAreasName);
    for (const char* name : {kInside, kOutside}) {
        const engine::Transform* area = areas ? areas->Find(name) : nullptr;
        const int slots = area ? SlotCount(area->gameObject()) : 0;
        // Both areas need a slot for the largest total, since keepers and pictures together fill
        // the outside area up to the last number: five pictures need "0" to "4". An absent area is
        // left to CheckLayout.
        if (area && slots < row.numberObjectsMax)
            problems.push_back("column 'NumberObjects': up to " + std::to_string(row.numberObjectsMax) + " pictures, but \"" +
                               name + "\" has " + std::to_string(slots) + " slots");
    }
    return problems;
}

std::vector<std::string> AdditionProblemsWithPicturesTapGame::CheckLayout() const {
    std::vector<std::string> problems;
    const engine::Transform* areas = gameObject().transform().Find(kGameAreasName);
    for (const char* name : {kInside, kOutside})
        if (!areas || !areas->Find(name) || SlotCount(areas->Find(name)->gameObject()) == 0)
            problems.push_back(std::string("\"GameAreas\" needs an area \"") + name + "\" with numbered slots \"0\", \"1\", ...");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    // Without an ObjectsContainer the loop runs over an empty list and adds no problem.
    for (const auto& t : pools ? pools->tapElements : lesson::TemplateList{})
        if (t && t->root && !t->root->GetComponent<foundation::LoadText>())
            problems.push_back("picture '" + t->path + "' has no LoadText naming it for the story");
    return problems;
}

}  // namespace minigames
