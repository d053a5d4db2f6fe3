// Pictures of one round of each shape, sorting and pattern minigame for the documentation, drawn
// offscreen: with EM_SCREENS_DIR set they are written to <dir>/shapes-<Class>.png and
// <dir>/patterns-<Class>.png (otherwise the test is skipped). Each round is shown after the
// child's first move.
#include <cstdlib>
#include <ostream>

#include "space_shape_fixture.hpp"

namespace minigames::testing {
namespace {

// One picture and the data row of its round. The file field is the complete file name with its
// extension, joined to the directory as it stands.
struct Shot {
    const char* file;
    GameKey key;
    const char* objects;
    const char* correct;
    const char* kinds;
    bool mono;
    const char* areas;
    const char* special;
    bool move = true;  // show the round after the child's first move (else before it)
};
// Names a case by its picture in test listings.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.file; }

// SpaceShapeLesson brings the engine and the robot, WithParamInterface only the parameter, so
// there is a single ::testing::Test base.
class SpaceShapePictures : public SpaceShapeLesson, public ::testing::WithParamInterface<Shot> {};

// Sets up an offscreen screen, starts the app, narrows the game's data to the case's row and opens
// the lesson. It then waits for the round and the end of the reading, makes one right move if the
// case wants it, and writes the picture.
TEST_P(SpaceShapePictures, OneRoundAfterTheFirstMove) {
    const char* dir = std::getenv("EM_SCREENS_DIR");
    if (!dir) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
    const Shot& shot = GetParam();
    // Frees the old renderer before the next line builds another, so the two are never alive
    // together.
    screen_.reset();
    screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
    ASSERT_NE(screen_, nullptr);
    robot_->waitDelta = 1.0 / 30;
    StartFromTheSplash(3, shot.key);
    // The row has to be in place before OpenLesson, so that the lesson is opened on this data.
    OnlyRow(shot.key, shot.objects, shot.correct, shot.kinds, shot.mono, shot.areas, shot.special);
    OpenLesson(shot.key);
    lesson::Game* game = robot_->WaitForRound();
    ASSERT_NE(game, nullptr) << robot_->problem;
    ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 12));
    eng_->RunSeconds(0.5);
    // The move is always a right one. If the robot cannot make it the case fails with the robot's
    // own account of the problem, and no picture is written.
    if (shot.move) {
        ASSERT_TRUE(robot_->PlayMove(robot::Intent{.right = true})) << robot_->problem;
    }
    // Runs for the still rounds too: they are drawn 1.2 seconds after the reading ends (0.5 +
    // 0.7), the others 0.7 seconds after the move.
    eng_->RunSeconds(0.7);
    EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir) / shot.file));
}

// One key can appear with several variants, told apart by the last text:
// PreK_10g_IdentifyShapesTracedFromSolid is drawn as "Tap2" after a move and as "Tap" before one.
// File names must differ, also once cut at the dot, because the case names come from them.
INSTANTIATE_TEST_SUITE_P(
    Classes, SpaceShapePictures,
    ::testing::Values(
        Shot{"shapes-ShapeSelectionTapGame.png", GameKey::PreK_9a_Circles, "8", "3", "3", false, "1", "Tap"},
        Shot{"shapes-ShapeSelectionMatrixGame.png", GameKey::K_10c_Cones, "8", "3", "3", false, "1", "Matrix"},
        Shot{"shapes-ShapeSelectionDragAndDropGame.png", GameKey::PreK_9e_SelectFlatShapes, "6", "1", "2", false, "3", "DragAndDrop"},
        Shot{"shapes-CountSidesCornersTapGame.png", GameKey::K_9f_CountSidesCorners, "7", "2", "3", false, "1", "Tap"},
        Shot{"shapes-IdentifyShapesTracedFromSolidTap2Game.png", GameKey::PreK_10g_IdentifyShapesTracedFromSolid, "5", "2", "1", false, "1", "Tap2"},
        Shot{"shapes-IdentifyShapesTracedFromSolidTapGame.png", GameKey::PreK_10g_IdentifyShapesTracedFromSolid, "3", "1", "1", false, "1", "Tap", false},
        Shot{"shapes-SameDifferentTapGame.png", GameKey::PreK_6a_SameDifferent, "5", "1", "1", true, "1", "Tap"},
        Shot{"shapes-SameDifferentDragAndDropGame.png", GameKey::K_6a_SameDifferent, "5", "2", "1", true, "1", "DragAndDrop"},
        Shot{"shapes-ClassifyByColorDragAndDropGame.png", GameKey::PreK_6b_ClassifyByColor, "6", "1", "1", false, "3", "DragAndDrop"},
        Shot{"shapes-ClassifyByColorDragAndDrop2Game.png", GameKey::K_6b_ClassifyByColor, "6", "1", "1", false, "2", "DragAndDrop2"},
        Shot{"shapes-ClassifyByShapeDragAndDropGame.png", GameKey::PreK_6c_ClassifyByShape, "6", "1", "1", false, "3", "DragAndDrop"},
        Shot{"shapes-ClassifyByShapeDragAndDrop2Game.png", GameKey::K_6c_ClassifyByShape, "7", "1", "1", false, "2", "DragAndDrop2"},
        Shot{"patterns-Patterns.png", GameKey::PreK_7a_ColorPatterns, "8", "1", "2", false, "1", "DragAndDrop"},
        Shot{"patterns-Patterns-robot.png", GameKey::K_7b_SizePatterns, "8", "1", "2", true, "1", "Robot"},
        Shot{"patterns-WhatComesNext.png", GameKey::PreK_7d_WhatComesNext, "9", "1", "2", false, "1", "DragAndDrop", false},
        Shot{"patterns-WhatComesNext-robot.png", GameKey::K_7d_WhatComesNext, "9", "1", "3", false, "1", "Robot", false}),
    [](const ::testing::TestParamInfo<Shot>& info) {
        // GoogleTest allows only letters, digits and underscores in a case name.
        // "patterns-WhatComesNext-robot.png" is cut at its first dot and becomes
        // "patterns_WhatComesNext_robot"; a name without a dot would be kept whole.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

}  // namespace
}  // namespace minigames::testing
