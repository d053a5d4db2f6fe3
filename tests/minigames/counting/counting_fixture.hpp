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
};

}  // namespace minigames::testing
