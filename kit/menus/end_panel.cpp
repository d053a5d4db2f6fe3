/*
 * Presents the result of one answer and, outside mission play, starts the routine that launches
 * the next exercise. ShowResult must run after the progress is stored, because it reads the stored
 * bar to decide on the confetti. AwardPresent stops the move to the next exercise only if it is
 * called before FadeOut makes its single check, one second in.
 */
#include "kit/menus/end_panel.hpp"

#include "engine/engine.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "kit/core/audio_player.hpp"
#include "kit/core/config.hpp"
#include "kit/core/game_manager.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/core/kit_texts.hpp"
#include "kit/core/loader.hpp"
#include "kit/games/minigame_progression.hpp"

namespace kit::menus {

using core::config::UI_Texts;

void EndPanel::ShowResult(bool success) {
    if (_resultShown) return;
    _resultShown = true;
    // Without a progress panel or a progression on it, the bar counts as 0.
    _progressState = 0;
    if (engine::GameObject* panel = ProgressPanel.Get())
        if (auto* progress = panel->GetComponent<games::MinigameProgression>())
            _progressState = core::KitPrefs::GetInt(core::ProgressKeys::BarLevel(progress->GameKey, progress->GameDifficulty));
    PlayEndSound(success);
    std::string words =
        core::KitTexts::Localize(success ? UI_Texts::Messages::Result::Correct : UI_Texts::Messages::Result::Wrong);
    if (engine::ui::Text* tag = ResultTag.Get()) tag->SetText(words);
    if (engine::ui::Image* mascot = MascotAnim.Get()) mascot->sprite = success ? MascotWin : MascotFail;
    // A bar of 0 is how a just completed star looks here. A wrong answer at 0 switches the
    // particles off.
    if (_progressState == 0)
        for (auto* p : {CelebrationParticle.Get(), ConfettiParticle.Get()})
            if (p) p->SetActive(success);
    for (auto& h : EndPanelItems)
        if (engine::GameObject* o = h.Get()) o->SetActive(true);
    StartRoutine(foundation::AudioController::ReadText(words));
    core::GameManager* gm = core::GameManager::Instance();
    // With no game manager the round counts as skill play.
    if (!(gm && gm->PlayingMission)) StartRoutine(FadeOut());
}

engine::Routine EndPanel::FadeOut() {
    co_await engine::WaitSeconds(1);
    if (_presentAwarded) co_return;
    co_await engine::WaitSeconds(0.5);
    // Set before the launch is awaited, so movingOn() is already true while the loader waits.
    _movingOn = true;
    if (RandomScenesPack)
        co_await core::Loader::WaitAndLaunchNextRandom();
    else
        co_await core::Loader::WaitAndLaunchNext();
}

void EndPanel::PlayMatchSound() {
    if (core::AudioPlayer* p = AudioPlayer.Get()) p->Play(p->GameGood);
}

void EndPanel::PlayEndSound(bool success) {
    if (core::AudioPlayer* p = AudioPlayer.Get()) p->Play(success ? p->GameWin : p->GameFail);
}

void EndPanel::AwardPresent() {
    // The flag does not interrupt a running FadeOut; the routine ends itself when it reads it.
    _presentAwarded = true;
    for (auto& h : PresentPanelItems)
        if (engine::GameObject* o = h.Get()) o->SetActive(true);
    if (engine::GameObject* panel = ProgressPanel.Get()) panel->SetActive(false);
}

}  // namespace kit::menus
