// Adding and taking away with cubes, played by the robot child through real drags and presses:
// on the robot's chest (two groups in two colours whatever the row's colour mode, the question
// only once the chest holds the answer, cubes taken back off in a sum, a full chest, a total of
// one), the verdicts and their delays, and the cube groups with their number sentence.
#include "adding_fixture.hpp"
#include "engine/motion/animator.hpp"
#include "engine/random.hpp"
#include "lesson/round_rules.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/load_text.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

#include <array>
#include <set>

namespace minigames::testing {
namespace {

using arithmetic::ColorDigits;
using arithmetic::GroupColor;
using engine::GameObject;

// The cubes on the robot's chest, in order.
std::vector<GameObject*> ChestCubes(const AddWithCubesDragAndDropGame& g) {
    // Walks the grid's direct children in their order, which the tests use to split the chest into
    // its first and second group. A child already marked for destruction may still be in the list,
    // so it is skipped; otherwise a count taken just after a cube leaves would be too high.
    // Children without a ColorObject are not counted as cubes.
    std::vector<GameObject*> out;
    for (auto& ch : g.grid->children())
        if (ch->Alive() && !ch->destroyPending() && ch->GetComponent<lesson::ColorObject>()) out.push_back(ch.get());
    return out;
}
// A cube without a group colour yields the digits of the clear colour instead of failing here. Two
// such cubes then compare equal, so the checks that the groups differ still catch them.
std::string Hex(const GameObject& cube) { return ColorDigits(GroupColor(cube).value_or(engine::Color::Clear())); }

class CubeRounds : public AddingLesson {};

// Each case opens its own lesson and follows one round from the first sentence to the right
// answer. The colours are read from the cubes first, then looked for in both sentences, so the
// test depends on no particular colour.
TEST_F(CubeRounds, TheRobotShowsTwoGroupsInTwoColoursAndAsksOnceTheChestHoldsTheAnswer) {
    struct Case {
        const char* name;
        GameKey key;
        bool monochromatic;
        const char* objects;
    } cases[] = {
        {"adding, one colour per kind", GameKey::PreK_12a_AddWithCubes10, true, "4-6"},
        {"adding, colours per cube", GameKey::PreK_12a_AddWithCubes10, false, "4-6"},
        {"adding up to a full chest", GameKey::PreK_12a_AddWithCubes10, false, "10"},
        {"taking away, one colour per kind", GameKey::PreK_14a_SubstractWithCubes10, true, "4-6"},
        {"taking away, colours per cube", GameKey::PreK_14a_SubstractWithCubes10, false, "4-6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithRow(c.key, c.objects, "3", /*hide=*/true, "DragAndDrop", c.monochromatic);
        auto* g = NextRound<AddWithCubesDragAndDropGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        // With no second group, the last cube of the chest would belong to the first group and the
        // colour comparison below would mean nothing.
        ASSERT_GE(g->n2, 1);
        std::vector<GameObject*> chest = ChestCubes(*g);
        ASSERT_EQ(int(chest.size()), g->n1);
        // The first group's colour, and the second's on the cubes to take away or on the cube to add.
        const std::string first = Hex(*chest.front());
        // In a subtraction the second group already lies at the end of the chest; in a sum it is
        // still outside, so its colour comes from the source cube.
        const std::string second = g->substract ? Hex(*chest.back()) : Hex(*g->SourceCube());
        EXPECT_NE(first, second) << "two groups, two colours";
        // The number of leading cubes in the first colour. For 6 - 2 it is 4, so cubes 0 to 3 have
        // the first colour and 4 and 5 the second; in a sum all n1 cubes of the chest have the
        // first.
        const int fixed = g->substract ? g->n1 - g->n2 : g->n1;
        for (int i = 0; i < int(chest.size()); ++i) EXPECT_EQ(Hex(*chest[size_t(i)]), i < fixed ? first : second) << i;
        const std::string asked = robot_->Sentence();
        const std::string n1 = std::to_string(g->n1), n2 = std::to_string(g->n2);
        // The minuend covers cubes of both colours, so only its size markup is looked for; the
        // first number of a sum must also carry its group's colour.
        EXPECT_NE(asked.find(g->substract ? "<size=40>" + n1 + "</size>" : "<color=#" + first + "><size=40>" + n1),
                  std::string::npos) << asked;
        EXPECT_NE(asked.find("<color=#" + second + "><size=40>" + n2), std::string::npos) << asked;
        EXPECT_TRUE(ActiveButtons(*g).empty()) << "hidden until the chest holds the answer";
        ASSERT_TRUE(UntilSaid());

        // The cube is looked up afresh on every pass, because each drag changes what is on the
        // chest or on the pile. With n2 = 3 the buttons must stay hidden after moves 1 and 2, and
        // the three of them are expected only after move 3.
        for (int moved = 1; moved <= g->n2; ++moved) {
            GameObject* cube = g->substract ? robot::CubeToTakeAway(*g) : g->SourceCube();
            ASSERT_NE(cube, nullptr) << moved;
            ASSERT_TRUE(player_->Drag(*cube, g->substract ? *g->dragArea : *g->emptyCube)) << moved;
            eng_->RunFrames(2, 1.0 / 30);
            if (moved < g->n2) {
                EXPECT_TRUE(ActiveButtons(*g).empty()) << moved;
            }
        }
        // The game's own count and the cubes really on the chest are checked separately, so a
        // counter that drifts from the picture fails: 6 - 2 must end at 4 in both.
        EXPECT_EQ(g->cont, g->answer);
        EXPECT_EQ(int(ChestCubes(*g).size()), g->answer);
        EXPECT_EQ(int(ActiveButtons(*g).size()), 3);
        // A position of 0 means that the sentence begins with these words, not just that it
        // contains them.
        EXPECT_EQ(robot_->Sentence().find("How many cubes"), 0u) << robot_->Sentence();
        EXPECT_NE(robot_->Sentence().find(g->substract ? n1 + " - <color=#" + second + ">" + n2 + "</color> = "
                                                       : "<color=#" + first + ">" + n1 + "</color> + <color=#" + second +
                                                             ">" + n2 + "</color> = "),
                  std::string::npos) << robot_->Sentence();
        if (g->substract) {
            // Each cube taken away waits in the box, faded and crossed out, and cannot be moved again.
            int crossed = 0;
            for (auto& ch : g->dragArea->children())
                if (ch->activeSelf() && ch->transform().Find("Cross(Clone)")) {
                    ++crossed;
                    EXPECT_FLOAT_EQ(ch->transform().Find("body")->gameObject().GetComponent<engine::ui::Image>()->color.a, 0.5f);
                    EXPECT_FALSE(robot::Touchable(*ch));
                }
            EXPECT_EQ(crossed, g->n2);
        } else {
            // A sum once built stays built: no cube of the chest moves any more, and the cube to
            // add takes no touches.
            for (GameObject* cube : ChestCubes(*g)) EXPECT_FALSE(robot::Touchable(*cube));
            EXPECT_FALSE(robot::Touchable(*g->SourceCube()));
            EXPECT_EQ(g->emptyCube->activeSelf(), g->answer < g->maxCubes) << "a full chest shows no empty cell";
        }
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        // A fresh engine for the next case, so that no round, row or count of this one carries
        // over.
        StopEngine();
        StartEngine();
    }
}

TEST_F(CubeRounds, ACubeTakenBackOffTheChestInASumGoesBackToThePile) {
    OpenWithRow(GameKey::PreK_12a_AddWithCubes10, "10", "3", /*hide=*/true, "DragAndDrop");
    AddWithCubesDragAndDropGame* g = nullptr;
    // The total is fixed at 10, so n2 = 1 means 9 + 1: the first drag would complete the sum, and
    // a completed sum lets no cube go. Such rounds are played through until one needs at least two
    // cubes.
    for (int round = 0; round < 10; ++round) {
        g = NextRound<AddWithCubesDragAndDropGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        if (g->n2 >= 2) break;
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;  // a sum of 9 + 1: no second cube to add
    }
    ASSERT_GE(g->n2, 2);
    ASSERT_TRUE(UntilSaid());
    ASSERT_TRUE(player_->Drag(*g->SourceCube(), *g->emptyCube));
    eng_->RunFrames(2, 1.0 / 30);
    EXPECT_EQ(g->cont, g->n1 + 1);
    GameObject* added = robot::CubeToTakeAway(*g);
    ASSERT_NE(added, nullptr) << "a cube dragged in can be taken off again before the sum is complete";
    // The cube is destroyed once it is taken off, so it is followed through a handle, which then
    // tests false; the raw pointer would dangle.
    engine::Handle<GameObject> addedHandle = added->handle();

    // Let go over the chest it came from: it stays in its cell.
    ASSERT_TRUE(player_->Drag(*added, *g->emptyCube));
    eng_->RunFrames(2, 1.0 / 30);
    EXPECT_EQ(g->cont, g->n1 + 1);
    EXPECT_TRUE(addedHandle && addedHandle->transform().parent() == &g->grid->transform());
    EXPECT_TRUE(robot::Touchable(*addedHandle));

    // Taken off: the count goes down and the cube leaves; nothing is shown crossed out in a sum.
    ASSERT_TRUE(player_->Drag(*addedHandle, *g->dragArea));
    eng_->RunFrames(2, 1.0 / 30);
    EXPECT_EQ(g->cont, g->n1);
    EXPECT_FALSE(addedHandle);
    EXPECT_EQ(int(ChestCubes(*g).size()), g->n1);
    for (auto& ch : g->dragArea->children()) EXPECT_EQ(ch->transform().Find("Cross(Clone)"), nullptr) << ch->name();
    EXPECT_TRUE(ActiveButtons(*g).empty());
    // The count is back at n1, so the robot has to drag in all n2 cubes again before it can
    // answer.
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;  // and the sum is built again to the end
}

TEST_F(CubeRounds, ATotalOfOneIsAskedAtOnceEvenWithHiddenAnswers) {
    for (GameKey key : {GameKey::PreK_11a_AddWithCubes5, GameKey::PreK_13a_SubstractWithCubes5}) {
        SCOPED_TRACE(learners::GameKeyName(key));
        OpenWithRow(key, "1", "2", /*hide=*/true, "DragAndDrop");
        // The level-row check names such a row when the lesson loads.
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "column 'NumberObjects': NumberObjects 1-1 can draw a total of 1"));
        auto* g = NextRound<AddWithCubesDragAndDropGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        EXPECT_EQ((std::array{g->n1, g->n2, g->answer, g->cont}), (std::array{1, 0, 1, 1})) << "1 + 0 or 1 - 0";
        eng_->RunFrames(2, 1.0 / 30);
        EXPECT_EQ(ActiveButtons(*g).size(), 2u) << "the chest holds the answer from the start";
        EXPECT_EQ(robot_->Sentence().find("How many cubes"), 0u) << robot_->Sentence();
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        // Emptied so that the second key has to produce its own level-row error and cannot pass on
        // the first key's.
        log_.Clear();
        StopEngine();
        StartEngine();
    }
}

TEST_F(CubeRounds, ARightAnswerMakesTheRobotDanceAndWaitsFourSecondsAWrongOneShakesAndWaitsThree) {
    OpenWithRow(GameKey::PreK_11a_AddWithCubes5, "2-5", "3", /*hide=*/false, "DragAndDrop");
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        auto* g = NextRound<AddWithCubesDragAndDropGame>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        // Holds the layout weakly: the handle turns false when the round is replaced, which is how
        // the waits below are measured.
        engine::Handle<GameObject> layout = g->gameObject().handle();
        ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = right})) << robot_->problem;
        std::vector<GameObject*> left = ActiveButtons(*g);
        ASSERT_EQ(left.size(), 1u) << "only the pressed button stays";
        EXPECT_EQ(robot::ButtonNumber(*left.front()) == g->answer, right);
        EXPECT_EQ(g->robotAnimator->GetBool("loadAnim"), right);
        auto* shaker = left.front()->GetComponent<foundation::Shaker>();
        // A right answer passes whether the button has no shaker at all or one that is idle; a
        // wrong one needs exactly one running shake.
        EXPECT_EQ(shaker != nullptr && shaker->activeShakes() == 1, !right);
        // The two steps bracket the delay: the layout must still be there at 3.9 seconds and gone
        // at 4.1 after a right answer, or at 2.9 and 3.1 after a wrong one.
        eng_->RunSeconds(right ? 3.9 : 2.9);
        EXPECT_TRUE(layout);
        eng_->RunSeconds(0.2);
        EXPECT_FALSE(layout) << "the next round";
    }
}

TEST_F(CubeRounds, CubeGroupsWriteTheirNumberSentenceInTheGroupsColours) {
    for (GameKey key : {GameKey::PreK_12a_AddWithCubes10, GameKey::PreK_14a_SubstractWithCubes10}) {
        SCOPED_TRACE(learners::GameKeyName(key));
        // A row without one colour per kind: the cube groups give each kind one colour anyway.
        OpenWithRow(key, "6-9", "3", /*hide=*/false, "Tap", /*monochromatic=*/false);
        for (bool right : {true, false}) {
            auto* g = NextRound<AddWithCubesTapGame>();
            ASSERT_NE(g, nullptr) << robot_->problem;
            // In a subtraction n1 is already the whole, so 8 - 3 shows 8 cubes with the last 3
            // crossed out, while 5 + 3 shows 8 with none crossed out.
            const int total = g->substract ? g->n1 : g->n1 + g->n2;
            ASSERT_EQ(int(g->tapeableObjects.size()), total) << "the total's cubes, in both variants";
            const int first = g->substract ? g->n1 - g->n2 : g->n1;
            // The cube at index first opens the second group, so this read needs n2 to be at least
            // 1; with n2 = 0 it would run past the end.
            const std::string hex1 = Hex(*g->tapeableObjects.front()), hex2 = Hex(*g->tapeableObjects[size_t(first)]);
            EXPECT_NE(hex1, hex2);
            for (int i = 0; i < total; ++i) {
                GameObject& cube = *g->tapeableObjects[size_t(i)];
                EXPECT_EQ(Hex(cube), i < first ? hex1 : hex2) << i;
                const bool taken = g->substract && i >= first;
                EXPECT_EQ(cube.transform().Find("Cross(Clone)") != nullptr, taken) << i;
                EXPECT_FLOAT_EQ(cube.transform().Find("body")->gameObject().GetComponent<engine::ui::Image>()->color.a,
                                taken ? 0.5f : 1.0f) << i;
            }
            const std::string n1 = std::to_string(g->n1), n2 = std::to_string(g->n2);
            EXPECT_EQ(g->equation, g->substract ? n1 + " - <color=#" + hex2 + ">" + n2 + "</color> = "
                                                : "<color=#" + hex1 + ">" + n1 + "</color> + <color=#" + hex2 + ">" + n2 +
                                                      "</color> = ");
            auto* label = g->gameLayout->transform().Find("GameAreas/SecondGameText");
            EXPECT_EQ(label->gameObject().GetComponent<engine::ui::RichTextLabel>()->text, g->equation);
            EXPECT_EQ(robot_->Sentence(), g->substract ? "How many cubes are left?" : "How many cubes are there in all?");
            ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
            // The right round comes first and brings the count to 1; the wrong one after it must
            // bring it back to 0.
            EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
        }
        StopEngine();
        StartEngine();
    }
}

TEST(CubeGroupsOperands, ATakingAwayStartsFromTheTotalDrawnAfterTheSumsSplit) {
    for (bool substract : {false, true}) {
        SCOPED_TRACE(substract ? "taking away" : "adding");
        std::set<int> seconds;
        for (uint32_t seed = 1; seed <= 2000; ++seed) {
            engine::Random::Shared().InitState(seed);
            // Both passes start from the same seed, so the hand-made draws below match only if the
            // function draws the same ranges in the same order.
            const AddWithCubesTapGame::Draw d = AddWithCubesTapGame::DrawOperands(2, 8, substract);
            // The same draws by hand: the total, the sum's split, then the part taken away.
            engine::Random::Shared().InitState(seed);
            const int total = lesson::RandomBetween(2, 8);
            // Drawn for a subtraction too, although its value is then unused: skipping it would
            // shift the random sequence, and the next draw would no longer match n2.
            const int split = lesson::RandomBetween(1, total - 1);
            if (substract) {
                EXPECT_EQ(d.n1, total) << "the minuend is the total itself";
                EXPECT_EQ(d.n2, lesson::RandomBetween(1, total - 1));
                EXPECT_EQ(d.answer, d.n1 - d.n2);
            } else {
                EXPECT_EQ((std::array{d.n1, d.n2, d.answer}), (std::array{split, total - split, total}));
            }
            seconds.insert(d.n2);
        }
        // Over all seeds the second number must reach both ends of its range. With a total of 8 it
        // runs from 1 to 7, since each part keeps at least one cube.
        EXPECT_EQ(*seconds.begin(), 1);
        EXPECT_EQ(*seconds.rbegin(), 7);
        // A total of 1 cannot be split into two parts of at least one, as the range would be 1 to
        // 0, so the second number has to be 0.
        const AddWithCubesTapGame::Draw one = AddWithCubesTapGame::DrawOperands(1, 1, substract);
        EXPECT_EQ((std::array{one.n1, one.n2, one.answer}), (std::array{1, 0, 1})) << "a total of 1 is 1 + 0 or 1 - 0";
    }
}

}  // namespace
}  // namespace minigames::testing
