// The keypad counting games, played through real key presses: the blocks a number is drawn
// with, when a typed answer is judged (a whole answer, once), what counting up and down asks, a
// level row that would count down from 0, and a keypad that takes no more keys after the verdict.
#include "counting_ii_fixture.hpp"
#include "engine/input.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "foundation/effects/shaker.hpp"

namespace minigames::testing {
namespace {

// Opens one-round keypad games on a level row holding a chosen number and presses their keys as a
// child would. Open puts the row in place, waits for the round and listens to the question; Press
// then taps keys one by one, and the tests read the typed text, the verdict and the star's rounds.
// The first test instead checks the split of a number into blocks without an engine. Tests that
// open several lessons in a loop stop and start the engine between them.
class KeypadCounting : public CountingIILesson {
protected:
    template <class G>
    G* Open(GameKey key, const char* number) {
        // The row has to be in place before the round is fetched, since the round takes its number
        // from it. NextRound may give null, so callers check the pointer before use.
        OpenWithRow(key, {.numberObjects = number});
        G* game = NextRound<G>();
        if (game) Listen();
        return game;
    }
    bool Press(KeypadGame& g, const std::string& keys) {
        // Digits map to their own key and 'e' to key -1, which erases: "1e" types 1 and takes it
        // back. The first tap that fails ends the presses.
        for (char c : keys)
            if (!player_->Tap(*g.Key(c == 'e' ? -1 : c - '0'))) return false;
        return true;
    }
    static std::string Typed(KeypadGame& g) { return g.answerText->GetText(); }
    // The dots a block shows.
    static int Dots(engine::GameObject& block) {
        // A ten is recognised by its picture and has no dots to count; other blocks are counted by
        // their living children, so removed dots don't count.
        if (block.GetComponent<engine::ui::Image>()->sprite->name() == "block10") return 10;
        int n = 0;
        for (auto& ch : block.children()) n += ch->Alive() ? 1 : 0;
        return n;
    }
};

TEST(CountBlocksPicture, ANumberIsDrawnAsTensAFullFiveAPartFiveAndEmptyFivesToMakeThree) {
    using B = CountBlocks10TapGame::Blocks;
    // Worked through: 7 is a full five and a part five of 2, two blocks, so one empty five makes
    // three. 38 is three tens, a full five and a part of 3, already five blocks, so none is added.
    struct Case {
        int n;
        B want;
    } cases[] = {{7, {0, true, 2, 1}}, {10, {1, false, 0, 2}}, {38, {3, true, 3, 0}},
                 {0, {0, false, 0, 3}}, {5, {0, true, 0, 2}},  {20, {2, false, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        B b = CountBlocks10TapGame::BlocksOf(c.n);
        EXPECT_EQ(b.tens, c.want.tens);
        EXPECT_EQ(b.fullFive, c.want.fullFive);
        EXPECT_EQ(b.partCells, c.want.partCells);
        EXPECT_EQ(b.emptyFives, c.want.emptyFives);
    }
}

TEST_F(KeypadCounting, SevenIsAFullFiveAFiveWithTwoDotsAndAnEmptyFive) {
    auto* g = Open<CountBlocks10TapGame>(GameKey::K_2c_CountBlocks10, "7");
    ASSERT_NE(g, nullptr) << robot_->problem;
    ASSERT_EQ(g->blocks.size(), 3u);
    std::vector<int> dots;
    for (auto& b : g->blocks) dots.push_back(Dots(*b));
    EXPECT_EQ(dots, (std::vector<int>{5, 2, 0}));
    EXPECT_EQ(Asked(), "How many dots are there?");
    EXPECT_EQ(Typed(*g), "?");
}

TEST_F(KeypadCounting, ATwoDigitAnswerIsJudgedOnlyOnceItIsWholeAndTheKeypadThenTakesNoKeys) {
    auto* g = Open<CountBlocks10TapGame>(GameKey::K_3k_CountBlocks20, "16");
    ASSERT_NE(g, nullptr) << robot_->problem;
    ASSERT_TRUE(Press(*g, "1"));
    // The 1 matches the first digit of 16 but is no whole answer yet, so it may still be erased.
    EXPECT_EQ(Typed(*g), "1");
    ASSERT_TRUE(Press(*g, "e"));
    eng_->RunSeconds(0.2, 0.05);
    EXPECT_EQ(Typed(*g), "?") << "an erased answer shows the question mark again";
    EXPECT_TRUE(g->canPlay);
    // The first digit from the computer's keyboard, the second on the screen.
    eng_->input().InjectKeyDown("1");
    // One frame has to run between key down and key up, so that the game sees the key pressed.
    eng_->Step(1.0 / 30);
    eng_->input().InjectKeyUp("1");
    EXPECT_EQ(Typed(*g), "1");
    EXPECT_TRUE(g->canPlay);
    ASSERT_TRUE(Press(*g, "6"));
    eng_->RunSeconds(0.2, 0.05);
    EXPECT_TRUE(g->roundEnded());
    EXPECT_EQ(Progress()->currentStarRound(), 1);
    // The tap itself must still succeed; what must not change is the typed text.
    ASSERT_TRUE(Press(*g, "3"));
    EXPECT_EQ(Typed(*g), "16") << "after the verdict the keys do nothing";
}

TEST_F(KeypadCounting, AOneDigitAnswerIsJudgedAtTheFirstKeyAndZeroIsAnAnswer) {
    struct Case {
        const char* number;
        char key;
        bool won;
    } cases[] = {{"4", '5', false}, {"0", '0', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto* g = Open<CountBlocks10TapGame>(GameKey::K_2c_CountBlocks10, c.number);
        ASSERT_NE(g, nullptr) << robot_->problem;
        ASSERT_TRUE(Press(*g, std::string(1, c.key)));
        eng_->RunSeconds(0.2, 0.05);
        EXPECT_TRUE(g->roundEnded());
        EXPECT_EQ(Progress()->currentStarRound(), c.won ? 1 : 0);
        auto* label = &g->answerText->gameObject();
        EXPECT_EQ(label->GetComponent<foundation::Shaker>() != nullptr, !c.won) << "a wrong answer shakes";
        // Each case opens its own lesson from the start, so the engine is renewed and the star's
        // rounds begin at 0 again.
        StopEngine();
        StartEngine();
    }
}

TEST_F(KeypadCounting, CountingUpAsksBelowTheTopOfTheRangeAndCountingDownAsksWithinIt) {
    OpenWithRow(GameKey::K_2i_CountUpDown10, {.numberObjects = "1-2"});
    std::set<int> up, down;
    // The direction is drawn per round, so rounds are played until up has one answer and down has
    // two, at most 12.
    for (int round = 0; round < 12 && (up.size() < 1 || down.size() < 2); ++round) {
        auto* g = NextRound<CountUpDown10TapGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        (g->countingUp ? up : down).insert(g->answer);
        const std::string way = g->countingUp ? "up" : "down";
        EXPECT_EQ(Asked(), "What number comes next when you count " + way + " from " + std::to_string(g->questionNumber) + "?");
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
    // From the range 1-2, up may ask only from 1, giving 2, while down from 1 and 2 gives 0 and 1.
    EXPECT_EQ(up, (std::set<int>{2}));
    EXPECT_EQ(down, (std::set<int>{0, 1}));
}

TEST_F(KeypadCounting, ARowThatWouldCountDownFromZeroIsReportedAndCountsUpInstead) {
    OpenWithRow(GameKey::K_2k_TallyMarks10, {.numberObjects = "0"});
    for (int round = 0; round < 6; ++round) {
        auto* g = NextRound<TallyMarks10TapGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        EXPECT_TRUE(g->countingUp);
        // Counting down from 0 would ask for -1, which the keypad cannot type; counting up gives
        // 1.
        EXPECT_EQ(g->answer, 1) << "never -1";
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
    // Half the rounds drew counting down and said so.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "its NumberObjects must start at 1 or more"));
    log_.Clear();
}

}  // namespace
}  // namespace minigames::testing
