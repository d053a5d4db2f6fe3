// Pictures of one round of each counting minigame for the documentation, drawn offscreen: with
// EM_SCREENS_DIR set each writes <dir>/<family>.png (otherwise the tests are skipped).
#include <cstdlib>
#include <filesystem>

#include "counting_families_fixture.hpp"

namespace minigames::testing {
namespace {

// Opens one round of each counting minigame on a row chosen for the picture, brings it to a
// telling moment with real drags and taps, and writes the screen to a PNG. The set-up swaps the
// lesson's renderer for an offscreen one of 1280 by 720 before a test opens its exercise. Each
// test then checks that the expected minigame came up, lets game time pass so that movement
// settles, and calls Write last.
class CountingPictures : public FamilyLesson {
protected:
    void SetUp() override {
        dir_ = std::getenv("EM_SCREENS_DIR");
        // The skip leaves before the base set-up has run, so no lesson is prepared for a test that
        // draws nothing. GoogleTest still calls TearDown after a skip.
        if (!dir_) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
        FamilyLesson::SetUp();
        // The old renderer is released before the new one is made; a plain assignment would build
        // the second while the first still existed.
        screen_.reset();
        screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
        ASSERT_NE(screen_, nullptr);
        // Replaces the 0.1 that the base set-up has just put there, so it must come after that
        // call. Waits then advance in the same steps of a thirtieth of a second as the runs in the
        // tests.
        robot_->waitDelta = 1.0 / 30;
    }
    void Write(const char* name) {
        EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir_) / (std::string(name) + ".png"))) << name;
    }
    const char* dir_ = nullptr;
};

TEST_F(CountingPictures, CountingByDragging) {
    // Fields left out keep Row's defaults, here three buttons and one area. Those given must
    // follow the order in which Row declares them.
    OpenWithRow(GameKey::PreK_1b_LearnToCount5, {.objects = "5", .correct = "5", .family = "DragAndDrop"});
    auto* game = NextRound<LearnToCountDragAndDropGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Listen());
    // The list is asked for anew on each turn, so front() reflects the drop before it. Three of
    // the five things are moved, which leaves the count visibly under way.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(player_->Drag(*robot::ThingsToMove(*game).front(), *game->dropZoneObjects.front()));
    eng_->RunSeconds(0.4, 1.0 / 30);
    Write("learn_to_count_drag");
}

TEST_F(CountingPictures, CountingOneKindInAGrid) {
    OpenWithRow(GameKey::PreK_2b_LearnToCount10, {.objects = "6", .correct = "6", .kinds = "3", .buttons = "4", .family = "Matrix"});
    auto* game = NextRound<LearnToCountMatrixGame>();
    ASSERT_NE(game, nullptr);
    // The taps below take the front of the lifted things, so there must be some. The wait ends
    // once matrixDup is set and no copy is pending, and fails after 6 game seconds.
    ASSERT_TRUE(eng_->RunUntil([&] { return game->matrixDup && !game->copyPending(); }, 6, 1.0 / 30));
    eng_->RunSeconds(1.2, 1.0 / 30);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(player_->Tap(*robot::LiftedToCount(*game).front()));
    eng_->RunSeconds(0.4, 1.0 / 30);
    Write("learn_to_count_matrix");
}

TEST_F(CountingPictures, CountingCubes) {
    OpenWithRow(GameKey::PreK_2d_CountWithCubes10, {.objects = "8", .family = "Tap"});
    ASSERT_NE(NextRound<CountWithCubesTapGame>(), nullptr);
    eng_->RunSeconds(2, 1.0 / 30);
    Write("count_with_cubes");
}

TEST_F(CountingPictures, CountingCubesOfTwoColours) {
    OpenWithRow(GameKey::K_1d_CountWithCubes5, {.objects = "5", .family = "TwoColours"});
    ASSERT_NE(NextRound<CountWithCubesTap2Game>(), nullptr);
    eng_->RunSeconds(2, 1.0 / 30);
    Write("count_with_cubes_two_colours");
}

TEST_F(CountingPictures, IdentifyingNumerals) {
    OpenWithRow(GameKey::PreK_2a_IdentifyNumbers10, {.objects = "8", .correct = "3"});
    auto* game = NextRound<IdentifyNumersTapGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Listen());
    robot::RoundView view = robot_->See();
    // Guards the front() below, which needs at least one right object. One of the three is tapped,
    // so the picture shows an answered object while others are still to be found.
    ASSERT_FALSE(view.right.empty());
    ASSERT_TRUE(player_->Tap(*view.right.front()));
    eng_->RunSeconds(0.3, 1.0 / 30);
    Write("identify_numbers");
}

TEST_F(CountingPictures, IdentifyingNumeralsOnRails) {
    OpenWithRow(GameKey::K_2a_IdentifyNumbers10, {.objects = "7", .correct = "2", .family = "Rails"});
    ASSERT_NE(NextRound<IdentifyNumersTap2Game>(), nullptr);
    eng_->RunSeconds(7, 1.0 / 30);
    Write("identify_numbers_rails");
}

TEST_F(CountingPictures, RepresentingNumbers) {
    // A range is needed here: with three holders, the other holders need counts besides the right
    // one, and a single count would leave them none.
    OpenWithRow(GameKey::PreK_1f_RepresentNumbers5, {.objects = "2-5", .areas = "3"});
    ASSERT_NE(NextRound<RepresentNumbersTapGame>(), nullptr);
    eng_->RunSeconds(1.5, 1.0 / 30);
    Write("represent_numbers");
}

TEST_F(CountingPictures, OrdinalPositions) {
    OpenWithRow(GameKey::K_2p_OrdinalNumbers10, {.objects = "8"});
    auto* game = NextRound<OrdinalNumbersTapGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Listen());
    Write("ordinal_numbers");
}

}  // namespace
}  // namespace minigames::testing
