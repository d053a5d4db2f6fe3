// Pictures of one round of each position minigame for the documentation, drawn offscreen: with
// EM_SCREENS_DIR set each is written to <dir>/positions-<game>.png (otherwise skipped).
#include <cstdlib>
#include <ostream>

#include "positions_fixture.hpp"

namespace minigames::testing {
namespace {

// One picture to take: its base name and the settings of the round it shows. The counts are text
// because the test hands them unchanged to the fixture's Open.
struct Shot {
    const char* file;
    GameKey key;
    const char* family;
    const char* layout;
    const char* objects;
    const char* correct;
    const char* kinds;
    const char* buttons;
    const char* areas;
    int taps;  // right answers given before the picture (a round half played)
};
// Names a case by its picture in test listings.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.file; }

// PositionsLesson is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class PositionsPictures : public PositionsLesson, public ::testing::WithParamInterface<Shot> {};

// Swaps the fixture's screen for an offscreen one, opens the lesson with the case's single layout,
// lets the round settle and writes what is shown. Without EM_SCREENS_DIR it skips before any of
// that work.
TEST_P(PositionsPictures, OfARound) {
    const char* dir = std::getenv("EM_SCREENS_DIR");
    if (!dir) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
    const Shot& s = GetParam();
    // The old renderer has to go first: assignment alone would build the new one while the old one
    // was still alive.
    screen_.reset();
    screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
    ASSERT_NE(screen_, nullptr);
    Open(s.key, s.objects, s.correct, s.kinds, s.family, {s.layout}, s.buttons, false, s.areas);
    lesson::Game* game = robot_->WaitForRound();
    ASSERT_NE(game, nullptr) << robot_->problem;
    // The picture waits until no text is being read out. A reading that outlasts the limit fails
    // the case here, before a picture is written.
    ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10));
    eng_->RunSeconds(0.5);
    screen_->drawEachFrame = true;
    // A base name of "above-below-tap" ends up in the directory as positions-above-below-tap.png.
    EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir) / (std::string("positions-") + s.file + ".png")));
}

constexpr GameKey LMR = GameKey::PreK_5b_LeftMiddleRight, TMB = GameKey::PreK_5c_TopMiddleBottom,
                  AB = GameKey::PreK_5d_AboveBelow, BN = GameKey::PreK_5e_BesideNextTo, IO = GameKey::PreK_5a_InsideOutside;

// A base name may occur only once, since it names both the picture and the test case. The numbers
// follow the order of the fields: the InsideOutside/DragNests row has 3 objects, 1 correct, 1
// kind, 3 buttons and 3 areas.
INSTANTIATE_TEST_SUITE_P(
    Games, PositionsPictures,
    ::testing::Values(
        Shot{"left-middle-right-tap-new", LMR, "Tap", "LeftMiddleRight/TapCards", "3", "1", "3", "0", "1", 0},
        Shot{"left-middle-right-tap", LMR, "Tap", "LeftMiddleRight/TapRug", "3", "1", "3", "0", "1", 0},
        Shot{"left-middle-right-drag-new", LMR, "DragAndDrop", "LeftMiddleRight/DragBench", "2", "1", "2", "0", "1", 0},
        Shot{"left-middle-right-drag", LMR, "DragAndDrop", "LeftMiddleRight/DragRightOf", "2", "1", "2", "0", "1", 0},
        Shot{"left-middle-right-matrix-new", LMR, "Matrix", "LeftMiddleRight/MatrixWindows", "3", "1", "3", "0", "1", 0},
        Shot{"top-middle-bottom-tap-new", TMB, "Tap", "TopMiddleBottom/TapCards", "3", "1", "3", "0", "1", 0},
        Shot{"top-middle-bottom-tap", TMB, "Tap", "TopMiddleBottom/TapLadder", "3", "1", "3", "0", "1", 0},
        Shot{"top-middle-bottom-drag", TMB, "DragAndDrop", "TopMiddleBottom/DragBelow", "2", "1", "2", "0", "1", 0},
        Shot{"top-middle-down-drag-v2", TMB, "DragAndDrop", "TopMiddleBottom/ShelfToBunny", "2", "1", "3", "0", "1", 0},
        Shot{"above-below-tap", AB, "Tap", "AboveBelow/TapTable", "4", "2", "4", "0", "1", 0},
        Shot{"above-below-drag", AB, "DragAndDrop", "AboveBelow/DragBridge", "2", "1", "2", "0", "1", 0},
        Shot{"beside-next-to-tap", BN, "Tap", "BesideNextTo/TapCubbies", "4", "1", "3", "0", "1", 0},
        Shot{"beside-next-to-drag", BN, "DragAndDrop", "BesideNextTo/DragCubbies", "4", "1", "3", "0", "1", 0},
        Shot{"inside-outside-drag", IO, "DragAndDrop", "InsideOutside/DragNests", "3", "1", "1", "3", "3", 0},
        Shot{"inside-outside-tap", IO, "Tap", "InsideOutside/TapPictures", "4", "2", "1", "3", "1", 0}),
    [](const ::testing::TestParamInfo<Shot>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so
        // "above-below-drag" is listed as "above_below_drag".
        std::string name = info.param.file;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
}  // namespace minigames::testing
