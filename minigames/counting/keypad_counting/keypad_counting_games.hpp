// The keypad counting games: the child types the answer on the number keypad (KeypadGame).
//  - CountBlocks10TapGame: a number shown as blocks of ten and of five cells (at least three
//    blocks, the empty fives completing the picture); the child types how many cells are filled.
//  - CountUpDown10TapGame: the child types the number that comes next when counting up from a
//    number, or when counting down from it.
//  - TallyMarks10TapGame: the same game as CountUpDown10TapGame; its layouts show tally marks
//    beside the question.
//
// Layout templates: the root carries the game and an ObjectsContainer; "GameAreas" holds the six
// areas (the blocks stand in "TapNormalArea"); `answerText` is the label the keypad writes into,
// `KeyBoard` the keypad template. CountBlocks10TapGame's `group10` is a block of ten filled
// cells, `group5` a block of five whose cells are its children "0_0" to "0_4"; group5's LoadText
// names what fills a cell. The sentences are the Instruction list (CountBlocks10TapGame, and
// counting up) and the Auxiliar list (counting down), each worded around one number.
#pragma once
#include "minigames/counting/keypad_counting/keypad_game.hpp"

namespace minigames {

class CountBlocks10TapGame : public KeypadGame {
public:
    static constexpr const char* kBlockName = "bloque";
    static constexpr int kLeastBlocks = 3;

    float objectScale = 0.75f;   // template data: scale factor of each block
    lesson::TemplateRef group5;  // template data
    lesson::TemplateRef group10; // template data
    lesson::ObjectList blocks;   // the round's blocks, in order

    void SetUpGame() override;
    void ResetVariables() override { blocks.clear(); }

    // How a number is drawn: the count of tens, whether a full five follows, the cells of the
    // partly filled five (0: none) and the empty fives that complete the picture.
    struct Blocks {
        int tens = 0;
        bool fullFive = false;
        int partCells = 0;
        int emptyFives = 0;
    };
    static Blocks BlocksOf(int number);
};

class CountUpDown10TapGame : public KeypadGame {
public:
    int questionNumber = 0;  // the number counted from
    bool countingUp = true;  // this round counts up (else down)

    void SetUpGame() override;
};

class TallyMarks10TapGame : public CountUpDown10TapGame {};

}  // namespace minigames
