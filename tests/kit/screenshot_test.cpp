// Pictures of the kit for the documentation, drawn offscreen: with EM_SCREENS_DIR set it writes
// one round of each kit game, the skill menu, the main menu and the mission path to
// <dir>/kit-*.png (otherwise it is skipped).
#include <cstdlib>

#include "kit_fixture.hpp"
#include "support/robot_kit.hpp"

namespace kit::testing {
namespace {

// One picture to take. A null key means a menu: the scene is opened directly and stars is not
// read. With a key, that game is opened at the given number of stars. The file name must start
// with "kit-" and end in a four-character extension, because the test name is cut out of it by
// position.
struct Shot {
    const char* file;
    const char* key;
    int scene, stars;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the file name for a failed
// case instead of the raw bytes of the struct.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.file; }

class KitPictures : public KitFixture, public ::testing::WithParamInterface<Shot> {};

TEST_P(KitPictures, OfOneRound) {
    const char* dir = std::getenv("EM_SCREENS_DIR");
    // The skip returns before a renderer is made, so an ordinary test run needs no offscreen
    // drawing.
    if (!dir) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
    const Shot& shot = GetParam();
    auto screen = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
    ASSERT_NE(screen, nullptr);
    if (shot.key) {
        OpenGame(shot.key, 1, shot.scene, shot.stars, 2);
        robot::KitRobot robot(*eng_, *player_);
        // The cards and items exist only once a round is up, so the robot waits for it. A null
        // result fails the case with the robot's own account of the problem.
        engine::Component* game = robot.WaitForRound();
        ASSERT_NE(game, nullptr) << robot.problem;
        // A child halfway through the round: a few things counted, a piece or two placed.
        if (auto* c = dynamic_cast<minigames::TouchElements*>(game))
            for (size_t i = 0; i < c->cards().size() && i < 3; ++i) player_->Tap(c->cards()[i]->gameObject());
        // The casts choose by the kind of game, and a game of neither kind is pictured untouched.
        // The size checks in the loops let a round with fewer pieces pass.
        if (auto* s = dynamic_cast<minigames::DragDropElements*>(game))
            for (size_t i = 0; i < s->items().size() && i < 2; ++i)
                for (auto& t : s->areas())
                    if (t->TargetColor == s->items()[i]->ItemColor) {
                        robot.DragOnto(s->items()[i]->gameObject(), t->gameObject());
                        // The first area of the item's colour takes it. Without the break, the
                        // same item would be dragged on to every further area of that colour.
                        break;
                    }
    } else {
        // Stored before the kit starts, so that the menus open with uneven progress: 10 and 6
        // stars for two difficulties of one game, fewer for others, and the third mission as the
        // current one.
        core::KitPrefs::SetInt(core::ProgressKeys::StarLevel("PK_ClickElements", 1), 10);
        core::KitPrefs::SetInt(core::ProgressKeys::StarLevel("PK_ClickElements", 2), 6);
        core::KitPrefs::SetInt(core::ProgressKeys::StarLevel("PK_PositionsVertical", 1), 3);
        core::KitPrefs::SetInt(core::ProgressKeys::StarLevel("PK_CookiesColors", 1), 8);
        core::KitPrefs::SetInt("CurrentMissionLevel", 3);
        StartKit(shot.scene);
    }
    // Thirty-six frames pass between the last move and the picture, so drops and opening motions
    // get time to play out.
    eng_->RunSeconds(1.2, 1.0 / 30);
    EXPECT_TRUE(screen->WriteScreenshot(std::filesystem::path(dir) / shot.file));
}

INSTANTIATE_TEST_SUITE_P(Kit, KitPictures,
                         ::testing::Values(Shot{"kit-skills.png", nullptr, 3, 0}, Shot{"kit-main-menu.png", nullptr, 1, 0},
                                           Shot{"kit-missions.png", nullptr, 6, 0},
                                           Shot{"kit-counting.png", "PK_ClickElements", 4, 1},
                                           Shot{"kit-positions-vertical.png", "PK_PositionsVertical", 5, 4},
                                           Shot{"kit-positions-horizontal.png", "PK_PositionsHorizontal", 7, 8},
                                           Shot{"kit-above-below.png", "PK_PositionsAboveBelow", 8, 7},
                                           Shot{"kit-cookies-colors.png", "PK_CookiesColors", 9, 8},
                                           Shot{"kit-cookies-sizes.png", "PK_CookiesSizes", 10, 4},
                                           Shot{"kit-fruits.png", "PK_FruitsColors", 11, 7},
                                           Shot{"kit-insects.png", "PK_InsectsColors", 12, 8}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             // Drops the four characters of "kit-" and the four of ".png":
                             // "kit-main-menu.png" has 17 characters, of which the 9 of
                             // "main-menu" stay. Hyphens then become underscores, because a
                             // GoogleTest parameter name may hold only letters, digits and
                             // underscores.
                             n = n.substr(4, n.size() - 8);
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace kit::testing
