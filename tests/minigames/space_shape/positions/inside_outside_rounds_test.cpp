// Inside and outside: putting things into containers and taking one out of each, with and
// without the number question; the number buttons answer only once the moves are done (hidden
// or dimmed until then), and the moves alone win a round without buttons.
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "positions_fixture.hpp"

namespace minigames::testing {
namespace {

// Plays the moves of a round and checks when they end it and when they only open the number
// question. RoundOfCase brings up a round of the wanted case, Move makes one put-in or take-out
// drag, and Answerable tells whether a number button would react. The drag tests count moves
// through cont and restart the engine between setups, so progress starts from nothing in each. The
// tap test has no moves of its own and leaves the play to robot_.
class InsideOutsideRounds : public PositionsLesson {
protected:
    // The round on screen with the asked case (put in 0, take out 1); others are ended unplayed.
    InsideOutsideDragAndDropGame* RoundOfCase(int gameCase) {
        // The case is not chosen by the test, so up to 16 rounds are tried. Unwanted ones end as
        // lost, which adds no star to the count checked later.
        for (int i = 0; i < 16; ++i) {
            auto* g = Next<InsideOutsideDragAndDropGame>();
            if (!g) return nullptr;
            if (g->gameCase == gameCase) return g;
            g->GameEnd(false, 0.1f);
        }
        // Fatal assertions need a void function, so the failure is recorded here and the null
        // result stops the caller at its own ASSERT_NE.
        ADD_FAILURE() << "case " << gameCase << " never came";
        return nullptr;
    }
    // One move: the next loose thing onto the first container, or the next full container's
    // thing pulled out to the drag area.
    void Move(InsideOutsideDragAndDropGame& g) {
        if (g.gameCase == 0) {
            ASSERT_FALSE(g.draggableObjects.empty());
            ASSERT_TRUE(player_->Drag(*g.draggableObjects.front(), *g.dropZoneObjects.front()));
            return;
        }
        // A container not yet used() still holds its thing, so successive calls work through the
        // containers in order.
        for (auto& box : g.dropZoneObjects)
            if (!box->GetComponent<DraggableWithInstantiate>()->used()) {
                ASSERT_TRUE(player_->Drag(*box, *g.dragArea));
                // Pulled once only: a second drag of the same container gives nothing.
                const int before = g.cont;
                ASSERT_TRUE(player_->Drag(*box, *g.dragArea));
                EXPECT_EQ(g.cont, before);
                return;
            }
        FAIL() << "no full container left";
    }
    // A missing child or label gives an empty string, so the comparison fails with a readable
    // message instead of a crash.
    static std::string MascotNumber(lesson::Game& g) {
        engine::Transform* number = g.mascot->transform().Find("Number");
        auto* label = number ? number->gameObject().GetComponent<engine::ui::RichTextLabel>() : nullptr;
        return label ? label->text : "";
    }
    // Covers both ways of closing a button: a hidden one is not active in the hierarchy, a dimmed
    // one has a CanvasGroup that is not interactable. A button without a group counts as open when
    // it is visible.
    static bool Answerable(const engine::GameObject& button) {
        auto* group = button.GetComponent<engine::ui::CanvasGroup>();
        return button.activeInHierarchy() && (!group || group->interactable);
    }
};

TEST_F(InsideOutsideRounds, WithoutNumberButtonsTheLastMoveWins) {
    for (int gameCase : {0, 1}) {
        SCOPED_TRACE(gameCase == 0 ? "put in" : "take out");
        Open(GameKey::PreK_5a_InsideOutside, "3", "1", "1", "DragAndDrop", {"InsideOutside/DragNests"}, "0", false, "3");
        auto* g = RoundOfCase(gameCase);
        ASSERT_NE(g, nullptr);
        // The sentence is waited out before the first move, for at most eight seconds.
        ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 8));
        EXPECT_EQ(robot_->Sentence(), gameCase == 0 ? "Put the chicks in the nests" : "Take the chicks out of the nests");
        for (int move = 1; move <= 3; ++move) {
            // Checked before each of the three moves, so a round that ends after the first or
            // second one fails here.
            ASSERT_FALSE(g->roundEnded());
            eng_->RunSeconds(0.5);
            Move(*g);
            EXPECT_EQ(g->cont, move);
            EXPECT_EQ(MascotNumber(*g), std::to_string(move)) << "the mascot counts the moves";
        }
        EXPECT_TRUE(g->roundEnded());
        EXPECT_EQ(Progress()->currentStarRound(), 1);
        // The end look must be locked as well as right, whichever way the things went.
        for (auto& box : g->dropZoneObjects) {
            auto* look = box->GetComponent<lesson::ColorObject>();
            EXPECT_EQ(look->state, gameCase == 0 ? 1 : 0) << "full after putting in, empty after taking out";
            EXPECT_FALSE(look->canChangeState);
        }
        if (gameCase == 1) {
            // Each nest gave one chick, in its own colour; a second pull gives nothing.
            int copies = 0;
            // The search covers the whole world, so the name and the parent narrow it to chicks
            // lying directly in this round's layout. Move pulls at each nest twice; were the
            // second pull to count, there would be more than three.
            for (auto* t : eng_->world().FindObjectsOfType<lesson::ColorObject>())
                if (lesson::BaseName(t->gameObject()) == "Chick" && t->gameObject().parent() == g->gameLayout.Get()) ++copies;
            EXPECT_EQ(copies, 3);
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(InsideOutsideRounds, TheNumberButtonsAnswerOnlyOnceTheMovesAreDone) {
    // Four setups, hidden or dimmed buttons with either case, and in each a right and a wrong
    // number, so a fault in one way of closing the buttons cannot hide behind the other.
    for (bool hide : {false, true})
        for (int gameCase : {0, 1}) {
            SCOPED_TRACE(std::string(hide ? "hidden buttons, " : "dimmed buttons, ") + (gameCase == 0 ? "put in" : "take out"));
            Open(GameKey::K_5a_InsideOutside, "3", "1", "1", "DragAndDrop", {"InsideOutside/DragToyBoxs"}, "3", hide, "3");
            for (bool right : {true, false}) {
                auto* g = RoundOfCase(gameCase);
                ASSERT_NE(g, nullptr);
                ASSERT_EQ(g->buttonsResponse.size(), 3u);
                ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 8));
                engine::GameObject* three = nullptr;
                for (auto& b : g->buttonsResponse) {
                    // Hidden buttons are inactive, while dimmed ones stay active and are closed
                    // only by their group; both must be unanswerable at this point.
                    EXPECT_EQ(b->activeSelf(), !hide);
                    EXPECT_FALSE(Answerable(*b));
                    // Three things are moved, so the button showing 3 is the right answer and the
                    // one worth pressing too early.
                    if (robot::ButtonNumber(*b) == 3) three = b.Get();
                }
                ASSERT_NE(three, nullptr);
                // Only dimmed buttons can be pressed early, as hidden ones are not on screen to
                // tap.
                if (!hide) {
                    // The right number, pressed before the balls have moved, does nothing.
                    ASSERT_TRUE(player_->Tap(*three));
                    EXPECT_FALSE(g->roundEnded());
                    // The early press must not be remembered either, so that the button can still
                    // give the answer later.
                    EXPECT_FALSE(three->GetComponent<lesson::ResponseButton>()->buttonPressed);
                }
                for (int move = 0; move < 3; ++move) {
                    eng_->RunSeconds(0.5);
                    Move(*g);
                }
                EXPECT_FALSE(g->roundEnded()) << "with buttons the number ends the round";
                EXPECT_TRUE(g->numberQuestionOpen());
                // A short wait before the buttons are examined, as they need not open in the same
                // frame as the last move.
                eng_->RunSeconds(0.3);
                for (auto& b : g->buttonsResponse) EXPECT_TRUE(Answerable(*b));
                EXPECT_EQ(robot_->Sentence(), "How many balls are there?");
                // The moves are already made, so right or wrong here concerns the number alone.
                ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
                EXPECT_EQ(Progress()->currentStarRound() > 0, right);
            }
            StopEngine();
            StartEngine();
        }
}

TEST_F(InsideOutsideRounds, TappingThePicturesInTheAskedPlaceThenTheNumber) {
    for (const char* buttons : {"0", "3"}) {
        SCOPED_TRACE(std::string(buttons) + " buttons");
        Open(GameKey::PreK_5a_InsideOutside, "4", "2", "1", "Tap", {"InsideOutside/TapPictures"}, buttons, true);
        for (bool right : {true, false, true}) {
            auto* g = Next<InsideOutsideTapGame>();
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(g->tapeableObjects.size(), 4u);
            // State 1 is the look of a picture inside and 2 of one outside. 3 - asked gives the
            // other place: 3 - 1 = 2 when inside is asked, 3 - 2 = 1 when outside is.
            const int asked = g->gameCase == 0 ? 1 : 2;
            int askedCount = 0;
            for (auto& p : g->tapeableObjects) {
                auto* look = p->GetComponent<lesson::ColorObject>();
                const bool isAsked = p->GetComponent<lesson::ResponseObject>()->isCorrectAnswer;
                EXPECT_EQ(look->state, isAsked ? asked : 3 - asked);
                askedCount += isAsked;
            }
            // Two of the four pictures are asked for, as set in Open, so the round always has
            // wrong pictures to tap too.
            EXPECT_EQ(askedCount, 2);
            const std::string said = robot_->Sentence();
            EXPECT_TRUE(said.starts_with("Tap the ")) << said;
            EXPECT_NE(said.find(g->gameCase == 0 ? " that are inside the " : " that are outside the "), std::string::npos) << said;
            ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
            EXPECT_EQ(Progress()->currentStarRound() > 0, right);
            // Right rounds end at the number when there are buttons, at the last tap without.
            if (right) { EXPECT_EQ(g->numberQuestionOpen(), std::string(buttons) != "0"); }
            for (auto& p : g->tapeableObjects) {
                auto* look = p->GetComponent<lesson::ColorObject>();
                const bool tapped = p->GetComponent<lesson::ResponseObject>()->buttonPressed;
                const bool isAsked = p->GetComponent<lesson::ResponseObject>()->isCorrectAnswer;
                // The aura may be null on a picture that never got one, which counts as no aura. A
                // picture asked for but not tapped must have none either.
                EXPECT_EQ(look->aura && look->aura->activeSelf(), tapped && isAsked) << "the aura marks right taps only";
            }
        }
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
