// Building a number with cubes on the robot, played through real drags and presses: the robot's
// room, cubes taken off, the finished look and the nudge, the sentence's noun, and how long a won
// and a lost round stay on screen.
#include "counting_ii_fixture.hpp"
#include "engine/motion/animator.hpp"

namespace minigames::testing {
namespace {

// Plays the cube-building exercise by real drags and checks what the robot shows and when. Open
// starts a round for a given number and lets its sentence finish; AddCube drags the source cube
// onto the robot, and FinalCubes counts the cubes that have taken their finished look. The timing
// tests run game time to just before and just after a moment, so a changed delay in the game shows
// up as a failure on one side or the other.
constexpr GameKey kCubes = GameKey::PreK_2d_CountWithCubes10;

class CubesOnRobot : public CountingIILesson {
protected:
    CountWithCubesDragAndDropGame* Open(const char* cubes) {
        OpenWithRow(kCubes, {.numberObjects = cubes, .specialCase = "DragAndDrop"});
        auto* game = NextRound<CountWithCubesDragAndDropGame>();
        // A round of another type comes back as null without the wait, and the caller's ASSERT
        // reports it.
        if (game) Listen();
        return game;
    }
    bool AddCube(CountWithCubesDragAndDropGame& g) { return player_->Drag(*g.sourceCube(), *g.dropArea); }
    static int FinalCubes(CountWithCubesDragAndDropGame& g) {
        int n = 0;
        for (GameObject* c : robot::StackedCubes(g))
            if (auto* look = c->GetComponent<lesson::ColorObject>(); look && look->state == 1 && !look->canChangeState) ++n;
        return n;
    }
    using GameObject = engine::GameObject;
};

TEST_F(CubesOnRobot, TheTenthCubeFillsTheRobotAndAnyCubeTakenOffMakesRoomAgain) {
    // Nine is the number asked for, yet ten cubes go on: the robot's room does not depend on the
    // right answer.
    CountWithCubesDragAndDropGame* g = Open("9");
    ASSERT_NE(g, nullptr) << robot_->problem;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(AddCube(*g)) << i;
    eng_->RunSeconds(0.6, 0.05);
    EXPECT_EQ(g->cont, 10);
    EXPECT_EQ(robot::StackedCubes(*g).size(), 10u);
    EXPECT_FALSE(g->emptyCube->activeSelf()) << "no free place to show";
    EXPECT_FALSE(robot::TakesTouches(*g->sourceCube()));
    // The drag itself may succeed or fail. The test objects only if it went through and also
    // raised the count above 10.
    EXPECT_FALSE(player_->Drag(*g->sourceCube(), *g->dropArea) && g->cont > 10) << "no eleventh cube";
    EXPECT_EQ(g->cont, 10);

    // The fourth cube, dropped back onto the robot, is taken off like any other.
    ASSERT_TRUE(player_->Drag(*robot::StackedCubes(*g)[3], *g->dropArea));
    eng_->RunSeconds(0.6, 0.05);
    EXPECT_EQ(g->cont, 9);
    EXPECT_EQ(robot::StackedCubes(*g).size(), 9u);
    EXPECT_TRUE(g->emptyCube->activeSelf());
    EXPECT_TRUE(robot::TakesTouches(*g->sourceCube()));
    // The free place has to remain the last child of the drop area after a cube is taken out of
    // the middle, so the last index, childCount() - 1, is looked at.
    EXPECT_EQ(g->dropArea->transform().GetChild(g->dropArea->transform().childCount() - 1).gameObject().name(), "cubo_hueco")
        << "the free place stays last";
}

TEST_F(CubesOnRobot, TheAnswerTurnsTheCubesToTheirFinishedLookAndTheButtonBouncesAfterASecondAndAHalf) {
    CountWithCubesDragAndDropGame* g = Open("3");
    ASSERT_NE(g, nullptr) << robot_->problem;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(AddCube(*g));
    // Two of three cubes leave the look unchanged; it turns when the number is reached, not cube
    // by cube.
    EXPECT_EQ(FinalCubes(*g), 0);
    ASSERT_TRUE(AddCube(*g));
    EXPECT_EQ(FinalCubes(*g), 3) << "at once";
    // The nudge is due 1.5 s after the right number is reached. At 1.3 s there is no bounce yet,
    // at 1.7 s there is one, and by 4.7 s a second has followed but no third.
    eng_->RunSeconds(1.3, 0.05);
    EXPECT_EQ(g->sendBounce().bounces(), 0);
    eng_->RunSeconds(0.4, 0.05);
    EXPECT_EQ(g->sendBounce().bounces(), 1);
    eng_->RunSeconds(3, 0.05);
    EXPECT_EQ(g->sendBounce().bounces(), 2);
}

TEST_F(CubesOnRobot, AWonRoundLetsTheRobotDanceForFourSecondsALostOneStaysThree) {
    struct Case {
        bool right;
        double stays;
    } cases[] = {{true, 4}, {false, 3}};
    // The lesson is opened once and the cases are two rounds in a row, the first won and the
    // second lost.
    OpenWithRow(kCubes, {.numberObjects = "2", .specialCase = "DragAndDrop"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right ? "won" : "lost");
        auto* g = NextRound<CountWithCubesDragAndDropGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        EXPECT_EQ(Asked(), "Put 2 cubes on the robot");
        // Handles are taken before the round is played, because the layout is destroyed after it.
        // A handle then turns false, while the plain pointer g would dangle.
        engine::Handle<GameObject> layout = g->gameObject().handle();
        engine::Handle<engine::Animator> dance = g->robotAnimator;
        ASSERT_TRUE(robot_->PlayRound(c.right)) << robot_->problem;
        EXPECT_EQ(dance->GetBool("loadAnim"), c.right);
        // Looks 0.2 s before and 0.2 s after the end: a won round is still there at 3.8 s and gone
        // at 4.2 s, a lost one at 2.8 s and 3.2 s.
        eng_->RunSeconds(c.stays - 0.2, 0.05);
        EXPECT_TRUE(layout);
        eng_->RunSeconds(0.4, 0.05);
        EXPECT_FALSE(layout);
    }
}

TEST_F(CubesOnRobot, OneCubeIsNamedInTheSingular) {
    OpenWithRow(kCubes, {.numberObjects = "1", .specialCase = "DragAndDrop"});
    ASSERT_NE(NextRound<CountWithCubesDragAndDropGame>(), nullptr) << robot_->problem;
    // The noun follows the number: 1 gives "cube", where the 2 of the test above gives "cubes".
    EXPECT_EQ(Asked(), "Put 1 cube on the robot");
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
}

}  // namespace
}  // namespace minigames::testing
