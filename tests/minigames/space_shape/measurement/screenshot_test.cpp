// Pictures of one round of each measurement minigame for the documentation, drawn offscreen: with
// EM_SCREENS_DIR set each is written to <dir>/measurement-<game>.png (otherwise skipped).
#include <cstdlib>

#include "measurement_fixture.hpp"

namespace minigames::testing {
namespace {

// Turns each table entry into a test that opens a lesson on one layout, lets the spoken text
// finish and saves the screen as a picture. The entry supplies the file name, the exercise and the
// row's family, objects and areas. The offscreen renderer has to replace the fixture's before the
// lesson opens, so that the round is shown on it.
struct Shot {
    const char* file;
    GameKey key;
    const char* family;
    const char* layout;
    const char* objects;
    const char* areas;
};

// Test listings name the picture rather than the parameter's bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.file; }

class MeasurementPictures : public MeasurementLesson, public ::testing::WithParamInterface<Shot> {};

TEST_P(MeasurementPictures, OfARound) {
    const char* dir = std::getenv("EM_SCREENS_DIR");
    // Leaves the test before any renderer or lesson is made, so an ordinary run does not need
    // offscreen drawing.
    if (!dir) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
    const Shot& s = GetParam();
    // The old renderer is released first, so the two do not exist side by side.
    screen_.reset();
    screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
    ASSERT_NE(screen_, nullptr);
    Open(s.key, s.objects, s.family, {s.layout}, s.areas);
    lesson::Game* game = robot_->WaitForRound();
    ASSERT_NE(game, nullptr) << robot_->problem;
    ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10));
    eng_->RunSeconds(0.5);
    screen_->drawEachFrame = true;
    // The entry "big-small-tap" becomes measurement-big-small-tap.png. The folder is not created
    // here.
    EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir) / (std::string("measurement-") + s.file + ".png")));
}

// The same key serves a game's tap and drag pictures, because Open puts its own row under the key
// with the family it is given.
constexpr GameKey BS = GameKey::PreK_8a_BigSmall, LS = GameKey::PreK_8b_LongShort, TS = GameKey::PreK_8c_TallShort,
                  WN = GameKey::PreK_8d_WideNarrow, LH = GameKey::PreK_8e_LightHeavy,
                  HM = GameKey::PreK_8f_HoldsMoreOrLess;

// The drag entries with "3-4" show three things, as the upper end is left out.
INSTANTIATE_TEST_SUITE_P(
    Games, MeasurementPictures,
    ::testing::Values(Shot{"big-small-tap", BS, "Tap", "BigSmall/TapToys", "4", "1"},
                      Shot{"big-small-drag", BS, "DragAndDrop", "BigSmall/DragToFriend", "3-4", "1"},
                      Shot{"long-short-tap", LS, "Tap", "LongShort/TapBars", "3", "1"},
                      Shot{"long-short-drag", LS, "DragAndDrop", "LongShort/DragBars", "3", "1"},
                      Shot{"tall-short-tap", TS, "Tap", "TallShort/TapBars", "3", "1"},
                      Shot{"tall-short-drag", TS, "DragAndDrop", "TallShort/DragBars", "3", "1"},
                      Shot{"wide-narrow-tap", WN, "Tap", "WideNarrow/TapScarves", "3", "1"},
                      Shot{"wide-narrow-drag", WN, "DragAndDrop", "WideNarrow/DragRibbons", "3-4", "1"},
                      Shot{"light-heavy-tap", LH, "Tap", "LightHeavy/TapWeights", "4", "1"},
                      Shot{"light-heavy-drag", LH, "DragAndDrop", "LightHeavy/DragToBalance", "2", "1"},
                      Shot{"holds-more-less-tap", HM, "Tap", "HoldsMoreOrLess/TapJugs", "3", "1"},
                      Shot{"holds-more-less-drag", HM, "DragAndDrop", "HoldsMoreOrLess/DragBuckets", "3", "3"}),
    [](const ::testing::TestParamInfo<Shot>& info) {
        // Test names may not contain dashes, so "big-small-tap" is listed as "bigsmalltap". File
        // names must stay distinct after their dashes are removed.
        std::string name = info.param.file;
        std::erase(name, '-');
        return name;
    });

}  // namespace
}  // namespace minigames::testing
