// Counting by dragging into holders and counting one kind in a grid, played by the robot child
// and by hand through real drags and taps: the slots and the mascot's running count, the hidden
// answers, every holder's finished look; the veil, the copy above it, one question after another.
#include "counting_families_fixture.hpp"
#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "engine/text/text_label.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/effects/shaker.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/game_progress_ui.hpp"

namespace minigames::testing {
namespace {

using engine::GameObject;

// Plays the two counting families where the child moves or lifts things before answering. In the
// drag tests things go one by one into numbered slots of a basket, and the buttons, if hidden,
// follow the last drop. In the grid tests the kind asked is copied above a veil, counted by taps
// and answered, and a layout with several questions then moves on to its next kind. The tests run
// the engine for measured times between steps, because the copies, buttons and next questions come
// with a delay. The last test damages a layout on purpose and expects the round to be refused.
constexpr GameKey kDrag = GameKey::PreK_1b_LearnToCount5;
constexpr GameKey kGrid = GameKey::PreK_2b_LearnToCount10;

// The names the sentences give the things of the drag pool.
const std::map<std::string, std::pair<std::string, std::string>> kNames = {
    {"Apple", {"apple", "apples"}}, {"Pear", {"pear", "pears"}}, {"Ball", {"ball", "balls"}},
    {"Chick", {"chick", "chicks"}}, {"Fish", {"fish", "fish"}}};
// The map is constant and read with at(), so a thing missing from kNames throws instead of giving
// an empty noun. A new thing in the drag pool needs an entry here.
std::string Singular(const GameObject& thing) { return kNames.at(lesson::BaseName(thing.name())).first; }
std::string Plural(const GameObject& thing) { return kNames.at(lesson::BaseName(thing.name())).second; }

// The finished look is a state that can no longer change. -1 covers both a thing without a
// ColorObject and one whose state is still free, so a result of 1 proves the state and the lock
// together.
int LockedState(GameObject& o) {
    auto* look = o.GetComponent<lesson::ColorObject>();
    return look && !look->canChangeState ? look->state : -1;
}

class CountingByDragging : public FamilyLesson {
protected:
    // Drags the next thing to a holder (or, without one, to the middle of the empty top band).
    void DragNext(LearnToCountDragAndDropGame& g, GameObject* zone) {
        // At least one thing must still be left to move. The assertions below end just this
        // helper, not the test that called it, so tests check the outcome of the drop themselves.
        GameObject* thing = robot::ThingsToMove(g).front();
        if (zone)
            ASSERT_TRUE(player_->Drag(*thing, *zone));
        else
            ASSERT_TRUE(player_->DragBetween(player_->ScreenCenterOf(*thing), {640, 560}));
    }
};

TEST_F(CountingByDragging, EachDropFillsTheNextSlotAndTheMascotSaysTheCountThenTheHiddenButtonsCome) {
    OpenWithRow(kDrag, {.objects = "3", .correct = "3", .hide = true, .family = "DragAndDrop"});
    auto* g = NextRound<LearnToCountDragAndDropGame>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Listen());
    EXPECT_EQ(robot_->Sentence().rfind("Drag the ", 0), 0u) << robot_->Sentence();
    GameObject* basket = g->dropZoneObjects.front().Get();

    // Let go away from the basket: back where it was, not counted, nothing said.
    GameObject* first = robot::ThingsToMove(*g).front();
    // A copy of the position, so that it still holds the starting place after the drag has moved
    // the thing.
    const engine::Vec3 home = first->transform().position();
    // Marks the end of what has been heard so far; HeardSince then looks at later clips and
    // ignores the spoken instruction.
    size_t heard = robot_->ear.heard.size();
    DragNext(*g, nullptr);
    EXPECT_EQ(g->cont, 0);
    EXPECT_EQ(first->transform().position().x, home.x);
    EXPECT_FALSE(robot_->ear.HeardSince(heard, "1_English"));

    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        heard = robot_->ear.heard.size();
        // Fetched before the drop because DragNext takes the front of the same list, and a counted
        // thing leaves that list. Both calls give the same thing as nothing moves in between.
        GameObject* thing = robot::ThingsToMove(*g).front();
        DragNext(*g, basket);
        EXPECT_EQ(g->cont, n);
        // Slots are named from 0 while the count starts at 1: the third thing makes the count 3
        // and lies in slot "2".
        EXPECT_EQ(thing->parent()->name(), std::to_string(n - 1)) << "the next free slot";
        EXPECT_FALSE(thing->GetComponent<lesson::Draggable>()->enabled()) << "a counted thing stays put";
        EXPECT_TRUE(robot_->ear.HeardSince(heard, std::to_string(n) + "_English")) << "the bare number";
        EXPECT_EQ(g->mascot->number->GetComponent<engine::ui::RichTextLabel>()->text, std::to_string(n));
        EXPECT_TRUE(g->mascot->number->activeInHierarchy());
        if (n < 3) { EXPECT_TRUE(ShownButtons(*g).empty()); }
    }
    // The two waits close in on the delay: nothing at 1.9 s, the three buttons by 2.2 s.
    eng_->RunSeconds(1.9, 0.05);
    EXPECT_TRUE(ShownButtons(*g).empty()) << "the buttons come 2 s after the last drop";
    eng_->RunSeconds(0.3, 0.05);
    EXPECT_EQ(ShownButtons(*g).size(), 3u);
    EXPECT_EQ(robot_->Sentence(), "How many " + Plural(*g->draggableObjects.front()) + " are there?");
    // About 3.4 s after the last drop the bubble must be almost invisible.
    eng_->RunSeconds(1.2, 0.05);
    auto* bubble = g->mascot->number->GetComponent<foundation::Fade>();
    ASSERT_NE(bubble, nullptr) << "the bubble fades away";
    EXPECT_LT(bubble->CurrentAlpha(), 0.05f);

    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    for (auto& t : g->draggableObjects) EXPECT_EQ(LockedState(*t), 1) << "the finished look";
}

TEST_F(CountingByDragging, ARightAnswerGivesEveryHoldersThingsTheirFinishedLook) {
    // Two baskets, two things in each: all four take the finished look, not only the last basket's.
    OpenWithRow(kDrag, {.objects = "4", .correct = "4", .areas = "2", .family = "DragAndDrop"});
    auto* g = NextRound<LearnToCountDragAndDropGame>();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->dropZoneObjects.size(), 2u);
    ASSERT_TRUE(Listen());
    // The remainder deals the things out in turn: drops 0 and 2 go to the first basket, 1 and 3 to
    // the second.
    for (int i = 0; i < 4; ++i) DragNext(*g, g->dropZoneObjects[size_t(i % 2)].Get());
    // Slot "1" is the second slot, so one thing in it shows that the basket holds two.
    for (auto& zone : g->dropZoneObjects) EXPECT_EQ(lesson::FindDescendant(*zone, "1")->children().size(), 1u);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    // On failure the name three parents up from the thing is printed, to tell the holders apart.
    for (auto& t : g->draggableObjects) EXPECT_EQ(LockedState(*t), 1) << t->parent()->parent()->parent()->name();
}

TEST_F(CountingByDragging, AnAnswerBeforeEveryThingIsMovedIsJudgedAndLeavesTheThingsAsTheyAre) {
    struct Case {
        bool right;
        int starRound;
    };
    OpenWithRow(kDrag, {.objects = "1", .correct = "1", .family = "DragAndDrop"});
    // The order matters: the right answer brings the star's rounds to 1, so the 0 after the wrong
    // one shows a real reset.
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.right ? "right" : "wrong");
        auto* g = NextRound<LearnToCountDragAndDropGame>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(robot_->Sentence(), "Drag the " + Singular(*g->draggableObjects.front()) + " into the basket")
            << "one thing: its name in the singular";
        // With countFirst off the robot presses a button without dragging anything, so the thing
        // is still outside the basket at the verdict.
        ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = c.right, .countFirst = false})) << robot_->problem;
        EXPECT_EQ(Progress()->currentStarRound(), c.starRound);
        EXPECT_EQ(LockedState(*g->draggableObjects.front()), -1) << "no finished look for a thing never moved";
        ASSERT_EQ(ShownButtons(*g).size(), 1u) << "only the pressed button stays";
        if (!c.right) {
            eng_->RunSeconds(0.1, 0.05);
            EXPECT_EQ(ShownButtons(*g).front()->GetComponent<foundation::Shaker>()->activeShakes(), 1);
        }
    }
}

class CountingInAGrid : public FamilyLesson {
protected:
    // The copies of MatrixArea above the veil.
    static int Copies(LearnToCountMatrixGame& g) {
        // A copy carries a bracket after the name, which the original grid does not, so the
        // original is not counted. Copies marked for destruction may still be among the children
        // and are left out.
        int n = 0;
        for (auto& ch : g.matrixArea->parent()->children())
            if (ch->name().starts_with("MatrixArea(") && !ch->destroyPending()) ++n;
        return n;
    }
    bool CopyMade(LearnToCountMatrixGame& g) {
        // Both parts are needed: matrixDup tells that a copy exists, copyPending that no other is
        // still to come. Reading the copy earlier could miss the kind asked now.
        return eng_->RunUntil([&] { return g.matrixDup && !g.copyPending(); }, 4, 0.05);
    }
};

TEST_F(CountingInAGrid, TheKindAskedStandsAboveTheVeilAndIsCountedTheHiddenButtonsComeOnceAtTheFirstTap) {
    OpenWithRow(kGrid, {.objects = "4", .correct = "4", .kinds = "3", .hide = true, .family = "Matrix"});
    auto* g = NextRound<LearnToCountMatrixGame>();
    ASSERT_NE(g, nullptr);
    GameObject* veil = g->veil.Get();
    ASSERT_NE(veil, nullptr);
    auto* fade = veil->GetComponent<foundation::Fade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_LT(fade->CurrentAlpha(), 0.01f) << "the veil starts clear";
    EXPECT_EQ(robot_->Sentence().rfind("How many ", 0), 0u);
    ASSERT_TRUE(CopyMade(*g));
    eng_->RunSeconds(1.1, 0.05);
    EXPECT_NEAR(fade->CurrentAlpha(), 0.65f, 0.02f) << "then darkens to the layout's veil";

    // Above the veil: exactly the things of the kind asked; in the grid those are hidden.
    std::vector<GameObject*> lifted = robot::LiftedToCount(*g);
    ASSERT_EQ(int(lifted.size()), g->answer);
    int hiddenInGrid = 0;
    // Items are matched by the name of the kind asked, and the inactive ones among them counted.
    // Their number must equal the answer, or a thing would show twice or be missing above the
    // veil.
    for (auto& item : g->placedItems())
        if (item->name() == g->nameOfElements[size_t(g->elementsIndex)]) hiddenInGrid += !item->activeSelf();
    EXPECT_EQ(hiddenInGrid, g->answer);
    EXPECT_EQ(Copies(*g), 1);

    EXPECT_TRUE(ShownButtons(*g).empty());
    // Marked before the first tap, so that the four clips below are exactly those of the two taps.
    size_t heard = robot_->ear.heard.size();
    ASSERT_TRUE(player_->Tap(*lifted[0]));
    eng_->RunSeconds(0.3, 0.05);
    ASSERT_EQ(ShownButtons(*g).size(), 3u) << "the first tap shows the buttons";
    ASSERT_TRUE(player_->Tap(*lifted[1]));
    EXPECT_EQ(ShownButtons(*g).size(), 3u) << "a later tap leaves them shown: no flicker";
    EXPECT_EQ(robot_->ear.ClipsSince(heard).size(), 4u) << "two counts and two tap sounds";
    // The grid's number clips have a semicolon in their name, unlike the bare numbers heard when
    // dragging.
    EXPECT_TRUE(robot_->ear.HeardSince(heard, "2;_English"));
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_EQ(Progress()->currentStarRound(), 1);
}

TEST_F(CountingInAGrid, OneKindAfterAnotherEachRightAnswerAWonRoundUntilTheKindsOrTheStarRunOut) {
    OpenWithRow(kGrid, {.objects = "2-4", .correct = "2-4", .kinds = "3", .buttons = "3", .family = "Questions"});
    auto* g = NextRound<LearnToCountMatrixGame>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->manyRounds);
    ASSERT_EQ(g->nameOfElements.size(), 3u);
    // The handle turns empty once the layout is destroyed, so it can be tested after the round,
    // when the pointer g may no longer be used.
    engine::Handle<GameObject> layout = g->gameObject().handle();
    // Copied before the first question, so each answer is compared with the counts the grid
    // started with.
    const std::vector<int> counts = g->numberOfElements;
    for (int question = 0; question < 2; ++question) {
        SCOPED_TRACE(question);
        EXPECT_EQ(g->answer, counts[size_t(question)]);
        ASSERT_TRUE(CopyMade(*g));
        size_t heard = robot_->ear.heard.size();
        for (GameObject* thing : robot::LiftedToCount(*g)) ASSERT_TRUE(player_->Tap(*thing));
        EXPECT_TRUE(robot_->ear.HeardSince(heard, "1;_English")) << "the count starts at 1 for each kind";
        ASSERT_TRUE(Listen());
        // The button is tapped by hand instead of through PlayRound, so that the state between two
        // questions can be checked.
        ASSERT_TRUE(player_->Tap(*robot_->See().right.front()));
        EXPECT_EQ(Progress()->currentStarRound(), question + 1) << "each right answer is a won round";
        EXPECT_FALSE(g->roundEnded());
        EXPECT_TRUE(g->canPlay);
        // The next kind is asked about 2 s after a right answer; by then the old copy must have
        // gone too.
        eng_->RunSeconds(2.1, 0.05);
        EXPECT_EQ(g->elementsIndex, question + 1) << "the next kind on the same grid";
        EXPECT_EQ(Copies(*g), 0) << "the last question's copy is gone";
    }
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;  // the last kind ends the round
    EXPECT_TRUE(g->roundEnded());
    EXPECT_EQ(Progress()->currentStarRound(), 3);
    ASSERT_TRUE(eng_->RunUntil([&] { return !layout; }, 4, 0.1));

    // The next grid: its first right answer is the star's fourth round; the second would be the
    // last round of the star, so it ends the round through the star although kinds remain.
    auto* next = NextRound<LearnToCountMatrixGame>();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    // With three kinds the last index is 2. A lower one shows that the round ended through the
    // star, whose five wins are three from the first grid and two from this one.
    EXPECT_LT(next->elementsIndex, int(next->nameOfElements.size()) - 1);
    EXPECT_EQ(Progress()->currentStarLevel(), 1);

    // A wrong answer ends the grid's round at once.
    auto* third = NextRound<LearnToCountMatrixGame>();
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    EXPECT_EQ(third->elementsIndex, 0);
    EXPECT_EQ(Progress()->currentStarRound(), 0);
}

TEST_F(CountingInAGrid, AQuestionSetUpWhileTheCopyIsStillToComeLeavesNoStrayCopy) {
    OpenWithRow(kGrid, {.objects = "2-3", .correct = "2-3", .kinds = "3", .family = "Questions"});
    auto* g = NextRound<LearnToCountMatrixGame>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->copyPending());
    // Called by hand while the first copy is pending, which a played round would not do this
    // early. The pending copy has to be dropped or it would appear beside the new one.
    g->SetUpGame();  // the next kind, asked before the first kind's copy was made
    ASSERT_TRUE(CopyMade(*g));
    // Long enough for a left-over first copy to turn up, if it were still on its way.
    eng_->RunSeconds(2.5, 0.05);
    EXPECT_EQ(Copies(*g), 1);
    // Index 1 because the second call to SetUpGame moved on to the second kind.
    EXPECT_EQ(int(robot::LiftedToCount(*g).size()), g->numberOfElements[1]) << "the copy shows the kind asked now";
    // The copy keeps the grid's shape, cells holding items, so both levels are searched for the
    // first kind's name.
    for (auto& cell : g->matrixDup->children())
        for (auto& item : cell->children()) EXPECT_EQ(item->name().find(g->nameOfElements[0]), std::string::npos);
}

TEST_F(CountingInAGrid, AnEmptyMatrixPoolWithSeveralQuestionsIsADataErrorNotAnOutOfRangeRead) {
    StartFromTheSplash(0, kGrid);
    auto questions = eng_->resources().Load<engine::Template>("Templates/Counting/LearnToCount/LearnToCountMatrix10Questions");
    ASSERT_NE(questions, nullptr);
    // The loaded template is emptied before the lesson opens, so that the layout built from it has
    // no kinds to ask.
    questions->root->GetComponent<lesson::ObjectsContainer>()->matrixElements.clear();
    auto& games = Levels()->games;
    // With the exercise's other rows removed, the new row is the only one the lesson can pick, and
    // its family "Questions" leads to the damaged layout.
    std::erase_if(games, [](const lesson::GameParams& r) { return r.gameKey() == kGrid; });
    games.emplace_back(kGrid, "1-10", "2-4", "2-4", "2-3", true, "3", false, "1", "Questions");
    OpenLesson(kGrid);
    // The lesson gives up and returns to the exercise list within 6 s, instead of reading the
    // first kind of an empty list.
    EXPECT_TRUE(ArriveIn("Scenes/ExerciseSelection", 6)) << "the round is not played";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              "LearnToCountMatrix10Questions.json: object 'LearnToCountMatrix10Questions': "
                              "LearnToCountMatrixGame: field 'matrixElements': empty, but manyRounds asks one kind "
                              "after another from it"))
        << "the loader's check names the layout and the field";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the round cannot be played"));
    log_.Clear();
}

}  // namespace
}  // namespace minigames::testing
