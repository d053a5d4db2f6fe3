/*
 * Runs playback on its own clock, with the mixer voice as an optional follower. Play takes hold of
 * the clip and registers with the service, which calls Advance and then SyncVoice each frame while
 * the source is playing. When no voice can be had, playing_ and time_ carry on just the same, so a
 * clip still ends on time.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_service.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace engine {

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
    GameObject& object = gameObject();
    if (object.isTemplate() || !isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + object.path() +
                     "': cannot play while disabled or inactive; enable the source and its object first");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + object.path() + "': Play without a clip; set its clip first");
        return;
    }
    // The old voice is halted before current_ changes, since letting go of the previous clip may
    // free the chunk the mixer is reading.
    audio_backend::Halt(voice_);
    Engine& engine = Engine::Current();
    AudioService& service = AudioService::Of(engine);
    current_ = clip;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    startFrame_ = engine.time().frameCount();
    service.Track(*this);
    StartVoice(service);
}

void AudioSource::StartVoice(AudioService& service) {
    audio_backend::Halt(voice_);
    voiceHeld_ = false;
    if (!service.deviceOpen() || !current_) return;
    audio_backend::Chunk* chunk = current_->MixerChunk();
    if (!chunk) return;
    // The mixer fixes looping at the start, so the choice is kept for Advance, which needs a new
    // voice if loop is turned on later.
    voiceLoops_ = loop;
    voiceVolume_ = EffectiveVolume();
    voice_ = audio_backend::Start(*chunk, voiceLoops_, voiceVolume_);
    SyncVoice(service.engine_.time().timeScale() == 0);
}

void AudioSource::Stop() {
    audio_backend::Halt(voice_);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    current_.reset();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_) {
        audio_backend::SetPaused(voice_, true);
        voiceHeld_ = true;
    }
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (auto* engine = Engine::CurrentOrNull()) SyncVoice(engine->time().timeScale() == 0);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    // Keeps a hold set by the time scale; a pause needs no passing on, because SyncVoice checks
    // paused_ itself.
    SyncVoice(voiceHeld_ && !paused_);
}

void AudioSource::SetMute(bool on) {
    mute = on;
    SyncVoice(voiceHeld_ && !paused_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(AudioService& service, double delta, int64_t frame) {
    if (!playing_ || paused_ || frame == startFrame_) return;
    time_ += delta;
    double length = current_ ? current_->length() : 0;
    if (time_ < length) return;
    // A clip without length stops even when looping, as fmod by zero would turn time_ into NaN.
    if (!loop || length <= 0) {
        Stop();
        return;
    }
    // The overshoot carries into the next pass: at length 2, a time_ of 2.05 becomes 0.05.
    time_ = std::fmod(time_, length);
    // A sound started without looping has ended in the mixer: start it again, looping now.
    if (voice_ && !voiceLoops_) StartVoice(service);
}

// The last hold and volume sent are remembered, so a frame without changes makes no mixer calls.
void AudioSource::SyncVoice(bool held) {
    if (!voice_) return;
    bool hold = held || paused_;
    if (hold != voiceHeld_) {
        audio_backend::SetPaused(voice_, hold);
        voiceHeld_ = hold;
    }
    float v = EffectiveVolume();
    if (v != voiceVolume_) {
        audio_backend::SetVolume(voice_, v);
        voiceVolume_ = v;
    }
}

}  // namespace engine
