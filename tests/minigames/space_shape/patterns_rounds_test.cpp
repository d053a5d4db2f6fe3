// The pattern minigames round by round through real drags: the answer row as pieces are placed,
// taken out and placed again; a row of the model's kinds in other colours wins and another
// order loses; what comes next; the robot that dances on a win.
#include "engine/motion/animator.hpp"
#include "foundation/effects/shaker.hpp"
#include "space_shape_fixture.hpp"

namespace minigames::testing {
namespace {

using engine::GameObject;
using patterns::PieceIn;
using patterns::SlotsOf;

// Plays whole rounds through the fixture's player_ and robot_ and then reads the game's own state:
// the row, cont, CheckCorrectPattern, roundEnded and the star progress. Each test calls Open
// first, since the round it asks for next comes from the lesson opened there. The first test makes
// each drag itself, using Row to see the slots and PieceForTheHole to choose the piece; the others
// leave the moves to robot_. Progress carries over between rounds of one opened lesson, so the
// order of right and wrong rounds matters to the expected stars.
class PatternRounds : public SpaceShapeLesson {
protected:
    // Start, row and lesson come in this order, so the lesson opens on the row given here. The two
    // "1" arguments are the same for every test; the number of places, the kinds, the single
    // colour and the way of playing vary.
    void Open(GameKey key, const char* n, const char* t, bool mono, const char* special) {
        StartFromTheSplash(0, key);
        OnlyRow(key, n, "1", t, mono, "1", special);
        OpenLesson(key);
    }
    // "X" for a slot holding a piece, "_" for an empty one, "o" for the hole.
    static std::string Row(const Patterns& g) {
        std::string out;
        for (GameObject* slot : SlotsOf(*g.answerRow())) {
            // Inactive slots add no character, so the length of the string is the number of places
            // in use: "o_____" for a pattern of six.
            if (!slot->activeSelf()) continue;
            // The hole sits in a slot like a piece does, so it is handed to PieceIn to be left
            // out; otherwise its slot could read as filled.
            out += PieceIn(*slot, g.empty.Get()) ? 'X' : (g.empty && g.empty->parent() == slot ? 'o' : '_');
        }
        return out;
    }
    // The loose piece of the kind the model shows at the hole's slot.
    static GameObject* PieceForTheHole(const Patterns& g) {
        // The hole's index in the answer row is also the index to copy from the model. With
        // "XXo___" the loop stops at 2, and the piece in the model's slot 2 sets the kind.
        std::vector<GameObject*> row = SlotsOf(*g.answerRow());
        size_t hole = 0;
        while (hole < row.size() && g.empty->parent() != row[hole]) ++hole;
        // With no slot holding the hole there is nothing to ask for, and the model row must not be
        // indexed past its end.
        if (hole == row.size()) return nullptr;
        GameObject* wanted = PieceIn(*SlotsOf(*g.modelRow())[hole], nullptr);
        // Pieces with the flag set are passed over, which keeps placed ones from being picked
        // again. SameKind has to match across colours, because in the one-colour round no loose
        // piece has the model's colour.
        for (auto& p : g.draggeableObjects)
            if (!p->GetComponent<lesson::Draggable>()->callCheckObjectEffectWithoutUnderObject &&
                patterns::SameKind(*p, *wanted))
                return p.Get();
        return nullptr;
    }
};

TEST_F(PatternRounds, TheRowFillsWhereTheHoleIsAndAPieceTakenOutLeavesTheHoleThere) {
    Open(GameKey::PreK_7c_ShapePatterns, "6", "2", true, "DragAndDrop");
    auto* g = NextRound<Patterns>();
    ASSERT_NE(g, nullptr) << robot_->problem;
    // Waits up to ten seconds for the sentence to be read out, so that the drags start after it.
    ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10));
    ASSERT_EQ(Row(*g), "o_____");
    // In a round of one colour the pieces share another colour than the model.
    const int model = PieceIn(*SlotsOf(*g->modelRow())[0], nullptr)->GetComponent<lesson::ColorObject>()->colorIndex;
    for (GameObject* slot : SlotsOf(*g->modelRow()))
        if (slot->activeSelf()) {
            EXPECT_EQ(PieceIn(*slot, nullptr)->GetComponent<lesson::ColorObject>()->colorIndex, model);
        }
    // Two checks together: no piece has the model's colour, and all of them match the first piece,
    // so only the kind can tell them apart.
    for (auto& p : g->draggeableObjects) {
        EXPECT_NE(p->GetComponent<lesson::ColorObject>()->colorIndex, model);
        EXPECT_EQ(p->GetComponent<lesson::ColorObject>()->colorIndex,
                  g->draggeableObjects.front()->GetComponent<lesson::ColorObject>()->colorIndex);
    }

    struct Step {
        int takeOut;  // the slot whose piece is dragged out, or -1 to place the piece the model asks
        const char* row;
        int cont;
    };
    // Taking slot 1 out of "XXXo__" gives "XoX___": the hole moves from 3 to 1, slot 3 is merely
    // empty and cont drops to 2. The next piece fills slot 1, and the hole skips the filled slot 2
    // and returns to 3, the first empty place.
    const Step steps[] = {{-1, "Xo____", 1}, {-1, "XXo___", 2}, {-1, "XXXo__", 3}, {1, "XoX___", 2},
                          {-1, "XXXo__", 3}, {0, "oXX___", 2}, {-1, "XXXo__", 3}, {-1, "XXXXo_", 4}, {-1, "XXXXXo", 5}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.takeOut < 0 ? std::string("place") : "take out slot " + std::to_string(s.takeOut));
        if (s.takeOut < 0) {
            GameObject* piece = PieceForTheHole(*g);
            ASSERT_NE(piece, nullptr);
            ASSERT_TRUE(player_->Drag(*piece, *g->answerRow()));
        } else {
            GameObject* placed = PieceIn(*SlotsOf(*g->answerRow())[size_t(s.takeOut)], g->empty.Get());
            ASSERT_NE(placed, nullptr);
            // Read before the drag, since the same piece is compared with it afterwards.
            engine::Vec3 before = placed->transform().position();
            ASSERT_TRUE(player_->Drag(*placed, *g->dragArea));
            EXPECT_EQ(placed->parent(), g->dragArea.Get()) << "it stays where it was released";
            EXPECT_NE(placed->transform().position().y, before.y);
        }
        EXPECT_EQ(Row(*g), s.row);
        EXPECT_EQ(g->cont, s.cont);
        // Even "XXXXXo" with five pieces gives no verdict; only a full row is judged.
        EXPECT_FALSE(g->roundEnded());
    }
    // The last piece takes the hole's slot; the hole goes, and the full row of the model's kinds wins.
    ASSERT_TRUE(player_->Drag(*PieceForTheHole(*g), *g->answerRow()));
    EXPECT_EQ(Row(*g), "XXXXXX");
    EXPECT_FALSE(g->empty->activeSelf());
    EXPECT_TRUE(g->CheckCorrectPattern());
    EXPECT_TRUE(g->roundEnded());
    EXPECT_EQ(Progress()->currentStarRound(), 1);
}

TEST_F(PatternRounds, TheSameKindsInAnotherOrderLoseWhateverTheirColours) {
    Open(GameKey::PreK_7a_ColorPatterns, "8", "2", false, "DragAndDrop");
    ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    // Fetched after the play, while the lost round is still the current one, so its final row can
    // be examined.
    auto* g = dynamic_cast<Patterns*>(robot_->CurrentGame());
    ASSERT_NE(g, nullptr);
    // All eight places are filled, so the loss comes from the order and not from an unfinished
    // row.
    EXPECT_EQ(g->cont, 8);
    EXPECT_FALSE(g->CheckCorrectPattern());
    EXPECT_EQ(Progress()->currentStarRound(), 0);
    EXPECT_EQ(g->answerRow()->GetComponent<foundation::Shaker>()->activeShakes(), 1) << "the row shakes";
    // Two wins after the loss take the count from 0 to 2: the lost round neither blocks the lesson
    // nor costs a later star.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Progress()->currentStarRound(), 2);
}

TEST_F(PatternRounds, TheRightPieceContinuesTheRowItsCopyFillsTheLastPlaceAndTheWrongOneLoses) {
    Open(GameKey::PreK_7d_WhatComesNext, "9", "3", false, "DragAndDrop");
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        auto* g = NextRound<WhatComesNext>();
        ASSERT_NE(g, nullptr) << robot_->problem;
        ASSERT_EQ(g->draggeableObjects.size(), 3u) << "one piece of each kind";
        std::vector<GameObject*> slots = SlotsOf(*g->row());
        ASSERT_EQ(slots.size(), 9u);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(lesson::BaseName(*PieceIn(*slots[size_t(i)], nullptr)),
                      lesson::BaseName(*g->exampleObjectsToInstantiate[size_t(i)]->root));
        EXPECT_EQ(g->empty->parent(), slots[8]) << "the hole marks the ninth place";
        // Taken before the move, to show afterwards that the dragged piece went home and only its
        // copy stayed in the row.
        std::vector<engine::Vec3> where;
        for (auto& p : g->draggeableObjects) where.push_back(p->transform().position());
        ASSERT_TRUE(robot_->PlayMove(robot::Intent{.right = right})) << robot_->problem;
        ASSERT_NE(g->answerCopy, nullptr);
        EXPECT_EQ(g->answerCopy->parent(), slots[8]);
        EXPECT_EQ(g->CheckCorrectPattern(), right);
        EXPECT_FALSE(g->empty->activeSelf());
        for (size_t i = 0; i < where.size(); ++i)
            EXPECT_NEAR(g->draggeableObjects[i]->transform().position().x, where[i].x, 0.01) << "every piece is back";
        EXPECT_TRUE(g->roundEnded()) << "one try";
        // The wrong round follows the right one, so the expected 0 also shows that a loss takes
        // the count back from 1.
        EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
        if (!right) {
            EXPECT_EQ(g->answerCopy->GetComponent<foundation::Shaker>()->activeShakes(), 1);
        }
        bool sparkle = false;
        for (auto& ch : g->answerCopy->children()) sparkle = sparkle || ch->name().starts_with("Sparkle");
        EXPECT_EQ(sparkle, right) << "only a right piece sparkles";
    }
}

TEST_F(PatternRounds, TheRobotDancesOnAWinAndTheNextRoundComesAfterFourSeconds) {
    struct Case {
        GameKey key;
        const char* n;
    };
    for (const Case& c : {Case{GameKey::PreK_7b_SizePatterns, "6"}, Case{GameKey::K_7d_WhatComesNext, "9"}}) {
        SCOPED_TRACE(learners::GameKeyName(c.key));
        Open(c.key, c.n, "2", true, "Robot");
        for (bool right : {true, false}) {
            lesson::Game* g = robot_->WaitForRound();
            ASSERT_NE(g, nullptr) << robot_->problem;
            // Looked up anew in each round, because the previous round's layout is destroyed
            // before the next one comes.
            engine::Animator* body = patterns::RobotAnimator(g->gameObject().transform().Find("GameAreas/DropArea")->gameObject());
            ASSERT_NE(body, nullptr);
            // The handle turns false once the layout is destroyed, so it can be tested after the
            // round is gone, which a plain pointer could not.
            engine::Handle<GameObject> layout = g->gameObject().handle();
            ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
            EXPECT_EQ(body->GetBool("loadAnim"), right);
            // The two runs bracket the change of rounds: 3.5 s and then 4.2 s around the 4 s of a
            // win, 2.7 s and then 3.4 s around the 3 s of a loss.
            eng_->RunSeconds(right ? 3.5 : 2.7);
            EXPECT_TRUE(layout) << "the round stays on screen";
            eng_->RunSeconds(0.7);
            EXPECT_FALSE(layout) << (right ? "4 s after a win" : "3 s after a loss");
        }
        // A fresh engine lets the next case open its own lesson from the splash.
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
