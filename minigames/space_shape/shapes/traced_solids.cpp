/*
 * Runs two rounds about the flat shape a solid prints, both resting on one mapping from a solid's
 * kind to the text id of its print. In the first, right and other solids are mixed and the child
 * taps those whose print is the asked one. In the second, the solids are only shown, a sentence
 * names a right or wrong print, and one of two buttons is the answer. Each setup marks the
 * ResponseObjects before the sentence is spoken, and ObjectEffect later passes that stored mark to
 * CheckAnswer. The layout checks apply the same mapping to the decks.
 */
#include "minigames/space_shape/shapes/traced_solids.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/shapes/shape_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using lesson::ResponseObject;
using shapes::KindOf;

// The result doubles as the text id spoken in the sentence, so prints can be compared and named
// with one number. Cylinder and cone share 100; a kind without a known print gives -1.
int TraceOf(std::string_view kind) {
    if (kind == "Cilindro" || kind == "Cono") return 100;
    if (kind == "Cubo") return 103;
    if (kind == "Piramide") return 109;
    return -1;
}

// Accepts exactly the ids TraceOf can return apart from -1; a print added there has to be added
// here as well.
bool IsTraceTextId(int id) { return id == 100 || id == 103 || id == 109; }

namespace {

// Reads the three sentence lists as they stand, so callers fill them first. The text is set before
// the mascot's talking routine starts.
void Say(lesson::Game& game, lesson::Game::GameTextType type) {
    game.SetText(game.variableTextIndexes, game.pluralVariables, type, game.specificVariables);
    game.StartRoutine(lesson::TalkWhileReading(game.mascot));
}

// The lists are cleared together because their entries belong together by position; a leftover
// entry would attach to the wrong noun.
void ClearSentence(lesson::Game& game) {
    game.variableTextIndexes.clear();
    game.pluralVariables.clear();
    game.specificVariables.clear();
}

// Each solid of the list prints `wanted` (right) or does not (!right); the problems name it.
void CheckSolids(shapes::Problems& problems, const lesson::TemplateList& list, const char* field, int wanted,
                 bool right) {
    // Empty references are passed over without a report.
    for (auto& t : list) {
        if (!t || !t->root) continue;
        const std::string kind = KindOf(t->root->name());
        // One comparison covers both uses. With 100 wanted, a Cilindro passes in the deck of right
        // solids and is reported in the deck of others; a Cubo does the reverse.
        if ((TraceOf(kind) == wanted) != right)
            problems.Field(field, "the solid '" + t->path + "' (kind \"" + kind + "\") " +
                                      (right ? "does not print" : "prints") + " the shape " + std::to_string(wanted));
    }
}

}  // namespace

// ---- Tap the solids ------------------------------------------------------------------------

void IdentifyShapesTracedFromSolidTap2Game::Start() { StartRound(); }

// The first test matters when correctTextId is -1: without it, every solid of an unknown kind
// would match, since TraceOf gives -1 for those too.
bool IdentifyShapesTracedFromSolidTap2Game::IsRight(const GameObject& solid) const {
    return IsTraceTextId(correctTextId) && TraceOf(KindOf(solid)) == correctTextId;
}

void IdentifyShapesTracedFromSolidTap2Game::SetUpGame() {
    // Stops before any draw, as tapNormalArea is dereferenced below to place the solids.
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        lesson::ReturnToExerciseSelection(*this, "IdentifyShapesTracedFromSolidTap2Game on '" + gameObject().path() +
                                                     "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    // Separate draws can ask for more right solids than the total. 4 of 3 is played as 4 of 4,
    // which also keeps the size of the auxiliary deal below from going negative.
    if (correctObjects < 1 || correctObjects > total) {
        engine::Log::Error("IdentifyShapesTracedFromSolidTap2Game on '" + gameObject().path() +
                           "': the level row asks for " + std::to_string(correctObjects) + " of " +
                           std::to_string(total) + " solids; it is played with every right solid on screen");
        correctObjects = std::max(correctObjects, 1);
        total = std::max(total, correctObjects);
    }
    // Right solids come from the tap deck and the rest from the auxiliary deck: 2 right of 5 takes
    // 2 from the first and 3 from the second.
    lesson::TemplateList list = GetElementsListToInstantiate(correctObjects, TypeOfElement::Tapeable);
    for (auto& t : GetElementsListToInstantiate(total - correctObjects, TypeOfElement::Auxiliar)) list.push_back(t);
    // Shuffled before placing, because the list still has all the right solids in front and is
    // instantiated in order.
    list = lesson::DeckSystem::GetShuffleList(list);
    InstantiateElementsFromListInOrder(total, tapeableObjects, list, tapNormalArea->transform(), objectScale, false);
    // Must precede the loop, which uses each solid's Tapeable without a null test.
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (auto& h : tapeableObjects) {
        GameObject* o = h.Get();
        if (!o) continue;
        ResponseObject* response = &AnswerOf(*o);
        o->GetComponent<lesson::Tapeable>()->tapped = true;
        // Judged from the placed solid's kind, not from the deck it came from, so the decks decide
        // what is shown and the name decides what is right.
        response->isCorrectAnswer = IsRight(*o);
    }
    SetGameText(GameTextType::Instruction);
}

// Takes the verdict stored at setup instead of working it out again; an object without a
// ResponseObject is ignored.
void IdentifyShapesTracedFromSolidTap2Game::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    if (auto* response = obj->GetComponent<ResponseObject>()) CheckAnswer(obj, response->isCorrectAnswer);
}

void IdentifyShapesTracedFromSolidTap2Game::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    // Counted before the verdict, so cont includes a wrong tap as well; the early return below
    // keeps such a tap from reaching the win test.
    ++cont;
    if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    if (!correctAnswer) {
        lesson::JudgeAnswer(*this, obj, false);
        return;
    }
    lesson::Celebrate(*this, *obj);
    // Equality suffices because cont grows by one per tap and correctObjects is at least 1 after
    // setup.
    if (cont == correctObjects) GameEnd(true);
}

void IdentifyShapesTracedFromSolidTap2Game::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    // Position ties the two lists together: the noun for the solids turns plural when more than
    // one is asked, while the print stays singular.
    variableTextIndexes = {kSolidShapeTextId, correctTextId};
    pluralVariables = {correctObjects > 1, false};
    Say(*this, gameTextType);
}

std::vector<std::string> IdentifyShapesTracedFromSolidTap2Game::CheckLayout() const {
    shapes::Problems problems;
    // Returns at once on a bad id, since both deck checks compare against it and would report
    // solids that may be fine.
    if (!IsTraceTextId(correctTextId)) {
        problems.Field("IdentifyShapesTracedFromSolidTap2Game.correctTextId",
                       std::to_string(correctTextId) + " is not the print of a solid: give 100 (circle), 103 (square) "
                                                       "or 109 (triangle)");
        return problems.take();
    }
    shapes::Pools pools = shapes::PoolsOf(gameObject());
    // Only the tap deck must be filled here. Whether the auxiliary deck may be empty depends on
    // the level row, so CheckLevelRow tests that.
    if (pools.tap.empty()) problems.Field("ObjectsContainer.tapElements", "empty: no right solid to tap");
    CheckSolids(problems, pools.tap, "ObjectsContainer.tapElements", correctTextId, true);
    CheckSolids(problems, pools.auxiliar, "ObjectsContainer.auxiliarElements", correctTextId, false);
    return problems.take();
}

std::vector<std::string> IdentifyShapesTracedFromSolidTap2Game::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems problems;
    if (r.correctObjectsMin < 1)
        problems.Column("CorrectObjects", "a round must have at least one right solid, not " + std::to_string(r.correctObjectsMin));
    // Sets the smallest total against the largest number of right solids, so that no pair of draws
    // needs the correction in SetUpGame.
    if (r.numberObjectsMin < r.correctObjectsMax)
        problems.Column("NumberObjects", "a round of " + std::to_string(r.numberObjectsMin) + " solids cannot hold the " +
                                             std::to_string(r.correctObjectsMax) + " right ones (CorrectObjects)");
    // Other solids are needed as soon as the largest total exceeds the smallest right count: 3 to
    // 4 solids with 3 right can leave one place for the auxiliary deck, while exactly 3 with 3
    // right leaves none.
    if (r.numberObjectsMax > r.correctObjectsMin && shapes::PoolsOf(gameObject()).auxiliar.empty())
        problems.Column("NumberObjects", "rounds with other solids than the right ones, and the auxiliary deck is empty");
    return problems.take();
}

// ---- True or false -------------------------------------------------------------------------

void IdentifyShapesTracedFromSolidTapGame::Start() { StartRound(); }

void IdentifyShapesTracedFromSolidTapGame::SetUpGame() {
    // Both areas are required: the solids go into tapNormalArea and the two buttons into
    // responseArea.
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea || !responseArea) {
        lesson::ReturnToExerciseSelection(*this, "IdentifyShapesTracedFromSolidTapGame on '" + gameObject().path() +
                                                     "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    const int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    InstantiateElementsWithoutAnimation(total, total, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                                        objectScale, false);
    for (auto& h : tapeableObjects)
        if (GameObject* o = h.Get()) ActivateRaycaster(*o, false);  // the solids take no input
    engine::World& world = *gameObject().world();
    // Returns null after logging when the template is missing, so every later use of good and bad
    // tests for null and setup goes on with the other button.
    auto place = [&](const lesson::TemplateRef& t, const char* field) -> GameObject* {
        if (!t || !t->root) {
            engine::Log::Error("IdentifyShapesTracedFromSolidTapGame on '" + gameObject().path() + "': no " + field +
                               " template");
            return nullptr;
        }
        GameObject* b = world.Instantiate(*t->root, &responseArea->transform());
        ResponseObject* response = &AnswerOf(*b);
        response->isButton = true;
        return b;
    };
    GameObject* good = place(goodButton, "goodButton");
    GameObject* bad = place(badButton, "badButton");
    // Handles are kept rather than raw pointers; a button that was not placed leaves an empty one.
    goodButtonAux = good ? good->handle() : lesson::ObjectRef();
    badButtonAux = bad ? bad->handle() : lesson::ObjectRef();
    gameCase = RandomBetween(0, 1);
    // The fallback has to come before the draw below, which would otherwise index into an empty
    // list.
    if (gameCase == 1 && incorrectTextIds.empty()) {
        // No wrong shape to name: this round names the right one.
        engine::Log::Error("IdentifyShapesTracedFromSolidTapGame on '" + gameObject().path() +
                           "': incorrectTextIds is empty; the round names the right shape");
        gameCase = 0;
    }
    // With 100 as the right print and 103 and 109 as wrong ones, case 0 names 100 and case 1 names
    // 103 or 109 at random.
    namedTextId = gameCase == 0 ? correctTextId
                                : incorrectTextIds[size_t(engine::Random::Shared().Range(0, int(incorrectTextIds.size())))];
    // The marks are set after the fallback, when gameCase is final. They are opposites: a sentence
    // naming the right print makes the good button correct, and one naming a wrong print makes the
    // bad button correct.
    if (good) good->GetComponent<ResponseObject>()->isCorrectAnswer = gameCase == 0;
    if (bad) bad->GetComponent<ResponseObject>()->isCorrectAnswer = gameCase == 1;
    SetGameText(GameTextType::Instruction);
}

// Only the buttons are meant to arrive here, as the solids had their input switched off at setup.
void IdentifyShapesTracedFromSolidTapGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    if (auto* response = obj->GetComponent<ResponseObject>()) CheckAnswer(obj, response->isCorrectAnswer);
}

// One button press settles the round, so unlike the other game there is no tap count to keep.
void IdentifyShapesTracedFromSolidTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

void IdentifyShapesTracedFromSolidTapGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    // Uses namedTextId rather than correctTextId, because the sentence may deliberately name a
    // wrong print.
    variableTextIndexes = {namedTextId};
    pluralVariables = {false};
    Say(*this, gameTextType);
}

std::vector<std::string> IdentifyShapesTracedFromSolidTapGame::CheckLayout() const {
    shapes::Problems problems;
    const std::string self = "IdentifyShapesTracedFromSolidTapGame";
    // An invalid id ends the check, as the wrong ids and the solids are all compared with it
    // below.
    if (!IsTraceTextId(correctTextId)) {
        problems.Field(self + ".correctTextId", std::to_string(correctTextId) +
                                                    " is not the print of a solid: give 100 (circle), 103 (square) or 109 "
                                                    "(triangle)");
        return problems.take();
    }
    if (incorrectTextIds.empty())
        problems.Field(self + ".incorrectTextIds", "empty: a round that names a wrong shape has none");
    // A wrong id equal to the right one is reported too: naming it would make the sentence true in
    // a round that expects the bad button.
    for (int id : incorrectTextIds)
        if (!IsTraceTextId(id) || id == correctTextId)
            problems.Field(self + ".incorrectTextIds",
                           std::to_string(id) + " is not the print of a solid other than " + std::to_string(correctTextId));
    // One report covers both buttons and names goodButton first, so a missing badButton is named
    // only once goodButton is set.
    if (!goodButton || !badButton) problems.Field(self + (goodButton ? ".badButton" : ".goodButton"), "no button template");
    shapes::Pools pools = shapes::PoolsOf(gameObject());
    if (pools.tap.empty()) problems.Field("ObjectsContainer.tapElements", "empty: no solids to show");
    // Every solid in the tap deck must have the right print, since one sentence speaks for all the
    // solids shown.
    CheckSolids(problems, pools.tap, "ObjectsContainer.tapElements", correctTextId, true);
    return problems.take();
}

std::vector<std::string> IdentifyShapesTracedFromSolidTapGame::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems problems;
    if (r.numberObjectsMin < 1) problems.Column("NumberObjects", "a round shows at least one solid");
    return problems.take();
}

}  // namespace minigames
