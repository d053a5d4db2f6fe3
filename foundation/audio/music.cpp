/*
 * Runs looping music that ends itself. Each piece records its object in a shared AudioController
 * slot, polls the scene loader every frame, and fades out and destroys itself once the loader's
 * scene is one it doesn't belong to. StartMenuMusic only requests the menu loop.
 */
#include "foundation/audio/music.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "foundation/audio/audio_controller.hpp"

namespace foundation {

SceneLoader* SelfStoppingMusic::Loader() {
    // The loader is cached in a handle and searched for again once that handle is empty.
    if (SceneLoader* loader = sceneLoader.Get()) return loader;
    engine::GameObject* manager = gameObject().world()->Find("GameManager");
    SceneLoader* loader = manager ? manager->GetComponent<SceneLoader>() : nullptr;
    sceneLoader = engine::Handle<SceneLoader>(loader);
    return loader;
}

void SelfStoppingMusic::Start() {
    Slot() = gameObject().handle();
    if (!Loader())
        engine::Log::Warning("Music on '" + gameObject().path() +
                             "': no SceneLoader on a \"GameManager\" object yet; the music plays on until one appears");
    StartRoutine(WatchScene());
}

engine::Routine SelfStoppingMusic::WatchScene() {
    for (;;) {
        SceneLoader* loader = Loader();
        if (loader && !Belongs(loader->_Scene)) break;
        co_await engine::NextFrame();
    }
    // A linear fade to silence over half a second of game time, one step per frame.
    auto* source = GetComponent<engine::AudioSource>();
    const float from = source ? source->volume : 0.0f;
    engine::Time& time = engine::GetTime();
    for (double elapsed = 0; elapsed < kFadeSeconds; elapsed += time.deltaTime()) {
        // Scales from the starting volume: with 0.8 at the start, halfway through the fade gives
        // 0.4.
        if (source) source->SetVolume(from * float(1.0 - elapsed / kFadeSeconds));
        co_await engine::NextFrame();
    }
    // The loop's last write is still above zero, so silence is set explicitly.
    if (source) source->SetVolume(0);
    // Until the slot is emptied, PlayListAudioClip ignores requests for this music.
    Slot().Reset();
    gameObject().world()->Destroy(&gameObject());
}

bool MenuMusic::Belongs(SceneType requested) const {
    return requested != SceneType::LESSON && requested != SceneType::MISSION;
}
engine::Handle<engine::GameObject>& MenuMusic::Slot() const { return AudioController::menuMusicGO; }

bool MissionMusic::Belongs(SceneType requested) const { return requested == SceneType::MISSION; }
engine::Handle<engine::GameObject>& MissionMusic::Slot() const { return AudioController::missionMusicGO; }

void StartMenuMusic::Start() { StartRoutine(Begin()); }

engine::Routine StartMenuMusic::Begin() {
    co_await engine::FixedStep();
    // Does nothing if menu music is already playing, so returning to a menu doesn't stack loops.
    AudioController::PlayListAudioClip(AudioController::AudioTypes::MusicaMenu);
}

}  // namespace foundation
