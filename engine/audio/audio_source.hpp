// A component that plays one clip. Whether it plays and how far it has got follow the game
// clock (scaled time: with time scale 0 nothing advances), so code that chains sounds behaves
// the same with or without a sound device. The sound itself goes to the mixer when a device is
// open; the engine's AudioService advances sources once per frame and ends finished ones.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/backend.hpp"
#include "engine/object.hpp"

namespace engine {

class AudioService;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;         // 0..1; a playing sound takes a new value on the next frame (SetVolume: at once)
    bool loop = false;        // read every frame: turning it off lets the current pass finish
    bool playOnAwake = true;  // play `clip` whenever the source is enabled
    bool mute = false;

    // From the start, stopping what played before. Needs a clip and an enabled source on an
    // active object (otherwise a warning and nothing happens). A source started during a frame
    // begins to advance on the next one.
    void Play();
    // Back to the start; isPlaying turns false.
    void Stop();
    // Holds the sound where it is; UnPause goes on from there. Play starts over.
    void Pause();
    void UnPause();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Playback position in seconds of game time since the start of the current pass.
    double time() const { return time_; }

    void SetVolume(float v);
    void SetMute(bool on);

    // Enabling plays the clip when playOnAwake is set; disabling (and destroying) stops it.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioService;
    float EffectiveVolume() const;
    void StartVoice(AudioService& service);
    // Service hooks, once per frame: move the position on, then bring the mixer in line.
    void Advance(AudioService& service, double delta, int64_t frame);
    void SyncVoice(bool held);

    std::shared_ptr<AudioClip> current_;  // the clip being played, kept even if `clip` changes
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    int64_t startFrame_ = -1;
    audio_backend::Voice voice_;
    bool voiceLoops_ = false;
    bool voiceHeld_ = false;
    float voiceVolume_ = -1;
};

}  // namespace engine
