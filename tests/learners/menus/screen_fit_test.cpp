// The menus' touch targets lie whole on screen in wide (16:9) and squarer (4:3) windows.
#include <gtest/gtest.h>

#include "engine/render/render_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menus_fixture.hpp"

namespace learners {
namespace {

// A window size in pixels that both tests run at; the name ends up in the test names and failure
// messages.
struct Window {
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument lookup and prints the name when a test fails, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

class ScreenFitTest : public testing::MenusFixture, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // The render system is built on the engine, so it has to wait until the base fixture has
        // created one.
        screen_ = std::make_unique<engine::render::RenderSystem>(*eng_, GetParam().width, GetParam().height);
    }
    void TearDown() override {
        // Released while the engine it was built on still exists; the base TearDown comes after.
        screen_.reset();
        MenusFixture::TearDown();
    }
    void ExpectOnScreen(engine::GameObject& target) {
        // Brings the layout up to date first, so the rectangle read next belongs to this window's
        // size.
        engine::ui::Canvas::ForceUpdateCanvases();
        engine::Rect r = engine::ui::RectOf(target)->ScreenRect();
        EXPECT_GE(r.x, 0) << target.path();
        EXPECT_GE(r.y, 0) << target.path();
        // The far edges get half a pixel of tolerance for rounding: at 1280 wide, a right edge at
        // 1280.4 passes and one at 1280.6 fails. The near edges get none.
        EXPECT_LE(r.x + r.width, float(GetParam().width) + 0.5f) << target.path();
        EXPECT_LE(r.y + r.height, float(GetParam().height) + 0.5f) << target.path();
    }
    std::unique_ptr<engine::render::RenderSystem> screen_;
};

TEST_P(ScreenFitTest, ExerciseSelection) {
    MakeProfile({"Ana"});
    Start("Scenes/ExerciseSelection");
    for (const char* path : {"Canvas/Home", "Canvas/Grades/PreK", "Canvas/Grades/K"}) ExpectOnScreen(Get(path));
    engine::Transform& first = Get("Canvas/Cards/Content").transform().GetChild(0);
    ExpectOnScreen(first.Find("Exercises")->GetChild(0).gameObject());
}

TEST_P(ScreenFitTest, ProfileCreationAndTheCostumeChooser) {
    Start("Scenes/ProfileCreation");
    ASSERT_TRUE(player_->Tap("Canvas/Background"));
    ASSERT_TRUE(player_->Tap("Canvas/Background"));
    ASSERT_TRUE(player_->Type("Canvas/Creation/Name", "Ana"));
    for (const char* path : {"Canvas/Creation/Avatar", "Canvas/Creation/Name", "Canvas/Creation/Create"})
        ExpectOnScreen(Get(path));
    ASSERT_TRUE(player_->Tap("Canvas/Creation/Avatar"));
    // Gives the chooser half a second of engine time after the tap before its rectangles are
    // measured.
    eng_->RunSeconds(0.5);
    ExpectOnScreen(Get("Canvas/CostumeChooser/Board/Close"));
    engine::Transform& grid = Get("Canvas/CostumeChooser/Board/Grid").transform();
    for (int i = 0; i < grid.childCount(); ++i) ExpectOnScreen(grid.GetChild(i).gameObject());
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitTest,
                         ::testing::Values(Window{"Wide", 1280, 720}, Window{"Square", 1024, 768},
                                           Window{"SmallSquare", 800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace learners
