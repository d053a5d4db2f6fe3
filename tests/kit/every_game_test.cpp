// Every kit game at every difficulty, played by the robot child from its skill tile, with no
// stars to the present: five right answers a star, ten stars the present, which stays.
#include "kit_fixture.hpp"
#include "support/robot_kit.hpp"

namespace kit::testing {
namespace {

struct Game {
    const char* key;
    int scene;
    int column;
};
constexpr Game kGames[] = {
    {"PK_ClickElements", 4, 0},       {"PK_PositionsVertical", 5, 0}, {"PK_PositionsHorizontal", 7, 0},
    {"PK_PositionsAboveBelow", 8, 0}, {"PK_CookiesColors", 9, 1},     {"PK_CookiesSizes", 10, 1},
    {"PK_FruitsColors", 11, 1},       {"PK_InsectsColors", 12, 1},
};

class EveryKitGame : public KitFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(EveryKitGame, FromNoStarsToThePresent) {
    const Game& game = kGames[std::get<0>(GetParam())];
    const int d = std::get<1>(GetParam());
    const std::string k = game.key;
    // The difficulty before is complete, so that this tile is open.
    if (d > 1) core::KitPrefs::SetInt(core::ProgressKeys::StarLevel(k, d - 1), 10);
    StartKit(3);
    eng_->RunFrames(2);
    ASSERT_TRUE(player_->Tap("Canvas/Column" + std::to_string(game.column) + "/" + k + std::to_string(d)));
    ASSERT_TRUE(ArriveIn(game.scene));
    robot::KitRobot robot(*eng_, *player_);
    for (int star = 1; star <= 10; ++star)
        for (int answer = 1; answer <= 5; ++answer) {
            ASSERT_TRUE(robot.PlayRound(robot::KitIntent{.countFirst = false})) << k << d << " star " << star << " answer " << answer << ": " << robot.problem;
            EXPECT_EQ(Stored(core::ProgressKeys::BarLevel(k, d)), answer % 5) << k << d << " star " << star;
        }
    EXPECT_EQ(Stored(core::ProgressKeys::StarLevel(k, d)), 10);
    EXPECT_EQ(Stored(core::ProgressKeys::Present(k, d)), 1);
    // The present shows and stays: nothing moves on by itself.
    eng_->RunSeconds(4, 0.1);
    ASSERT_NE(robot.Panel(), nullptr);
    EXPECT_TRUE(robot.Panel()->presentAwarded());
    EXPECT_EQ(Scene(), game.scene);
}

INSTANTIATE_TEST_SUITE_P(KitScenes, EveryKitGame, ::testing::Combine(::testing::Range(0, 8), ::testing::Range(1, 5)),
                         [](const auto& info) {
                             return std::string(kGames[std::get<0>(info.param)].key) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace kit::testing
