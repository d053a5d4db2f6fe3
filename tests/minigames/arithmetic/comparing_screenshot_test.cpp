// Pictures of one round of each of the story problems, number sentences, fewer/more/same, enough
// and compare-numbers minigames for the documentation, drawn offscreen: with EM_SCREENS_DIR set
// each writes <dir>/<family>-<game>.png (otherwise the tests are skipped).
#include <cstdlib>

#include "comparing_fixture.hpp"

namespace minigames::testing {
namespace {

using Family = lesson::LayoutContainer::TypeGameLayout;

// Each test names a level row and a picture file and leaves the rest to Picture, which opens the
// lesson, waits for the round, runs game time around an optional bit of play and writes the image.
// SetUp has to succeed first, because Picture uses both the directory and the offscreen renderer
// it prepares. Without the directory the tests are skipped before any renderer is made.
class ComparingScreens : public ComparingLesson {
protected:
    void SetUp() override {
        ComparingLesson::SetUp();
        dir_ = std::getenv("EM_SCREENS_DIR");
        // A skip in SetUp also keeps the test body from running, so Picture never builds a path
        // from a null dir_.
        if (!dir_) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
        // The renderer the fixture already holds is released before its replacement is built, so
        // the two never exist side by side.
        screen_.reset();
        screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
        ASSERT_NE(screen_, nullptr);
    }
    // Opens the exercise with the row, waits for a round and lets `act` play part of it, then
    // draws it.
    void Picture(GameKey key, const Row& row, const std::string& file, const std::function<void(lesson::Game&)>& act = {},
                 const std::function<void()>& prepare = {}) {
        OpenWithRow(key, row, engine::SystemLanguage::English, prepare);
        lesson::Game* game = robot_->WaitForRound();
        ASSERT_NE(game, nullptr) << robot_->problem;
        // A second of game time in steps of a thirtieth lets the opening of the round play out
        // before anything is touched or drawn.
        eng_->RunSeconds(1.0, 1.0 / 30);
        // The default act is an empty std::function, and calling one throws, hence the test before
        // the call.
        if (act) act(*game);
        eng_->RunSeconds(0.6, 1.0 / 30);
        EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir_) / (file + ".png")));
    }
    const char* dir_ = nullptr;
};

TEST_F(ComparingScreens, CompareNumbersDrag) {
    Picture(GameKey::K_4c_CompareNumbers, {.objects = "1-20", .types = "2", .areas = "3", .specialCase = "DragAndDrop"},
            "compare-numbers-drag");
}

TEST_F(ComparingScreens, CompareNumbersTap) {
    Picture(GameKey::PreK_4c_CompareNumbers, {.objects = "1-9", .types = "2", .areas = "3", .specialCase = "Tap"},
            "compare-numbers-tap");
}

TEST_F(ComparingScreens, FewerMoreSameContainers) {
    Picture(GameKey::PreK_4a_FewerMoreSame, {.objects = "1-5", .types = "2", .monochromatic = true, .areas = "3", .specialCase = "Tap"},
            "fewer-more-same-tap", {}, [&] {
                OnlyLayout(GameKey::PreK_4a_FewerMoreSame, Family::Tap,
                           "Templates/Arithmetic/FewerMoreSame/FewerMoreSameBaskets");
            });
}

TEST_F(ComparingScreens, FewerMoreSameKinds) {
    Picture(GameKey::K_4a_FewerMoreSame, {.objects = "9-11", .types = "3", .monochromatic = true, .specialCase = "Tap2"},
            "fewer-more-same-tap2");
}

TEST_F(ComparingScreens, FewerMoreSameYesNo) {
    Picture(GameKey::K_4a_FewerMoreSame, {.objects = "7-9", .types = "2", .monochromatic = true, .specialCase = "Matrix"},
            "fewer-more-same-matrix");
}

TEST_F(ComparingScreens, EnoughDragAndDrop) {
    Picture(GameKey::PreK_4b_Enough, {.objects = "3", .hide = true, .areas = "4", .specialCase = "DragAndDrop"}, "enough-drag",
            [&](lesson::Game& g) {
                // The reference cast throws if another game was dealt. A failed ASSERT inside the
                // lambda leaves only the lambda, so the picture is still written while the test
                // counts as failed.
                auto& game = dynamic_cast<EnoughDragAndDropGame&>(g);
                ASSERT_TRUE(player_->Drag(*game.draggeableObjects[0], *game.dropeableObjects[0]));
            },
            [&] {
                OnlyLayout(GameKey::PreK_4b_Enough, Family::DragAndDrop, "Templates/Arithmetic/Enough/EnoughPlates");
            });
}

TEST_F(ComparingScreens, SentencesPictureShown) {
    Picture(GameKey::PreK_13c_SubstractionSentences5, {.objects = "3-5", .areas = "3", .specialCase = "Tap2"},
            "add-with-sentences-tap2");
}

TEST_F(ComparingScreens, SentencesWrittenShown) {
    Picture(GameKey::K_12c_AddWithSentences10, {.objects = "6-9", .areas = "3", .specialCase = "Tap"},
            "add-with-sentences-tap");
}

TEST_F(ComparingScreens, StoryWhilePicturesMove) {
    // The callback plays nothing and only lets time pass: 1.0 + 1.4 + 0.6 gives 3.0 seconds
    // between the round being ready and the picture, which catches the story part way.
    Picture(GameKey::PreK_12d_AdditionProblemsWithPictures10, {.objects = "7-9", .monochromatic = true, .buttons = "4", .specialCase = "Tap"},
            "problems-with-pictures-tap", [&](lesson::Game&) { eng_->RunSeconds(1.4, 1.0 / 30); });
}

}  // namespace
}  // namespace minigames::testing
