// Pictures of the adding and taking-away rounds for the documentation, drawn offscreen: with
// EM_SCREENS_DIR set each test writes <dir>/<minigame>.png (otherwise they are skipped).
#include <cstdlib>

#include "adding_fixture.hpp"

namespace minigames::testing {
namespace {

// Each test plays a round up to a telling moment and then writes one picture of it. SetUp swaps
// the fixture's renderer for an offscreen one of 1280 by 720, so it has to finish before a lesson
// is opened.
class AddingPictures : public AddingLesson {
protected:
    void SetUp() override {
        AddingLesson::SetUp();
        dir_ = std::getenv("EM_SCREENS_DIR");
        // The skip leaves SetUp here, and the test body is then not run, so Write never sees a
        // null dir_.
        if (!dir_) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
        // The old renderer is released first, so two never exist for the same engine at once.
        screen_.reset();
        screen_ = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
        ASSERT_NE(screen_, nullptr);
    }
    void Write(const char* name) {
        EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir_) / (std::string(name) + ".png")));
    }
    const char* dir_ = nullptr;
};

TEST_F(AddingPictures, TheRobotWhileCubesAreAdded) {
    OpenWithRow(GameKey::PreK_12a_AddWithCubes10, "7", "4", false, "DragAndDrop");
    auto* g = NextRound<AddWithCubesDragAndDropGame>();
    ASSERT_NE(g, nullptr) << robot_->problem;
    ASSERT_TRUE(UntilSaid());
    // One cube is moved so that the picture shows a sum partly done.
    ASSERT_TRUE(player_->Drag(*g->SourceCube(), *g->emptyCube));
    eng_->RunSeconds(0.7);
    Write("add_with_cubes_drag_and_drop");
}

TEST_F(AddingPictures, CubeGroupsOfATakingAway) {
    OpenWithRow(GameKey::PreK_14a_SubstractWithCubes10, "8", "4", false, "Tap");
    ASSERT_NE(NextRound<AddWithCubesTapGame>(), nullptr) << robot_->problem;
    eng_->RunSeconds(0.5);
    Write("add_with_cubes_tap");
}

TEST_F(AddingPictures, TheBalanceWithItsNumberTiles) {
    OpenWithRow(GameKey::PreK_12b_AddWithPictures10, "5-9", "4", false, "DragAndDrop");
    auto* g = NextRound<AddWithPicturesDragAndDropGame>();
    ASSERT_NE(g, nullptr) << robot_->problem;
    ASSERT_TRUE(UntilSaid());
    ASSERT_TRUE(player_->Tap(*g->basket));
    // The pictures are handed over one at a time: each drag waits until the robot finds a next
    // picture to move. After all n2, the number tile has to turn up before the picture is taken.
    for (int i = 0; i < g->n2; ++i) {
        ASSERT_TRUE(eng_->RunUntil([&] { return robot::PictureToDrag(*g) != nullptr; }, 10, 0.05));
        ASSERT_TRUE(player_->Drag(*robot::PictureToDrag(*g), *g->basket));
    }
    ASSERT_TRUE(eng_->RunUntil([&] { return robot::Tile(*g, true) != nullptr; }, 10, 0.05));
    eng_->RunSeconds(0.5);
    Write("add_with_pictures_drag_and_drop");
}

TEST_F(AddingPictures, TwoPictureGroups) {
    OpenWithRow(GameKey::PreK_12b_AddWithPictures10, "7", "4", false, "Tap");
    ASSERT_NE(NextRound<AddWithPicturesTapGame>(), nullptr) << robot_->problem;
    // The half second lets the new round settle on the screen before it is drawn.
    eng_->RunSeconds(0.5);
    Write("add_with_pictures_tap");
}

}  // namespace
}  // namespace minigames::testing
