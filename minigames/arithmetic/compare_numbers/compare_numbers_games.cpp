/*
 * Runs two games in which the child finds the greatest or smallest number among a few cards, one
 * by dragging and one by tapping. In both, SetUpGame draws the round, deals the cards, and only
 * then draws the numbers and writes them on the cards, so a number and its card share an index.
 * The drag game judges a dropped card by reading its label back, while the tap game marks its
 * cards right or wrong during set-up. Both end in CheckAnswer, which ignores input while canPlay
 * is false.
 */
#include "minigames/arithmetic/compare_numbers/compare_numbers_games.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/ui/layout.hpp"
#include "engine/world.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/load_text.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using lesson::RandomBetween;
using GameTextType = lesson::Game::GameTextType;

// ---- The round's draw ------------------------------------------------------------------------

CompareNumbersRound CompareNumbersRound::Draw(const lesson::GameRoundParams& row) {
    // numbers and answer keep their defaults here. DrawNumbers has to follow on the same struct,
    // because it reads question and cards.
    CompareNumbersRound r;
    r.question = RandomBetween(0, 1);
    r.cards = RandomBetween(row.areasMin, row.areasMax);
    r.kinds = RandomBetween(row.objectTypesMin, row.objectTypesMax);
    return r;
}

// Returns false when at least one number had to repeat; the list still gets one number per card,
// so the round can go on.
bool CompareNumbersRound::DrawNumbers(const lesson::GameRoundParams& row) {
    numbers.clear();
    bool allDifferent = true;
    for (int i = 0; i < cards; ++i) {
        int n = 0;
        auto taken = [&](int v) { return std::find(numbers.begin(), numbers.end(), v) != numbers.end(); };
        auto draw = [&] { n = RandomBetween(row.numberObjectsMin, row.numberObjectsMax); };
        auto fresh = [&] { return !taken(n); };
        // When the redraws run out, n still holds the last, repeated draw, and the scan below
        // replaces it only if the range has a free value.
        if (!lesson::RedrawUntil(draw, fresh)) {
            // Unlucky draws, or a range with too few values: the first free value, if any.
            for (int v = row.numberObjectsMin; v <= row.numberObjectsMax; ++v)
                if (!taken(v)) {
                    n = v;
                    break;
                }
            // Still taken after the scan means the range is used up. With the range 4-5 and three
            // cards, the first two take 4 and 5, so the third keeps its repeated draw and the
            // result is false.
            if (taken(n)) allDifferent = false;
        }
        numbers.push_back(n);
    }
    numbers = lesson::DeckSystem::GetShuffleList(numbers);
    // Seeded from the first number and not from 0, since a minimum taken against 0 would be 0 for
    // any positive numbers. For 7, 3, 9 the answer is 9 when question is 0 and 3 when it is 1.
    answer = numbers.empty() ? 0 : numbers.front();
    for (int n : numbers) answer = question == 0 ? std::max(answer, n) : std::min(answer, n);
    return allDifferent;
}

GameTextType CompareNumbersRound::Sentence() const {
    const bool three = cards >= 3;
    if (question == 0) return three ? GameTextType::Help : GameTextType::Instruction;
    return three ? GameTextType::Auxiliar : GameTextType::Question;
}

// Adds one message per broken rule, so a row can report several at once; an empty list means the
// row fits.
std::vector<std::string> CompareNumbersRowProblems(const lesson::GameRoundParams& row) {
    std::vector<std::string> problems;
    if (row.areasMin < 2 || row.areasMax > 3)
        problems.push_back("column 'Areas': " + std::to_string(row.areasMin) + "-" + std::to_string(row.areasMax) +
                           " cards; the sentences ask about two or three cards, so the range must lie within 2-3");
    // Both ends count, so 3-5 holds three values. A reversed range such as 5-3 gives -1 and is
    // caught by the same test.
    const int values = row.numberObjectsMax - row.numberObjectsMin + 1;
    // Measured against areasMax because a round may draw that many cards.
    if (values < row.areasMax)
        problems.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "-" +
                           std::to_string(row.numberObjectsMax) + " holds " + std::to_string(values) +
                           " numbers, fewer than the " + std::to_string(row.areasMax) +
                           " different ones the cards must show");
    if (row.objectTypesMin < 1)
        problems.push_back("column 'ObjectTypes': at least one card kind must be dealt");
    return problems;
}

namespace {

// The round's draw and numbers, with what went wrong logged for this layout.
CompareNumbersRound DrawRoundOf(lesson::Game& game) {
    CompareNumbersRound r = CompareNumbersRound::Draw(game);
    // An odd count is only logged. r.cards keeps its value and that many cards are still asked
    // for; it is the sentence that falls back to the nearest count.
    if (!r.CountHasSentence())
        engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() + "': the level row of " +
                           std::string(learners::GameKeyName(game.gameKey)) + " gives " + std::to_string(r.cards) +
                           " cards; the sentences ask about two or three, so the nearest one is used");
    return r;
}

// Needs the cards already dealt. It fills r.numbers and r.answer, then gives card i the number at
// index i, a pairing the tap game uses again to mark the right card.
void GiveNumbers(lesson::Game& game, CompareNumbersRound& r, const lesson::ObjectList& cards) {
    if (!r.DrawNumbers(game))
        engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() + "': NumberObjects " +
                           std::to_string(game.numberObjectsMin) + "-" + std::to_string(game.numberObjectsMax) +
                           " cannot give " + std::to_string(r.cards) + " cards different numbers; some repeat");
    // Stops at the shorter of the two lists, and an empty reference is skipped without shifting
    // the numbers of the cards after it.
    for (size_t i = 0; i < cards.size() && i < r.numbers.size(); ++i) {
        engine::GameObject* card = cards[i].Get();
        if (!card) continue;
        if (auto* look = card->GetComponent<lesson::ColorObject>())
            look->SetNumberText(std::to_string(r.numbers[i]));
        else
            engine::Log::Error(game.TypeName() + ": card '" + card->name() + "' has no ColorObject to show its number");
        if (auto* shaker = card->GetComponent<foundation::Shaker>()) card->world()->DestroyImmediate(shaker);
    }
}

// Reads back the number GiveNumbers wrote, so the drag game judges a card by what it shows.
int CardNumber(engine::GameObject& card) {
    auto* look = card.GetComponent<lesson::ColorObject>();
    return look ? look->GetNumberText() : 0;
}

// Gives -1 for a null object or one without a LoadText; callers test for a negative value.
int NounOf(const engine::GameObject* obj) {
    const auto* name = obj ? obj->GetComponent<foundation::LoadText>() : nullptr;
    return name ? name->textId : -1;
}

}  // namespace

// ---- Drag and drop -----------------------------------------------------------------------------

void CompareNumbersDragAndDropGame::Start() { StartRound(); }

// round is left alone because SetUpGame replaces it as a whole.
void CompareNumbersDragAndDropGame::ResetVariables() {
    drageableObjects.clear();
    dropeableObjects.clear();
    answer = -1;
}

void CompareNumbersDragAndDropGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !dropArea || !dragArea) {
        engine::Log::Error("CompareNumbersDragAndDropGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    round = DrawRoundOf(*this);
    InstantiateElementsWithoutAnimation(1, 1, dropeableObjects, dropArea->transform(), TypeOfElement::DropZone,
                                        dropObjectScale, false);
    SetTypeScript(dropeableObjects, TypeOfElement::DropZone);
    InstantiateElements(round.cards, round.kinds, drageableObjects, dragArea->transform(), TypeOfElement::Draggable,
                        objectScale, false);
    SetTypeScript(drageableObjects, TypeOfElement::Draggable);
    // The order of these last steps matters: the labels need dealt cards, round.answer is computed
    // inside GiveNumbers, and SetGameText takes its nouns from the first zone and the first card.
    GiveNumbers(*this, round, drageableObjects);
    answer = round.answer;
    SetGameText(round.Sentence());
}

void CompareNumbersDragAndDropGame::ObjectEffect(engine::GameObject* card) {
    if (!canPlay || !card) return;
    // The grid is switched off before the card leaves it, so that it does not lay out the
    // remaining cards again around the gap.
    if (auto* grid = dragArea ? dragArea->GetComponent<engine::ui::LayoutGroup>() : nullptr) grid->SetEnabled(false);
    engine::GameObject* zone = dropeableObjects.empty() ? nullptr : dropeableObjects.front().Get();
    // The landing place is the zone's container/0, else its container, else the zone itself.
    // Without a zone the card stays where it was released and is still judged.
    engine::GameObject* holder = zone;
    if (zone)
        if (engine::GameObject* container = lesson::DirectChild(*zone, "container"))
            holder = lesson::DirectChild(*container, "0") ? lesson::DirectChild(*container, "0") : container;
    if (holder) {
        card->transform().SetParent(&holder->transform(), true);
        card->transform().SetPosition(holder->transform().position());
    }
    // Judged after the move, because CheckAnswer takes the card's parent at that moment as the
    // place for the sparkle.
    CheckAnswer(card, CardNumber(*card) == answer);
}

void CompareNumbersDragAndDropGame::CheckAnswer(engine::GameObject* card, bool correct) {
    if (!canPlay || !card) return;
    // Held as a handle so that the card can be looked up again after GameEnd; if it no longer
    // exists by then, the shake is skipped.
    engine::Handle<engine::GameObject> held = card->handle();
    engine::GameObject* beside = card->parent();
    // A card hidden here does not shake on a wrong answer, since the branch below asks for
    // activeSelf.
    if (hideElementsOnDrop) card->SetActive(false);
    GameEnd(correct);
    if (correct) {
        // Beside the card, so a hidden card still shows it.
        if (beside) lesson::Celebrate(*this, *beside);
    } else if (engine::GameObject* c = held.Get(); c && c->activeSelf()) {
        lesson::ShakeWrong(*this, *c);
    }
}

void CompareNumbersDragAndDropGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    engine::GameObject* zone = dropeableObjects.empty() ? nullptr : dropeableObjects.front().Get();
    engine::GameObject* card = drageableObjects.empty() ? nullptr : drageableObjects.front().Get();
    // Zone first, then card: this is the order in which the sentence receives its nouns. Only the
    // first card is asked, so it speaks for the whole deal.
    for (engine::GameObject* named : {zone, card}) {
        int noun = NounOf(named);
        if (noun < 0) {
            engine::Log::Error("CompareNumbersDragAndDropGame on '" + gameObject().path() + "': '" +
                               (named ? named->name() : std::string("(none)")) +
                               "' has no LoadText naming it; the sentence goes without its noun");
            // Skipping both pushes keeps the noun list and the plural list the same length, as
            // their entries belong together by index.
            continue;
        }
        variableTextIndexes.push_back(noun);
        pluralVariables.push_back(false);
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

std::vector<std::string> CompareNumbersDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    return CompareNumbersRowProblems(row);
}

// ---- Tap ---------------------------------------------------------------------------------------

void CompareNumbersTapGame::Start() { StartRound(); }

void CompareNumbersTapGame::ResetVariables() {
    tapeableObjects.clear();
    answer = -1;
}

void CompareNumbersTapGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error("CompareNumbersTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    round = DrawRoundOf(*this);
    // Every card of one kind in one colour, whatever the level row says.
    lesson::ColorObject::ResetMonochromatic(true);
    InstantiateElements(round.cards, round.kinds, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                        objectScale, false);
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    GiveNumbers(*this, round, tapeableObjects);
    answer = round.answer;
    // Relies on tapeableObjects and round.numbers still being in the order GiveNumbers paired
    // them.
    for (size_t i = 0; i < tapeableObjects.size(); ++i) {
        engine::GameObject* card = tapeableObjects[i].Get();
        if (!card) continue;
        card->GetComponent<lesson::Tapeable>()->tapped = true;  // only the answer component reacts
        auto* pick = card->GetComponent<lesson::ResponseObject>();
        // A ResponseObject that came with the card is reused, so the card does not end up with two
        // of them answering.
        if (!pick) pick = card->AddComponent<lesson::ResponseObject>();
        pick->game = handle<Game>();
        // The verdict is fixed here and CheckAnswer compares no numbers. If numbers repeat, each
        // card showing the answer is right: with 9, 4, 9 and question 0, the first and third are.
        pick->isCorrectAnswer = i < round.numbers.size() && round.numbers[i] == answer;
    }
    SetGameText(round.Sentence());
}

void CompareNumbersTapGame::CheckAnswer(engine::GameObject* card, bool correct) {
    if (!canPlay || !card) return;
    // Set-up marked the Tapeable as tapped to keep it from reacting on its own, so its touch
    // animation is started here.
    if (auto* tap = card->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    lesson::JudgeAnswer(*this, card, correct);
}

void CompareNumbersTapGame::SetGameText(GameTextType gameTextType) {
    // Emptied and passed on empty, so no words from an earlier sentence remain.
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

std::vector<std::string> CompareNumbersTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    return CompareNumbersRowProblems(row);
}

}  // namespace minigames
