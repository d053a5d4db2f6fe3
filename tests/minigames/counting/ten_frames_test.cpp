// The ten frames, played through real drags, taps and presses: building with the tokens (how they
// dim when there is no room, how counters close up when one is dragged out, even in a single
// frame), the send button's nudge, the sentence's noun, and how many more fill the frame.
#include "counting_ii_fixture.hpp"
#include "engine/input.hpp"
#include "foundation/effects/shaker.hpp"

namespace minigames::testing {
namespace {

constexpr GameKey kTen = GameKey::K_2f_CountOnTenFrames10;

class TenFrames : public CountingIILesson {
protected:
    CountOnTenFramesMatrixGame* Build(const char* correct) {
        OpenWithRow(kTen, {.numberObjects = correct, .specialCase = "DragAndDrop"});
        auto* game = NextRound<CountOnTenFramesMatrixGame>();
        if (game) Listen();
        return game;
    }
    bool Drop(const lesson::ObjectRef& token, CountOnTenFramesMatrixGame& g) {
        return player_->Drag(*token, *g.frameAreasList.front());
    }
    // The counters standing in the cells, in fill order: the number of the first cells taken
    // (a hole before the last counter would show as -1).
    static int FilledFromTheStart(CountOnTenFramesMatrixGame& g) {
        int filled = 0;
        bool gap = false;
        for (auto& f : g.frameAreasList)
            for (auto& cell : lesson::DirectChild(*f, CountOnTenFramesMatrixGame::kCellsName)->children()) {
                bool holds = false;
                for (auto& c : cell->children())
                    holds = holds || (c->Alive() && c->activeSelf() && !c->GetComponent<lesson::ThisObjectWasDestroyed>());
                if (holds && gap) return -1;
                if (holds) ++filled;
                gap = gap || !holds;
            }
        return filled;
    }
    static float Alpha(const lesson::ObjectRef& token) {
        return token->GetComponent<engine::ui::Image>()->color.a;
    }
    // Down on the object, across the screen and up again, all in one frame.
    void FlickOut(engine::GameObject& counter) {
        engine::Vec2 from = player_->ScreenCenterOf(counter);
        auto& input = eng_->input();
        input.InjectPointer({engine::PointerAction::Down, from, 0});
        for (int i = 1; i <= 4; ++i) input.InjectPointer({engine::PointerAction::Move, from + engine::Vec2{0, -40.f * i}, 0});
        input.InjectPointer({engine::PointerAction::Up, from + engine::Vec2{0, -160}, 0});
        eng_->Step(1.0 / 30);
    }
};

TEST_F(TenFrames, TokensDimWhenTheFrameHasNoRoomForThemAndComeBackWhenCountersLeave) {
    CountOnTenFramesMatrixGame* g = Build("10");
    ASSERT_NE(g, nullptr) << robot_->problem;
    ASSERT_TRUE(Drop(g->drag5Obj, *g));
    ASSERT_TRUE(Drop(g->drag5Obj, *g));
    eng_->RunSeconds(1.1, 0.05);
    EXPECT_EQ(g->cont, 10);
    EXPECT_FALSE(robot::TakesTouches(*g->drag1Obj));
    EXPECT_FALSE(robot::TakesTouches(*g->drag5Obj));
    EXPECT_NEAR(Alpha(g->drag1Obj), 0.5f, 0.01f);
    EXPECT_NEAR(Alpha(g->drag5Obj), 0.5f, 0.01f);

    // One counter out: the 1-token is back, the 5-token waits for five free cells.
    ASSERT_TRUE(player_->Drag(*robot::LastCounter(*g), *g->dragArea));
    eng_->RunSeconds(1.1, 0.05);
    EXPECT_EQ(g->cont, 9);
    EXPECT_TRUE(robot::TakesTouches(*g->drag1Obj));
    EXPECT_NEAR(Alpha(g->drag1Obj), 1.f, 0.01f);
    EXPECT_FALSE(robot::TakesTouches(*g->drag5Obj));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player_->Drag(*robot::LastCounter(*g), *g->dragArea));
    eng_->RunSeconds(1.1, 0.05);
    EXPECT_EQ(g->cont, 5);
    EXPECT_TRUE(robot::TakesTouches(*g->drag5Obj));
    EXPECT_NEAR(Alpha(g->drag5Obj), 1.f, 0.01f);

    // Seven counters: the 5-token dims, the 1-token stays.
    ASSERT_TRUE(Drop(g->drag1Obj, *g));
    ASSERT_TRUE(Drop(g->drag1Obj, *g));
    eng_->RunSeconds(1.1, 0.05);
    EXPECT_EQ(g->cont, 7);
    EXPECT_TRUE(robot::TakesTouches(*g->drag1Obj));
    EXPECT_FALSE(robot::TakesTouches(*g->drag5Obj));
}

TEST_F(TenFrames, ACounterDraggedOutLeavesNoHoleEvenWhenLetGoInTheFrameItWasGrabbed) {
    CountOnTenFramesMatrixGame* g = Build("8");
    ASSERT_NE(g, nullptr) << robot_->problem;
    ASSERT_TRUE(Drop(g->drag5Obj, *g));
    eng_->RunSeconds(0.3, 0.05);
    // The third of five counters, dragged out the usual way.
    engine::GameObject* third =
        &lesson::DirectChild(*g->frameAreasList.front(), CountOnTenFramesMatrixGame::kCellsName)->transform().GetChild(2).GetChild(0).gameObject();
    ASSERT_TRUE(player_->Drag(*third, *g->dragArea));
    eng_->RunSeconds(0.5, 0.05);
    EXPECT_EQ(g->cont, 4);
    EXPECT_EQ(FilledFromTheStart(*g), 4);
    EXPECT_FALSE(third->activeSelf()) << "the counter let go is gone";

    // A quick flick: grabbed and let go before the game sees the drag.
    FlickOut(*robot::LastCounter(*g));
    eng_->RunSeconds(0.5, 0.05);
    EXPECT_EQ(g->cont, 3);
    EXPECT_EQ(FilledFromTheStart(*g), 3);

    // The only counter out: nothing left, and the round is still the child's.
    ASSERT_TRUE(Drop(g->drag1Obj, *g));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player_->Drag(*robot::LastCounter(*g), *g->dragArea));
    eng_->RunSeconds(0.5, 0.05);
    EXPECT_EQ(g->cont, 0);
    EXPECT_EQ(FilledFromTheStart(*g), 0);
    EXPECT_TRUE(g->canPlay);
}

TEST_F(TenFrames, TheSendButtonBouncesEveryThreeSecondsWhileTheAnswerStandsWithOneNudgeAtATime) {
    CountOnTenFramesMatrixGame* g = Build("7");
    ASSERT_NE(g, nullptr) << robot_->problem;
    ASSERT_TRUE(Drop(g->drag5Obj, *g));
    ASSERT_TRUE(Drop(g->drag1Obj, *g));
    ASSERT_TRUE(Drop(g->drag1Obj, *g));  // 7: the nudge starts
    // Away from the answer and back, twice, before the first bounce.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(player_->Drag(*robot::LastCounter(*g), *g->dragArea));
        ASSERT_TRUE(Drop(g->drag1Obj, *g));
    }
    EXPECT_EQ(g->cont, 7);
    EXPECT_TRUE(g->sendBounce().running());
    const int before = g->sendBounce().bounces();
    EXPECT_EQ(before, 0);
    eng_->RunSeconds(3.1, 0.05);
    EXPECT_EQ(g->sendBounce().bounces(), 1) << "one nudge, whatever the times the answer was reached";
    eng_->RunSeconds(3, 0.05);
    EXPECT_EQ(g->sendBounce().bounces(), 2);
    // A counter more: the bouncing stops at the next check.
    ASSERT_TRUE(Drop(g->drag1Obj, *g));
    eng_->RunSeconds(3.2, 0.05);
    EXPECT_EQ(g->sendBounce().bounces(), 2);
    EXPECT_FALSE(g->sendBounce().running());
    // Back to the answer: the send button wins and sparkles.
    ASSERT_TRUE(player_->Drag(*robot::LastCounter(*g), *g->dragArea));
    ASSERT_TRUE(player_->Tap(*g->sendButton));
    EXPECT_TRUE(g->roundEnded());
    EXPECT_EQ(Progress()->currentStarRound(), 1);
}

TEST_F(TenFrames, ATappedTokenAddsItsCountersWhereItStands) {
    CountOnTenFramesMatrixGame* g = Build("7");
    ASSERT_NE(g, nullptr) << robot_->problem;
    const engine::Vec3 at = g->drag5Obj->transform().position();
    ASSERT_TRUE(player_->Tap(*g->drag5Obj));
    ASSERT_TRUE(player_->Tap(*g->drag1Obj));
    EXPECT_EQ(g->cont, 6);
    EXPECT_EQ(g->drag5Obj->transform().position().x, at.x);
    EXPECT_EQ(g->drag5Obj->transform().position().y, at.y);
    // A wrong send: the round is lost and the button shakes.
    ASSERT_TRUE(player_->Tap(*g->sendButton));
    EXPECT_TRUE(g->roundEnded());
    EXPECT_NE(g->sendButton->GetComponent<foundation::Shaker>(), nullptr);
    EXPECT_EQ(Progress()->currentStarRound(), 0);
}

TEST_F(TenFrames, TheFiveTokenComesOnlyWhenSevenOrMoreCanBeAsked) {
    struct Case {
        const char* correct;
        bool fiveToken;
    } cases[] = {{"1-6", false}, {"7", true}, {"3-10", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.correct);
        CountOnTenFramesMatrixGame* g = Build(c.correct);
        ASSERT_NE(g, nullptr) << robot_->problem;
        EXPECT_EQ(g->drag5Obj->activeInHierarchy(), c.fiveToken);
        StopEngine();
        StartEngine();
    }
}

TEST_F(TenFrames, TheSentenceNamesTheCountersInTheSingularOnlyWhenOneIsToBeBuilt) {
    const std::set<std::string> counted = {"How many counters are on the ten frame?", "How many apples are on the ten frame?"};
    struct Case {
        const char* special;
        const char* number;
        std::set<std::string> sentences;
    } cases[] = {
        {"DragAndDrop", "1", {"Put 1 counter on the ten frame", "Put 1 apple on the ten frame"}},
        {"DragAndDrop", "4", {"Put 4 counters on the ten frame", "Put 4 apples on the ten frame"}},
        {"Tap", "1", counted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.special) + " " + c.number);
        OpenWithRow(kTen, {.numberObjects = c.number, .specialCase = c.special});
        for (int round = 0; round < 2; ++round) {
            ASSERT_NE(NextRound<CountOnTenFramesMatrixGame>(), nullptr) << robot_->problem;
            EXPECT_TRUE(c.sentences.contains(Asked())) << Asked();
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(TenFrames, FillingTheFrameAsksForTheCountersMissingUpToTen) {
    // The upper end of the level range is never shown: "8-9" always shows 8 counters.
    OpenWithRow(GameKey::K_2j_CountToFillTenFrame10, {.numberObjects = "8-9", .buttons = "3"});
    for (bool right : {true, false}) {
        auto* g = NextRound<CountToFillTenFrame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        EXPECT_EQ(g->prefilled, 8);
        EXPECT_EQ(g->cont, 8);
        EXPECT_EQ(g->answer, 2);
        const std::string asked = Asked();
        EXPECT_TRUE(asked == "How many more counters do you need to make 10?" ||
                    asked == "How many more apples do you need to make 10?")
            << asked;
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        EXPECT_EQ(g->userAnswer == 2, right);
    }
    EXPECT_EQ(Rounds(Result(StoredProfile(), GameKey::K_2j_CountToFillTenFrame10)), std::make_pair(2, 1));
}

TEST(CountToFillTenFrameButtons, TheButtonsAreDrawnFromARangeAroundTheAnswer) {
    struct Case {
        int answer, min, max;  // the level range before
        int wantMin, wantMax;
    } cases[] = {
        {3, 4, 8, 1, 5},   // k = 7
        {1, 4, 10, 4, 3},  // k = 9: the level's minimum kept
        {8, 1, 5, 6, 9},   // k = 2
        {9, 1, 5, 7, 5},   // k = 1: the level's maximum kept
        {2, 4, 8, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        int min = c.min, max = c.max;
        CountToFillTenFrame::NarrowButtonRange(c.answer, 10, min, max);
        EXPECT_EQ(min, c.wantMin);
        EXPECT_EQ(max, c.wantMax);
    }
}

}  // namespace
}  // namespace minigames::testing
