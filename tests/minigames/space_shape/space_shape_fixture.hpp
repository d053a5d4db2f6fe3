// The shape, sorting and pattern lessons as the game runs them (see support/played_lesson.hpp),
// with the robot child taught these families.
#pragma once
#include <functional>

#include "support/played_lesson.hpp"
#include "support/robot_patterns.hpp"
#include "support/robot_shapes.hpp"

namespace minigames::testing {

using learners::GameKey;
using learners::Grade;
using robot::GradeOf;

class SpaceShapeLesson : public robot::PlayedLesson {
protected:
    void SetUp() override {
        PlayedLesson::SetUp();
        screen_->drawEachFrame = false;
        robot_->waitDelta = 0.1;
    }
    // The exercise's level rows replaced by one row for every star.
    void OnlyRow(GameKey key, const char* objects, const char* correct, const char* kinds, bool mono,
                 const char* areas, const char* special) {
        Levels()->SetGrade(GradeOf(key));  // the grade's own table, before it is changed
        auto& games = Levels()->games;
        std::erase_if(games, [&](const lesson::GameParams& r) { return r.gameKey() == key; });
        games.emplace_back(key, "1-10", objects, correct, kinds, mono, "0", false, areas, special);
    }
    template <class G>
    G* NextRound() {
        return dynamic_cast<G*>(robot_->WaitForRound());
    }
};

}  // namespace minigames::testing
