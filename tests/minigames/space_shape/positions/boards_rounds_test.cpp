// Above and below, beside and next to, on boards of nine cells: both bands of a table and of a
// bridge, every asked object that stands on the board wins and no other, a wrong tap shows no
// success, one and two neighbours, occupied cells take no drop and a freed cell takes one at once,
// and an empty board ends its round with an error instead of a hang or a sentence about nothing.
#include "positions_fixture.hpp"

namespace minigames::testing {
namespace {

using positions::Board;
using positions::kBoardCells;

int Sparkles(const engine::GameObject& o) {
    int n = 0;
    for (auto& ch : o.children())
        if (lesson::BaseName(*ch) == "Sparkle" && ch->Alive()) ++n;
    return n;
}

class BoardRounds : public PositionsLesson {};

TEST_F(BoardRounds, TappingTheAskedBandOfATableAndOfABridge) {
    struct Case {
        const char* layout;
        const char* lower;  // the sentence asking for the lower band (several objects)
        const char* upper;
        int split;          // the first cell of the lower band
    } cases[] = {{"AboveBelow/TapTable", "Tap the ones that are under the table", "Tap the ones that are on the table", 3},
                 {"AboveBelow/TapBridge", "Tap the ones that are under the bridge", "Tap the ones that are above the bridge", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Open(GameKey::PreK_5d_AboveBelow, "5", "2", "5", "Tap", {c.layout});
        bool seen[2] = {false, false};
        for (int round = 0; round < 16 && !(round >= 4 && seen[0] && seen[1]); ++round) {
            auto* g = Next<AboveBelowTapGame>();
            ASSERT_NE(g, nullptr);
            seen[g->gameCase] = true;
            EXPECT_EQ(robot_->Sentence(), g->gameCase == 0 ? c.lower : c.upper);
            ASSERT_EQ(g->correctObjects, 2);
            for (auto& h : g->tapeableObjects) {
                const int cell = g->board().CellOf(h.Get());
                const bool lower = cell >= c.split;
                EXPECT_EQ(h->GetComponent<lesson::ResponseObject>()->isCorrectAnswer, lower == (g->gameCase == 0)) << cell;
            }
            if (round % 2 == 0) {
                ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
                EXPECT_GT(Progress()->currentStarRound(), 0);
                continue;
            }
            // A wrong tap loses at once, with no aura and no sparkle on what was tapped.
            robot::RoundView view = robot_->See();
            ASSERT_FALSE(view.wrong.empty());
            engine::GameObject* wrong = view.wrong.front();
            ASSERT_TRUE(player_->Tap(*wrong));
            EXPECT_TRUE(g->roundEnded());
            EXPECT_EQ(Progress()->currentStarRound(), 0);
            EXPECT_EQ(Sparkles(*wrong), 0);
            auto* look = wrong->GetComponent<lesson::ColorObject>();
            EXPECT_TRUE(!look->aura || !look->aura->activeSelf()) << "no aura on a wrong tap";
        }
        EXPECT_TRUE(seen[0] && seen[1]) << "both bands are asked";
        StopEngine();
        StartEngine();
    }
}

TEST_F(BoardRounds, AskedObjectsWithoutACellAreNotAskedFor) {
    // Four asked objects for a band of three cells: the one left out is not waited for.
    Open(GameKey::PreK_5d_AboveBelow, "4", "4", "4", "Tap", {"AboveBelow/TapTable"});
    bool full = false;
    for (int round = 0; round < 10 && !full; ++round) {
        auto* g = Next<AboveBelowTapGame>();
        ASSERT_NE(g, nullptr);
        if (g->gameCase != 1) {
            g->GameEnd(false, 0.1f);
            continue;
        }
        full = true;
        EXPECT_EQ(g->tapeableObjects.size(), 3u);
        EXPECT_EQ(g->correctObjects, 3);
        EXPECT_EQ(robot_->Sentence(), "Tap the ones that are on the table");
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(player_->Tap(*g->tapeableObjects[size_t(i)]));
        EXPECT_TRUE(g->roundEnded());
        EXPECT_EQ(Progress()->currentStarRound(), 1) << "tapping every asked object on the board wins";
    }
    EXPECT_TRUE(full) << "the table top was asked";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "found no free cell"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "column 'CorrectObjects': 4 must stay within 1 to 3"))
        << "the row is a data error of its own";
    log_.Clear();
}

TEST_F(BoardRounds, AnOccupiedCellTakesNoDropAndAFreeCellOfTheAskedBandWins) {
    for (const char* layout : {"AboveBelow/DragTable", "AboveBelow/DragBridge"}) {
        SCOPED_TRACE(layout);
        Open(GameKey::K_5d_AboveBelow, "2", "1", "2", "DragAndDrop", {layout});
        for (bool right : {true, false, true}) {
            auto* g = Next<AboveBelowDragAndDropGame>();
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(g->drageableObjects.size(), 1u);
            engine::Handle<engine::GameObject> thing = g->drageableObjects.front();
            const int start = g->board().CellOf(thing.Get());
            EXPECT_TRUE(start >= g->inCorrectPosMin && start <= g->inCorrectPosMax) << "it starts in the other band";
            // Onto the other object of its band: flies back, no verdict.
            for (int i = g->inCorrectPosMin; i <= g->inCorrectPosMax; ++i)
                if (i != start && g->board().Occupied(i)) {
                    ASSERT_TRUE(player_->Drag(*thing, *g->board().Cell(i)));
                    eng_->RunSeconds(0.2);
                    EXPECT_FALSE(g->roundEnded()) << "cell " << i << " is occupied";
                    EXPECT_EQ(g->board().CellOf(thing.Get()), start);
                }
            ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
            EXPECT_EQ(Progress()->currentStarRound() > 0, right);
            const int end = g->board().CellOf(thing.Get());
            if (right) { EXPECT_TRUE(end >= g->correctPosMin && end <= g->correctPosMax) << end; }
            if (right) { EXPECT_EQ(Sparkles(*thing), 1); }
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(BoardRounds, TheNeighboursOfTheNamedObjectAreTheRightTaps) {
    Open(GameKey::PreK_5e_BesideNextTo, "1-5", "1", "3", "Tap", {"BesideNextTo/TapCubbies"});
    bool one = false, two = false;
    for (int round = 0; round < 24 && !(round >= 4 && one && two); ++round) {
        auto* g = Next<BesideNextToTapGame>();
        ASSERT_NE(g, nullptr);
        const Board& b = g->board();
        ASSERT_TRUE(b.Occupied(g->targetCell));
        std::vector<int> right;
        for (int i = 0; i < kBoardCells; ++i)
            if (b.Occupied(i) && b.Occupant(i)->GetComponent<lesson::ResponseObject>()->isCorrectAnswer) right.push_back(i);
        ASSERT_EQ(int(right.size()), g->correctObjects);
        for (int i : right) EXPECT_TRUE(positions::Beside(i, g->targetCell)) << i << " beside " << g->targetCell;
        // A middle cell has both side cells as neighbours only when both are taken, or none was.
        (g->correctObjects == 1 ? one : two) = true;
        EXPECT_EQ(robot_->Sentence().starts_with(g->correctObjects == 1 ? "Tap the one " : "Tap the ones "), true)
            << robot_->Sentence();
        if (round % 3 == 2) {
            // The named object itself is a wrong answer.
            ASSERT_TRUE(player_->Tap(*b.Occupant(g->targetCell)));
            EXPECT_TRUE(g->roundEnded());
            EXPECT_EQ(Progress()->currentStarRound(), 0);
            EXPECT_EQ(Sparkles(*b.Occupant(g->targetCell)), 0);
            continue;
        }
        ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    }
    EXPECT_TRUE(one && two) << "rounds with one and with two neighbours";
}

TEST_F(BoardRounds, AFreedNeighbourTakesTheDropAtOnce) {
    // A full row beside a middle target, or a taken middle beside a side target: a neighbour is
    // freed, and it must take the loose object in that very round.
    Open(GameKey::K_5e_BesideNextTo, "7", "1", "6", "DragAndDrop", {"BesideNextTo/DragCubbies"});
    int freed = 0;
    for (int round = 0; round < 12 && freed < 3; ++round) {
        const bool right = round % 3 != 2;
        auto* g = Next<BesideNextToDragAndDropGame>();
        ASSERT_NE(g, nullptr);
        const Board& b = g->board();
        for (int i = 0; i < kBoardCells; ++i)
            EXPECT_EQ(b.Cell(i)->GetComponent<lesson::Draggable>()->enabled(), !b.Occupied(i))
                << "cell " << i << ": only free cells take drops";
        if (g->freedCell < 0) {
            ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
            continue;
        }
        ++freed;
        EXPECT_TRUE(positions::Beside(g->freedCell, g->targetCell));
        EXPECT_FALSE(b.Occupied(g->freedCell)) << "free in the round that freed it";
        if (!right) {
            ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
            continue;
        }
        ASSERT_TRUE(player_->Drag(*g->drageableObjects.front(), *b.Cell(g->freedCell)));
        EXPECT_TRUE(g->roundEnded()) << "the freed cell took the drop";
        EXPECT_EQ(b.CellOf(g->drageableObjects.front().Get()), g->freedCell);
        EXPECT_GT(Progress()->currentStarRound(), 0);
    }
    EXPECT_GE(freed, 1) << "a round freed a neighbour";
}

TEST_F(BoardRounds, AnEmptyBoardIsAnErrorOfItsRoundAndTheNextLayoutComes) {
    for (const char* layout : {"BesideNextTo/TapCubbies", "BesideNextTo/DragCubbies"}) {
        SCOPED_TRACE(layout);
        const bool tap = std::string(layout).find("Tap") != std::string::npos;
        // The exercise's own loader: its families hold just this layout each.
        Open(GameKey::PreK_5e_BesideNextTo, "0", "1", "1", tap ? "Tap" : "DragAndDrop", {});
        lesson::Game* g = nullptr;
        ASSERT_TRUE(eng_->RunUntil([&] {
            g = robot_->CurrentGame();
            return g && !g->canPlay && !g->roundEnded();
        }, 5)) << "the round closes without a verdict";
        EXPECT_TRUE(robot_->Sentence().find("[id") == std::string::npos);
        EXPECT_TRUE(g->variableTextIndexes.empty()) << "nothing is said about an object that is not there";
        engine::Handle<lesson::Game> closed = g->handle<lesson::Game>();
        ASSERT_TRUE(eng_->RunUntil([&] { return !closed; }, 3)) << "the next layout replaces it";
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the board is empty"));
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "column 'NumberObjects': 0 must stay within"));
        EXPECT_EQ(Progress()->currentStarRound(), 0);
        log_.Clear();
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
