// Dragging beside a reference (left or right of it, above or below it) and giving the bunny the
// thing on the asked shelf: the drop area decides the cell, the layout the side asked; a thing
// released away from the drop areas flies back unjudged; a hidden thing leaves its sparkle in sight.
#include "foundation/effects/shaker.hpp"
#include "positions_fixture.hpp"

namespace minigames::testing {
namespace {

using positions::ReferenceDragGame;

// Checks where a dropped thing ends up and how it then looks, for layouts that ask for a side of a
// reference and for the shelf layout with the bunny. The side test runs once per SideCase, whose
// table gives the cell for a right and for a wrong drop, so one body serves all four directions.
// Each round first tries a drop that must not count and only then lets robot_ play the judged one.
// The bunny test keeps handles to the things before the play and finds the given one by its being
// hidden.
struct SideCase {
    const char* layout;
    GameKey key;
    const char* words;   // what the sentence says between the two nouns
    int row, column;     // the cell a right drop goes to
    // The cell a wrong drop goes to, on the opposite side of the reference.
    int otherRow, otherColumn;
};

class ReferenceDrags : public PositionsLesson, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ReferenceDrags, TheAskedSideWinsTheOtherLosesAndElsewhereIsNoDrop) {
    const SideCase& c = GetParam();
    Open(c.key, "2", "1", "2", "DragAndDrop", {c.layout});
    for (bool right : {true, false, true}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        auto* g = Next<ReferenceDragGame>();
        ASSERT_NE(g, nullptr);
        // Taken before any drag, so the same object is followed through the failed drop and the
        // judged one.
        engine::Handle<engine::GameObject> loose = g->LooseObject()->handle();
        const std::string said = robot_->Sentence();
        EXPECT_NE(said.find(c.words), std::string::npos) << said;
        // Released on the reference, which is no drop area: back where it started, no verdict.
        const engine::Vec3 start = loose->transform().position();
        ASSERT_TRUE(player_->Drag(*loose, *g->go2));
        // Time for the flight back; the position is compared only after it, and the judged drag
        // then starts from the old place.
        eng_->RunSeconds(0.2);
        EXPECT_FALSE(g->roundEnded());
        EXPECT_NEAR(loose->transform().position().x, start.x, 0.5);
        EXPECT_NEAR(loose->transform().position().y, start.y, 0.5);

        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        // For "DragRightOf" a right drop must land in row 0, column 2 and a wrong one in row 0,
        // column 0.
        const int row = right ? c.row : c.otherRow, column = right ? c.column : c.otherColumn;
        EXPECT_EQ(loose->parent(), g->cells[size_t(row)][size_t(column)].Get());
        EXPECT_NEAR(loose->transform().position().x, g->cells[size_t(row)][size_t(column)]->transform().position().x, 0.5);
        auto* look = loose->GetComponent<lesson::ColorObject>();
        // State 1 alone is not enough: the state must also be locked, so that nothing changes the
        // look afterwards.
        EXPECT_EQ(look->state == 1 && !look->canChangeState, right) << "a right drop shows the done state";
        // The Shaker is expected only after a wrong drop, so its mere presence tells the two
        // outcomes apart.
        EXPECT_EQ(loose->GetComponent<foundation::Shaker>() != nullptr, !right);
    }
}

// Left and right stay in row 0 and differ by column, 0 or 2; above and below stay in column 1 and
// differ by row, 0 or 2. Each pair of layouts swaps the right and the wrong cell.
INSTANTIATE_TEST_SUITE_P(
    Sides, ReferenceDrags,
    ::testing::Values(SideCase{"LeftMiddleRight/DragRightOf", GameKey::PreK_5b_LeftMiddleRight, " to the right of the ", 0, 2, 0, 0},
                      SideCase{"LeftMiddleRight/DragLeftOf", GameKey::PreK_5b_LeftMiddleRight, " to the left of the ", 0, 0, 0, 2},
                      SideCase{"TopMiddleBottom/DragBelow", GameKey::K_5c_TopMiddleBottom, " under the ", 2, 1, 0, 1},
                      SideCase{"TopMiddleBottom/DragAbove", GameKey::K_5c_TopMiddleBottom, " above the ", 0, 1, 2, 1}),
    [](const ::testing::TestParamInfo<SideCase>& info) {
        // Test names may not contain a slash, so only the part after it is kept:
        // "TopMiddleBottom/DragBelow" becomes "DragBelow". These parts must stay distinct, since
        // parameter names have to be unique.
        std::string name = std::string(info.param.layout).substr(std::string(info.param.layout).find('/') + 1);
        return name;
    });

TEST_F(PositionsLesson, TheBunnyGetsTheThingOfTheAskedShelfAndItsSparkleStaysInSight) {
    Open(GameKey::PreK_5c_TopMiddleBottom, "2", "1", "3", "DragAndDrop", {"TopMiddleBottom/ShelfToBunny"});
    // Indexed by gameCase, as the things are: case 0 asks for the top shelf and for thing 0.
    const char* shelf[] = {"top", "middle", "bottom"};
    for (bool right : {true, false, true, true}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        auto* g = Next<TopMiddleDownDragAndDropGameV2>();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->drageableObjects.size(), 3u);
        ASSERT_EQ(g->dropeableObjects.size(), 1u) << "the bunny is the only drop zone";
        EXPECT_EQ(robot_->Sentence(), std::string("Give the bunny the one on the ") + shelf[g->gameCase] +
                                          " shelf of the cupboard");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g->drageableObjects[size_t(i)]->parent()->name(), std::to_string(i)) << "thing i on spot i";
        // Copied before the play, so the check does not depend on what the game does to its own
        // list.
        std::vector<engine::Handle<engine::GameObject>> things(g->drageableObjects.begin(), g->drageableObjects.end());
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        // Only above zero is asked, because the last two rounds are both right and the count can
        // pass 1.
        EXPECT_EQ(Progress()->currentStarRound() > 0, right);
        engine::GameObject* given = nullptr;
        for (auto& t : things)
            if (t && !t->activeSelf()) given = t.Get();
        ASSERT_NE(given, nullptr) << "the dropped thing is hidden";
        EXPECT_EQ(given == things[size_t(g->gameCase)].Get(), right);
        // The sparkle is looked for beside the hidden thing, not under it: a child of an inactive
        // object is not active in the hierarchy and would not be seen.
        engine::GameObject* landing = given->parent();
        int sparkles = 0;
        for (auto& ch : landing->children())
            if (lesson::BaseName(*ch) == "Sparkle" && ch->activeInHierarchy()) ++sparkles;
        EXPECT_EQ(sparkles, right ? 1 : 0) << "a right gift sparkles in the bunny's basket";
    }
}

}  // namespace
}  // namespace minigames::testing
