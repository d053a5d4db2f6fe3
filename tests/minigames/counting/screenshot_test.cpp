// A picture of a counting round for the documentation, drawn offscreen: with EM_SCREENS_DIR set
// it writes <dir>/lesson.png (otherwise the test is skipped).
#include <cstdlib>

#include "counting_fixture.hpp"

namespace minigames::testing {
namespace {

TEST_F(CountingLesson, PictureOfARoundBeingCounted) {
    const char* dir = std::getenv("EM_SCREENS_DIR");
    if (!dir) GTEST_SKIP() << "set EM_SCREENS_DIR to write the picture";
    screen_.reset();
    screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
    ASSERT_NE(screen_, nullptr);
    StartFromTheSplash(/*storedStars=*/6);
    OpenLesson(GameKey::PreK_1b_LearnToCount5);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    LearnToCountTapGame* game = dynamic_cast<LearnToCountTapGame*>(robot_->WaitForRound());
    ASSERT_NE(game, nullptr) << robot_->problem;
    ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 8));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(player_->Tap(*game->tapeableObjects[size_t(i)]));
    eng_->RunSeconds(0.6);
    EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir) / "lesson.png"));
}

}  // namespace
}  // namespace minigames::testing
