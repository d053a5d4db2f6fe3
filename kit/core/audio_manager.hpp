// The kit's sound manager, for scenes that place one: a looping music source that cross-fades
// when the music changes, one-shot effect sources that go once they have finished, reusable
// "manual" effect sources, and one sound on/off switch. The first live manager is Instance; a
// later one does nothing. Fades count game time, so they stand still while the game is paused.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/handle.hpp"
#include "foundation/component_base.hpp"

namespace kit::core {

class AudioManager : public foundation::core::MonoBehaviourBase {
public:
    static inline engine::Handle<AudioManager> Instance;

    std::vector<engine::Handle<engine::AudioSource>> fxSources_;
    std::vector<engine::Handle<engine::AudioSource>> fxSourcesManual_;
    engine::Handle<engine::AudioSource> musicSource_;
    std::shared_ptr<engine::AudioClip> nextMusicClip_;
    bool changingMusic_ = false;
    float fadeTimeInSeconds_ = 0.3f;
    double startTime_ = 0;
    bool volume_ = true;
    float currentMusicVolume_ = 1;
    float nextMusicVolume_ = 1;

    void Awake() override;
    void Update() override;

    // A new one-shot source plays the clip (at volume 0 while sound is off).
    engine::AudioSource* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float playVolume);
    // Stops that one-shot source; false when it is not one of this manager's.
    bool StopSound(engine::AudioSource* source);
    // Without a source: a new manual source plays the clip. With one of this manager's manual
    // sources: the clip plays on it. Another source plays nothing and gives nothing back.
    engine::AudioSource* PlayManualSound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* source,
                                         float playVolume);
    bool IsManualSoundPlaying(engine::AudioSource* source) const;
    bool DeleteManualAudioSource(engine::AudioSource* source);
    // Starts the music, or fades the playing music out before the new clip; the same clip again
    // changes nothing.
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float playVolume);
    void StopMusic(bool withFade);
    // Flips the switch: every one-shot source and the music at 0, or at 1 (manual sources keep
    // theirs). The preferences reach the disk.
    void ToggleVolume();
    // Sound on (every source at 1, the music at its own volume) or off (all at 0).
    void SetVolume(bool opt);
    bool GetVolume() const { return volume_; }

private:
    engine::AudioSource* NewSource();
};

}  // namespace kit::core
