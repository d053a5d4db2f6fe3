/*
 * Plays feedback clips on one shared source, so a new clip cuts off the current one, while a null
 * clip returns early and leaves the current sound running.
 */
#include "kit/core/audio_player.hpp"

#include "engine/log.hpp"

namespace kit::core {

void AudioPlayer::Play(const std::shared_ptr<engine::AudioClip>& sound) {
    engine::AudioSource* source = Player.Get();
    if (!source) {
        engine::Log::Error("AudioPlayer on '" + gameObject().path() + "': no Player source; set its \"Player\" field");
        return;
    }
    if (!sound) return;
    source->Stop();
    source->clip = sound;
    source->Play();
}

void AudioPlayer::Stop() {
    if (engine::AudioSource* source = Player.Get()) {
        source->Stop();
        source->clip.reset();
    }
}

}  // namespace kit::core
