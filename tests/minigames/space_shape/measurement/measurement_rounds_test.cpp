// Each measurement minigame played by the robot child through real taps and drags, won and lost,
// with what matters of its rounds: both cases, a right answer in every round (drawn again when a
// deal lacks the asked mark), the drag games' counts with their maximum left out, the balance
// tipping both ways and staying level after a wrong drop, the container rounds of one and of two
// drops, a drop on a friend who asks for nothing, and the mixed exercise's decks across stars.
#include <set>

#include "measurement_fixture.hpp"

namespace minigames::testing {
namespace {

using measurement::IsHeavy;
using measurement::MarkOf;

// Runs rounds in a live lesson and compares the dealt things, their names and their right-answer
// flags with the case the round asks. PlayRounds carries most tests: it fetches the next round,
// lets the test inspect it untouched, has the robot play it, then checks the star's round counter.
// Rights counts the flagged things and passes over null handles and things without a response.
// Where a particular touch matters, a test drives the finger itself once the spoken text has
// ended. Tests that open several exercises restart the engine between them, so each begins anew.
int Rights(const lesson::ObjectList& things) {
    int n = 0;
    for (auto& h : things)
        if (auto* r = h ? h->GetComponent<lesson::ResponseObject>() : nullptr) n += r->isCorrectAnswer;
    return n;
}

class MeasurementRounds : public MeasurementLesson {
protected:
    // Plays `rounds` rounds of G, checking each with `check` before it is played (every third
    // one wrong); returns the cases seen.
    template <class G, class Check>
    std::set<int> PlayRounds(int rounds, Check check) {
        // Tests compare this set with {0, 1}, so a run that shows just one of the two cases fails.
        std::set<int> cases;
        for (int i = 0; i < rounds; ++i) {
            G* g = Next<G>();
            if (!g) return cases;
            cases.insert(g->gameCase);
            // The check sees the round before any move. A fatal failure inside it leaves just the
            // check, so the round is still played and the loop stops after Play.
            check(*g);
            // Read before playing, because the round's end changes the counter.
            const int won = Progress()->currentStarRound();
            // Rounds 2, 5, 8 and 11 are the wrong ones, so each wrong answer follows two right
            // ones.
            const bool right = i % 3 != 2;
            Play(right);
            // An assertion in Play returns from Play alone; without this test the loop would go on
            // with a round that was not finished.
            if (::testing::Test::HasFatalFailure()) return cases;
            // A right answer adds one and wraps when the star is full; a wrong one puts the
            // counter back to 0. Where a star takes more than two rounds, the pattern starting at
            // 0 gives 1, 2, 0, 1, 2, 0.
            EXPECT_EQ(Progress()->currentStarRound(), right ? (won + 1) % Progress()->numberRoundsPerStar() : 0)
                << "round " << i;
        }
        return cases;
    }
};

TEST_F(MeasurementRounds, BigSmallTapTheOddCopyIsBigOrSmall) {
    Open(GameKey::PreK_8a_BigSmall, "2-4", "Tap", {"BigSmall/TapToys"});
    auto cases = PlayRounds<BigSmallCubesTapGame>(12, [](BigSmallCubesTapGame& g) {
        ASSERT_GE(g.tapeableObjects.size(), 2u);
        EXPECT_EQ(Rights(g.tapeableObjects), 1);
        // The odd copy is dealt first in the list. It is compared with each of the others, so one
        // copy of equal or opposite size is enough to fail.
        GameObject* odd = g.tapeableObjects.front().Get();
        for (size_t i = 1; i < g.tapeableObjects.size(); ++i) {
            const float other = g.tapeableObjects[i]->transform().localScale().x, mine = odd->transform().localScale().x;
            EXPECT_TRUE(g.gameCase == 0 ? mine > other : mine < other) << "case " << g.gameCase;
        }
    });
    EXPECT_EQ(cases, (std::set<int>{0, 1}));
}

TEST_F(MeasurementRounds, BigSmallDragLeavesTheMaximumOutAndATapAnswersWhereItIs) {
    Open(GameKey::K_8a_BigSmall, "2-4", "DragAndDrop", {"BigSmall/DragToFriend"});
    std::set<size_t> counts;
    auto cases = PlayRounds<BigSmallCubesDragAndDropGame>(12, [&](BigSmallCubesDragAndDropGame& g) {
        counts.insert(g.drageableObjects.size());
        EXPECT_EQ(Rights(g.drageableObjects), 1);
    });
    EXPECT_EQ(cases, (std::set<int>{0, 1}));
    EXPECT_EQ(counts, (std::set<size_t>{2, 3})) << "the row's maximum of 4 is never drawn";
    // A tap on the odd copy: no target is involved, the sparkle goes to the copy itself.
    auto* g = Next<BigSmallCubesDragAndDropGame>();
    ASSERT_NE(g, nullptr);
    // The spoken text must end before the finger touches anything; the wait gives up after 10
    // seconds and fails the test.
    ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10));
    GameObject* odd = g->drageableObjects.front().Get();
    // Counted before the tap, since the sparkle shows up as an added child.
    const size_t before = odd->children().size();
    ASSERT_TRUE(player_->Tap(*odd));
    EXPECT_TRUE(g->roundEnded());
    EXPECT_GT(odd->children().size(), before) << "the sparkle is under the tapped copy";
}

TEST_F(MeasurementRounds, WideNarrowEveryRoundHasAThingOfTheAskedWidth) {
    for (const char* family : {"Tap", "DragAndDrop"}) {
        SCOPED_TRACE(family);
        const bool tap = std::string(family) == "Tap";
        // Two things of three widths: many deals lack the asked one and are drawn again.
        Open(GameKey::PreK_8d_WideNarrow, tap ? "2" : "2-3", family,
             {tap ? "WideNarrow/TapScarves" : "WideNarrow/DragRibbons"});
        std::set<int> cases;
        if (tap)
            cases = PlayRounds<WideNarrowSameTapGame>(12, [](WideNarrowSameTapGame& g) {
                EXPECT_EQ(g.tapeableObjects.size(), 2u);
                // Together with the next line this means exactly one: a right answer exists, and
                // the other thing is a wrong one.
                EXPECT_GE(Rights(g.tapeableObjects), 1);
                EXPECT_LT(Rights(g.tapeableObjects), 2) << "one of them is of another width";
                // The equality works both ways: a thing of the asked width must be flagged right,
                // and one of another width must not be.
                for (auto& h : g.tapeableObjects)
                    EXPECT_EQ(h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer,
                              MarkOf(h->name()) == g.AskedMark());
            });
        else
            cases = PlayRounds<WideNarrowSameDragAndDropGame>(12, [](WideNarrowSameDragAndDropGame& g) {
                EXPECT_EQ(g.drageableObjects.size(), 2u) << "the row's maximum of 3 is never drawn";
                int marked = 0;
                // The drag round is judged here by the marks in the names, not by the right-answer
                // flag.
                for (auto& h : g.drageableObjects) marked += MarkOf(h->name()) == g.AskedMark();
                EXPECT_EQ(marked, 1) << "one of the two is of the asked width, the other not";
            });
        EXPECT_EQ(cases, (std::set<int>{0, 1}));
        StopEngine();
        StartEngine();
    }
}

TEST_F(MeasurementRounds, LightHeavyTapTheOddOneIsOfTheOtherClass) {
    Open(GameKey::PreK_8e_LightHeavy, "3-4", "Tap", {"LightHeavy/TapWeights"});
    auto cases = PlayRounds<LightHeavyTapGame>(12, [](LightHeavyTapGame& g) {
        EXPECT_EQ(Rights(g.tapeableObjects), 1);
        for (auto& h : g.tapeableObjects) {
            const bool right = h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer;
            // In case 0 the right thing is heavy and the others light; in case 1 the right thing
            // is light and the others heavy. For a wrong thing in case 1 both sides of the inner
            // comparison are false, so heavy is expected.
            EXPECT_EQ(IsHeavy(h->name()), right == (g.gameCase == 0)) << h->name() << " in case " << g.gameCase;
        }
    });
    EXPECT_EQ(cases, (std::set<int>{0, 1}));
}

TEST_F(MeasurementRounds, TheBalanceTipsTowardTheHeavyThingAndStaysLevelAfterAWrongDrop) {
    Open(GameKey::K_8e_LightHeavy, "2", "DragAndDrop", {"LightHeavy/DragToBalance"});
    auto plateY = [](GameObject* plate) { return plate->transform().position().y; };
    std::set<int> tipped;
    // Stops early once both cases have tipped, but not before six rounds, so the wrong drops of
    // rounds 2 and 5 are covered. After 14 rounds it gives up, and the last expectation tells
    // whether a case is absent.
    for (int i = 0; i < 14 && !(tipped.size() == 2 && i >= 6); ++i) {
        auto* g = Next<LightHeavyDragAndDropGame>();
        ASSERT_NE(g, nullptr);
        auto* scale = g->balanza->GetComponent<lesson::Balanza>();
        ASSERT_NE(scale, nullptr);
        ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10));
        // Handles rather than raw pointers, because the plates are looked at again after the round
        // has ended and must first be found still alive.
        const engine::Handle<GameObject> left = scale->leftPlate, right = scale->rightPlate;
        ASSERT_TRUE(left && right);
        // The level heights, taken before the drop, are what both outcomes are measured against.
        const float left0 = plateY(left.Get()), right0 = plateY(right.Get());
        const int gameCase = g->gameCase;
        // The left object is the heavy one in case 1 and the light one in case 0, which fixes the
        // direction expected below.
        EXPECT_EQ(IsHeavy(g->leftObject->name()), gameCase == 1);
        const bool wrong = i % 3 == 2;
        Play(!wrong);
        ASSERT_FALSE(HasFatalFailure());
        eng_->RunSeconds(2.2, 0.1);  // the tipping takes 2 s; the next round comes after 3
        ASSERT_TRUE(left && right) << "the round is still on screen";
        // Wrong rounds skip the tipping checks and do not count toward the cases seen to tip.
        if (wrong) {
            EXPECT_FLOAT_EQ(plateY(left.Get()), left0) << "a wrong drop leaves the balance level";
            EXPECT_FLOAT_EQ(plateY(right.Get()), right0);
            continue;
        }
        tipped.insert(gameCase);
        // The light side goes up: the left plate when the heavy thing went to the right.
        const bool leftUp = gameCase == 0;
        // In case 0 the left plate must end higher than it began and the right one must not; in
        // case 1 the two swap.
        EXPECT_EQ(plateY(left.Get()) > left0, leftUp) << "case " << gameCase;
        EXPECT_EQ(plateY(right.Get()) > right0, !leftUp) << "case " << gameCase;
    }
    EXPECT_EQ(tipped, (std::set<int>{0, 1})) << "the balance tipped both ways";
}

TEST_F(MeasurementRounds, HoldsMoreOrLessTapEveryContainerOfTheAskedMarkIsRight) {
    Open(GameKey::PreK_8f_HoldsMoreOrLess, "2", "Tap", {"HoldsMoreOrLess/TapJugs"});
    auto cases = PlayRounds<HoldsMoreOrLessTapGame>(12, [](HoldsMoreOrLessTapGame& g) {
        EXPECT_EQ(Rights(g.tapeableObjects), 1) << "of two containers one holds the asked amount, one not";
        // No container of the asked mark may be judged wrong, and none of another mark right.
        for (auto& h : g.tapeableObjects)
            EXPECT_EQ(h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer, MarkOf(h->name()) == g.AskedMark());
    });
    EXPECT_EQ(cases, (std::set<int>{0, 1}));
}

TEST_F(MeasurementRounds, HoldsMoreOrLessDragRoundsOfOneAndOfTwoDrops) {
    struct Form {
        const char* objects;
        const char* areas;
        int drops;
    };
    // The drops needed follow the friends who ask for a mark, not the number of friends: three
    // friends still need one drop, as two of them ask for nothing.
    for (Form f : {Form{"2", "1", 1}, Form{"2", "2", 2}, Form{"3", "3", 1}}) {
        SCOPED_TRACE(std::string(f.objects) + " containers for " + f.areas + " friends");
        Open(GameKey::K_8f_HoldsMoreOrLess, f.objects, "DragAndDrop", {"HoldsMoreOrLess/DragBuckets"}, f.areas);
        PlayRounds<HoldsMoreOrLessDragAndDropGame>(6, [&](HoldsMoreOrLessDragAndDropGame& g) {
            EXPECT_EQ(g.DropsToWin(), f.drops);
            // Every friend who asks for a mark has a container of that mark.
            for (auto& fr : g.droppeableObjects) {
                const std::string mark = MarkOf(fr->name());
                // A friend without a mark asks for nothing, so no container has to fit.
                if (mark.empty()) continue;
                int holders = 0;
                for (auto& c : g.drageableObjects) holders += MarkOf(c->name()) == mark;
                EXPECT_GE(holders, 1) << fr->name();
            }
        });
        if (HasFatalFailure()) return;
        // The two-drop round stays open after its first right drop.
        if (f.drops == 2) {
            auto* g = Next<HoldsMoreOrLessDragAndDropGame>();
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10));
            GameObject* container = nullptr;
            GameObject* friendObject = nullptr;
            // Takes the first pair that fits; the loops run on, but once a container is set no
            // later pair replaces it.
            for (auto& c : g->drageableObjects)
                for (auto& fr : g->droppeableObjects)
                    if (!container && HoldsMoreOrLessDragAndDropGame::Matches(*c, *fr)) {
                        container = c.Get();
                        friendObject = fr.Get();
                    }
            ASSERT_TRUE(container && friendObject);
            ASSERT_TRUE(player_->Drag(*container, *friendObject));
            EXPECT_EQ(g->cont, 1);
            EXPECT_FALSE(g->roundEnded()) << "one right drop of two";
            // The robot takes over the half-played round and has to supply the drop still needed.
            Play(true);
        }
        // With three friends two ask for nothing: a drop on one of them loses.
        if (f.drops == 1 && std::string(f.areas) == "3") {
            auto* g = Next<HoldsMoreOrLessDragAndDropGame>();
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10));
            GameObject* unmarked = nullptr;
            for (auto& fr : g->droppeableObjects)
                if (MarkOf(fr->name()).empty()) unmarked = fr.Get();
            ASSERT_NE(unmarked, nullptr);
            // Any container will do for this drop, since an unmarked friend accepts none.
            ASSERT_TRUE(player_->Drag(*g->drageableObjects.front(), *unmarked));
            EXPECT_TRUE(g->roundEnded());
            EXPECT_EQ(Progress()->currentStarRound(), 0);
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(MeasurementRounds, LengthGamesTapAndStretch) {
    struct Game {
        GameKey key;
        const char* family;
        const char* layout;
        const char* objects;
    };
    // Each row gives one concrete game, yet the loop reads them all through their common base
    // LengthGame, so the same checks serve tapping and stretching.
    for (Game c : {Game{GameKey::PreK_8b_LongShort, "Tap", "LongShort/TapBars", "2-4"},
                   Game{GameKey::PreK_8c_TallShort, "Tap", "TallShort/TapBars", "2-4"},
                   Game{GameKey::K_8b_LongShort, "DragAndDrop", "LongShort/DragBars", "2-4"},
                   Game{GameKey::K_8c_TallShort, "DragAndDrop", "TallShort/DragBars", "2-4"}}) {
        SCOPED_TRACE(c.layout);
        const bool drag = std::string(c.family) == "DragAndDrop";
        Open(c.key, c.objects, c.family, {c.layout});
        std::set<int> cases;
        for (int i = 0; i < 10; ++i) {
            auto* g = Next<LengthGame>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->dragGame(), drag);
            EXPECT_EQ(int(g->tapeableObjects.size()), g->answer);
            cases.insert(g->gameCase);
            if (drag) {
                EXPECT_EQ(g->StretchingBars().size(), 1u);
                // A stretching bar that already passed at the start would let the child win
                // without a pull.
                for (auto& b : g->StretchingBars()) EXPECT_FALSE(g->Passes(*b)) << "no round starts won";
            }
            const bool right = drag || i % 3 != 2;  // the stretch has no losing move
            const int won = Progress()->currentStarRound();
            Play(right);
            ASSERT_FALSE(HasFatalFailure());
            // Stretch rounds are all played right, so the counter climbs without a reset and has
            // to wrap: if a star took 5 rounds, a win at 4 would give 0.
            EXPECT_EQ(Progress()->currentStarRound(), right ? (won + 1) % Progress()->numberRoundsPerStar() : 0);
        }
        EXPECT_EQ(cases, (std::set<int>{0, 1}));
        StopEngine();
        StartEngine();
    }
}

TEST_F(MeasurementRounds, TheMixedExerciseDealsSizeWeightAndCapacityAtEachStar) {
    struct Star {
        int stored;  // stars before the round, so the row of the next star is played
        std::set<std::string> games;
    };
    // With no star stored the first star's row deals the tap games; with 7 stored the eighth
    // star's row deals the drag games.
    const Star stars[] = {
        {0, {"BigSmallCubesTapGame", "LightHeavyTapGame", "HoldsMoreOrLessTapGame"}},
        {7, {"BigSmallCubesDragAndDropGame", "LightHeavyDragAndDropGame", "HoldsMoreOrLessDragAndDropGame"}},
    };
    for (GameKey key : {GameKey::PreK_8g_CompareSizeWeightCapacity, GameKey::K_8g_CompareSizeWeightCapacity})
        for (const Star& s : stars) {
            SCOPED_TRACE(std::string(learners::GameKeyName(key)) + " after star " + std::to_string(s.stored));
            // Opens the exercise with its own rows and layouts instead of the fixture's single
            // row, because the dealing itself is under test.
            StartFromTheSplash(s.stored, key);
            OpenLesson(key);
            std::set<std::string> seen;
            for (int i = 0; i < 3; ++i) {
                lesson::Game* g = robot_->WaitForRound();
                ASSERT_NE(g, nullptr) << robot_->problem;
                seen.insert(g->TypeName());
                ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
            }
            // Three rounds can equal a set of three names only if no game came twice.
            EXPECT_EQ(seen, s.games) << "three rounds go through the three layouts of the star's family";
            StopEngine();
            StartEngine();
        }
}

}  // namespace
}  // namespace minigames::testing
