// Identifying numerals, standing still and rising along rails, played by the robot child and by
// hand: every object showing the number asked must be found, a wrong tap loses; the numerals
// drawn for the others, a range too small for the objects, a row that asks for no object, and
// the rails: their order, the way back to the start, the rush off at the end.
#include <set>

#include "counting_families_fixture.hpp"

namespace minigames::testing {
namespace {

using engine::GameObject;

constexpr GameKey kFive = GameKey::PreK_1a_IdentifyNumbers5;
constexpr GameKey kTen = GameKey::K_2a_IdentifyNumbers10;

int Numeral(GameObject& o) { return o.GetComponent<lesson::ColorObject>()->GetNumberText(); }
int ShowingAnswer(const IdentifyNumersTapGame& g) {
    int n = 0;
    for (auto& o : g.tapeableObjects) n += Numeral(*o) == g.answer;
    return n;
}

class IdentifyingNumerals : public FamilyLesson {};

TEST_F(IdentifyingNumerals, EveryObjectShowingTheNumberMustBeFoundAndAWrongTapLoses) {
    struct Case {
        const char* name;
        std::vector<bool> taps;  // right or wrong, in order
        bool won;
    } cases[] = {{"two right", {true, true}, true}, {"right then wrong", {true, false}, false}};
    OpenWithRow(kFive, {.objects = "4", .correct = "2"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* g = NextRound<IdentifyNumersTapGame>();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(Listen());
        EXPECT_EQ(ShowingAnswer(*g), 2);
        // The other numerals differ from each other and from the one asked, within 1 to 5.
        std::set<int> others;
        for (auto& o : g->tapeableObjects)
            if (Numeral(*o) != g->answer) {
                EXPECT_TRUE(others.insert(Numeral(*o)).second);
                EXPECT_GE(Numeral(*o), 1);
                EXPECT_LE(Numeral(*o), 5);
            }
        EXPECT_NE(robot_->Sentence().find("s with the number "), std::string::npos) << "several asked: the plural";
        for (size_t i = 0; i < c.taps.size(); ++i) {
            robot::RoundView view = robot_->See();
            std::vector<GameObject*>& pick = c.taps[i] ? view.right : view.wrong;
            GameObject* target = nullptr;
            for (GameObject* o : pick)
                if (!o->GetComponent<lesson::Tapeable>()->tapped) target = o;
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(player_->Tap(*target));
            if (i == 0) { EXPECT_FALSE(g->roundEnded()) << "one of two found: the round goes on"; }
        }
        EXPECT_TRUE(g->roundEnded());
        EXPECT_EQ(Progress()->currentStarRound(), c.won ? 1 : 0);
    }
}

TEST_F(IdentifyingNumerals, MoreObjectsThanNumeralsKeepTheirOwnAndTheRoundStillHasItsAnswers) {
    // 1 to 5 with six objects: only four numerals besides the one asked.
    OpenWithRow(kFive, {.objects = "6", .correct = "1"});
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "column 'NumberObjects': up to 6 objects, but only 4 numerals"));
    auto* g = NextRound<IdentifyNumersTapGame>();
    ASSERT_NE(g, nullptr);
    int kept = 0;
    for (auto& e : log_.Entries()) kept += e.message.starts_with(IdentifyNumersTapGame::kDrawsLog);
    EXPECT_EQ(kept, 2) << "two objects found no numeral in 100 draws";
    EXPECT_GE(ShowingAnswer(*g), 1);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    log_.Clear();
}

TEST_F(IdentifyingNumerals, ARowAskingForNoObjectIsReportedAndTheRoundAsksForOne) {
    OpenWithRow(kFive, {.objects = "3", .correct = "0"});
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "column 'CorrectObjects': 0, and with no object showing the number"));
    auto* g = NextRound<IdentifyNumersTapGame>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->correctObjects, 1);
    EXPECT_GE(ShowingAnswer(*g), 1) << "never an unwinnable round";
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Progress()->currentStarRound(), 1);
    log_.Clear();
}

class IdentifyingOnRails : public FamilyLesson {
protected:
    IdentifyNumersTap2Game* Open(const char* objects, const char* correct) {
        OpenWithRow(kTen, {.objects = objects, .correct = correct, .family = "Rails"});
        return NextRound<IdentifyNumersTap2Game>();
    }
    static float RailX(IdentifyNumersTap2Game& g, int rail) {
        return lesson::DirectChild(*g.originArea, std::to_string(rail))->transform().position().x;
    }
};

TEST_F(IdentifyingOnRails, ObjectsTakeTheRailsInTurnRiseOneAfterAnotherAndComeBackToTheStart) {
    IdentifyNumersTap2Game* g = Open("7", "1");
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->randomRail);
    const int rails = g->originArea->transform().childCount();
    for (size_t i = 0; i < g->tapeableObjects.size(); ++i)
        EXPECT_FLOAT_EQ(g->tapeableObjects[i]->transform().position().x, RailX(*g, int(i) % rails)) << i;
    EXPECT_EQ(ShowingAnswer(*g), 1);

    GameObject& first = *g->tapeableObjects.front();
    GameObject& last = *g->tapeableObjects.back();
    const float startY = first.transform().position().y;
    eng_->RunSeconds(3, 0.05);
    EXPECT_GT(first.transform().position().y, startY) << "the first is on its way";
    EXPECT_FLOAT_EQ(last.transform().position().y, startY) << "the seventh waits its turn";
    // Past the end, back to a rail start, while the round is open.
    float previous = first.transform().position().y;
    bool back = eng_->RunUntil(
        [&] {
            const float y = first.transform().position().y;
            const bool jumped = y < previous - 100;
            previous = y;
            return jumped;
        },
        20, 0.05);
    ASSERT_TRUE(back);
    EXPECT_NEAR(first.transform().position().y, startY, 10) << "at a rail start again";
    EXPECT_TRUE(g->canPlay);
}

TEST_F(IdentifyingOnRails, TheEndSendsTheTravellersOffFastAndLeavesTheWaitingOnesWhereTheyAre) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "won" : "lost");
        IdentifyNumersTap2Game* g = Open("7", "1");
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
        EXPECT_FALSE(g->restartPosition);
        int hidden = 0, rushing = 0, waiting = 0;
        for (auto& o : g->tapeableObjects) {
            hidden += !o->activeSelf();
            if (auto* move = o->GetComponent<foundation::Move>())
                rushing += move->speed >= 12 * g->minSpeed;
            else
                ++waiting;  // not yet on its way: it stays where it is
        }
        EXPECT_EQ(hidden, 1) << "the tapped one vanished";
        EXPECT_EQ(rushing + waiting, 7) << "every traveller rushes off twelve times as fast";
        EXPECT_GT(rushing, 0);
        if (!right) { EXPECT_GT(waiting, 0) << "an early wrong tap leaves the last ones waiting"; }
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
