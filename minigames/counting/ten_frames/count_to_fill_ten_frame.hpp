// CountToFillTenFrame: how many more counters fill the ten frame? The ten-frame game with
// another count mode: the frames start with k counters and the child presses the number button
// that says how many are still missing to reach `maxLimit`; the sentence asks exactly that,
// naming `maxLimit`. Its build mode is the ten-frame game's (build the number asked, send).
//
// Layout template: as CountOnTenFramesMatrixGame's. In count mode the Instruction list is worded
// around the counter's name (plural) and one number, `maxLimit`.
#pragma once
#include "minigames/counting/ten_frames/count_on_ten_frames_matrix_game.hpp"

namespace minigames {

class CountToFillTenFrame : public CountOnTenFramesMatrixGame {
public:
    int maxLimit = 10;  // template data: the number to reach
    int prefilled = 0;  // count mode: k, the counters shown at the start

    void SetUpGame() override;
    void SetGameText(GameTextType gameTextType) override;

    // The range the number buttons are drawn from, narrowed around the answer (count mode).
    static void NarrowButtonRange(int answer, int maxLimit, int& numberObjectsMin, int& numberObjectsMax);
};

}  // namespace minigames
