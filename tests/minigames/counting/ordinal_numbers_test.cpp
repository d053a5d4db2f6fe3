// Ordinal positions, played by the robot child: the labels along the line, the one right object,
// the two forms of the sentence, mirroring by the star level being played, and the layout faults
// that are errors for the round, never a crash: too few ordinal words, no Instruction, no flag.
#include "counting_families_fixture.hpp"
#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "engine/ui/layout.hpp"
#include "learners/mission_keys.hpp"

namespace minigames::testing {
namespace {

using engine::GameObject;

constexpr GameKey kFive = GameKey::PreK_1h_OrdinalNumbers5;
constexpr GameKey kTen = GameKey::K_2p_OrdinalNumbers10;

std::string Label(GameObject& o) {
    // The text is read whether or not the label is shown; being visible is a separate matter,
    // checked through activeSelf.
    return o.transform().Find("Number")->gameObject().GetComponent<engine::ui::RichTextLabel>()->text;
}
// Whether the row runs from right to left: the first object stands right of the second.
bool RunsLeft(const OrdinalNumbersTapGame& g) {
    // Needs at least two objects in the line. It looks at where they really stand, so it can be
    // compared with the round's own mirrored flag.
    return g.tapeableObjects[0]->transform().position().x > g.tapeableObjects[1]->transform().position().x;
}

class OrdinalPositions : public FamilyLesson {};

TEST_F(OrdinalPositions, TheLabelsCountFromTheFlagAndOnlyTheObjectAskedIsRight) {
    OpenWithRow(kFive, {.objects = "5"});
    // The wrong round comes second on purpose of the star count: the right one brings it to 1, and
    // the wrong one must take it back to 0.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        auto* g = NextRound<OrdinalNumbersTapGame>();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->tapeableObjects.size(), 5u);
        // answer is an index from 0, while the labels count from 1: answer 2 is the object
        // labelled "3º".
        EXPECT_LT(g->answer, 5);
        for (size_t i = 0; i < 5; ++i) {
            GameObject& o = *g->tapeableObjects[i];
            EXPECT_EQ(Label(o), std::to_string(i + 1) + "\u00BA");
            EXPECT_EQ(o.GetComponent<lesson::ResponseObject>()->isCorrectAnswer, int(i) == g->answer);
            auto* look = o.GetComponent<lesson::ColorObject>();
            // The other objects must stay in state 0 and be unable to leave it, so their look
            // never marks them as the one asked for.
            if (int(i) != g->answer) { EXPECT_TRUE(look->state == 0 && !look->canChangeState) << i; }
        }
        EXPECT_LT(g->origin->transform().position().x, g->tapeableObjects[0]->transform().position().x)
            << "the flag stands first";
        ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem;
        EXPECT_EQ(Progress()->currentStarRound(), right ? 1 : 0);
        int shown = 0;
        // activeSelf adds 1 for each label switched on. After a right or a wrong press, the count
        // must be one.
        for (auto& o : g->tapeableObjects) shown += o->transform().Find("Number")->gameObject().activeSelf();
        EXPECT_EQ(shown, 1) << "the pressed one shows its label";
    }
}

TEST_F(OrdinalPositions, TheSentenceNamesTheOrdinalTheObjectAndTheFlagOrInTap2TheOrdinalAlone) {
    // Indexed by answer, so the order must follow the positions from the flag.
    const char* ordinals[] = {"first", "second", "third", "fourth", "fifth"};
    for (const char* family : {"Tap", "Tap2", "Tap"}) {
        SCOPED_TRACE(family);
        OpenWithRow(kFive, {.objects = "5", .family = family});
        for (int round = 0; round < 2; ++round) {
            auto* g = NextRound<OrdinalNumbersTapGame>();
            ASSERT_NE(g, nullptr);
            const std::string ordinal = ordinals[g->answer];
            if (std::string(family) == "Tap2") {
                EXPECT_EQ(robot_->Sentence(), "Tap the " + ordinal + " one");
            } else {
                const std::string name = lesson::BaseName(g->tapeableObjects.front()->name());
                // The sentence uses its own noun for each kind of object; a name that is neither
                // Duckling nor Turtle is expected to be a chick. Answer 2 with turtles gives "Tap
                // the third turtle from the flag".
                const std::string noun = name == "Duckling" ? "duckling" : name == "Turtle" ? "turtle" : "chick";
                EXPECT_EQ(robot_->Sentence(), "Tap the " + ordinal + " " + noun + " from the flag");
            }
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        }
        StopEngine();
        StartEngine();
    }
}

TEST_F(OrdinalPositions, MirroringFollowsTheStarLevelBeingPlayed) {
    struct Case {
        const char* name;
        // The level being played is one above the stars stored, so 5 stars play level 6.
        // missionStar counts from 0 in the same way: 3 plays level 4.
        int storedStars;
        int missionStar;  // -1: not a mission slot
        // The third case tells the two sources apart: nine stored stars alone would allow
        // mirroring, but the mission's level 4 does not.
        bool mayMirror;
    } cases[] = {{"level 6", 5, -1, false},
                 {"level 7, six stars stored", 6, -1, true},
                 {"a mission slot of level 4 with nine stars stored", 9, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFromTheSplash(c.storedStars, kTen);
        // kTen is an exercise of grade K, so the grade is set before the lesson is opened.
        Levels()->SetGrade(learners::Grade::K);
        // Must be set before OpenLesson, whose second argument says that the lesson is opened as a
        // mission slot.
        if (c.missionStar >= 0) learners::MissionKeys::activeMissionExerciseStar() = c.missionStar;
        OpenLesson(kTen, c.missionStar >= 0);
        int mirrored = 0;
        // A round that may be mirrored need not be, so several are played to meet at least one
        // that is.
        for (int round = 0; round < 12; ++round) {
            auto* g = NextRound<OrdinalNumbersTapGame>();
            ASSERT_NE(g, nullptr);
            // canSwitchSides is the permission given by the level; mirrored is what this round
            // drew.
            ASSERT_EQ(g->canSwitchSides, c.mayMirror);
            ASSERT_EQ(RunsLeft(*g), g->mirrored);
            if (g->mirrored) {
                ++mirrored;
                auto* grid = g->tapNormalArea->GetComponent<engine::ui::GridLayoutGroup>();
                EXPECT_EQ(grid->startCorner, engine::ui::GridLayoutGroup::Corner::UpperRight);
                EXPECT_EQ(grid->padding.left, 0) << "ten objects: the inset moves to the right";
                EXPECT_GT(grid->padding.right, 0);
                GameObject& o = *g->tapeableObjects.front();
                // The picture is turned by a negative x scale on "body" alone. On the whole object
                // it would also reverse the label, which the next check rules out.
                EXPECT_LT(o.transform().Find("body")->localScale().x, 0) << "the pictures face the other way";
                EXPECT_GT(o.transform().Find("Number")->localScale().x, 0) << "the label stays readable";
                EXPECT_GT(g->origin->transform().position().x, o.transform().position().x) << "the flag on the right";
            }
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
            // Only levels 7 and 8 are played on through the star; the others stop at it.
            if (!c.mayMirror && Progress()->currentStarRound() == 0) break;
        }
        // Where mirroring is allowed it must really happen at least once; otherwise the loop's
        // checks on mirrored rounds would never have run.
        if (c.mayMirror)
            EXPECT_GT(mirrored, 0);
        else
            EXPECT_EQ(mirrored, 0);
        StopEngine();
        StartEngine();
    }
}

TEST_F(OrdinalPositions, LayoutFaultsAreErrorsForTheRoundAndTheRoundStillPlays) {
    struct Case {
        const char* name;
        // Changes the loaded template before the lesson opens, so the rounds made from it carry
        // the fault. The lambdas capture nothing, which lets them be plain function pointers.
        void (*spoil)(OrdinalNumbersTapGame&);
        const char* said;
        // The missing flag matters only where a line may be mirrored, so that case starts with 8
        // stars, beyond the 6 at which mirroring is allowed above. The other two faults show from
        // the first level.
        int stars;
    } cases[] = {
        {"three ordinal words for five places", [](OrdinalNumbersTapGame& t) { t.gameTextAuxiliarIds.resize(3); },
         "the Auxiliar text list has ordinal words for 3 positions", 0},
        {"no Instruction", [](OrdinalNumbersTapGame& t) { t.gameTextInstructionIds.clear(); },
         "the Instruction text list is empty", 0},
        {"no flag on a line that may be mirrored", [](OrdinalNumbersTapGame& t) { t.originObj.reset(); },
         "needs its start marker (originObj); this row is not mirrored", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFromTheSplash(c.stars, kFive);
        auto line = eng_->resources().Load<engine::Template>("Templates/Counting/OrdinalNumbers/OrdinalLine5");
        c.spoil(*line->root->GetComponent<OrdinalNumbersTapGame>());
        auto& games = Levels()->games;
        // The exercise's own rows are replaced by a single one, so that with 0 or 8 stars the
        // rounds come from the same row and use the spoiled line.
        std::erase_if(games, [](const lesson::GameParams& r) { return r.gameKey() == kFive; });
        games.emplace_back(kFive, "1-10", "5", "1", "1", true, "1", false, "1", "Tap");
        OpenLesson(kFive);
        for (int round = 0; round < 4; ++round) {
            auto* g = NextRound<OrdinalNumbersTapGame>();
            ASSERT_NE(g, nullptr);
            // With three words left the answer may only be 0, 1 or 2, although five objects stand
            // in the line.
            EXPECT_LT(g->answer, int(g->gameTextAuxiliarIds.size())) << "only a position with a word is asked";
            EXPECT_FALSE(g->mirrored);
            // Even with the Instruction list empty the learner is still given some sentence.
            EXPECT_FALSE(robot_->Sentence().empty());
            ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
        }
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.said));
        log_.Clear();
        // The next case loads the template in a new engine, so one fault is not carried into
        // another.
        StopEngine();
        StartEngine();
    }
}

}  // namespace
}  // namespace minigames::testing
