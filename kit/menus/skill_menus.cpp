/*
 * Drives the menu buttons, the skill tiles, the mission path, the loading scene and the shuffler
 * that picks the next exercise of a skill. Button classes connect their handlers in Awake.
 * Handlers that both change stored progress and load a scene write first and load last, so the new
 * scene finds the new values. Starting a skill or a mission removes the running shuffler, and
 * LoadSkill may create a new one. That shuffler listens for solved rounds and passes its choice to
 * Loader.
 */
#include "kit/menus/skill_menus.hpp"

#include <cstdio>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/game_manager.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/core/loader.hpp"
#include "kit/games/minigame_progression.hpp"

namespace kit::menus {

using core::KitPrefs;
using core::Loader;
using core::ProgressKeys;
using Progression = core::config::setup::GamesSetup::Progression;

namespace {
// Wires a press handler to the button; logs when the button is missing.
template <class C>
void Wire(C* self, const engine::Handle<engine::ui::Button>& button, void (C::*fn)()) {
    if (engine::ui::Button* b = button.Get())
        b->onClick.AddListener([self, fn] { (self->*fn)(); }, self);
    else
        engine::Log::Error(self->TypeName() + " on '" + self->gameObject().path() +
                           "': no \"LoadButton\"; set it to the button that runs it");
}

// EndPanel reads this flag to decide whether it moves on to the next exercise by itself.
void SetPlayingMission(bool on) {
    if (core::GameManager* gm = core::GameManager::Instance()) gm->PlayingMission = on;
}

// Only one scene pack plays at a time: an earlier one goes before anything else starts.
void DropScenePack() {
    // Destroyed at once, so its event subscriptions are gone before LoadSkill creates the next
    // shuffler.
    if (ScenesPackShuffler* s = ScenesPackShuffler::Active()) engine::GetWorld().DestroyImmediate(&s->gameObject());
}
}  // namespace

// ---- Buttons ----

void LoadSkill::Awake() { Wire(this, LoadButton, &LoadSkill::Press); }

void LoadSkill::Press() {
    // GameStarsProgress clears Locked when its tile is open.
    if (Locked) return;
    // GameElementsRandomizer reads this key to choose its range of numbers, so it must be stored
    // before the scene loads.
    KitPrefs::SetInt(ProgressKeys::MaxDifficulty(GameKey), int(SkillLevel));
    SetPlayingMission(false);
    DropScenePack();
    if (RandomScenesPack) {
        // A missing template is logged but does not stop the start: the scene below is loaded
        // without a shuffler.
        if (!ScenesPack || !ScenesPack->root) {
            engine::Log::Error("LoadSkill on '" + gameObject().path() + "': no \"ScenesPack\" template; the game plays alone");
        } else {
            engine::GameObject* copy = engine::GetWorld().Instantiate(*ScenesPack->root);
            if (auto* shuffler = copy->GetComponent<ScenesPackShuffler>()) shuffler->Difficulty = int(SkillLevel);
        }
    }
    Loader::GoToSceneDirectly(SceneToLoad);
}

void LoadMissionExercise::Awake() { Wire(this, LoadButton, &LoadMissionExercise::Press); }

void LoadMissionExercise::Press() {
    SetPlayingMission(true);
    DropScenePack();
    // A mission plays at Normal and overwrites the difficulty last chosen for this game in the
    // skill menu.
    KitPrefs::SetInt(ProgressKeys::MaxDifficulty(GameKey), int(core::config::Difficulty::Normal));
    Loader::GoToSceneDirectly(SceneToLoad);
}

void LoadSceneRandom::Awake() { Wire(this, LoadButton, &LoadSceneRandom::Press); }

void LoadSceneRandom::Press() {
    // An empty list has no index to draw, so this returns before the draw. Presses are independent
    // of each other: the same scene may come up twice in a row.
    if (RandomScenes.empty()) {
        engine::Log::Error("LoadSceneRandom on '" + gameObject().path() + "': \"RandomScenes\" is empty; nothing to load");
        return;
    }
    Loader::GoToSceneDirectly(RandomScenes[size_t(engine::Random::Shared().Range(0, int(RandomScenes.size())))]);
}

void ReplayScene::Awake() { Wire(this, LoadButton, &ReplayScene::CheckInterstitial); }

void ReplayScene::CheckInterstitial() {
    _clickedMe = true;
    // Only a button marked as FailButton sets the running score to 0 and the level to 1; otherwise
    // the scene restarts with both kept.
    if (FailButton)
        if (core::GameManager* gm = core::GameManager::Instance(); gm && gm->PlayerData) {
            gm->PlayerData->SaveCurrentMinigameScore(0);
            gm->PlayerData->SaveCurrentMinigameLevel(1);
        }
    Loader::GoToSceneDirectly(engine::GetWorld().activeScene().buildIndex);
}

void ResetAll::Awake() { Wire(this, LoadButton, &ResetAll::CheckInterstitial); }

// Wider than ResetProgress, which clears one game at one difficulty, but it neither raises the
// reset event nor reloads the scene.
void ResetAll::CheckInterstitial() {
    _clickedMe = true;
    int deleted = KitPrefs::DeleteAll();
    KitPrefs::Save();
    // The player record in memory follows the store.
    if (core::GameManager* gm = core::GameManager::Instance(); gm && gm->PlayerData) gm->PlayerData->LoadPlayerInfo();
    engine::Log::Info("ResetAll: the kit's progress is deleted (" + std::to_string(deleted) + " keys)");
}

void ResetProgress::Awake() { Wire(this, LoadButton, &ResetProgress::CheckInterstitial); }

// With Mission set the stored values stay as they are, while the reset event and the reload still
// happen.
void ResetProgress::CheckInterstitial() {
    _clickedMe = true;
    if (!Mission)
        if (games::MinigameProgression* p = GameProgress.Get()) {
            const std::string& k = p->GameKey;
            int d = p->GameDifficulty;
            for (const std::string& key : {ProgressKeys::Level(k, d), ProgressKeys::StarLevel(k, d),
                                           ProgressKeys::Present(k, d), ProgressKeys::BarLevel(k, d)})
                KitPrefs::SetInt(key, 0);
            KitPrefs::Save();
        }
    // The randomizers outlive a scene reload, so their decks have to be emptied by this event;
    // otherwise the restarted game would go on drawing from the old ones.
    core::EventDispatcher::OnGameReset();
    Loader::GoToSceneDirectly(engine::GetWorld().activeScene().buildIndex);
}

// Adds a button to its own object and does not use a LoadButton.
void JumpToLastLevel::Awake() {
    engine::ui::Button* b = AddComponent<engine::ui::Button>();
    b->onClick.AddListener([this] { CheatProgress(); }, this);
}

void JumpToLastLevel::CheatProgress() {
    games::MinigameProgression* p = GameProgress.Get();
    if (!p) return;
    const std::string& k = p->GameKey;
    int d = p->GameDifficulty;
    KitPrefs::SetInt(ProgressKeys::Level(k, d), 9);
    KitPrefs::SetInt(ProgressKeys::StarLevel(k, d), 9);
    KitPrefs::SetInt(ProgressKeys::Present(k, d), 0);
    KitPrefs::SetInt(ProgressKeys::BarLevel(k, d), 4);
    // Saved before the reload, so the restarted scene finds the state written above.
    KitPrefs::Save();
    Loader::GoToSceneDirectly(engine::GetWorld().activeScene().buildIndex);
}

// ---- The skill tile ----

void GameStarsProgress::Awake() {
    // A tile opens when the difficulty below it has reached MaxStars: the tile of difficulty 2
    // looks at the stars of difficulty 1. The early return leaves a closed tile as the scene set
    // it up, with its LoadSkill untouched.
    if (!StartsUnlocked && KitPrefs::GetInt(ProgressKeys::StarLevel(GameToCheck, Difficulty - 1)) < Progression::MaxStars)
        return;
    int s = KitPrefs::GetInt(ProgressKeys::StarLevel(GameToCheck, Difficulty));
    // The bar grows by 11.2 units per star, so 5 stars make it 56 wide; its height is kept.
    if (engine::ui::RectTransform* bar = ProgressBar.Get()) bar->SetSizeDelta({11.2f * float(s), bar->sizeDelta().y});
    // 9 stars show "9", while 10 or more show an empty label.
    if (engine::ui::Text* tag = StarsTag.Get()) tag->SetText(s > 9 ? std::string() : std::to_string(s));
    if (s >= Progression::MaxStars) {
        if (engine::ui::Image* b = GameButton.Get()) b->color = CompleteColor;
        if (engine::ui::Image* icon = ProgressStatus.Get()) icon->sprite = CompleteIcon;
    }
    if (LoadSkill* l = Loader.Get()) l->Locked = false;
    for (auto* o : {Progress.Get(), Status.Get()})
        if (o) o->SetActive(true);
    // An open tile shows no padlock.
    if (engine::GameObject* lock = Lock.Get()) lock->SetActive(false);
    unlocked_ = true;
}

// ---- The scene shuffler ----

ScenesPackShuffler* ScenesPackShuffler::Active() { return active_.Get(); }

void ScenesPackShuffler::Awake() {
    // Checked before anything is registered: the erase at the end of this method needs at least
    // one entry, and a shuffler without scenes must not become the active one.
    if (ScenesPack.empty()) {
        engine::Log::Error("ScenesPackShuffler on '" + gameObject().path() +
                           "': \"ScenesPack\" is empty; the skill plays its first game alone");
        engine::GetWorld().Destroy(&gameObject());
        return;
    }
    // An earlier shuffler is destroyed before active_ changes hands, so two of them never answer
    // the same event.
    if (ScenesPackShuffler* other = active_.Get(); other && other != this)
        engine::GetWorld().DestroyImmediate(&other->gameObject());
    active_ = engine::Handle<ScenesPackShuffler>(this);
    core::EventDispatcher::SolutionSelectedEvent.Subscribe(this, &ScenesPackShuffler::ShuffleScenes);
    core::EventDispatcher::SceneLoadEvent.Subscribe(this, &ScenesPackShuffler::DeleteShuffler);
    // The callback holds a handle and not this, so a call that comes after the shuffler is
    // destroyed finds null and does nothing.
    engine::Handle<ScenesPackShuffler> self(this);
    sceneLoadedId_ = engine::GetWorld().SubscribeSceneLoaded([self](const engine::Scene&) {
        if (ScenesPackShuffler* s = self.Get()) s->OnSceneLoaded();
    });
    // The full pack is copied before its first entry is removed. A pack {4, 7, 9} first deals from
    // {7, 9}, and each refill brings back all three.
    _fixedScenesPack = ScenesPack;
    ScenesPack.erase(ScenesPack.begin());
}

void ScenesPackShuffler::OnDestroy() {
    core::EventDispatcher::SolutionSelectedEvent.Unsubscribe(this, &ScenesPackShuffler::ShuffleScenes);
    core::EventDispatcher::SceneLoadEvent.Unsubscribe(this, &ScenesPackShuffler::DeleteShuffler);
    // The engine may already be gone when objects are destroyed at shutdown, so it is looked up in
    // a way that can yield null.
    if (sceneLoadedId_)
        if (engine::Engine* eng = engine::Engine::CurrentOrNull()) eng->world().UnsubscribeSceneLoaded(sceneLoadedId_);
}

// The progression belongs to a scene, so it is looked up again after each load.
void ScenesPackShuffler::OnSceneLoaded() {
    _progress = engine::Handle<games::MinigameProgression>(engine::FindObjectOfType<games::MinigameProgression>());
}

// The bar must be stored before SolutionSelectedEvent is raised, since it decides the next scene.
// A bar of 2 means a star is under way and the same scene plays again; at 0 a new scene is drawn
// from the pack.
void ScenesPackShuffler::ShuffleScenes() {
    games::MinigameProgression* p = _progress.Get();
    if (!p) p = engine::FindObjectOfType<games::MinigameProgression>();
    if (!p) return;
    if (KitPrefs::GetInt(ProgressKeys::BarLevel(p->GameKey, p->GameDifficulty)) != 0) {
        Loader::ChooseNextScene(engine::GetWorld().activeScene().buildIndex);
        return;
    }
    // A refill brings back the scene drawn last as well, so it can follow itself across two decks.
    if (ScenesPack.empty()) ScenesPack = _fixedScenesPack;
    int i = engine::Random::Shared().Range(0, int(ScenesPack.size()));
    Loader::ChooseNextScene(ScenesPack[size_t(i)]);
    ScenesPack.erase(ScenesPack.begin() + i);
}

// Uses Destroy and not DestroyImmediate, because the object is still running its own event handler
// here.
void ScenesPackShuffler::DeleteShuffler() { engine::GetWorld().Destroy(&gameObject()); }

// ---- The mission path ----

void MissionExercise::DefaultSetup() {
    if (auto* o = DefaultState.Get()) o->SetActive(true);
    if (auto* o = ActiveState.Get()) o->SetActive(false);
    if (auto* o = CompletedState.Get()) o->SetActive(false);
}

void MissionExercise::SetCompleted() {
    if (auto* o = CompletedState.Get()) o->SetActive(true);
    if (auto* o = DefaultState.Get()) o->SetActive(false);
    if (auto* o = ActiveState.Get()) o->SetActive(false);
}

void MissionExercise::SetCurrent() {
    if (auto* o = ActiveState.Get()) o->SetActive(true);
    if (auto* o = DefaultState.Get()) o->SetActive(false);
    if (auto* o = CompletedState.Get()) o->SetActive(false);
    // LoadMissionExercise reads both fields when it is pressed, so they can be filled in after its
    // button was wired. Steps that are not current leave their button as it is.
    if (LoadMissionExercise* b = ExerciseButton.Get()) {
        b->GameKey = "PK_ClickElements";
        b->SceneToLoad = 4;
    }
}

// The path repeats once its steps are used up: with 5 steps, level 5 gives index 4 and level 6
// gives 0 again. Levels below 1 count as 1, and -1 means there are no steps.
int MissionPath::CurrentStep(int missionLevel, int steps) {
    if (steps <= 0) return -1;
    int level = missionLevel < 1 ? 1 : missionLevel;
    return (level - 1) % steps;
}

void MissionPath::Start() {
    core::GameManager* gm = core::GameManager::Instance();
    // The player record in memory goes before the store, which is read only when no record exists.
    int level = gm && gm->PlayerData ? gm->PlayerData->CurrentMissionLevel
                                     : KitPrefs::GetInt(ProgressKeys::CurrentMissionLevel, 1);
    int current = CurrentStep(level, int(Steps.size()));
    for (int i = 0; i < int(Steps.size()); ++i)
        if (MissionExercise* step = Steps[size_t(i)].Get()) {
            // With 4 steps and level 7 the current index is 2: steps 0 and 1 show as completed, 2
            // as current and 3 in its default state.
            if (i < current)
                step->SetCompleted();
            else if (i == current)
                step->SetCurrent();
            else
                step->DefaultSetup();
        }
}

// ---- The loading scene ----

void LoadingScreen::Start() { StartRoutine(GoOn()); }

engine::Routine LoadingScreen::GoOn() {
    co_await engine::WaitSeconds(Delay);
    // Read after the wait, so a request made during the delay still counts. Scene 0 is a valid
    // request; only a negative value means there is none.
    int next = Loader::requestedScene >= 0 ? Loader::requestedScene : SceneToLoad;
    // Cleared so that the next loading screen does not repeat this request and can fall back to
    // its own SceneToLoad.
    Loader::requestedScene = -1;
    Loader::GoToSceneDirectly(next);
}

}  // namespace kit::menus
