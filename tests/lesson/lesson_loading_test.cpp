// Lesson loading: the loader template found by grade and exercise, the layout family chosen from
// the level row's special case, one layout per round dealt from the family's deck, the old
// layout gone and the new one present after a round, and lessons that cannot be played.
#include <gtest/gtest.h>

#include <set>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "lesson_fixture.hpp"

using namespace lesson;
using namespace lesson::testing;
using learners::GameKey;
using Family = LayoutContainer::TypeGameLayout;

namespace {

// Ends rounds through ProbeGame, the fixture's stand-alone minigame, so loading is tested without
// real play. Each test puts its level rows in before opening the lesson, because the row for the
// current star level decides which family the first layout comes from.
class LessonLoading : public LessonFixture {
protected:
    // Ends the round at once, as a minigame does, and lets the next one start.
    void NextRound() {
        // Neither pointer is checked, so a caller needs a current layout that carries a ProbeGame.
        ProbeGame* game = CurrentLayout()->GetComponent<ProbeGame>();
        game->GameEnd(true, 0);
        // The layout change itself takes one frame, as the deck test below shows step by step; the
        // further frames let the new round start before a test looks at it.
        Frames(3);
    }
    // The placeholder turns a lost layout into a readable mismatch in the comparisons below
    // instead of a null dereference.
    std::string LayoutName() { return CurrentLayout() ? CurrentLayout()->name() : "(none)"; }
};

}  // namespace

// The match is on the whole string and respects case: "Tap2", "tap", "Matrix " with its trailing
// space and the empty string all fall to Other rather than to the nearest family.
TEST(LayoutFamily, TheSpecialCaseChoosesTheFamilyExactly) {
    struct {
        const char* specialCase;
        Family family;
    } cases[] = {{"Tap", Family::Tap},     {"DragAndDrop", Family::DragAndDrop}, {"Matrix", Family::Matrix},
                 {"Tap2", Family::Other},  {"", Family::Other},                   {"tap", Family::Other},
                 {"Matrix ", Family::Other}};
    // The quotes in the message make an empty case or a trailing space visible when a row of the
    // table fails.
    for (auto& c : cases) EXPECT_EQ(LayoutContainer::FamilyOf(c.specialCase), c.family) << '"' << c.specialCase << '"';
    // The path is the grade's numbered folder, then GameLoaders, then the key's own name with
    // _Loader added, so renaming a key also moves the template it needs.
    EXPECT_EQ(GameLoader::LoaderPath(learners::Grade::K, GameKey::K_2j_CountToFillTenFrame10),
              "1_K/GameLoaders/K_2j_CountToFillTenFrame10_Loader");
}

// No stars are set, so the round is played at level 1. That falls in the row "1-3", whose range
// "2-4" must arrive as minimum 2 and maximum 4; the Matrix row for "4-10" must have no influence.
TEST_F(LessonLoading, TheFirstRoundIsLinkedToItsLayoutAndPlaysTheRowOfTheStarLevel) {
    AddRow(GameKey::PreK_1b_LearnToCount5, "1-3", "2-4", "Tap");
    AddRow(GameKey::PreK_1b_LearnToCount5, "4-10", "5", "Matrix");
    ObjectsContainer::lastLayout = "TapA(Clone)";  // left over from an earlier lesson
    OpenLesson(GameKey::PreK_1b_LearnToCount5);

    engine::GameObject* layout = CurrentLayout();
    ASSERT_NE(layout, nullptr);
    ProbeGame* game = layout->GetComponent<ProbeGame>();
    ASSERT_NE(game, nullptr);
    // Exactly one start: opening the lesson must neither skip the first round nor begin it twice.
    EXPECT_EQ(ProbeGame::roundsStarted, 1);
    EXPECT_TRUE(game->exist);
    EXPECT_EQ(game->numberObjectsMin, 2);
    EXPECT_EQ(game->numberObjectsMax, 4);
    EXPECT_EQ(game->specialCase, "Tap");
    EXPECT_EQ(game->layoutContainerScript.Get(), Container());
    EXPECT_EQ(game->gameLayout.Get(), layout);
    EXPECT_NE(game->gameTextLoadText.Get(), nullptr);
    EXPECT_NE(game->responseArea.Get(), nullptr);
    EXPECT_NE(game->sendButtonArea.Get(), nullptr);
    EXPECT_EQ(game->objectsContainer.Get(), layout->GetComponent<ObjectsContainer>());
    EXPECT_EQ(Container()->typeGameLayout, Family::Tap);
    EXPECT_EQ(ObjectsContainer::lastLayout, layout->name()) << "a new lesson starts its decks afresh";
}

// The Tap deck holds three layouts, so three rounds must show three different names. They are
// compared as a set, which leaves the order of the deal free.
TEST_F(LessonLoading, EachRoundReplacesTheLayoutAndAFamilyShowsAllItsLayoutsBeforeRepeating) {
    AddRow(GameKey::PreK_1b_LearnToCount5, "1-10", "3", "Tap");
    OpenLesson(GameKey::PreK_1b_LearnToCount5);
    std::set<std::string> firstPass;
    for (int round = 0; round < 3; ++round) {
        engine::GameObject* old = CurrentLayout();
        ASSERT_NE(old, nullptr);
        // The name is read before the round ends, because the object is destroyed in the frame
        // that follows.
        firstPass.insert(old->name());
        // A handle turns false once its object is destroyed, whereas the raw pointer would dangle
        // and could not be tested after the step.
        engine::Handle<engine::GameObject> oldHandle = old->handle();
        ProbeGame* game = old->GetComponent<ProbeGame>();
        game->GameEnd(true, 0);
        // Play is closed inside GameEnd itself, before a frame has passed, so no further answer
        // can slip in while the layouts change.
        EXPECT_FALSE(game->canPlay);
        eng().Step(1.0 / 60);  // the next round is made; the old layout goes at the end of this frame
        EXPECT_FALSE(oldHandle) << "the old layout is gone after the frame of the change";
        engine::GameObject* holder = world().Find(Game::kLayoutContainerName);
        EXPECT_EQ(holder->transform().childCount(), 1) << "one layout per round";
        Frames(1);
    }
    EXPECT_EQ(firstPass, (std::set<std::string>{"TapA(Clone)", "TapB(Clone)", "TapC(Clone)"}));
    // The opening round plus one after each of the three ends makes 4. The fourth layout is never
    // added to the set, since names are read only at the top of the loop.
    EXPECT_EQ(ProbeGame::roundsStarted, 4);
}

// The level is the star count plus one: 0 stars plays the row "1" (Tap), 1 star the row "2"
// (Matrix) and 2 stars the row "3-10", whose "Tap2" falls to Other. Going back to 0 stars returns
// to the Tap deck.
TEST_F(LessonLoading, TheFamilyFollowsTheStarLevelRoundByRoundAndEachKeepsItsPosition) {
    AddRow(GameKey::PreK_1b_LearnToCount5, "1", "3", "Tap");
    AddRow(GameKey::PreK_1b_LearnToCount5, "2", "3", "Matrix");
    AddRow(GameKey::PreK_1b_LearnToCount5, "3-10", "3", "Tap2");
    OpenLesson(GameKey::PreK_1b_LearnToCount5);
    // Any of the three tap layouts may be dealt first, so only the family part of the name is
    // checked.
    std::string firstTap = LayoutName();
    EXPECT_NE(firstTap.find("Tap"), std::string::npos);
    // Copied now, to be compared after the Matrix and Other rounds have been dealt from their own
    // decks.
    int tapIndex = Container()->tapGameLayoutsIndex;

    // The stars are changed before the round ends, because the row is looked up again when the
    // next round is made.
    SetStars(GameKey::PreK_1b_LearnToCount5, 1);
    NextRound();
    EXPECT_EQ(LayoutName(), "MatrixA(Clone)");
    EXPECT_EQ(Container()->typeGameLayout, Family::Matrix);
    SetStars(GameKey::PreK_1b_LearnToCount5, 2);
    NextRound();
    EXPECT_EQ(LayoutName(), "OtherA(Clone)") << "an unknown special case selects the other family";
    SetStars(GameKey::PreK_1b_LearnToCount5, 0);
    NextRound();
    EXPECT_NE(LayoutName(), firstTap) << "the tap deck continues where it was";
    // One more tap layout has been dealt since the index was saved. A larger step would mean that
    // the rounds of the other families had advanced the tap deck too.
    EXPECT_EQ(Container()->tapGameLayoutsIndex, tapIndex + 1);
}

// The row for this exercise is in order and only the loader template is absent, so the failure
// comes from the template lookup. The capture has to exist before the lesson opens, or the error
// would be logged unseen.
TEST_F(LessonLoading, AMissingLoaderTemplateIsReportedAndLeavesForTheExerciseSelection) {
    AddRow(GameKey::PreK_1a_IdentifyNumbers5, "1-10", "3", "Tap");
    engine::LogCapture log;
    OpenLesson(GameKey::PreK_1a_IdentifyNumbers5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "0_PreK/GameLoaders/PreK_1a_IdentifyNumbers5_Loader"));
    EXPECT_EQ(CurrentLayout(), nullptr);
    // Without a template there is neither a layout nor a container, so code that runs after a
    // failed opening must expect both to be null.
    EXPECT_EQ(Container(), nullptr);
    EXPECT_TRUE(InScene("LessonTest/Selection", 2)) << "the request is not lost in the switch that opened the lesson";
}

TEST_F(LessonLoading, ARowThatDoesNotReadStartsNoRoundAndLeavesForTheExerciseSelection) {
    // "3-x" is no range: the round would be built from zeros.
    AddRow(GameKey::PreK_1b_LearnToCount5, "1-10", "3-x", "Tap");
    engine::LogCapture log;
    OpenLesson(GameKey::PreK_1b_LearnToCount5);
    EXPECT_EQ(ProbeGame::roundsStarted, 0);
    // The layout is still built although its round is refused. It therefore stays on screen with
    // canPlay false until the scene changes.
    ASSERT_NE(CurrentLayout(), nullptr);
    ProbeGame* game = CurrentLayout()->GetComponent<ProbeGame>();
    EXPECT_FALSE(game->canPlay);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "said once";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PreK_1b_LearnToCount5 holds a range that does not read"));
    game->GameEnd(true, 0);  // nothing to record
    EXPECT_TRUE(InScene("LessonTest/Selection", 2));
    EXPECT_EQ(ProbeGame::roundsStarted, 0);
    // The student may have no entry for the grade or the exercise at all, and at() throws on an
    // absent key, so both are looked up first. No entry and an entry with an empty history both
    // count as nothing recorded.
    auto& results = learners::ProfileManager::CurrentStudent()->exerciseResults;
    if (results.contains(learners::Grade::PreK) && results.at(learners::Grade::PreK).contains(GameKey::PreK_1b_LearnToCount5)) {
        EXPECT_TRUE(results.at(learners::Grade::PreK).at(GameKey::PreK_1b_LearnToCount5).history.empty());
    }
}

// One opening at level 1 must report every gap at once, including the DragAndDrop family that is
// needed only from level 6, so an incomplete template shows up long before a child reaches the
// level.
TEST_F(LessonLoading, TemplatesAreCheckedForEveryNameTheFrameworkLooksUp) {
    AddRow(GameKey::PreK_1c_CountUsingStickers5, "1-5", "3", "Tap");
    AddRow(GameKey::PreK_1c_CountUsingStickers5, "6-10", "3", "DragAndDrop");
    engine::LogCapture log;
    OpenLesson(GameKey::PreK_1c_CountUsingStickers5);
    for (const char* missing : {"no ObjectsContainer", "no area \"MatrixArea\"", "no area \"SendButtonArea\"",
                                "tagged \"Mascot\"", "selects the DragAndDrop family"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, missing)) << missing;
    for (auto& e : log.Entries()) {
        if (e.level == engine::LogLevel::Error && e.message.find("Mascot") != std::string::npos) {
            EXPECT_NE(e.message.find("LessonTest/Broken"), std::string::npos) << "problems name the template";
        }
    }
    // The absence counts as much as the hits above: a check that reported every name regardless
    // would pass the loop and fail here.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no area \"DropArea\""));
    ASSERT_NE(CurrentLayout(), nullptr) << "what can be played is still played";

    // The round at level 6 selects the family the loader lacks: the lesson is left, not blank.
    SetStars(GameKey::PreK_1c_CountUsingStickers5, 5);
    // Five stars means level 6, which the row "6-10" gives to DragAndDrop.
    NextRound();
    EXPECT_EQ(CurrentLayout(), nullptr);
    EXPECT_TRUE(InScene("LessonTest/Selection", 2));
}

// The scene documents are built directly, without opening them in the running world. This ties the
// names that the code looks up to the shipped files, so renaming an object in a scene fails here
// first.
TEST_F(LessonLoading, TheShippedScenesHoldWhatTheFrameworkFindsByName) {
    engine::DocumentLoader loader(eng().resources());
    std::vector<std::unique_ptr<engine::GameObject>> lesson, splash;
    ASSERT_TRUE(loader.BuildScene("Scenes/Lesson", lesson));
    ASSERT_TRUE(loader.BuildScene("Scenes/Splash", splash));
    // Resolves a path against a list of roots. A path without a slash must equal a root's name;
    // otherwise the part before the first slash names the root and the rest goes to
    // Transform::Find. "Canvas_Game/GameTextPanel/GameText" thus searches root "Canvas_Game" for
    // "GameTextPanel/GameText". Null means that nothing matched.
    auto find = [](auto& roots, std::string_view path) -> engine::GameObject* {
        for (auto& r : roots) {
            if (r->name() == path) return r.get();
            auto slash = path.find('/');
            if (slash != std::string_view::npos && r->name() == path.substr(0, slash))
                if (auto* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    };
    ASSERT_NE(find(lesson, "Canvas/GameLayoutContainer"), nullptr);
    ASSERT_NE(find(lesson, "Canvas_Game"), nullptr);
    engine::GameObject* text = find(lesson, "Canvas_Game/GameTextPanel/GameText");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetComponent<foundation::LoadText>(), nullptr);
    ASSERT_NE(find(lesson, "GameLoader"), nullptr);
    EXPECT_NE(find(lesson, "GameLoader")->GetComponent<GameLoader>(), nullptr);
    // This container belongs to the splash scene's GameManager and not to the lesson, apart from
    // the one that each layout carries.
    engine::GameObject* keeper = find(splash, "GameManager/ObjectsContainer");
    ASSERT_NE(keeper, nullptr);
    EXPECT_NE(keeper->GetComponent<ObjectsContainer>(), nullptr);
}
