/*
 * Sets up rounds of containers whose names tell what they hold, and judges answers by comparing
 * those names. In both games Start runs LateStart, which opens the round; SetUpGame draws the
 * counts, deals, places and shuffles the copies, and says the sentence last, because its nouns
 * come from the lists just filled. The tap game fixes right and wrong at set-up in each
 * container's answer, while the drag game decides at each drop from two names. A friend's name is
 * therefore round state: it must get its mark before the sentence is built or a drop is judged.
 */
#include "minigames/space_shape/measurement/holds_more_less/holds_more_or_less_games.hpp"

#include <set>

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

GameObject* First(const lesson::ObjectList& list) { return list.empty() ? nullptr : list.front().Get(); }
GameObject* At(const lesson::ObjectList& list, size_t i) { return i < list.size() ? list[i].Get() : nullptr; }

const char* MarkOfCase(int gameCase) { return gameCase == 1 ? kHoldsLess : kHoldsMore; }

// Copies of the templates under `parent` at its position, scaled.
lesson::ObjectList Place(lesson::Game& game, const lesson::TemplateList& templates, GameObject& parent, float scale) {
    lesson::ObjectList made;
    for (auto& t : templates) {
        if (!t || !t->root) continue;
        GameObject* o = game.gameObject().world()->Instantiate(*t->root, &parent.transform());
        o->transform().SetPosition(parent.transform().position());
        ScaleBy(*o, scale);
        made.push_back(o->handle());
    }
    return made;
}

void CheckContainers(Limits& limits, const char* pool, const lesson::TemplateList& templates) {
    NeedNamedTemplates(limits, pool, templates);
    // A middle container may be in the pool but need not be; one that holds more and one that
    // holds less must both be there, since the case is drawn at random.
    NeedMarks(limits, pool, templates, {kHoldsMore, kHoldsLess, kHoldsMiddle}, {kHoldsMore, kHoldsLess});
}

}  // namespace

// ---- HoldsMoreOrLessTapGame --------------------------------------------------------------------

void HoldsMoreOrLessTapGame::Start() { StartRoutine(LateStart()); }

engine::Routine HoldsMoreOrLessTapGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

void HoldsMoreOrLessTapGame::ResetVariables() { tapeableObjects.clear(); }

const char* HoldsMoreOrLessTapGame::AskedMark() const { return MarkOfCase(gameCase); }

void HoldsMoreOrLessTapGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks \"TapNormalArea\" or pools; the round cannot be set up");
        return;
    }
    const int n = lesson::RandomBetween(numberObjectsMin, numberObjectsMax);
    // One mark is asked, so a full deal has a container of that mark and one of another; "mediano"
    // will do as the wrong one. The case is drawn here too, so AskedMark() holds for this round
    // only from this call on.
    lesson::TemplateList dealt = DealWithMarks(*this, n, TypeOfElement::Tapeable, gameCase, [](int c) {
        return std::vector<std::string>{MarkOfCase(c)};
    });
    tapeableObjects = Place(*this, lesson::DeckSystem::GetShuffleList(dealt), *tapNormalArea, objectScale);
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (auto& h : tapeableObjects) {
        GameObject* container = h.Get();
        container->GetComponent<lesson::Tapeable>()->tapped = true;
        lesson::ResponseObject* answer = &AnswerOf(*container);
        answer->isCorrectAnswer = MarkOf(container->name()) == AskedMark();
    }
    SetGameText(gameCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

void HoldsMoreOrLessTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

void HoldsMoreOrLessTapGame::SetGameText(GameTextType gameTextType) {
    Say(*this, {NounOf(*this, FirstMarked(tapeableObjects, AskedMark()))}, gameTextType);
}

std::vector<std::string> HoldsMoreOrLessTapGame::CheckLayout() const {
    Limits limits;
    // The scale is a factor: 0 would shrink every copy to nothing and a negative one would mirror
    // it.
    if (objectScale <= 0) limits.Problem("field 'objectScale': it must be above 0");
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this))
        CheckContainers(limits, "tap", pools->tapElements);
    else
        limits.Problem("no ObjectsContainer");
    NeedSentence(limits, "gameTextInstructionIds", gameTextInstructionIds);
    NeedSentence(limits, "gameTextAuxiliarIds", gameTextAuxiliarIds);
    return limits.take();
}

std::vector<std::string> HoldsMoreOrLessTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // Fewer than 2 could not hold both a right and a wrong container, and DealWithMarks would use
    // up its draws.
    limits.Range("NumberObjects", row.numberObjectsMin, row.numberObjectsMax, 2, 5);
    return limits.take();
}

// ---- HoldsMoreOrLessDragAndDropGame ------------------------------------------------------------

void HoldsMoreOrLessDragAndDropGame::Start() { StartRoutine(LateStart()); }

engine::Routine HoldsMoreOrLessDragAndDropGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

void HoldsMoreOrLessDragAndDropGame::ResetVariables() {
    drageableObjects.clear();
    droppeableObjects.clear();
    // A count carried over would end a round of 2 and 2 on its first right drop.
    cont = 0;
}

lesson::Game::GameTextType HoldsMoreOrLessDragAndDropGame::FormOf(int objects, int areas, int gameCase) {
    if ((objects == 3 && areas == 3) || (objects == 2 && areas == 1))
        return gameCase == 1 ? GameTextType::Help : GameTextType::Instruction;
    if (objects == 2 && areas == 2) return GameTextType::Auxiliar;
    return GameTextType::Question;
}

// The position in the result is the position in droppeableObjects, so for 3 and 3 only the first
// friend gets a mark.
std::vector<std::string> HoldsMoreOrLessDragAndDropGame::FriendMarks(int objects, int areas, int gameCase) {
    switch (FormOf(objects, areas, gameCase)) {
        case GameTextType::Instruction:
        case GameTextType::Help: return {MarkOfCase(gameCase)};
        case GameTextType::Auxiliar: return {kHoldsMore, kHoldsLess};
        default: return {};
    }
}

bool HoldsMoreOrLessDragAndDropGame::Matches(const GameObject& container, const GameObject& friendObject) {
    const std::string wanted = MarkOf(friendObject.name());
    // Without the empty test an unmarked friend would match an unmarked container, as two empty
    // marks are equal.
    return !wanted.empty() && MarkOf(container.name()) == wanted;
}

void HoldsMoreOrLessDragAndDropGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        engine::Log::Error(Where(*this) + ": the layout lacks \"DropArea\", \"DragArea\" or pools; the round cannot be set up");
        return;
    }
    numberObjects = lesson::RandomBetween(numberObjectsMin, numberObjectsMax);
    numberAreas = lesson::RandomBetween(areasMin, areasMax);

    // Friends of different kinds, so that the sentence names one alone.
    lesson::TemplateList friends;
    auto distinct = [&] {
        std::set<std::string> names;
        for (auto& t : friends)
            if (t && t->root && !names.insert(t->root->name()).second) return false;
        return true;
    };
    if (!lesson::RedrawUntil([&] { friends = GetElementsListToInstantiate(numberAreas, TypeOfElement::DropZone); },
                             distinct))
        engine::Log::Warning(Where(*this) + ": " + std::to_string(lesson::kMaxDraws) + " draws of " +
                             std::to_string(numberAreas) +
                             " friends always held two of one kind; the last draw is kept (the drop pool needs as many kinds)");
    // Shuffling after placing changes only the list, not the order of creation; the list order
    // then decides which friend asks.
    droppeableObjects = lesson::DeckSystem::GetShuffleList(Place(*this, friends, *dropArea, dropObjectScale));
    SetTypeScript(droppeableObjects, TypeOfElement::DropZone);

    const int objects = numberObjects, areas = numberAreas;
    // For 2 and 2 both marks are asked, so only one "grande" with one "pequeno" passes; "grande"
    // with "mediano" scores 2 of 3 and is drawn again. A pair outside the table asks for no mark,
    // and its first deal is taken.
    lesson::TemplateList dealt = DealWithMarks(*this, numberObjects, TypeOfElement::Draggable, gameCase,
                                               [objects, areas](int c) { return FriendMarks(objects, areas, c); });
    lesson::ObjectList containers = Place(*this, dealt, *dragArea, objectScale);
    SetTypeScript(containers, TypeOfElement::Draggable);
    drageableObjects = lesson::DeckSystem::GetShuffleList(containers);

    const GameTextType form = FormOf(numberObjects, numberAreas, gameCase);
    if (form == GameTextType::Question) {
        engine::Log::Error(Where(*this) + ": " + std::to_string(numberObjects) + " containers for " +
                           std::to_string(numberAreas) +
                           " friends is no round of this game (3 and 3, 2 and 1, or 2 and 2); nobody asks for anything");
        return;
    }
    const std::vector<std::string> marks = FriendMarks(numberObjects, numberAreas, gameCase);
    // BaseName must cut "(Clone)" first: "Rabbit(Clone)" becomes "Rabbit_grande", while
    // "Rabbit(Clone)_grande" would lose its mark at the "(" when MarkOf reads it. The shuffle must
    // be done by now, since the index picks the friend.
    for (size_t i = 0; i < marks.size(); ++i)
        if (GameObject* f = At(droppeableObjects, i)) f->SetName(lesson::BaseName(f->name()) + "_" + marks[i]);
    SetGameText(form);
}

void HoldsMoreOrLessDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    // underObject is one static handle for all draggables; when it is null the container was let
    // go over no friend, and that counts as no answer.
    GameObject* friendObject = lesson::Draggable::underObject.Get();
    if (!friendObject) return;
    CheckHideResponse(obj);
    CheckAnswer(obj, Matches(*obj, *friendObject));
}

void HoldsMoreOrLessDragAndDropGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (!correctAnswer) return lesson::JudgeAnswer(*this, obj, false);
    // The parameters carry only the container, so the friend is read from the shared handle again;
    // when it is null the drop still counts and only the sparkle is left out.
    GameObject* friendObject = lesson::Draggable::underObject.Get();
    obj->SetActive(false);
    // For 2 and 2 the first right drop makes cont 1, below 2, and play goes on; the second reaches
    // 2 and ends the round.
    if (++cont >= DropsToWin()) GameEnd(true);
    if (friendObject) lesson::Celebrate(*this, *friendObject);
}

// In the one-friend forms the first friend's new name gives the mark: "Rabbit_pequeno" looks up a
// "pequeno" container for the second noun. For Auxiliar the friends' nouns go in places 0 and 4,
// with the empty id in the three between.
void HoldsMoreOrLessDragAndDropGame::SetGameText(GameTextType gameTextType) {
    GameObject* first = First(droppeableObjects);
    if (gameTextType == GameTextType::Auxiliar) {
        Say(*this, {NounOf(*this, first), 162, 162, 162, NounOf(*this, At(droppeableObjects, 1))}, gameTextType);
        return;
    }
    if (gameTextType == GameTextType::Question) return Say(*this, {}, gameTextType);
    // The container named is one the first friend asks for.
    Say(*this, {NounOf(*this, first), NounOf(*this, FirstMarked(drageableObjects, MarkOf(first ? first->name() : "")))},
        gameTextType);
}

std::vector<std::string> HoldsMoreOrLessDragAndDropGame::CheckLayout() const {
    Limits limits;
    if (objectScale <= 0) limits.Problem("field 'objectScale': it must be above 0");
    if (dropObjectScale <= 0) limits.Problem("field 'dropObjectScale': it must be above 0");
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this)) {
        CheckContainers(limits, "drag", pools->dragElements);
        NeedNamedTemplates(limits, "drop", pools->dropElements);
        // "Rabbit_big" would become "Rabbit_big_grande", and MarkOf would then read "big" instead
        // of "grande".
        for (auto& t : pools->dropElements)
            if (t && t->root && t->root->name().find('_') != std::string::npos)
                limits.Problem("drop template '" + t->path + "': its name \"" + t->root->name() +
                               "\" holds \"_\"; a friend's mark is added to its name, so the name must hold none");
    } else {
        limits.Problem("no ObjectsContainer");
    }
    NeedSentence(limits, "gameTextInstructionIds", gameTextInstructionIds);
    NeedSentence(limits, "gameTextHelpIds", gameTextHelpIds);
    NeedSentence(limits, "gameTextAuxiliarIds", gameTextAuxiliarIds);
    return limits.take();
}

std::vector<std::string> HoldsMoreOrLessDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    Limits limits;
    // The counts are drawn apart, so every pair must be playable: 2-3 containers for 2 friends is
    // refused because of 3 and 2. Passing case 0 is enough, as the case never turns a form into
    // Question.
    for (int n = row.numberObjectsMin; n <= row.numberObjectsMax; ++n)
        for (int a = row.areasMin; a <= row.areasMax; ++a)
            if (FormOf(n, a, 0) == GameTextType::Question)
                limits.Problem("columns 'NumberObjects' and 'Areas': " + std::to_string(n) + " containers for " +
                               std::to_string(a) + " friends is no round of this game (3 and 3, 2 and 1, or 2 and 2)");
    if (const lesson::ObjectsContainer* pools = PoolsOf(*this)) {
        std::set<std::string> kinds;
        for (auto& t : pools->dropElements)
            if (t && t->root) kinds.insert(t->root->name());
        // Templates of one name count once: "Rabbit", "Rabbit" and "Fox" are 2 kinds, too few for
        // 3 friends.
        if (int(kinds.size()) < row.areasMax)
            limits.Problem("column 'Areas': " + std::to_string(row.areasMax) + " friends, but the drop pool holds " +
                           std::to_string(kinds.size()) + " kinds; two of one kind could not be told apart");
    }
    return limits.take();
}

}  // namespace minigames
