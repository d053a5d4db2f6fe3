// Comparing numbers: two or three cards show different numbers and the child picks the greatest
// or the smallest, by dragging the card into the one drop zone (CompareNumbersDragAndDropGame)
// or by tapping it (CompareNumbersTapGame). Both draw a round the same way (CompareNumbersRound):
// the question, the number of cards from the level row's Areas, the card kinds from ObjectTypes
// and different numbers from NumberObjects. The sentence says which: two cards ask for the
// bigger or smaller number, three for the biggest or smallest.
//
// Layout templates: a root with the game and an ObjectsContainer; "GameAreas" with the six
// areas and a mascot tagged "Mascot". The drag game deals its cards from the drag pool into
// "DragArea" (a grid layout keeps them in a row until the first drop) and its drop zone from
// the drop pool into "DropArea" (a card lands in the zone's "container"/"0" when it has one);
// the tap game deals its cards from the tap pool into "TapNormalArea". A card is an element
// with a ColorObject whose "Number" label shows its number and a LoadText naming the card kind;
// the drop zone carries a LoadText too (the drag game's sentence names both).
#pragma once
#include <string>
#include <vector>

#include "lesson/game.hpp"

namespace minigames {

// One round's draw, shared by both games.
struct CompareNumbersRound {
    int question = 0;          // 0: the greatest, 1: the smallest
    int cards = 0;             // how many cards (Areas)
    int kinds = 0;             // card templates dealt (ObjectTypes)
    std::vector<int> numbers;  // different numbers, in the order the cards get them
    int answer = 0;            // the greatest or the smallest of them

    // Question, cards and kinds, in that order, from the row's ranges.
    static CompareNumbersRound Draw(const lesson::GameRoundParams& row);
    // `cards` different numbers from the row's NumberObjects, shuffled, and the answer. Each
    // number is redrawn at most a hundred times while it repeats one already taken; then the
    // smallest value of the range not yet taken is used. A range with fewer values than cards
    // gives repeated numbers, logged as an error by the caller (the data checks refuse it).
    bool DrawNumbers(const lesson::GameRoundParams& row);
    // The sentence of the question: the bigger number of two (Instruction), the biggest of three
    // (Help), the smaller of two (Question), the smallest of three (Auxiliar). A card count the
    // level rows must not give (below 2 or above 3) takes the sentence of the nearest count.
    lesson::Game::GameTextType Sentence() const;
    // Whether the count has a sentence of its own (2 or 3).
    bool CountHasSentence() const { return cards == 2 || cards == 3; }
};

// What a level row needs for these games: two or three cards, as many different numbers as
// cards, at least one card kind. Each "column '<name>': <what>".
std::vector<std::string> CompareNumbersRowProblems(const lesson::GameRoundParams& row);

class CompareNumbersDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList drageableObjects;  // the cards, in the order they got their numbers
    lesson::ObjectList dropeableObjects;  // the one drop zone
    float objectScale = 1;                // template data: scale of each card
    float dropObjectScale = 1;            // template data: scale of the drop zone
    bool hideElementsOnDrop = false;      // template data: a dropped card is hidden once judged
    int answer = -1;                      // the number on the right card
    CompareNumbersRound round;

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // A card released over the drop zone: it lands in the zone and is judged.
    void ObjectEffect(engine::GameObject* card) override;
    // Right: the round is won with a sparkle beside the card. Wrong: lost, the card shakes.
    void CheckAnswer(engine::GameObject* card, bool correctAnswer) override;
    // Names the drop zone and the first card.
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
};

class CompareNumbersTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the cards
    float objectScale = 1;               // template data: scale of each card
    int answer = -1;
    CompareNumbersRound round;

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // The tapped card swells; right: won with a sparkle on it; wrong: lost, it shakes.
    void CheckAnswer(engine::GameObject* card, bool correctAnswer) override;
    // The sentence has no variable words.
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
};

}  // namespace minigames
