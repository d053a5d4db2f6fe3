// The kit's menus and panels: the skill tiles and their locks, the scene shuffler's picks, the
// progress reset of one game, the end panel's way on, and the standalone pieces (the sound
// manager, the word dictionary, the idle state, the action button).
#include "engine/audio/audio_clip.hpp"
#include "kit/core/audio_manager.hpp"
#include "kit/core/localization_manager.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit/games/randomizers.hpp"
#include "kit/menus/end_panel.hpp"
#include "kit/menus/skill_menus.hpp"
#include "kit_fixture.hpp"

namespace kit::testing {
namespace {

using K = core::ProgressKeys;

// These tests call component methods directly where a tap is not what matters, and read the
// outcome from the stored preferences. A key that was never written reads as -1 through Stored,
// which tells an untouched value from one set to 0.
class KitMenus : public KitFixture {
protected:
    // Looks in Column0 only and gives null both for a missing object and for one without the
    // component. The name is the game's key followed directly by the difficulty, such as
    // PK_ClickElements3.
    menus::GameStarsProgress* Tile(const std::string& name) {
        engine::GameObject* o = eng_->world().Find("Canvas/Column0/" + name);
        return o ? o->GetComponent<menus::GameStarsProgress>() : nullptr;
    }
};

TEST_F(KitMenus, TilesShowTheirStarsAndOpenAfterTenStarsAtTheDifficultyBefore) {
    // The stars must be stored before StartKit, because the tiles read them as the menu starts.
    // With 3, 10 and 4 stars at difficulties 1 to 3, tile 2 stays shut (3 of 10 before it), tile 3
    // opens (10 before it) and tile 4 stays shut (4 of 10).
    core::KitPrefs::SetInt(K::StarLevel("PK_ClickElements", 1), 3);
    core::KitPrefs::SetInt(K::StarLevel("PK_ClickElements", 2), 10);
    core::KitPrefs::SetInt(K::StarLevel("PK_ClickElements", 3), 4);
    core::KitPrefs::SetInt(K::StarLevel("PK_PositionsVertical", 1), 11);  // with a mission's bonus star
    StartKit(3);
    eng_->RunFrames(1);
    // The bar grows by 11.2 for each star: 3 stars give 33.6, 4 give 44.8 and 11 give 123.2, so it
    // is not cut off at ten. From ten stars on the label is empty and the tile takes its complete
    // look.
    struct Case {
        const char* tile;
        bool open;
        float width;
        const char* label;
        bool complete;
    } cases[] = {{"PK_ClickElements1", true, 33.6f, "3", false}, {"PK_ClickElements2", false, 0, "", false},
                 {"PK_ClickElements3", true, 44.8f, "4", false}, {"PK_ClickElements4", false, 0, "", false},
                 {"PK_PositionsVertical1", true, 123.2f, "", true}, {"PK_PositionsVertical2", true, 0, "0", false}};
    for (const Case& c : cases) {
        menus::GameStarsProgress* tile = Tile(c.tile);
        ASSERT_NE(tile, nullptr) << c.tile;
        EXPECT_EQ(tile->unlocked(), c.open) << c.tile;
        EXPECT_EQ(tile->Loader->Locked, !c.open) << c.tile;
        EXPECT_EQ(tile->Lock->activeSelf(), !c.open) << c.tile;
        // A locked tile's bar, label and colours are not checked, so the width and label in its
        // row carry no meaning.
        if (!c.open) continue;
        EXPECT_NEAR(tile->ProgressBar->sizeDelta().x, c.width, 1e-3) << c.tile;
        EXPECT_EQ(tile->StarsTag->text, c.label) << c.tile;
        EXPECT_EQ(tile->GameButton->color == tile->CompleteColor, c.complete) << c.tile;
        EXPECT_EQ(tile->ProgressStatus->sprite == tile->CompleteIcon, c.complete) << c.tile;
    }
    // A locked tile does nothing when pressed.
    ASSERT_TRUE(player_->Tap(Tile("PK_ClickElements4")->gameObject()));
    // A few frames give a scene load the chance to happen. The -1 below shows that the press did
    // not store a difficulty either, which a press on an open tile does.
    eng_->RunFrames(3);
    EXPECT_EQ(Scene(), 3);
    EXPECT_EQ(Stored(K::MaxDifficulty("PK_ClickElements")), -1);
}

TEST_F(KitMenus, TheShufflerKeepsTheGameDuringASeriesAndDealsThePackOnceBeforeRefilling) {
    StartKit(4);
    engine::GameObject* o = eng_->world().CreateObject("Pack");
    // The object stays inactive until the pack is filled, so that the component wakes with its
    // list in place. Waking already takes the first game out: 5 is gone before a single frame has
    // run.
    o->SetActive(false);
    auto* pack = o->AddComponent<menus::ScenesPackShuffler>();
    pack->ScenesPack = {5, 7, 9};
    o->SetActive(true);
    EXPECT_EQ(pack->ScenesPack, (std::vector<int>{7, 9})) << "the first game comes back only with a refill";
    // A bar of 2 means a star is partly earned. The event is raised by hand in place of a real
    // answer, and the pick is read from Loader::nextScene without loading a scene.
    core::KitPrefs::SetInt(K::BarLevel("PK_ClickElements", 1), 2);
    core::EventDispatcher::OnSolutionSelected();
    EXPECT_EQ(core::Loader::nextScene, 4) << "a star series goes on: the same game";
    // With the bar back at 0 the series is over, so each event from here on draws a game from the
    // pack.
    core::KitPrefs::SetInt(K::BarLevel("PK_ClickElements", 1), 0);
    std::vector<int> picks;
    for (int i = 0; i < 3; ++i) {
        core::EventDispatcher::OnSolutionSelected();
        picks.push_back(core::Loader::nextScene);
    }
    // The two games left may come in either order, so the picks are sorted before they are
    // compared. The third draw finds the pack empty, puts 5, 7 and 9 back and takes one, which
    // leaves two.
    std::vector<int> firstTwo(picks.begin(), picks.begin() + 2);
    std::sort(firstTwo.begin(), firstTwo.end());
    EXPECT_EQ(firstTwo, (std::vector<int>{7, 9}));
    EXPECT_TRUE(picks[2] == 5 || picks[2] == 7 || picks[2] == 9);
    EXPECT_EQ(pack->ScenesPack.size(), 2u) << "refilled with the whole pack, one taken";
}

TEST_F(KitMenus, ResettingOneGameClearsItsDifficultyRebuildsTheDecksAndPlaysAgain) {
    OpenGame("PK_ClickElements", 2, 4, 4, 3);
    eng_->RunFrames(2);
    auto* reset = eng_->world().Find("Canvas/EndPanel")->GetComponent<menus::ResetProgress>();
    ASSERT_NE(reset, nullptr);
    auto* deck = eng_->world().Find("ItemsRandomizer_PK_ClickElements2")->GetComponent<games::GameElementsRandomizer>();
    // FULL is set by hand as a marker: the deck can only read OBJECTS afterwards if the reset
    // rebuilt it.
    deck->CurrentItemType = games::GameElementsRandomizer::ItemTypes::FULL;
    reset->Mission = true;
    reset->CheckInterstitial();
    EXPECT_EQ(Stored(K::StarLevel("PK_ClickElements", 2)), 4) << "a mission reset writes nothing";
    EXPECT_EQ(deck->CurrentItemType, games::GameElementsRandomizer::ItemTypes::OBJECTS) << "but rebuilds the decks";
    eng_->RunFrames(2);
    // The reset plays the scene again, so the component is looked up anew. The Mission flag set
    // above stays behind with the old one, and this second reset is an ordinary one.
    reset = eng_->world().Find("Canvas/EndPanel")->GetComponent<menus::ResetProgress>();
    reset->CheckInterstitial();
    // A 0 here proves a write, since a missing key would read -1. OpenGame never stores the
    // Present key, so that one comes from the reset alone.
    for (const std::string& key : {K::Level("PK_ClickElements", 2), K::StarLevel("PK_ClickElements", 2),
                                   K::Present("PK_ClickElements", 2), K::BarLevel("PK_ClickElements", 2)})
        EXPECT_EQ(Stored(key), 0) << key;
    eng_->RunFrames(2);
    EXPECT_EQ(Scene(), 4);
}

TEST_F(KitMenus, AFailButtonClearsThePlayerRecordsScoreAndMissionLevelAndPlaysAgain) {
    StartKit(4);
    // The score of 9 and level of 4 differ from the values after a fail, so the 0 and 1 below can
    // only come from the button. The level goes back to 1, not to 0.
    Manager()->PlayerData->SaveCurrentMinigameScore(9);
    Manager()->PlayerData->SaveCurrentMinigameLevel(4);
    engine::GameObject* o = eng_->world().CreateObject("Replay");
    // The component has to wake with FailButton and LoadButton already set, so the object is
    // switched on last.
    o->SetActive(false);
    auto* replay = o->AddComponent<menus::ReplayScene>();
    replay->FailButton = true;
    replay->LoadButton = engine::Handle<engine::ui::Button>(o->AddComponent<engine::ui::Button>());
    o->SetActive(true);
    // Press works without a pointer or a frame. The flag and both records change inside this call,
    // while the scene load takes effect in the frames after it.
    replay->LoadButton->Press();
    EXPECT_TRUE(replay->clicked());
    EXPECT_EQ(Stored("CurrentMinigameScore"), 0);
    EXPECT_EQ(Stored("CurrentMissionLevel"), 1);
    eng_->RunFrames(2);
    EXPECT_EQ(Scene(), 4);
    // The scene index is 4 before and after, so it cannot show a reload by itself. The object made
    // by the test is gone only because the load replaced the scene's contents.
    EXPECT_FALSE(eng_->world().Find("Replay")) << "the scene was loaded again";
}

TEST_F(KitMenus, ThePresentStopsThePanelFromMovingOnAndAMissionNeverStartsIt) {
    OpenGame("PK_ClickElements", 1, 4, 0);
    eng_->RunFrames(2);
    auto* panel = eng_->world().Find("Canvas/EndPanel")->GetComponent<menus::EndPanel>();
    panel->ShowResult(true);
    // The present arrives half a second after the result, before the panel has moved on. The 4
    // seconds that follow would otherwise be time enough to leave the scene.
    eng_->RunSeconds(0.5, 0.1);
    panel->AwardPresent();
    eng_->RunSeconds(4, 0.1);
    EXPECT_EQ(Scene(), 4);
    EXPECT_FALSE(panel->movingOn());
    EXPECT_TRUE(eng_->world().Find("Canvas/EndPanel/Present")) << "the present stays";
    EXPECT_FALSE(eng_->world().Find("Canvas/ProgressPanel")) << "the progress is hidden";
    // The flag is set before the load so that the new scene starts in mission play. The panel
    // found above belongs to the old scene and must be looked up again.
    Manager()->PlayingMission = true;
    eng_->world().LoadScene(4);
    eng_->RunFrames(2);
    panel = eng_->world().Find("Canvas/EndPanel")->GetComponent<menus::EndPanel>();
    panel->ShowResult(false);
    eng_->RunSeconds(3, 0.1);
    EXPECT_FALSE(panel->movingOn()) << "in mission play the progression moves on, not the panel";
}

TEST_F(KitMenus, TheSoundManagerCrossFadesItsMusicAndCleansUpItsSounds) {
    StartKit(1);
    auto clip = [](const char* name) { return engine::AudioClip::Load(std::string("Audios/Sounds/") + name); };
    auto* manager = eng_->world().CreateObject("Sound")->AddComponent<core::AudioManager>();
    EXPECT_EQ(core::AudioManager::Instance.Get(), manager);
    auto* second = eng_->world().CreateObject("Second")->AddComponent<core::AudioManager>();
    EXPECT_EQ(core::AudioManager::Instance.Get(), manager) << "a second manager leaves the first";
    // The second component stays in the world but owns no music source, so music can only play
    // through the first.
    EXPECT_FALSE(second->musicSource_);
    // One-shot sounds go once they have finished.
    engine::AudioSource* a = manager->PlaySound(clip("TapGame"), 1);
    manager->PlaySound(clip("BotonMenu"), 1);
    EXPECT_EQ(manager->fxSources_.size(), 2u);
    EXPECT_TRUE(a->isPlaying());
    // Both clips end within 0.4 s and their sources are removed, so the pointer a must not be used
    // after this.
    eng_->RunSeconds(0.4, 0.05);
    EXPECT_TRUE(manager->fxSources_.empty());
    // Music: a second clip fades the first to silence over 0.3 s, then starts at its own volume.
    manager->PlayMusic(clip("MusicaMenu"), 0.8f);
    // One source carries all the music and only its clip and volume change, so this pointer serves
    // to the end of the test.
    engine::AudioSource* music = manager->musicSource_.Get();
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    manager->PlayMusic(clip("MusicaMision"), 0.5f);
    // This is half of the 0.3 s fade. The next run brings the total to 0.4 s, past the fade, when
    // the second clip has taken over.
    eng_->RunSeconds(0.15, 0.05);
    EXPECT_LT(music->volume, 0.8f);
    eng_->RunSeconds(0.25, 0.05);
    EXPECT_EQ(music->clip->name(), "MusicaMision");
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    // Sound off: new music starts silent and keeps the volume asked for; on again restores it.
    manager->StopMusic(false);
    manager->SetVolume(false);
    manager->PlayMusic(clip("MusicaMenu"), 0.6f);
    EXPECT_FLOAT_EQ(music->volume, 0);
    manager->SetVolume(true);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    // Two toggles end with the sound on, but unlike SetVolume(true) they do not bring back the 0.6
    // that was asked for.
    manager->ToggleVolume();
    manager->ToggleVolume();
    EXPECT_FLOAT_EQ(music->volume, 1) << "toggling puts everything at full volume";
    manager->StopMusic(true);
    eng_->RunSeconds(0.4, 0.05);
    EXPECT_FALSE(music->isPlaying());
    // Manual sources: only the manager's own.
    engine::AudioSource* manual = manager->PlayManualSound(clip("TapGame"), nullptr, 1);
    EXPECT_TRUE(manager->IsManualSoundPlaying(manual));
    EXPECT_EQ(manager->PlayManualSound(clip("TapGame"), music, 1), nullptr) << "not one of its manual sources";
    // Deleting the same source again reports false, so a caller may repeat the call.
    EXPECT_TRUE(manager->DeleteManualAudioSource(manual));
    EXPECT_FALSE(manager->DeleteManualAudioSource(manual));
}

TEST_F(KitMenus, TheWordDictionaryTheIdleStateAndTheActionButton) {
    core::LocalizationManager::LanguageStrings strings;
    strings.myStrings.play = "Jugar";
    strings.myStrings.back = "Volver";
    core::LocalizationManager::SetDataLanguage(strings);
    // The dictionary has all 16 entries although only two words were filled in. An unknown name
    // gives an empty result, not a blank word.
    EXPECT_EQ(core::LocalizationManager::DictionaryLanguages.size(), 16u);
    EXPECT_EQ(core::LocalizationManager::GetValueByVarName("play"), "Jugar");
    EXPECT_FALSE(core::LocalizationManager::GetValueByVarName("jump"));
    states::State_Idle idle(true);
    EXPECT_EQ(idle.State(), "State_Idle");
    struct Counter : actions::ActionBase {
        int presses = 0;
        void OnClickAction() override { ++presses; }
    };
    StartKit(1);
    engine::GameObject* o = eng_->world().CreateObject("Action", &eng_->world().Find("Canvas")->transform());
    // A tap needs something to hit: a rectangle with a size, under a canvas, with an image on it.
    o->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({100, 100});
    o->AddComponent<engine::ui::Image>();
    auto* action = o->AddComponent<Counter>();
    ASSERT_TRUE(player_->Tap(*o));
    EXPECT_EQ(action->presses, 1);
}

}  // namespace
}  // namespace kit::testing
