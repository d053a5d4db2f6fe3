/*
 * Runs the splash scene as two independent timed routines: one plays the sounds, the other waits,
 * loads the profile and picks the next scene. The profile loader has to be set before the wait
 * ends, otherwise the splash stays.
 */
#include "foundation/menus/splash.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/scene_loader.hpp"

namespace foundation {

namespace {
// Returned by reference so that SetProfileLoader can assign it and LateTransition can read it; it
// stays empty until set.
SplashProfileLoader& ProfileLoader() {
    static SplashProfileLoader loader;
    return loader;
}
}  // namespace

using Sound = AudioController::AudioTypes;

void SplashScreen::Start() { StartRoutine(PlayAll()); }

engine::Routine SplashScreen::PlayAll() {
    co_await engine::FixedStep{};
    AudioController::PlayListAudioClip(Sound::MusicaSplash);
    // Both jingles are started without being awaited, so their delays count from the same moment:
    // the laugh comes at 3 s, not at 2 + 3 = 5 s.
    StartRoutine(AudioController::PlayListAudioClip(Sound::BoingArdillaSplash, kBoingDelay));
    StartRoutine(AudioController::PlayListAudioClip(Sound::RisaArdillaSplash, kLaughDelay));
}

void SplashManager::SetProfileLoader(SplashProfileLoader loader) { ProfileLoader() = std::move(loader); }

void SplashManager::Start() { StartRoutine(LateTransition()); }

engine::Routine SplashManager::LateTransition() {
    co_await engine::WaitSeconds(splashDuration);
    auto& load = ProfileLoader();
    if (!load) {
        engine::Log::Error(
            "SplashManager: no profile store is connected (SplashManager::SetProfileLoader at start-up); "
            "staying on the splash so that no new profile replaces a stored one");
        co_return;
    }
    const bool hasProfile = load();
    SceneLoader* loader = SceneLoader::Ref();
    if (hasProfile) {
        engine::Log::Info("SPLASHMANAGER - localProfile = Profile");
        engine::Log::Info("GO TO MENU");
    } else {
        engine::Log::Info("SPLASHMANAGER - localProfile = ");
        engine::Log::Info("GO TO PROFILE CREATION");
    }
    // Checked only after the profile is loaded, so the log shows the chosen destination even when
    // no loader can go there.
    if (!loader) {
        engine::Log::Error("SplashManager: no SceneLoader in the loaded scenes (it belongs on the \"GameManager\" object of the splash scene)");
        co_return;
    }
    if (hasProfile)
        loader->GoToMenu(false);
    else
        loader->GoToProfileCreation(false);
}

}  // namespace foundation
