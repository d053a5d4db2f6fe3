// Counting cubes, in one colour and in two with their sum line, played by the robot child:
// won and lost rounds, the colours and numbers of the line, a cube with a single colour, and a
// level row that would hide the answers behind cubes nobody can tap.
#include "counting_families_fixture.hpp"
#include "engine/document.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources.hpp"
#include "engine/ui/image.hpp"
#include "foundation/load_text.hpp"

namespace minigames::testing {
namespace {

using engine::GameObject;
using Color = engine::Color;

// The family column, not the key, picks the game: with this same key "Tap" plays
// CountWithCubesTapGame and "TwoColours" plays CountWithCubesTap2Game.
constexpr GameKey kCubes = GameKey::K_1d_CountWithCubes5;

// HexDigits and SumLine are static, so this test needs no engine and no lesson. The channel of 10
// must give "0a", because a dropped zero would shift the digits after it.
TEST(CountWithCubesSumLine, ChannelsAreTwoLowerCaseHexDigitsClampedAndRounded) {
    struct Case {
        Color colour;
        const char* digits;
    } cases[] = {
        {{10 / 255.f, 255 / 255.f, 0}, "0aff00"},
        {{2, -1, 0.5f}, "ff0080"},  // clamped; 127.5 rounds to 128
    };
    for (const Case& c : cases) EXPECT_EQ(CountWithCubesTap2Game::HexDigits(c.colour), c.digits);
    EXPECT_EQ(CountWithCubesTap2Game::SumLine({1, 0, 0}, 3, {0, 0, 1}, 4),
              "<color=#ff0000>3</color> + <color=#0000ff>4</color> = ");
}

class CountingCubes : public FamilyLesson {};

// Both passes play rounds of one lesson: the right answer brings the star round to 1, and the
// wrong one after it puts it back to 0.
TEST_F(CountingCubes, OneColourRowsAreCountedByLookingAndAnsweredWithTheNumber) {
    OpenWithRow(kCubes, {.objects = "4", .family = "Tap"});
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        auto* g = NextRound<CountWithCubesTapGame>();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->tapeableObjects.size(), 4u);
        EXPECT_EQ(robot_->Sentence(), "How many cubes are there?");
        EXPECT_EQ(ShownButtons(*g).size(), 3u) << "the buttons are there from the start";
        for (auto& c : g->tapeableObjects) EXPECT_EQ(c->GetComponent<lesson::Tapeable>(), nullptr) << "nothing to tap";
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
    }
}

// An odd number gives its extra cube to the second half: 7 splits into 3 and 4. A single cube
// leaves the first half empty, and the line still shows the 0.
TEST_F(CountingCubes, TheSumLineShowsBothHalvesInTheirCubesColours) {
    struct Case {
        const char* cubes;
        int first, second;
    } cases[] = {{"7", 3, 4}, {"6", 3, 3}, {"1", 0, 1}};
    OpenWithRow(GameKey::K_2e_CountWithCubes10, {.objects = "7", .family = "TwoColours"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cubes);
        // The lesson's last row is overwritten in place, so the next round uses the new number of
        // cubes without the lesson being opened again.
        auto& row = Levels()->games.back();
        row = lesson::GameParams(row.gameKey(), row.starLevel(), c.cubes, "1", "1", true, "3", false, "1", "TwoColours");
        auto* g = NextRound<CountWithCubesTap2Game>();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(int(g->tapeableObjects.size()), c.first + c.second);
        EXPECT_EQ(robot_->Sentence(), "How many cubes are there in all?");
        const Color one = CountWithCubesTap2Game::ShownColor(*g->tapeableObjects.front());
        // Index c.first is the first cube of the second half. With one cube it is 0, the same cube
        // as the front one, so the colours are equal and the check for two colours is skipped.
        const Color two = CountWithCubesTap2Game::ShownColor(*g->tapeableObjects[size_t(c.first)]);
        for (int i = 0; i < c.first + c.second; ++i)
            EXPECT_EQ(CountWithCubesTap2Game::ShownColor(*g->tapeableObjects[size_t(i)]), i < c.first ? one : two) << i;
        if (c.first > 0) { EXPECT_NE(one, two) << "two colours"; }
        auto* line = g->transform().Find("GameAreas/SecondGameText")->gameObject().GetComponent<engine::ui::RichTextLabel>();
        EXPECT_EQ(line->text, CountWithCubesTap2Game::SumLine(one, c.first, two, c.second));
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
}

// The cube's picture is changed in the template before OpenLesson, so both the loader's check and
// the round meet a cube with one colour.
TEST_F(CountingCubes, ACubeOfOneColourGivesOneColourForBothHalvesAndTheRoundStillPlays) {
    StartFromTheSplash(0, kCubes);
    auto cube = eng_->resources().Load<engine::Template>("Templates/Counting/CountWithCubes/Cubes/SnapCube");
    ASSERT_NE(cube, nullptr);
    auto* body = cube->root->transform().Find("body")->gameObject().GetComponent<engine::ui::Image>();
    // The part of the sprite's name after "#" lists its colours; with only one listed there is no
    // second variant to choose. The texture stays the same.
    body->sprite = std::make_shared<engine::render::Sprite>("snapcube#E53935", body->sprite->texture());
    Levels()->SetGrade(learners::Grade::K);
    auto& games = Levels()->games;
    // The key's other rows are removed, so the two-colour row added next is the only one the
    // lesson can find for it.
    std::erase_if(games, [](const lesson::GameParams& r) { return r.gameKey() == kCubes; });
    games.emplace_back(kCubes, "1-10", "5", "1", "1", true, "3", false, "1", "TwoColours");
    OpenLesson(kCubes);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "needs a first child whose picture offers two colour variants"))
        << "the loader's check says what the cube lacks";
    auto* g = NextRound<CountWithCubesTap2Game>();
    ASSERT_NE(g, nullptr);
    // With no other colour to draw, the last cube gets the first one's colour, and the round goes
    // on with a warning.
    EXPECT_EQ(CountWithCubesTap2Game::ShownColor(*g->tapeableObjects.front()),
              CountWithCubesTap2Game::ShownColor(*g->tapeableObjects.back()));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "a different colour needs at least two variants"));
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    // The messages provoked on purpose are dropped once they have been checked.
    log_.Clear();
}

// These cubes have no Tapeable, so waiting until every cube is tapped would never end. The row is
// reported as an error, and the game shows its buttons all the same.
TEST_F(CountingCubes, AHiddenAnswerRowWithoutTappableCubesIsReportedAndItsButtonsShowAtOnce) {
    OpenWithRow(kCubes, {.objects = "3", .hide = true, .family = "Tap"});
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              "1_K/Levels/K_Levels.csv: row K_1d_CountWithCubes5 star 1-10 (Tap): column "
                              "'HideResponse': true hides the answers until every cube is tapped"));
    auto* g = NextRound<CountWithCubesTapGame>();
    ASSERT_NE(g, nullptr);
    // Time passes without a single tap, so the buttons counted next can't have been brought out by
    // counting.
    eng_->RunSeconds(0.3, 0.05);
    EXPECT_EQ(ShownButtons(*g).size(), 3u) << "never an unwinnable round";
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Progress()->currentStarRound(), 1);
    log_.Clear();
}

}  // namespace
}  // namespace minigames::testing
