/*
 * Restarts, stops and fades one audio source. FadeOutAudio builds on FadeAudioToVolume, whose
 * tween reads and writes the volume through a handle, so a source that dies mid-fade is skipped.
 */
#include "foundation/audio/audio_helper.hpp"

#include "engine/audio/audio_source.hpp"

namespace foundation::core::utilities {

void AudioHelper::PlayAudio(engine::AudioSource* audio) {
    if (!audio) return;
    if (audio->isPlaying()) audio->Stop();
    audio->Play();
}

void AudioHelper::StopAudio(engine::AudioSource* audio) {
    if (audio) audio->Stop();
}

engine::TweenRef AudioHelper::FadeOutAudio(engine::AudioSource* audio, float fadeTime) {
    if (!audio) return {};
    engine::Handle<engine::AudioSource> h(audio);
    // Stopping waits for the tween to complete. The volume stays at 0 afterwards, and PlayAudio
    // doesn't restore it, so a caller must raise it before the source is heard again.
    return FadeAudioToVolume(audio, 0, fadeTime).OnComplete([h] {
        if (engine::AudioSource* a = h.Get()) a->Stop();
    });
}

engine::TweenRef AudioHelper::FadeAudioToVolume(engine::AudioSource* audio, float fadeVolume, float fadeTime) {
    if (!audio) return {};
    engine::Handle<engine::AudioSource> h(audio);
    return engine::tween::Float(
               *audio, [h] { return h ? h->volume : 0.0f; },
               [h](float v) {
                   if (engine::AudioSource* a = h.Get()) a->SetVolume(v);
               },
               fadeVolume, fadeTime)
        .SetEase(engine::Ease::Linear);
}

}  // namespace foundation::core::utilities
