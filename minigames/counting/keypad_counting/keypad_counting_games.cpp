/*
 * Sets up the rounds of two keypad games: one pictures a number as blocks of ten and of five
 * cells, the other asks for the neighbour of a number. Each setup loads the round's variables,
 * draws a number and stores the answer before it calls PlaceKeyboard, because the watcher started
 * there compares the label with that answer. The sentence comes last, once the keypad is in place.
 */
#include "minigames/counting/keypad_counting/keypad_counting_games.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using engine::GameObject;

// Splits n into tens, a full five and a rest below five, then pads with empty fives up to
// kLeastBlocks. 27 gives two tens, a full five and 2 cells, four blocks and no padding; 3 gives
// one five with 3 cells and two empty ones; 0, or a negative n, gives three empty fives.
CountBlocks10TapGame::Blocks CountBlocks10TapGame::BlocksOf(int n) {
    Blocks b;
    if (n < 0) n = 0;
    b.tens = n / 10;
    b.fullFive = n % 10 >= 5;
    b.partCells = n % 5;
    const int drawn = b.tens + (b.fullFive ? 1 : 0) + (b.partCells > 0 ? 1 : 0);
    b.emptyFives = drawn < kLeastBlocks ? kLeastBlocks - drawn : 0;
    return b;
}

void CountBlocks10TapGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error("CountBlocks10TapGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    answer = lesson::RandomBetween(numberObjectsMin, numberObjectsMax);
    if (!group5 || !group5->root || !group10 || !group10->root) {
        engine::Log::Error("CountBlocks10TapGame on '" + gameObject().path() + "': group5 and group10 must name the "
                           "block templates; no blocks are shown");
    } else {
        engine::World& world = *gameObject().world();
        // keepCells matters for group5 only; the 10 passed for a ten removes nothing. For a rest
        // of 2 the loop destroys "0_2", "0_3" and "0_4".
        auto place = [&](const lesson::TemplateRef& t, int keepCells) {
            GameObject* block = world.Instantiate(*t->root, &tapNormalArea->transform());
            block->SetName(kBlockName);
            // Multiplies the template's own scale instead of replacing it.
            block->transform().SetLocalScale(block->transform().localScale() * objectScale);
            // A five keeps its first cells only; the others stay empty places.
            for (int cell = keepCells; t == group5 && cell < 5; ++cell)
                if (GameObject* c = lesson::DirectChild(*block, "0_" + std::to_string(cell))) world.DestroyImmediate(c);
            blocks.push_back(block->handle());
        };
        const Blocks b = BlocksOf(answer);
        for (int i = 0; i < b.tens; ++i) place(group10, 10);
        if (b.fullFive) place(group5, 5);
        if (b.partCells > 0) place(group5, b.partCells);
        for (int i = 0; i < b.emptyFives; ++i) place(group5, 0);
    }
    // A true result also means that answerText resolved, which the dereference below relies on.
    if (!PlaceKeyboard(KeyMode::Append)) return;
    // The typed number is drawn in front of the blocks.
    if (GameObject* box = answerText->gameObject().parent()) box->transform().SetAsLastSibling();
    SpeakWithNumber(GameTextType::Instruction, answer);
}

void CountUpDown10TapGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this)) {
        engine::Log::Error(TypeName() + " on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    countingUp = lesson::RandomBetween(0, 1) == 1;
    if (!countingUp) {
        questionNumber = lesson::RandomBetween(numberObjectsMin, numberObjectsMax);
        if (questionNumber < 1) {
            // The keypad types no minus sign: counting down from 0 is never asked.
            engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': the level row of " +
                               std::string(learners::GameKeyName(gameKey)) + " lets the round count down from " +
                               std::to_string(questionNumber) + "; its NumberObjects must start at 1 or more. "
                               "This round counts up");
            countingUp = true;
        }
    }
    // The top of the range is left out so that the answer stays inside it: 1 to 10 asks from 1 to
    // 9 and answers 2 to 10. When both limits are equal, say 5, the question is 5 and the answer
    // 6.
    if (countingUp)
        questionNumber = numberObjectsMax > numberObjectsMin ? lesson::RandomBetween(numberObjectsMin, numberObjectsMax - 1)
                                                             : numberObjectsMin;
    answer = countingUp ? questionNumber + 1 : questionNumber - 1;
    if (!PlaceKeyboard(KeyMode::Append)) return;
    SpeakWithNumber(countingUp ? GameTextType::Instruction : GameTextType::Auxiliar, questionNumber);
}

}  // namespace minigames
