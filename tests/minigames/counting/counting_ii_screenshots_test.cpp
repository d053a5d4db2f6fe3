// Pictures of rounds of the ten frames, the cubes on the robot, the stickers, the keypad games and
// one more, one less for the documentation, drawn offscreen: with EM_SCREENS_DIR set each test
// writes <dir>/<family>.png (otherwise the tests are skipped).
#include <cstdlib>

#include "counting_ii_fixture.hpp"

namespace minigames::testing {
namespace {

// Draws a round of each of these games offscreen, part of the way through its play, and saves it
// as a PNG. The set-up replaces the renderer with an offscreen one made for the current engine;
// each test opens its exercise on a row of its own, waits for the sentence, makes a few real moves
// and calls Write. A test that takes several pictures stops and starts the engine between them,
// and has to make the offscreen renderer again each time.
class CountingIIPictures : public CountingIILesson {
protected:
    void SetUp() override {
        dir_ = std::getenv("EM_SCREENS_DIR");
        // Leaves before the base set-up has run, so a skipped test prepares no lesson.
        if (!dir_) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
        CountingIILesson::SetUp();
        // Lets go of the current renderer first, so that two do not exist at the same time.
        screen_.reset();
        screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
        ASSERT_NE(screen_, nullptr);
    }
    void Write(const char* name) {
        // The pause lets the last drag or tap finish moving, so the tests can call Write straight
        // after it.
        eng_->RunSeconds(0.6, 1.0 / 30);
        EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir_) / (std::string(name) + ".png")));
    }
    const char* dir_ = nullptr;
};

TEST_F(CountingIIPictures, TenFramesBeingBuilt) {
    OpenWithRow(GameKey::K_2f_CountOnTenFrames10, {.numberObjects = "8", .specialCase = "DragAndDrop"});
    auto* game = NextRound<CountOnTenFramesMatrixGame>();
    ASSERT_NE(game, nullptr) << robot_->problem;
    Listen();
    // Two pieces are dropped and nothing is sent, so the round is still open when the picture is
    // taken.
    ASSERT_TRUE(player_->Drag(*game->drag5Obj, *game->frameAreasList.front()));
    ASSERT_TRUE(player_->Drag(*game->drag1Obj, *game->frameAreasList.front()));
    Write("ten-frames");
}

TEST_F(CountingIIPictures, FillingTheTenFrame) {
    OpenWithRow(GameKey::K_2j_CountToFillTenFrame10, {.numberObjects = "7"});
    ASSERT_NE(NextRound<CountToFillTenFrame>(), nullptr) << robot_->problem;
    Listen();
    Write("count-to-fill-ten-frame");
}

TEST_F(CountingIIPictures, CubesOnTheRobot) {
    OpenWithRow(GameKey::PreK_2d_CountWithCubes10, {.numberObjects = "7", .specialCase = "DragAndDrop"});
    auto* game = NextRound<CountWithCubesDragAndDropGame>();
    ASSERT_NE(game, nullptr) << robot_->problem;
    Listen();
    // Four of the seven cubes asked for, which shows the robot partly built. The source cube is
    // asked for again before each drag.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player_->Drag(*game->sourceCube(), *game->dropArea));
    Write("cubes-on-robot");
}

TEST_F(CountingIIPictures, StickersInTheBlender) {
    OpenWithRow(GameKey::PreK_2c_CountUsingStickers10, {.numberObjects = "8", .specialCase = "DragAndDrop"});
    // The exercise may bring up any sticker layout of the family, and the picture is wanted of the
    // one whose drop object is named "batidora". Other rounds are played to a win to reach the
    // next, up to four in all.
    for (int round = 0; round < 4; ++round) {
        auto* game = NextRound<CountUsingStickersDragAndDropGame>();
        ASSERT_NE(game, nullptr) << robot_->problem;
        if (game->dropObject->name() != "batidora") {
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
            continue;
        }
        Listen();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(player_->Drag(*game->draggableObjects[size_t(i)], *game->dropObject));
        Write("stickers");
        // Leaves the test once the picture is written; running out of the loop means the layout
        // never came up and is a failure.
        return;
    }
    FAIL() << "no blender round in four";
}

TEST_F(CountingIIPictures, KeypadGames) {
    struct Case {
        GameKey key;
        const char* number;
        const char* picture;
    } cases[] = {{GameKey::K_3k_CountBlocks20, "17", "keypad-blocks"},
                 {GameKey::K_3e_CountUpDown20, "12-14", "keypad-count-up-down"},
                 {GameKey::K_3f_TallyMarks20, "15-17", "keypad-tally-marks"}};
    // Each exercise is opened in a fresh engine, so one case's lesson does not carry over into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        OpenWithRow(c.key, {.numberObjects = c.number});
        // The three exercises have different games, so the round is taken through their common
        // KeypadGame, which is enough to reach the keys.
        auto* game = dynamic_cast<KeypadGame*>(robot_->WaitForRound());
        ASSERT_NE(game, nullptr) << robot_->problem;
        Listen();
        ASSERT_TRUE(player_->Tap(*game->Key(1)));  // the first digit typed
        Write(c.picture);
        StopEngine();
        StartEngine();
        // The offscreen renderer was made from the engine that has just been stopped. The new
        // engine needs one of its own, or the next picture would not show its screen.
        screen_.reset();
        screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
    }
}

TEST_F(CountingIIPictures, OneMoreLessWithFramesAndWithBoxes) {
    // The same exercise is opened twice and the special case decides which game comes up: "Keypad"
    // the frames, "Tap" the boxes.
    OpenWithRow(GameKey::K_2h_OneMoreLess10, {.numberObjects = "3-7", .areas = "3", .specialCase = "Keypad"});
    ASSERT_NE(NextRound<OneMoreLessFramesTapGame>(), nullptr) << robot_->problem;
    Listen();
    Write("one-more-less-frames");
    StopEngine();
    StartEngine();
    screen_.reset();
    screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
    OpenWithRow(GameKey::K_2h_OneMoreLess10, {.numberObjects = "3-7", .areas = "3", .specialCase = "Tap"});
    auto* boxes = NextRound<OneMoreLessTapGame>();
    ASSERT_NE(boxes, nullptr) << robot_->problem;
    Listen();
    for (auto& thing : lesson::ObjectList(boxes->tapeableObjects)) ASSERT_TRUE(player_->Tap(*thing));
    // The answer buttons come up some time after the things are tapped, so the test waits up to 5
    // game seconds for the three that match the row's three areas.
    ASSERT_TRUE(eng_->RunUntil([&] { return robot::SelectionButtons(*boxes).size() == 3; }, 5, 0.05));
    Listen();
    Write("one-more-less-boxes");
}

}  // namespace
}  // namespace minigames::testing
