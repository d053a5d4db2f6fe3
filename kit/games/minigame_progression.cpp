/*
 * Keeps a minigame's level, stars and bar steps in members, writes them to KitPrefs and plays the
 * matching animations. InitProgression loads them and draws the starting state; IncreaseProgress
 * applies an answer, stores the result and then animates. In both modes the bar level doubles as a
 * signal: the animate step turns a full bar into 0, and a correct answer that arrives there with 0
 * means a star was just earned. A mission round takes one answer, after which MissionEnd arranges
 * the scene change and the next instance starts from the stored values.
 */
#include "kit/games/minigame_progression.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/tween.hpp"
#include "kit/core/audio_player.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/game_manager.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/core/loader.hpp"
#include "kit/menus/end_panel.hpp"
#include "kit/menus/skill_menus.hpp"

namespace kit::games {

using core::KitPrefs;
using core::ProgressKeys;
using Progression = core::config::setup::GamesSetup::Progression;

namespace {
bool PlayingMission() {
    core::GameManager* gm = core::GameManager::Instance();
    return gm && gm->PlayingMission;
}
void SetWidth(engine::ui::RectTransform* rt, float width) {
    if (rt) rt->SetSizeDelta({width, rt->sizeDelta().y});
}
}  // namespace

// A star is worth 68 units and a step 10, with 1 more once there is a star: 3 stars and 2 steps
// give 204 + 20 + 1 = 225, while 0 stars and 4 steps give 40.
float MinigameProgression::SkillBarWidth(int stars, int steps) {
    return _starLevelDelta * float(stars) + _barLevelDelta * float(steps) + (stars > 0 ? 1.0f : 0.0f);
}

// Below two stars the bar has no length, whatever the steps. With no steps, two stars give 204 -
// 101 = 103 and three give 306 - 101 = 205.
float MinigameProgression::MissionBarWidth(int stars, int steps) {
    if (stars < 2) return 0;
    return _missionBarLevelDelta * float(steps) + _missionStarLevelDelta * float(stars) - 101.0f;
}

void MinigameProgression::Awake() {
    core::EventDispatcher::MinigameEndedEvent.Subscribe(this, &MinigameProgression::ResetState);
}

void MinigameProgression::OnDestroy() {
    core::EventDispatcher::MinigameEndedEvent.Unsubscribe(this, &MinigameProgression::ResetState);
}

void MinigameProgression::OnApplicationQuit() { ResetState(); }

void MinigameProgression::Start() {
    // InitProgression asks PlayingMission itself, so it may run before this. IncreaseProgress goes
    // by _inMission and must wait until Start has run.
    if (!PlayingMission()) return;
    if (auto* m = MissionProgressUi.Get()) m->SetActive(true);
    if (auto* p = ProgressUi.Get()) p->SetActive(false);
    _inMission = true;
}

void MinigameProgression::InitProgression() {
    const bool mission = PlayingMission();
    // A scene pack plays every game of the pack at the difficulty chosen for it.
    if (!mission)
        if (menus::ScenesPackShuffler* pack = menus::ScenesPackShuffler::Active(); pack && pack->Difficulty > 0)
            KitPrefs::SetInt(ProgressKeys::MaxDifficulty(GameKey), pack->Difficulty);
    GameDifficulty = KitPrefs::GetInt(ProgressKeys::MaxDifficulty(GameKey), 1);
    const int d = GameDifficulty;
    if (!mission) {
        _currentStarLevel = KitPrefs::GetInt(ProgressKeys::StarLevel(GameKey, d));
        _currentGameLevel = KitPrefs::GetInt(ProgressKeys::Level(GameKey, d));
        _currentBarLevel = KitPrefs::GetInt(ProgressKeys::BarLevel(GameKey, d));
        _presentReached = KitPrefs::GetInt(ProgressKeys::Present(GameKey, d)) == 1;
        for (int i = 0; i < _currentStarLevel && i < int(Stars.size()); ++i)
            if (auto* star = Stars[size_t(i)].Get()) star->sprite = StarOn;
    } else {
        _currentStarLevel = KitPrefs::GetInt(ProgressKeys::MissionStarLevel(GameKey));
        _currentGameLevel = KitPrefs::GetInt(ProgressKeys::MissionLevel(GameKey));
        _currentBarLevel = KitPrefs::GetInt(ProgressKeys::MissionBarLevel(GameKey));
        _presentReached = KitPrefs::GetInt(ProgressKeys::MissionPresent(GameKey)) == 1;
        for (int i = 0; i < _currentStarLevel && i < int(MissionMilestones.size()); ++i)
            if (auto* m = MissionMilestones[size_t(i)].Get()) m->SetActive(true);
    }
    if (_currentBarLevel > 4) _currentBarLevel = 0;
    if (!mission)
        SetWidth(ProgressBar.Get(), SkillBarWidth(_currentStarLevel, _currentBarLevel));
    else
        SetWidth(MissionProgressBar.Get(), MissionBarWidth(_currentStarLevel, _currentBarLevel));

    if (engine::ui::Image* fade = FadeScreen.Get()) {
        // Steps in the bar mean a run is under way, so the overlay is cleared at once. An empty
        // bar gets the slow fade if HasStarFade is on; otherwise the overlay stays as it is.
        if (_currentBarLevel != 0) {
            fade->color = core::config::Colors::Transparent;
        } else if (HasStarFade) {
            engine::Handle<engine::ui::Image> h(fade);
            engine::tween::Float(
                *fade, [h] { return h->color.a; },
                [h](float a) {
                    engine::Color c = h->color;
                    c.a = a;
                    h->color = c;
                },
                0.0f, Progression::SlowFade)
                .SetEase(engine::Ease::Linear);
        }
    }
}

void MinigameProgression::IncreaseProgress(int levelMod) {
    if (_inMission) {
        if (_missionAnswered) return;  // one result per mission round
        _missionAnswered = true;
        // Taken when the mission was already full on loading. Only the stored counts are cleared;
        // the members keep theirs, so MissionEnd below still sees a complete mission.
        if (_currentGameLevel >= Progression::MaxStarsMission)
            ResetMissionProgress();
        else
            UpdateMissionProgress(levelMod);
        MissionEnd(levelMod > 0);
        return;
    }
    if (_presentReached) return;
    if (levelMod > 0)
        _currentBarLevel = _currentBarLevel > 4 ? 1 : _currentBarLevel + 1;
    else if (levelMod < 0)
        _currentBarLevel = 0;
    // With UnlockNewStar at 5, the fifth correct answer in a row takes the bar from 4 to 5, and
    // level 2 becomes 3 with the star count following. Clamping to 9 before adding keeps a +1 from
    // passing 10.
    if (_currentBarLevel == Progression::UnlockNewStar) {
        _currentGameLevel = std::clamp(_currentGameLevel, 0, 9) + (levelMod > 0 ? levelMod : 0);
        _currentStarLevel = _currentGameLevel;
    }
    if (_currentGameLevel >= Progression::MaxStars) _presentReached = true;
    const int d = GameDifficulty;
    KitPrefs::SetInt(ProgressKeys::Level(GameKey, d), _currentGameLevel);
    KitPrefs::SetInt(ProgressKeys::StarLevel(GameKey, d), _currentStarLevel);
    KitPrefs::SetInt(ProgressKeys::Present(GameKey, d), _presentReached ? 1 : 0);
    // A full bar is stored as 0, since its star is already counted in the level. The member stays
    // at 5 until AnimateProgressBar clears it.
    KitPrefs::SetInt(ProgressKeys::BarLevel(GameKey, d), _currentBarLevel == 5 ? 0 : _currentBarLevel);
    KitPrefs::Save();
    AnimateProgressBar(levelMod > 0);
}

void MinigameProgression::AnimateProgressBar(bool increase) {
    // Cleared before the width is worked out: on the third star the bar goes to 68 x 3 + 1 = 205,
    // not 255. The 0 also tells SwapStarSprite that a star was earned.
    if (_currentBarLevel > 4) _currentBarLevel = 0;
    engine::ui::RectTransform* bar = ProgressBar.Get();
    if (!bar) {
        SwapStarSprite(increase);
        return;
    }
    engine::Handle<MinigameProgression> self(this);
    engine::tween::SizeDelta(*bar, {SkillBarWidth(_currentStarLevel, _currentBarLevel), bar->sizeDelta().y},
                             Progression::SlowFade)
        .OnComplete([self, increase] {
            if (MinigameProgression* p = self.Get()) p->SwapStarSprite(increase);
        });
}

void MinigameProgression::SwapStarSprite(bool increase) {
    // A correct answer leaves the bar at 1 to 4 unless it was just filled, so 0 here means a new
    // star.
    if (!increase || _currentBarLevel != 0) return;
    if (_currentGameLevel >= Progression::MaxStars) {
        if (!_inMission) UnlockPresent();
        return;
    }
    int index = _currentGameLevel - 1;
    if (index < 0 || index >= int(Stars.size()) || !Stars[size_t(index)]) {
        engine::Log::Error("MinigameProgression on '" + gameObject().path() + "': no star image " +
                           std::to_string(index) + " for star " + std::to_string(_currentGameLevel) +
                           "; \"Stars\" needs nine images");
        return;
    }
    engine::ui::Image* star = Stars[size_t(index)].Get();
    star->sprite = star->sprite == StarOn ? StarOff : StarOn;
    engine::Transform& t = star->transform();
    engine::tween::LocalRotate(t, {0, 0, -360}, 1, engine::RotateMode::FullTurn).SetEase(engine::Ease::OutQuad);
    // Two yoyo loops of 0.25 s take the star to three times its size and back, so it ends at the
    // scale it started from.
    engine::tween::Scale(t, t.localScale() * 3, 0.25).SetEase(engine::Ease::InQuad).SetLoops(2, engine::LoopType::Yoyo);
    if (core::AudioPlayer* player = AudioPlayer.Get()) player->Play(player->StarEarn);
}

void MinigameProgression::UnlockPresent() {
    if (!_presentReached) return;
    if (menus::EndPanel* panel = PresentPanel.Get()) panel->AwardPresent();
    if (auto* reward = PresentReward.Get()) reward->SetActive(false);
    if (auto* audio = PresentAudio.Get()) audio->Play();
    if (core::AudioPlayer* player = AudioPlayer.Get()) player->Play(player->PresentCheer);
}

// Clears the stored steps only; stars, level and the member _currentBarLevel stay. An unfinished
// run of correct answers therefore does not carry over to the next visit.
void MinigameProgression::ResetState() {
    KitPrefs::SetInt(ProgressKeys::BarLevel(GameKey, GameDifficulty), 0);
    KitPrefs::Save();
}

void MinigameProgression::ResetMissionProgress() {
    for (const std::string& key : {ProgressKeys::MissionLevel(GameKey), ProgressKeys::MissionStarLevel(GameKey),
                                   ProgressKeys::MissionBarLevel(GameKey), ProgressKeys::MissionPresent(GameKey)})
        KitPrefs::SetInt(key, 0);
    KitPrefs::Save();
}

void MinigameProgression::StoreMission() {
    KitPrefs::SetInt(ProgressKeys::MissionLevel(GameKey), _currentGameLevel);
    KitPrefs::SetInt(ProgressKeys::MissionStarLevel(GameKey), _currentStarLevel);
    KitPrefs::SetInt(ProgressKeys::MissionPresent(GameKey), _presentReached ? 1 : 0);
    KitPrefs::SetInt(ProgressKeys::MissionBarLevel(GameKey), _currentBarLevel >= 5 ? 0 : _currentBarLevel);
    KitPrefs::Save();
}

void MinigameProgression::UpdateMissionProgress(int levelMod) {
    if (levelMod > 0) {
        // One correct answer fills the whole bar: 0 becomes 5, the level goes up by one below, and
        // StoreMission writes the bar as 0 again.
        _currentBarLevel = _currentBarLevel >= 5 ? 1 : _currentBarLevel + 5;
    } else if (levelMod < 0) {
        _currentStarLevel = _currentGameLevel = _currentBarLevel = 0;
        for (size_t i = 0; i + 1 < MissionMilestones.size(); ++i)
            if (auto* m = MissionMilestones[i].Get()) m->SetActive(false);
    }
    if (_currentBarLevel >= 5) {
        _currentGameLevel = std::clamp(_currentGameLevel, 0, 9) + (levelMod > 0 ? levelMod : 0);
        _currentStarLevel = _currentGameLevel;
    }
    if (_currentGameLevel >= Progression::MaxStars) _presentReached = true;
    StoreMission();
    AnimateMissionProgressBar(levelMod > 0);
}

void MinigameProgression::AnimateMissionProgressBar(bool increase) {
    if (_currentBarLevel > 4 || _currentStarLevel <= 1) _currentBarLevel = 0;
    engine::ui::RectTransform* bar = MissionProgressBar.Get();
    if (!bar) {
        HandleMilestoneBallsMission(increase);
        return;
    }
    engine::Handle<MinigameProgression> self(this);
    engine::tween::SizeDelta(*bar, {MissionBarWidth(_currentStarLevel, _currentBarLevel), bar->sizeDelta().y},
                             Progression::SlowFade)
        .OnComplete([self, increase] {
            if (MinigameProgression* p = self.Get()) p->HandleMilestoneBallsMission(increase);
        });
}

void MinigameProgression::HandleMilestoneBallsMission(bool increase) {
    if (!increase || _currentBarLevel != 0) return;
    // The final star ends the mission and has no milestone. Earlier ones do: star 2 flips
    // MissionMilestones[1], which InitProgression left alone because only one star was held then.
    if (_currentStarLevel >= Progression::MaxStarsMission) {
        MissionComplete();
        return;
    }
    int index = _currentGameLevel - 1;
    if (index < 0 || index >= int(MissionMilestones.size()) || !MissionMilestones[size_t(index)]) {
        engine::Log::Error("MinigameProgression on '" + gameObject().path() + "': no milestone " +
                           std::to_string(index) + "; \"MissionMilestones\" needs four objects");
        return;
    }
    engine::GameObject* milestone = MissionMilestones[size_t(index)].Get();
    milestone->SetActive(!milestone->activeSelf());
    engine::Transform& t = milestone->transform();
    engine::tween::Scale(t, t.localScale() * 1.5f, 0.25).SetEase(engine::Ease::InQuad).SetLoops(2, engine::LoopType::Yoyo);
    if (core::AudioPlayer* player = AudioPlayer.Get()) player->Play(player->StarEarn);
}

// Reached once the mission bar has finished growing, or at once without a bar, so the bonus is
// stored only if this component still exists by then. InitProgression reads it in the next skill
// game at this difficulty.
void MinigameProgression::MissionComplete() {
    // A bonus star for the skill play of the mission's difficulty.
    const std::string key = ProgressKeys::StarLevel(GameKey, GameDifficulty);
    KitPrefs::SetInt(key, KitPrefs::GetInt(key) + 1);
    KitPrefs::Save();
    if (core::AudioPlayer* player = AudioPlayer.Get()) player->Play(player->PresentCheer);
}

// Goes by the star count that UpdateMissionProgress has already changed, without waiting for the
// bar. A finished mission is reported and its stored counts cleared so the next starts from zero;
// otherwise the same scene is loaded again for another round.
void MinigameProgression::MissionEnd(bool success) {
    if (menus::EndPanel* panel = PresentPanel.Get()) panel->ShowResult(success);
    if (_currentStarLevel >= Progression::MaxStarsMission) {
        if (core::GameManager* gm = core::GameManager::Instance()) gm->MissionComplete(success);
        ResetMissionProgress();
        StartRoutine(core::Loader::WaitAndReturn(core::config::Scenes::Order::Mission));
    } else {
        StartRoutine(ReloadAfter(2.5));
    }
}

engine::Routine MinigameProgression::ReloadAfter(double seconds) {
    co_await engine::WaitSeconds(seconds);
    // The fresh load brings a new component with _missionAnswered false, and its InitProgression
    // picks up what StoreMission wrote.
    core::Loader::GoToSceneDirectly(engine::GetWorld().activeScene().buildIndex);
}

}  // namespace kit::games
