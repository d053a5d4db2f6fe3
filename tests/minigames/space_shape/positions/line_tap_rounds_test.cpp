// The tap games along a line of cells: the sentence names the cell the right object stands in,
// two objects are never asked for the middle, the last is always the last cell kept (also when a
// row asks for more objects than the line holds), frames take the taps, and the first tap decides.
#include <map>

#include "engine/ui/image.hpp"
#include "foundation/effects/shaker.hpp"
#include "positions_fixture.hpp"

namespace minigames::testing {
namespace {

using positions::LineTapGame;

struct LineCase {
    const char* name;
    GameKey key;
    const char* layout;
    bool framed;
    // The sentence that asks for the first, the middle and the last cell.
    const char* first;
    const char* middle;
    const char* last;
};

const LineCase kLines[] = {
    {"LeftMiddleRightTapGameNEW", GameKey::PreK_5b_LeftMiddleRight, "LeftMiddleRight/TapCards", true,
     "Tap the one on the left", "Tap the one in the middle", "Tap the one on the right"},
    {"LeftMiddleRightTapGame", GameKey::K_5b_LeftMiddleRight, "LeftMiddleRight/TapRug", false,
     "Tap the one on the left", "Tap the one in the middle", "Tap the one on the right"},
    {"TopMiddleBottomTapGameNEW", GameKey::PreK_5c_TopMiddleBottom, "TopMiddleBottom/TapCards", true,
     "Tap the one at the top", "Tap the one in the middle", "Tap the one at the bottom"},
    {"TopMiddleBottomTapGame", GameKey::K_5c_TopMiddleBottom, "TopMiddleBottom/TapLadder", false,
     "Tap the one at the top", "Tap the one in the middle", "Tap the one at the bottom"},
};

class LineTapRounds : public PositionsLesson, public ::testing::WithParamInterface<LineCase> {
protected:
    LineTapGame* Round() { return Next<LineTapGame>(); }
    // The answer standing in the k-th kept cell.
    static engine::GameObject* AnswerIn(LineTapGame& g, int k) {
        for (auto& h : g.answers)
            if (h && h->parent() == g.grid().Nth(k)) return h.Get();
        return nullptr;
    }
};

TEST_P(LineTapRounds, TheSentenceNamesTheCellOfTheRightObject) {
    const LineCase& c = GetParam();
    for (const char* objects : {"2", "3"}) {
        SCOPED_TRACE(std::string(objects) + " objects");
        Open(c.key, objects, "1", "3", "Tap", {c.layout});
        for (int round = 0; round < 8; ++round) {
            LineTapGame* g = Round();
            ASSERT_NE(g, nullptr);
            const int n = g->grid().size();
            ASSERT_EQ(n, std::stoi(objects)) << "exactly the first cells stay";
            EXPECT_EQ(g->matrixArea->children().size(), 3u);
            for (size_t i = size_t(n); i < 3; ++i) EXPECT_FALSE(g->matrixArea->children()[i]->activeSelf());
            const std::map<int, std::string> sentence = {{0, c.first}, {n - 1, c.last}, {(n - 1) / 2, c.middle}};
            if (n == 2) { EXPECT_NE(robot_->Sentence(), c.middle) << "two objects have no middle"; }
            const std::string said = robot_->Sentence();
            // Exactly one answer is right: the one in the cell the sentence names.
            int right = 0;
            for (int k = 0; k < n; ++k) {
                engine::GameObject* a = AnswerIn(*g, k);
                ASSERT_NE(a, nullptr) << "cell " << k << " holds its answer";
                const bool isRight = a->GetComponent<lesson::ResponseObject>()->isCorrectAnswer;
                right += isRight;
                if (isRight) { EXPECT_EQ(said, k == 0 ? c.first : k == n - 1 ? c.last : c.middle) << "cell " << k; }
            }
            EXPECT_EQ(right, 1);
            ASSERT_TRUE(robot_->PlayRound(round % 3 != 2)) << robot_->problem;
        }
        StopEngine();
        StartEngine();
    }
}

TEST_P(LineTapRounds, AWrongTapLosesAtOnceAndShakesWhileLaterTapsAreIgnored) {
    const LineCase& c = GetParam();
    Open(c.key, "3", "1", "2", "Tap", {c.layout});
    LineTapGame* g = Round();
    ASSERT_NE(g, nullptr);
    robot::RoundView view = robot_->See();
    ASSERT_EQ(view.wrong.size(), 2u);
    engine::Handle<engine::GameObject> wrong = view.wrong[0]->handle();
    ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    EXPECT_EQ(Progress()->currentStarRound(), 0);
    ASSERT_TRUE(wrong);
    auto* shaker = wrong->GetComponent<foundation::Shaker>();
    ASSERT_NE(shaker, nullptr) << "the tapped object shakes";
    eng_->RunSeconds(0.1);
    EXPECT_EQ(shaker->activeShakes(), 1);
    ASSERT_TRUE(player_->Tap(*view.right[0]));
    EXPECT_FALSE(view.right[0]->GetComponent<lesson::ResponseObject>()->buttonPressed) << "the round is over";
    EXPECT_EQ(Progress()->currentStarRound(), 0);
    if (c.framed) {
        // The frames take the taps; what is inside them is half its size and takes none.
        engine::GameObject* frame = g->answers.front().Get();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(lesson::BaseName(*frame), "Frame");
        engine::GameObject* inside = frame->children().back().get();
        EXPECT_FLOAT_EQ(inside->transform().localScale().x, 0.5f);
        for (auto* image : inside->GetComponentsInChildren<engine::ui::Image>()) EXPECT_FALSE(image->raycastTarget);
    }
}

TEST_P(LineTapRounds, MoreObjectsThanCellsAskOnlyForCellsThatAreThere) {
    const LineCase& c = GetParam();
    Open(c.key, "4", "1", "3", "Tap", {c.layout});
    for (int round = 0; round < 6; ++round) {
        LineTapGame* g = Round();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->grid().size(), 3);
        ASSERT_GE(g->asked, 0);
        EXPECT_LT(g->asked, 3) << "the last position is the third, the last cell there is";
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "a line of positions holds 2 or 3"));
    log_.Clear();
}

INSTANTIATE_TEST_SUITE_P(Games, LineTapRounds, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace minigames::testing
