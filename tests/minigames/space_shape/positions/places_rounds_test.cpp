// Left, middle and right on places: one thing dragged onto the asked place (three cushions, or
// the seats of a bench), the asked one of three dragged into a box, and the asked place tapped
// (trays, windows, the shelves of a cupboard, the windows of a house).
#include <map>

#include "foundation/effects/shaker.hpp"
#include "foundation/language_controller.hpp"
#include "positions_fixture.hpp"

namespace minigames::testing {
namespace {

// The English noun of each thing of the position layouts.
const std::map<std::string, std::string> kNoun = {{"Apple", "apple"}, {"Pear", "pear"}, {"Ball", "ball"},
                                                  {"Chick", "chick"}, {"Fish", "fish"}, {"Teddy", "teddy bear"}};

class PlacesRounds : public PositionsLesson {
protected:
    // Goes over every transform in the world and counts the live objects whose base name is
    // "Sparkle". The count is not tied to one round, so a sparkle still alive from an earlier
    // round is counted too.
    int Sparkles() {
        int n = 0;
        for (auto* t : eng_->world().FindObjectsOfType<engine::Transform>())
            if (lesson::BaseName(t->gameObject()) == "Sparkle" && t->gameObject().Alive()) ++n;
        return n;
    }
};

TEST_F(PlacesRounds, ACushionTakesTheBallsColourAndOnlyARightDropSparkles) {
    Open(GameKey::PreK_5b_LeftMiddleRight, "2", "1", "1", "DragAndDrop", {"LeftMiddleRight/DragCushions"});
    // Right and wrong rounds alternate, so each wrong drop comes just after a right one and would
    // show a sparkle or a colour rule that leaks from round to round.
    for (bool right : {true, false, true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        auto* g = Next<LeftMiddleRightDragAndDropGameNEW>();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->dropeableObjects.size(), 3u);
        // Taken before the round is played, because the drop is judged afterwards through this
        // same ball: its parent, its colour and its shaker.
        engine::Handle<engine::GameObject> ball = g->drageableObjects.at(0);
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        // After the drop the ball hangs under the place it was dropped on, for a wrong drop as
        // well as a right one. Asking IsRightDrop with that pair ties the robot's move to the
        // game's own rule.
        engine::GameObject* cushion = ball->parent();
        ASSERT_NE(cushion, nullptr);
        EXPECT_EQ(g->IsRightDrop(ball.Get(), cushion), right);
        auto* look = cushion->GetComponent<lesson::ColorObject>();
        ASSERT_NE(look, nullptr) << "the ball lies on a cushion";
        // The state and the colour are expected in wrong rounds too: a cushion takes the ball's
        // colour whether or not it was the asked one.
        EXPECT_EQ(look->state, 1);
        EXPECT_EQ(look->colorIndex, ball->GetComponent<lesson::ColorObject>()->colorIndex);
        EXPECT_EQ(Sparkles(), right ? 1 : 0);
        // The shaker is the opposite of the sparkle: it is on the ball after a wrong drop and
        // absent after a right one.
        EXPECT_EQ(ball->GetComponent<foundation::Shaker>() != nullptr, !right);
        // Lets the sparkle of a right round run out, since the next round's count covers the whole
        // world and must be 0 after a wrong drop.
        eng_->RunSeconds(1.5);
    }
}

TEST_F(PlacesRounds, TheSeatsOfABenchAreThePlacesAndOnlyEnglishSaysTheGap) {
    for (auto language : {engine::SystemLanguage::English, engine::SystemLanguage::Spanish}) {
        SCOPED_TRACE(engine::SystemLanguageName(language));
        // The buttons, hide and areas arguments repeat the defaults of Open; they are written out
        // only to reach the language, which is the last parameter.
        Open(GameKey::PreK_5b_LeftMiddleRight, "2", "1", "3", "DragAndDrop", {"LeftMiddleRight/DragBench"}, "0", false,
             "1", language);
        ASSERT_EQ(foundation::LanguageController::CurrentLanguage(), language);
        for (bool right : {true, false, true}) {
            auto* g = Next<LeftMiddleRightDragAndDropGameNEW>();
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(g->dropeableObjects.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(g->dropeableObjects[size_t(i)]->name(), std::to_string(i)) << "the seats, left to right";
                // Unlike the cushions, the seats carry no ColorObject, so nothing here takes on a
                // colour.
                EXPECT_EQ(g->dropeableObjects[size_t(i)]->GetComponent<lesson::ColorObject>(), nullptr);
            }
            // The gap is text 162 and has to be listed exactly once: no entry or a double one both
            // give false, which fails the English run.
            const bool gap = std::count(g->variableTextIndexes.begin(), g->variableTextIndexes.end(), 162) == 1;
            EXPECT_EQ(gap, language == engine::SystemLanguage::English);
            EXPECT_EQ(g->variableTextIndexes.back(), 2011) << "the bench names the place";
            const std::string said = robot_->Sentence();
            // The gap stands in for the language here, as the check above ties it to English. With
            // gameCase 2, for example, the English sentence must contain "on the right side of the
            // bench" and the Spanish one "a la derecha".
            const char* side = g->gameCase == 0 ? (gap ? "on the left side of the bench" : "a la izquierda")
                               : g->gameCase == 1 ? (gap ? "in the middle of the bench" : "en el centro")
                                                  : (gap ? "on the right side of the bench" : "a la derecha");
            EXPECT_NE(said.find(side), std::string::npos) << said;
            ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
            // The lost round follows a won one, so this also expects a loss to bring the star's
            // round count back to 0.
            EXPECT_EQ(Progress()->currentStarRound() > 0, right);
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(PlacesRounds, OfThreeLooseThingsTheSentenceNamesTheKindAskedFor) {
    Open(GameKey::PreK_5b_LeftMiddleRight, "2", "1", "3", "DragAndDrop", {"LeftMiddleRight/DragThreeToBox"});
    for (bool right : {true, false, true, true, false}) {
        auto* g = Next<LeftMiddleRightDragAndDropGameNEW>();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->drageableObjects.size(), 3u);
        // gameCase is both the index of the asked thing and the index of its place, counted from
        // the left. If gameCase is 1 and that object is a "Teddy", the sentence must be "Fill the
        // box with the teddy bear in the middle". The at() throws for a name that kNoun lacks, so
        // a new thing in this layout needs an entry there.
        const std::string asked = kNoun.at(lesson::BaseName(*g->drageableObjects[size_t(g->gameCase)]));
        const char* where[] = {"on the left", "in the middle", "on the right"};
        EXPECT_EQ(robot_->Sentence(), "Fill the box with the " + asked + " " + where[g->gameCase]);
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        EXPECT_EQ(Progress()->currentStarRound() > 0, right);
    }
}

TEST_F(PlacesRounds, TappingTheAskedPlaceOrWhatStandsOnIt) {
    struct Case {
        const char* layout;
        GameKey key;
        bool placesAnswer;  // the places themselves are tapped (manyStates)
        const char* first;  // the sentence of answer 0, the first (left, top) place
        const char* last;   // the sentence of answer 2
    } cases[] = {
        {"LeftMiddleRight/MatrixTrays", GameKey::PreK_5b_LeftMiddleRight, false, "Tap the apple on the tray on the left",
         "Tap the apple on the tray on the right"},
        {"LeftMiddleRight/MatrixWindows", GameKey::PreK_5b_LeftMiddleRight, true, "Tap the window on the left",
         "Tap the window on the right"},
        {"TopMiddleBottom/MatrixCupboard", GameKey::K_5c_TopMiddleBottom, false,
         "Tap the one on the top shelf of the cupboard", "Tap the one on the bottom shelf of the cupboard"},
        {"TopMiddleBottom/MatrixHouse", GameKey::K_5c_TopMiddleBottom, false, "Tap the chick in the top window",
         "Tap the chick in the bottom window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Open(c.key, "3", "1", "3", "Matrix", {c.layout});
        for (bool right : {true, false, true, true}) {
            // The cupboard and the house are played by this same class, so answer 0 is the left
            // place in a row and the top one in a column.
            auto* g = Next<LeftMiddleRightMatrixGameNEW>();
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(g->answers.size(), 3u);
            EXPECT_EQ(g->tapeableObjects.empty(), c.placesAnswer) << "nothing is placed when the places answer";
            // Stays -1 when no answer is marked right, and the assertion below then stops the test
            // before the robot plays. Answer 1, the middle, has no sentence to compare in the
            // cases, but its round is played all the same.
            int rightAnswer = -1;
            for (int i = 0; i < 3; ++i)
                if (g->answers[size_t(i)]->GetComponent<lesson::ResponseObject>()->isCorrectAnswer) rightAnswer = i;
            if (rightAnswer == 0) { EXPECT_EQ(robot_->Sentence(), c.first); }
            if (rightAnswer == 2) { EXPECT_EQ(robot_->Sentence(), c.last); }
            ASSERT_NE(rightAnswer, -1);
            ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
            EXPECT_EQ(Progress()->currentStarRound() > 0, right);
        }
        // Each layout gets a fresh engine, because Open starts again from the splash and replaces
        // the exercise's rows.
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
