// Faults of the kit mended: the reset deletes the kit's keys only, decks and scene packs never
// outlive their game or carry into another difficulty, draws from nothing log instead of
// failing, and the first judgement of a round is its only one.
#include "engine/input.hpp"
#include "kit/games/randomizers.hpp"
#include "kit/menus/skill_menus.hpp"
#include "kit_fixture.hpp"
#include "support/robot_kit.hpp"

namespace kit::testing {
namespace {

using K = core::ProgressKeys;

// Plays kit scenes through a robot and disturbs them with leftover state, emptied data, or a
// second input where one is due. The tests open a scene, let the robot or injected pointers act,
// and read the outcome from the stored progress, the log and the objects alive in the world. The
// robot is built on the current engine and player, so it is dropped before they stop and made
// again after a restart.
class KitFaults : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        robot_ = std::make_unique<robot::KitRobot>(*eng_, *player_);
    }
    void TearDown() override {
        robot_.reset();
        KitFixture::TearDown();
    }
    // Memory is lost here and the saved preferences are not, so a value read afterwards was really
    // written to disk. Pointers and references taken from the old engine must be fetched again.
    void Restart() {
        robot_.reset();
        StopEngine();
        StartEngine();
        robot_ = std::make_unique<robot::KitRobot>(*eng_, *player_);
    }
    bool ExpectedError(const std::string& m) const override {
        for (const char* e : {"\"RandomScenes\" is empty", "no card templates", "fewer pictures", "the round has no cards",
                              "\"ScenesPack\" is empty"})
            if (m.find(e) != std::string::npos) return true;
        return false;
    }
    // Objects kept across loads that belong to a game: randomizers and scene packs.
    int KeptGameObjects() {
        // The sum covers these three types only; another kind of object kept across loads has to
        // be added here before the menu tests can notice it.
        return int(eng_->world().FindObjectsOfType<games::GameElementsRandomizer>().size() +
                   eng_->world().FindObjectsOfType<games::GameSolutionsRandomizer>().size() +
                   eng_->world().FindObjectsOfType<menus::ScenesPackShuffler>().size());
    }
    // Needs a scene with the progress panel: without a Home button it returns false and taps
    // nothing. Scene 3 is the menu with the skill tiles.
    bool GoHome() {
        engine::GameObject* home = eng_->world().Find("Canvas/ProgressPanel/ProgressUi/Home");
        return home && player_->Tap(*home) && ArriveIn(3);
    }
    std::unique_ptr<robot::KitRobot> robot_;
};

TEST_F(KitFaults, ResetAllDeletesTheKitsKeysAndNothingElseOfTheGame) {
    UseLanguage(engine::SystemLanguage::French);
    engine::Preferences& prefs = eng_->prefs();
    // These three are written straight to the preferences, not through KitPrefs, and must survive
    // the reset. Two of them are about missions, as some kit keys are, so a deletion by topic
    // instead of by prefix would show.
    prefs.SetInt("Ana_MissionStar", 2);
    prefs.SetString("Ana_MissionGames", "PreK_1b_LearnToCount5_0_1");
    prefs.SetInt("GDPR_SHOWN", 1);
    core::KitPrefs::SetInt(K::StarLevel("PK_ClickElements", 1), 4);
    core::KitPrefs::SetInt("CurrentMissionLevel", 3);
    prefs.Save();
    StartKit(2);
    eng_->RunFrames(2);
    ASSERT_TRUE(player_->Tap("Canvas/ResetAll"));
    EXPECT_TRUE(prefs.KeysWithPrefix(core::KitPrefs::kPrefix).empty());
    // The stored level was 3; the record must return to 1 at once, or a later save could bring the
    // old progress back.
    EXPECT_EQ(Manager()->PlayerData->CurrentMissionLevel, 1) << "the record in memory follows";
    Restart();
    // The second look goes through a new engine, which proves that the deletion itself was saved
    // and that the other keys are still on disk.
    engine::Preferences& disk = eng_->prefs();
    EXPECT_TRUE(disk.HasKey("profile"));
    EXPECT_EQ(disk.GetInt("Ana_MissionStar"), 2);
    EXPECT_TRUE(disk.HasKey("Ana_MissionGames"));
    EXPECT_EQ(disk.GetInt("GDPR_SHOWN"), 1);
    EXPECT_TRUE(disk.KeysWithPrefix(core::KitPrefs::kPrefix).empty());
    log_.Clear();
}

TEST_F(KitFaults, AfterHardVeryEasyCountsOneToFiveAndAMenuKeepsNoDeck) {
    // Very hard comes first because its numbers start at 5 and reach 15 even without stars. A deck
    // carried over to difficulty 1 would therefore soon break the upper limit of 5 checked below.
    ASSERT_TRUE(OpenSkill("PK_ClickElements", 4, 4));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(robot_->PlayRound(robot::KitIntent{.countFirst = false})) << robot_->problem;
        ASSERT_TRUE(robot_->WaitForNextScene());
    }
    EXPECT_NE(eng_->world().Find("ItemsRandomizer_PK_ClickElements4"), nullptr) << "one randomizer per game and difficulty";
    ASSERT_TRUE(GoHome());
    eng_->RunFrames(2);
    EXPECT_EQ(KeptGameObjects(), 0) << "in a menu no randomizer lives";
    // Three stars are set before the tap, so that the game opens at a stage that counts to 5;
    // without stars it would stop at 3.
    core::KitPrefs::SetInt(K::StarLevel("PK_ClickElements", 1), 3);
    ASSERT_TRUE(player_->Tap("Canvas/Column0/PK_ClickElements1"));
    ASSERT_TRUE(ArriveIn(4));
    // Eight rounds are more than the five values of a deck, so a new deal is covered. The fifth
    // right answer also brings the fourth star, and the range must hold across that step.
    for (int i = 0; i < 8; ++i) {
        auto* game = dynamic_cast<minigames::TouchElements*>(robot_->WaitForRound());
        ASSERT_NE(game, nullptr) << robot_->problem;
        EXPECT_GE(game->gameSolution(), 1);
        EXPECT_LE(game->gameSolution(), 5);
        ASSERT_TRUE(robot_->PlayRound(robot::KitIntent{.countFirst = false})) << robot_->problem;
        ASSERT_TRUE(robot_->WaitForNextScene());
    }
}

TEST_F(KitFaults, OneScenePackAtMostAndNoneOnceAMenuIsBack) {
    StartKit(3);
    eng_->RunFrames(2);
    auto* tile = eng_->world().Find("Canvas/Column0/Mixed2")->GetComponent<menus::LoadSkill>();
    // Press is called directly, so both calls fall before the next frame and no load can come
    // between them. One shuffler must be left, with the difficulty of this tile.
    tile->Press();
    tile->Press();  // a second press before the game has loaded
    eng_->RunFrames(2);
    ASSERT_TRUE(ArriveIn(4));
    EXPECT_EQ(eng_->world().FindObjectsOfType<menus::ScenesPackShuffler>().size(), 1u);
    EXPECT_EQ(menus::ScenesPackShuffler::Active()->Difficulty, 2);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    ASSERT_TRUE(robot_->WaitForNextScene());
    ASSERT_TRUE(GoHome());
    eng_->RunFrames(2);
    EXPECT_EQ(KeptGameObjects(), 0) << "in a menu no shuffler or randomizer lives";
    // The right answer above had filled one step of the bar; going home takes it back to 0.
    EXPECT_EQ(Stored(K::BarLevel("PK_ClickElements", 2)), 0) << "leaving the game drops its steps";
}

TEST_F(KitFaults, WithoutAScenePackTheNextRoundIsTheSameSceneNeverTheLoadingOne) {
    ASSERT_TRUE(OpenSkill("PK_FruitsColors", 1, 11));
    core::Loader::nextScene = 0;  // a pick left from elsewhere: not this round's
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    ASSERT_TRUE(robot_->WaitForNextScene());
    // A few more frames pass before the scene is read, so that a move following right after the
    // load would show too.
    eng_->RunFrames(3);
    EXPECT_EQ(Scene(), 11);
}

TEST_F(KitFaults, DrawsFromNothingLogAndThePlayGoesOn) {
    Override("Templates/Kit/Counting/ItemsRandomizer", [](nlohmann::json& doc) {
        // The path relies on the randomizer being the first component of the template's root. Both
        // lists are emptied, so no item type has a card to offer.
        auto& fields = doc["root"]["components"][0]["fields"];
        fields["RandomObjects"] = nlohmann::json::array();
        fields["RandomGeometry"] = nlohmann::json::array();
    });
    Override("Scenes/Kit/PositionsVertical", [](nlohmann::json& doc) {
        for (auto& o : doc["objects"])
            if (o["name"] == "Canvas")
                for (auto& child : o["children"])
                    if (child["name"] == "Game")
                        for (auto& c : child["components"])
                            if (c["type"] == "TouchElementsPosition") {
                                // Pictures and names are cut to one entry together, which keeps
                                // the two lists the same length.
                                c["fields"]["RandomItems"] = nlohmann::json::array({"Sprites/Kit/Positions/apple"});
                                c["fields"]["RandomItemNames"] = nlohmann::json::array({"apple"});
                            }
    });
    // The engine starts again after the overrides, so that it reads the changed documents and not
    // ones it had already loaded.
    Restart();
    OpenGame("PK_ClickElements", 1, 4, 0);
    eng_->RunSeconds(1, 0.1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "no card templates for this round"));
    Restart();
    OpenGame("PK_PositionsVertical", 1, 5, 3);
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "fewer pictures"));
    // A random scene button with no scene, a scene pack with none.
    StartKit(1);
    engine::GameObject* o = eng_->world().CreateObject("Empty");
    // The object stays inactive while it is put together, so its button is already assigned when
    // it is switched on.
    o->SetActive(false);
    auto* button = o->AddComponent<menus::LoadSceneRandom>();
    button->LoadButton = engine::Handle<engine::ui::Button>(o->AddComponent<engine::ui::Button>());
    o->SetActive(true);
    button->Press();
    eng_->RunFrames(2);
    EXPECT_EQ(Scene(), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "\"RandomScenes\" is empty"));
}

TEST_F(KitFaults, TwoNumberButtonsInOneFrameGiveOneResult) {
    OpenGame("PK_ClickElements", 4, 4, 0);
    auto* game = dynamic_cast<minigames::TouchElements*>(robot_->WaitForRound());
    ASSERT_NE(game, nullptr) << robot_->problem;
    eng_->RunSeconds(0.3, 0.1);
    ASSERT_GE(game->SolutionButtons.size(), 2u);
    // The listed components sit on children; the parent is the button that is touched, and it
    // carries the Confirm read below.
    engine::Vec2 a = player_->ScreenCenterOf(*game->SolutionButtons[0]->gameObject().parent());
    engine::Vec2 b = player_->ScreenCenterOf(*game->SolutionButtons[1]->gameObject().parent());
    // Two fingers, each pressing a button, in the same frame.
    engine::Input& input = eng_->input();
    // Both pointers are queued before the one Step, so neither finger gets a frame's lead. Their
    // ids, 0 and 1, keep them apart as two touches, and the releases share a frame in the same
    // way.
    input.InjectPointer({engine::PointerAction::Down, a, 0});
    input.InjectPointer({engine::PointerAction::Down, b, 1});
    eng_->Step(1.0 / 30);
    input.InjectPointer({engine::PointerAction::Up, a, 0});
    input.InjectPointer({engine::PointerAction::Up, b, 1});
    eng_->Step(1.0 / 30);
    EXPECT_TRUE(game->judged());
    int pressed = 0;
    bool rightPressed = false;
    for (auto& h : game->SolutionButtons) {
        auto* confirm = h->gameObject().parent()->GetComponent<minigames::Confirm>();
        pressed += confirm->pressed();
        rightPressed = rightPressed || (confirm->pressed() && confirm->Correct);
        EXPECT_FALSE(confirm->ConfirmTouch->interactable) << "the choice is over for every button";
    }
    EXPECT_EQ(pressed, 1) << "the second finger's press came after the choice was over";
    // Which of the two buttons is right changes with the round, so the expected bar follows from
    // the press that counted: 1 if it was right, 0 if it was wrong.
    EXPECT_EQ(Stored(K::BarLevel("PK_ClickElements", 4)), rightPressed ? 1 : 0) << "one result, the first press's";
}

TEST_F(KitFaults, APieceOverTwoTargetsAndADragAfterTheEndAreJudgedOnce) {
    OpenGame("PK_CookiesColors", 1, 9, 4, 2);  // three pieces, two targets
    auto* game = dynamic_cast<minigames::DragDropElements*>(robot_->WaitForRound());
    ASSERT_NE(game, nullptr) << robot_->problem;
    ASSERT_EQ(game->areas().size(), 2u);
    // The layout is brought up to date first, because the drop point is worked out from the
    // targets' screen positions.
    engine::ui::Canvas::ForceUpdateCanvases();
    engine::Vec2 left = player_->ScreenCenterOf(game->areas()[0]->gameObject());
    engine::Vec2 right = player_->ScreenCenterOf(game->areas()[1]->gameObject());
    engine::Vec2 between = (left + right) * 0.5f;
    // Released over the gap between the two targets, the piece lies over both.
    ASSERT_TRUE(robot_->DragTo(game->items()[0]->gameObject(), between));
    eng_->RunSeconds(0.2, 1.0 / 30);
    EXPECT_TRUE(game->items()[0]->DroppedInTarget);
    // Three pieces less one right drop leave 2; a drop counted for both targets would leave 1. The
    // piece may instead belong to neither choice made for it, and then the round is over.
    const int left0 = game->correctItemsLeft();
    const bool over = game->roundOver();
    EXPECT_TRUE(left0 == 2 || over) << "one judgement: a right drop counted once, or the round lost";
    if (!over) {
        // Lose the round on purpose, then drag once more: nothing changes.
        ASSERT_TRUE(robot_->PlayRound(false)) << robot_->problem;
    }
    ASSERT_TRUE(game->roundOver());
    // The bar is noted after the round has ended, by the first drop or by the deliberate loss, so
    // that only the late drag could still change it.
    const int bar = Stored(K::BarLevel("PK_CookiesColors", 1));
    for (auto& h : game->items())
        if (!h->DroppedInTarget) {
            // The drag's own result is not checked, since a finished round need not let the piece
            // move; what counts is the unchanged bar.
            robot_->DragOnto(h->gameObject(), game->areas()[0]->gameObject());
            break;
        }
    eng_->RunSeconds(0.3, 1.0 / 30);
    EXPECT_EQ(Stored(K::BarLevel("PK_CookiesColors", 1)), bar) << "the round had its result";
}

TEST_F(KitFaults, AMissionRoundTakesOneAnswer) {
    Manager()->PlayingMission = true;
    core::KitPrefs::SetInt(K::MaxDifficulty("PK_ClickElements"), 3);
    StartKit(4);
    Manager()->PlayingMission = true;
    auto* game = dynamic_cast<minigames::TouchElements*>(robot_->WaitForRound());
    ASSERT_NE(game, nullptr) << robot_->problem;
    ASSERT_TRUE(robot_->PlayRound(true)) << robot_->problem;
    // The game and the progression both report the answer; the panel shows one result.
    auto* panel = robot_->Panel();
    EXPECT_TRUE(panel->resultShown());
    // The opposite result is passed on purpose: if the panel accepted a second one, the words
    // would change.
    panel->ShowResult(false);
    auto* words = eng_->world().Find("Canvas/EndPanel/Result/Card/Words")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(words->text, "WELL DONE");
    // Both ways of reporting an answer are called directly, past the buttons, so the round itself
    // has to refuse them. The mission star must stay at 1.
    game->CheckSolution(true);  // a late second answer
    game->CorrectSolution();
    eng_->RunFrames(2);
    EXPECT_EQ(Stored(K::MissionStarLevel("PK_ClickElements")), 1);
    EXPECT_EQ(words->text, "WELL DONE");
}

}  // namespace
}  // namespace kit::testing
