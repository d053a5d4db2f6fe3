/*
 * Runs a tap round that asks for the shapes with a given number of sides or corners, and checks
 * beforehand that the deck and level rows can supply such a round. SetUpGame draws the case and
 * the sizes, takes the asked count from one dealt shape, splits the deal into matching and other
 * templates, places shuffled copies and marks the right ones by kind. CheckAnswer then compares
 * the running tap count with the answer fixed at setup, so both must belong to the same round.
 * CheckLayout and CheckLevelRow share CountDeck, which tallies the tap deck without placing
 * anything.
 */
#include "minigames/space_shape/shapes/sides_corners.hpp"

#include <algorithm>
#include <map>
#include <set>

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
using shapes::KindOf;

namespace {

// The counts of the flat shapes a child learns, by the kind names the layouts use: a shape of
// one of these kinds must carry them.
const std::map<std::string, std::pair<int, int>>& KnownCounts() {
    // Built on the first call and shared afterwards. A kind missing from the table is not an
    // error: CountDeck then only checks that its shapes agree with each other.
    static const std::map<std::string, std::pair<int, int>> counts = {
        {"Circulo", {0, 0}},  {"Ovalo", {0, 0}},     {"Triangulo", {3, 3}}, {"Cuadrado", {4, 4}},
        {"Rectangulo", {4, 4}}, {"Rombo", {4, 4}},   {"Pentagono", {5, 5}}, {"Hexagono", {6, 6}},
        {"Octogono", {8, 8}}};
    return counts;
}

}  // namespace

// Gives -1 rather than 0 for a shape without the component, because 0 is a real count: a circle
// has no sides and no corners.
int CountSidesCornersTapGame::CountOf(const GameObject& shape, int sidesOrCornersCase) {
    const auto* counts = shape.GetComponent<SidesAndCorners>();
    if (!counts) return -1;
    return sidesOrCornersCase == 1 ? counts->sides : counts->corners;
}

void CountSidesCornersTapGame::Start() { StartRound(); }

// Drops the handles and the tap count only; it destroys no placed shape itself.
void CountSidesCornersTapGame::ResetVariables() {
    tapeableObjects.clear();
    cont = 0;
}

void CountSidesCornersTapGame::SetUpGame() {
    // Must pass before anything is drawn or placed, since the copies are parented to tapNormalArea
    // through an unchecked pointer further down.
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        lesson::ReturnToExerciseSelection(*this, "CountSidesCornersTapGame on '" + gameObject().path() +
                                                     "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    sidesOrCornersCase = RandomBetween(0, 1);
    answer = RandomBetween(correctObjectsMin, correctObjectsMax);
    int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    // The two ranges are drawn separately, so they can clash. A draw of 5 asked out of 3 becomes 5
    // out of 5, and 0 out of 0 becomes 1 out of 1, which leaves at least one right tap to win
    // with.
    if (answer < 1 || answer > total) {
        engine::Log::Error("CountSidesCornersTapGame on '" + gameObject().path() + "': the level row asks for " +
                           std::to_string(answer) + " of " + std::to_string(total) +
                           " shapes; it is played with every asked shape on screen");
        answer = std::max(answer, 1);
        total = std::max(total, answer);
    }
    // The level's value is raised by 3, so a draw of 2 deals 5 templates. CheckLevelRow repeats
    // this 3 and has to change with it.
    lesson::TemplateList dealt =
        GetElementsListToInstantiate(RandomBetween(objectTypesMin, objectTypesMax) + 3, TypeOfElement::Tapeable);
    // Empty references go first, because everything below dereferences the template roots
    // unchecked. The emptiness test follows so that it also catches a deal of nothing but empty
    // references.
    std::erase_if(dealt, [](const lesson::TemplateRef& t) { return !t || !t->root; });
    if (dealt.empty()) {
        lesson::ReturnToExerciseSelection(*this, "CountSidesCornersTapGame on '" + gameObject().path() +
                                                     "': the tap deck dealt no shapes; the round cannot be set up");
        return;
    }
    // Taking the count from a dealt shape guarantees that the matching list is never empty, which
    // the draws from it below rely on.
    const GameObject& pick = *dealt[size_t(engine::Random::Shared().Range(0, int(dealt.size())))]->root;
    sidesOrCornersAnswer = CountOf(pick, sidesOrCornersCase);
    if (sidesOrCornersAnswer < 0)
        engine::Log::Error("CountSidesCornersTapGame on '" + gameObject().path() + "': the shape '" + pick.name() +
                           "' has no SidesAndCorners component");
    lesson::TemplateList matching, others;
    // With squares, rectangles and a triangle dealt and 4 sides asked, squares and rectangles both
    // go to matching and the triangle goes to others.
    for (auto& t : dealt) (CountOf(*t->root, sidesOrCornersCase) == sidesOrCornersAnswer ? matching : others).push_back(t);
    if (others.empty() && total > answer)
        engine::Log::Error("CountSidesCornersTapGame on '" + gameObject().path() + "': every shape dealt has " +
                           std::to_string(sidesOrCornersAnswer) + (sidesOrCornersCase == 1 ? " sides" : " corners") +
                           "; the round shows only shapes of the asked count");

    // The first `answer` positions draw from matching and the rest from others: 2 of 5 gives
    // positions 0 and 1 to asked shapes and 2 to 4 to others. Draws repeat freely, so one template
    // may appear several times. When others is empty, matching fills the remaining positions too,
    // and the round is still won after `answer` taps.
    lesson::TemplateList chosen;
    for (int i = 0; i < total; ++i) {
        const lesson::TemplateList& from = i < answer || others.empty() ? matching : others;
        chosen.push_back(from[size_t(engine::Random::Shared().Range(0, int(from.size())))]);
    }
    engine::World& world = *gameObject().world();
    // Shuffled because chosen holds the asked shapes first; placed in that order, they would give
    // themselves away.
    for (auto& t : lesson::DeckSystem::GetShuffleList(chosen)) {
        GameObject* copy = world.Instantiate(*t->root, &tapNormalArea->transform());
        copy->transform().SetLocalScale({objectScale, objectScale, objectScale});
        tapeableObjects.push_back(copy->handle());
        // Called for its effect on the copy, not its result: the marking loop below uses the
        // copy's ResponseObject without a null test.
        AnswerOf(*copy);
    }
    // Right shapes are recognised by kind, not by their own counts. If Cuadrado_1 is in matching,
    // every placed Cuadrado is right, which is why CountDeck insists that a kind has one pair of
    // counts.
    std::set<std::string> right;
    for (auto& t : matching) right.insert(KindOf(t->root->name()));
    for (auto& h : tapeableObjects)
        if (GameObject* o = h.Get()) o->GetComponent<lesson::ResponseObject>()->isCorrectAnswer = right.contains(KindOf(*o));
    // Has to come before the next loop, which dereferences each shape's Tapeable unchecked.
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    for (auto& h : tapeableObjects)
        if (GameObject* o = h.Get()) o->GetComponent<lesson::Tapeable>()->tapped = true;
    // Comes last because the sentence is built from the case and count settled above.
    SetGameText(sidesOrCornersCase == 1 ? GameTextType::Auxiliar : GameTextType::Instruction);
}

void CountSidesCornersTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    // Input is switched off before judging, so that a right shape tapped again does not add to
    // cont a second time.
    ActivateRaycaster(*obj, false);
    if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    if (auto* look = obj->GetComponent<lesson::ColorObject>()) look->SetAuraEnabled(true);
    if (!correctAnswer) {
        lesson::JudgeAnswer(*this, obj, false);
        return;
    }
    ++cont;
    lesson::Celebrate(*this, *obj);
    // An equality test is enough: cont rises by one per right tap and SetUpGame keeps answer at 1
    // or more.
    if (cont == answer) GameEnd(true);
}

void CountSidesCornersTapGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    // The three lists run in parallel: entry 0 of each describes the same noun, giving its text,
    // its plural form and the number put before it.
    variableTextIndexes.push_back(sidesOrCornersCase == 1 ? kSidesTextId : kCornersTextId);
    pluralVariables.push_back(true);
    specificVariables.push_back(lesson::SentenceNumber(sidesOrCornersAnswer));
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// Serves two callers: CheckLayout passes a problem list and gets the deck's faults reported, while
// CheckLevelRow passes null and wants only the tallies, so the same faults are not reported twice.
CountSidesCornersTapGame::DeckCounts CountSidesCornersTapGame::CountDeck(shapes::Problems* problems) const {
    DeckCounts deck;
    // Each kind stands for one pair of counts, and the counts of a known shape are its own.
    std::map<std::string, std::pair<int, int>> byKind;
    std::map<int, int> withSides, withCorners;
    for (auto& t : shapes::PoolsOf(gameObject()).tap) {
        if (!t || !t->root) continue;
        const auto* counts = t->root->GetComponent<SidesAndCorners>();
        const std::string kind = KindOf(t->root->name());
        if (!counts) {
            if (problems)
                problems->Field("ObjectsContainer.tapElements", "the shape '" + t->path + "' has no SidesAndCorners component");
            // A shape without counts is left out of all tallies, so deck.shapes can be smaller
            // than the deck itself.
            continue;
        }
        ++deck.shapes;
        std::pair<int, int> mine{counts->sides, counts->corners};
        auto known = KnownCounts().find(kind);
        if (problems && known != KnownCounts().end() && known->second != mine)
            problems->Field("ObjectsContainer.tapElements",
                            "the shape '" + t->path + "' of the kind \"" + kind + "\" counts " + std::to_string(mine.first) +
                                " sides and " + std::to_string(mine.second) + " corners; a " + kind + " has " +
                                std::to_string(known->second.first) + " and " + std::to_string(known->second.second));
        // The first shape of a kind fixes its pair, since emplace leaves an existing entry alone;
        // later shapes are compared with that one.
        auto [at, fresh] = byKind.emplace(kind, mine);
        if (problems && !fresh && at->second != mine)
            problems->Field("ObjectsContainer.tapElements",
                            "the shapes of the kind \"" + kind + "\" count sides and corners differently ('" + t->path +
                                "'); every shape of a kind is judged alike");
        // Tallied per shape, not per kind: two squares, a rectangle and a triangle give 3 shapes
        // under 4 sides and 1 under 3.
        ++withSides[mine.first];
        ++withCorners[mine.second];
    }
    // The largest group is taken over both tallies because the round may ask for either sides or
    // corners, and the row check must hold for both.
    for (auto* groups : {&withSides, &withCorners})
        for (auto& [count, n] : *groups) deck.largestGroup = std::max(deck.largestGroup, n);
    // True only when neither sides nor corners vary; an empty deck gives false.
    deck.oneCount = deck.shapes > 0 && withSides.size() < 2 && withCorners.size() < 2;
    return deck;
}

std::vector<std::string> CountSidesCornersTapGame::CheckLayout() const {
    shapes::Problems problems;
    if (CountDeck(&problems).oneCount)
        problems.Field("ObjectsContainer.tapElements", "every shape has the same counts; no other shape can be shown");
    return problems.take();
}

std::vector<std::string> CountSidesCornersTapGame::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems problems;
    if (r.correctObjectsMin < 1)
        problems.Column("CorrectObjects", "a round must ask for at least one shape, not " + std::to_string(r.correctObjectsMin));
    // Compares the smallest total with the largest asked number, the worst pair of draws: totals
    // of 3 to 6 with 2 to 4 asked can meet as 4 asked of 3.
    if (r.numberObjectsMin < r.correctObjectsMax)
        problems.Column("NumberObjects", "a round of " + std::to_string(r.numberObjectsMin) + " shapes cannot hold the " +
                                             std::to_string(r.correctObjectsMax) + " asked ones (CorrectObjects)");
    // A deal spans at most two passes of the deck, so it can hold each template twice: it must
    // be longer than twice the largest group of one count to hold another count.
    const DeckCounts deck = CountDeck(nullptr);
    // Only the smallest deal is tested here. With a largest group of 2, a deal of 4 is reported
    // and a deal of 5 passes. A deal longer than the deck is reported first, and then the group
    // test is skipped.
    const int dealt = r.objectTypesMin + 3;
    if (deck.shapes > 0 && dealt > deck.shapes)
        problems.Column("ObjectTypes", "deals " + std::to_string(dealt) + " shapes from a deck of " +
                                           std::to_string(deck.shapes) + "; give ObjectTypes at most " +
                                           std::to_string(deck.shapes - 3));
    else if (deck.shapes > 0 && dealt <= 2 * deck.largestGroup)
        problems.Column("ObjectTypes", "deals " + std::to_string(dealt) + " shapes, and " + std::to_string(deck.largestGroup) +
                                           " shapes of the deck share one count: a deal could hold no other count");
    return problems.take();
}

}  // namespace minigames
