// Are there enough: the drag phase and the question, the answer's feedback, drops after the
// answer and onto a filled slot, and slots that show what was dropped in them.
#include "comparing_fixture.hpp"
#include "foundation/effects/shaker.hpp"

namespace minigames::testing {
namespace {

using Family = lesson::LayoutContainer::TypeGameLayout;
constexpr GameKey kPreK = GameKey::PreK_4b_Enough;
// The tests expect the plates to hide the item area once the drag phase is over and the bowls to
// leave it on screen, so the choice of layout decides what happens to things left over.
const std::string kPlates = "Templates/Arithmetic/Enough/EnoughPlates";
const std::string kBowls = "Templates/Arithmetic/Enough/EnoughBowls";

// Open narrows the exercise to one drag layout and hands back the running round, Drop plays a
// single drag in it, and ButtonsShown tells whether the question can be answered yet. Tests
// address things and slots by their index in the game's own lists.
class Enough : public ComparingLesson {
protected:
    // The items go to the row's objects column and the slots to its areas column, each as a count
    // or a range. The result is null when no round of the right type came, so callers assert it
    // before use.
    EnoughDragAndDropGame* Open(const char* items, const char* slots, bool hide, const std::string& layout = kPlates) {
        OpenWithRow(kPreK, {.objects = items, .hide = hide, .areas = slots, .specialCase = "DragAndDrop"},
                    engine::SystemLanguage::English, [&] { OnlyLayout(kPreK, Family::DragAndDrop, layout); });
        auto* game = NextRound<EnoughDragAndDropGame>();
        // Runs on until no text is being read, so that the sentence and the sounds a test looks at
        // afterwards are not mixed up with the opening instruction.
        if (game) eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10, 0.1);
        return game;
    }
    // Both buttons must be active together with all their parents; one alone, or a pair under a
    // hidden parent, counts as not shown.
    static bool ButtonsShown(const EnoughDragAndDropGame& g) {
        return g.goodButtonAux->activeInHierarchy() && g.badButtonAux->activeInHierarchy();
    }
    // Drags the thing onto the slot, as a finger does.
    void Drop(EnoughDragAndDropGame& g, size_t thing, size_t slot) {
        // A failed ASSERT returns from this helper only, and the caller carries on. The short step
        // after the drag lets the game react before the caller checks the result.
        ASSERT_TRUE(player_->Drag(*g.draggeableObjects[thing], *g.dropeableObjects[slot]));
        eng_->Step(0.05);
    }
};

TEST_F(Enough, TheQuestionAndTheButtonsComeWhenTheSlotsOrTheThingsRunOut) {
    struct Case {
        const char* name;
        const char* items;
        const char* slots;
        bool yes;             // the right answer
        bool thingsLeftOver;  // the item area is hidden at the end of the drag phase either way
    };
    // The ranges fix the answer whatever is drawn: 1-3 things can never fill 4 plates, and 4-6 are
    // always more than 3.
    for (const Case& c : {Case{"just enough", "3", "3", true, false}, Case{"too few", "1-3", "4", false, false},
                          Case{"more than enough", "4-6", "3", true, true}}) {
        SCOPED_TRACE(c.name);
        EnoughDragAndDropGame* game = Open(c.items, c.slots, /*hide=*/true);
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(robot_->Sentence().starts_with("Are there enough ")) << robot_->Sentence();
        EXPECT_TRUE(robot_->Sentence().ends_with(" for every plate?")) << robot_->Sentence();
        // The phase ends with whichever runs out first. With 5 things and 3 plates that is 3
        // drops, with 2 things and 4 plates it is 2. Thing i goes to slot i, so no plate is
        // offered a second thing.
        const size_t drops = std::min(game->draggeableObjects.size(), game->dropeableObjects.size());
        for (size_t i = 0; i < drops; ++i) {
            // Checked before each drop, the last one included, so buttons that appear one drop
            // early fail the test.
            EXPECT_FALSE(ButtonsShown(*game)) << "before drop " << i + 1;
            Drop(*game, i, i);
        }
        EXPECT_EQ(game->cont, int(drops));
        EXPECT_TRUE(ButtonsShown(*game));
        EXPECT_TRUE(robot_->Sentence().starts_with("So, are there enough ")) << robot_->Sentence();
        EXPECT_FALSE(game->dragArea->activeInHierarchy()) << "the things left over go";
        // The good button is the "yes" and the bad one the "no", so their marks must be opposite
        // in each case.
        EXPECT_EQ(game->goodButtonAux->GetComponent<lesson::ResponseObject>()->isCorrectAnswer, c.yes);
        EXPECT_EQ(game->badButtonAux->GetComponent<lesson::ResponseObject>()->isCorrectAnswer, !c.yes);
        // The next case starts from the splash with its own row, so it gets an empty log and a
        // newly started engine.
        log_.Clear();
        StopEngine();
        StartEngine();
    }
}

TEST_F(Enough, TheAnswerSparklesOrShakes) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        // With 2-4 things for 3 plates the right answer depends on the draw, so the test can't
        // assume which button is correct.
        EnoughDragAndDropGame* game = Open("2-4", "3", /*hide=*/false);
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(ButtonsShown(*game)) << "without hidden answers the buttons are there at once";
        ASSERT_TRUE(robot_->PlayRound(robot::Intent{.right = right, .countFirst = false})) << robot_->problem;
        // Works out which button the robot pressed. If "yes" is correct, a right answer pressed it
        // and a wrong one pressed "no"; if "yes" is incorrect, it is the other way round.
        // Comparing the intent with the mark covers all four cases.
        engine::GameObject* pressed = (right == game->goodButtonAux->GetComponent<lesson::ResponseObject>()->isCorrectAnswer
                                           ? game->goodButtonAux
                                           : game->badButtonAux)
                                          .Get();
        eng_->Step(0.05);
        EXPECT_EQ(Sparkles(*pressed), right ? 1 : 0);
        auto* shaker = pressed->GetComponent<foundation::Shaker>();
        EXPECT_EQ(shaker ? shaker->activeShakes() : 0, right ? 0 : 1);
        // One attempt is recorded either way, and a success only for the right answer.
        EXPECT_EQ(Recorded(kPreK), std::make_pair(1, right ? 1 : 0));
        StopEngine();
        StartEngine();
    }
}

TEST_F(Enough, ADropAfterTheAnswerChangesNothingAndAFilledSlotTakesNoSecondThing) {
    EnoughDragAndDropGame* game = Open("3", "3", /*hide=*/false);
    ASSERT_NE(game, nullptr);
    Drop(*game, 0, 0);
    ASSERT_EQ(game->cont, 1);
    // A second thing onto the filled plate goes back.
    engine::GameObject* second = game->draggeableObjects[1].Get();
    // The position is copied before the drag, since the transform itself moves with the finger.
    const engine::Vec3 home = second->transform().position();
    Drop(*game, 1, 0);
    EXPECT_EQ(game->cont, 1);
    // Only x and y are compared, so a change of depth during the drag does not matter here.
    EXPECT_EQ(second->transform().position().xy(), home.xy());
    EXPECT_TRUE(second->transform().IsChildOf(game->dragArea->transform()));
    EXPECT_EQ(Sparkles(*second), 0);

    // Answered; a drop into a free plate afterwards: no slot, no sparkle, no word.
    ASSERT_TRUE(player_->Tap(*game->goodButtonAux));
    // Three things for three plates make "yes" the right answer, which is why one success is
    // expected at the end.
    ASSERT_TRUE(game->roundEnded());
    eng_->Step(0.05);
    const std::string sentence = robot_->Sentence();
    // Remembers how many clips were heard so far, so that only those after the late drop are
    // examined. Clips without "_English" in their name are allowed.
    const size_t heard = robot_->ear.heard.size();
    // Plate 1 is still free, so the refusal comes from the round being over and not from a filled
    // slot as in the drop before.
    Drop(*game, 1, 1);
    EXPECT_EQ(game->cont, 1);
    EXPECT_TRUE(second->transform().IsChildOf(game->dragArea->transform()));
    EXPECT_EQ(Sparkles(*second) + Sparkles(*game->dropeableObjects[1]), 0);
    EXPECT_EQ(robot_->Sentence(), sentence);
    for (const std::string& clip : robot_->ear.ClipsSince(heard))
        EXPECT_EQ(clip.find("_English"), std::string::npos) << "nothing is said: " << clip;
    EXPECT_EQ(Recorded(kPreK), std::make_pair(1, 1));
}

TEST_F(Enough, ABowlShowsTheFishDroppedInItAndTheFishLeftOverStay) {
    EnoughDragAndDropGame* game = Open("4", "2", /*hide=*/true, kBowls);
    ASSERT_NE(game, nullptr);
    for (size_t i = 0; i < 2; ++i) {
        engine::GameObject* fish = game->draggeableObjects[i].Get();
        // The colour is read before the drop, because the bowl is expected to take it over while
        // the fish itself is switched off.
        const int colour = fish->GetComponent<lesson::ColorObject>()->colorIndex;
        Drop(*game, i, i);
        auto* bowl = game->dropeableObjects[i]->GetComponent<lesson::ColorObject>();
        EXPECT_FALSE(fish->activeSelf()) << "the fish goes into the water";
        EXPECT_EQ(bowl->colorIndex, colour);
        EXPECT_EQ(bowl->state, 1);
        // What is seen in the water is the bowl's own child "fish", not the object that was
        // dragged.
        EXPECT_TRUE(lesson::DirectChild(*game->dropeableObjects[i], "fish")->activeSelf());
    }
    EXPECT_TRUE(ButtonsShown(*game));
    // Four fish for two bowls leave two over. On the plates the item area would be hidden at this
    // point.
    EXPECT_TRUE(game->dragArea->activeInHierarchy()) << "the two fish left over stay on screen";
}

}  // namespace
}  // namespace minigames::testing
