// Shape selection played through real taps and drags.
#include "space_shape_fixture.hpp"

namespace minigames::testing {
namespace {

TEST_F(SpaceShapeLesson, Placeholder) {
    StartFromTheSplash(0, GameKey::PreK_9a_Circles);
    OpenLesson(GameKey::PreK_9a_Circles);
    for (bool right : {true, false, true}) ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
}

}  // namespace
}  // namespace minigames::testing
