// The counting lessons as the game runs them (see support/played_lesson.hpp).
#pragma once
#include "support/played_lesson.hpp"
#include "support/robot_counting.hpp"

namespace minigames::testing {

using learners::GameKey;
using learners::Grade;
using robot::GradeOf;

class CountingLesson : public robot::PlayedLesson {
protected:
    LearnToCountTapGame* Round() { return dynamic_cast<LearnToCountTapGame*>(robot_->CurrentGame()); }
    // The exercise's rows as tap rounds of one kind: the rows of the other families (dragging, the
    // grid) keep their counts and hidden answers but are played by tapping.
    void PlayEveryStarByTapping(GameKey key) {
        for (lesson::GameParams& r : Levels()->games)
            if (r.gameKey() == key)
                r = lesson::GameParams(r.gameKey(), r.starLevel(), r.numberObjects(), r.correctObjects(), "1",
                                       r.monochromatic(), r.buttonResponse(), r.hideResponse(), r.areas(), "Tap");
    }
};

}  // namespace minigames::testing
