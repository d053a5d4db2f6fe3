// Small operations on one audio source: restart, stop and volume fades. The fades are tweens
// owned by the source, so they end with it.
#pragma once
#include "engine/motion/tween.hpp"

namespace engine {
class AudioSource;
}

namespace foundation::core::utilities {

class AudioHelper {
public:
    // Stops the source if it plays, then plays it from the start. Nothing for a null source.
    static void PlayAudio(engine::AudioSource* audio);
    static void StopAudio(engine::AudioSource* audio);
    // Volume to 0 over fadeTime seconds of game time, then stop.
    static engine::TweenRef FadeOutAudio(engine::AudioSource* audio, float fadeTime);
    // Volume to fadeVolume over fadeTime seconds of game time.
    static engine::TweenRef FadeAudioToVolume(engine::AudioSource* audio, float fadeVolume, float fadeTime);
};

}  // namespace foundation::core::utilities
