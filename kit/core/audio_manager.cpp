/*
 * Plays one looping music track and separate sound effects through audio sources added to the
 * manager's own object. Sources from PlaySound are temporary and Update destroys them once they
 * fall silent, while those from PlayManualSound stay until DeleteManualAudioSource. PlayMusic and
 * StopMusic only record a fade, which Update carries out over the following frames, unless they
 * can act at once. A sound started while `volume_` is off still runs, at volume 0.
 */
#include "kit/core/audio_manager.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/prefs.hpp"

namespace kit::core {

void AudioManager::Awake() {
    // The handle turns false when its manager is destroyed, so the next manager to wake can take
    // over.
    if (Instance) return;  // a later manager stays, without a music source
    Instance = engine::Handle<AudioManager>(this);
    engine::AudioSource* music = NewSource();
    music->loop = true;
    musicSource_ = engine::Handle<engine::AudioSource>(music);
}

engine::AudioSource* AudioManager::NewSource() {
    auto* s = gameObject().AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    return s;
}

void AudioManager::Update() {
    // Walking backwards lets an entry be erased without shifting those still to be visited. An
    // entry whose source was destroyed elsewhere is simply dropped.
    for (size_t i = fxSources_.size(); i-- > 0;) {
        engine::AudioSource* s = fxSources_[i].Get();
        if (s && s->isPlaying()) continue;
        if (s) engine::GetWorld().Destroy(s);
        fxSources_.erase(fxSources_.begin() + std::ptrdiff_t(i));
    }
    if (!changingMusic_) return;
    engine::AudioSource* music = musicSource_.Get();
    // This is the elapsed share of the fade: with a start at 10 s and a fade of 2 s, it is 0.5 at
    // 11 s and the switch happens from 12 s on.
    double t = (engine::GetTime().time() - startTime_) / fadeTimeInSeconds_;
    if (music && volume_) music->SetVolume(float(std::clamp(1.0 - t, 0.0, 1.0)));
    if (t < 1) return;
    if (music) {
        music->Stop();
        // No waiting clip means the fade came from StopMusic, so the music source stays stopped.
        if (nextMusicClip_) {
            currentMusicVolume_ = nextMusicVolume_;
            music->SetVolume(volume_ ? nextMusicVolume_ : 0);
            music->clip = nextMusicClip_;
            music->Play();
        }
    }
    nextMusicClip_.reset();
    changingMusic_ = false;
}

// The returned source is good only while the sound plays, because Update destroys it afterwards;
// callers that need to keep one use PlayManualSound.
engine::AudioSource* AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float playVolume) {
    engine::AudioSource* s = NewSource();
    s->clip = clip;
    s->SetVolume(volume_ ? playVolume : 0);
    s->Play();
    fxSources_.emplace_back(s);
    return s;
}

bool AudioManager::StopSound(engine::AudioSource* source) {
    for (auto& h : fxSources_)
        if (source && h.Get() == source) {
            // Stopping is enough here, as the next Update finds the source silent and removes it.
            source->Stop();
            return true;
        }
    return false;
}

engine::AudioSource* AudioManager::PlayManualSound(const std::shared_ptr<engine::AudioClip>& clip,
                                                   engine::AudioSource* source, float playVolume) {
    if (!source) {
        source = NewSource();
        fxSourcesManual_.emplace_back(source);
    } else if (std::none_of(fxSourcesManual_.begin(), fxSourcesManual_.end(),
                            [&](const auto& h) { return h.Get() == source; })) {
        // A source this manager did not hand out, or has already deleted, is refused with null.
        return nullptr;
    }
    source->clip = clip;
    source->SetVolume(volume_ ? playVolume : 0);
    source->Play();
    return source;
}

bool AudioManager::IsManualSoundPlaying(engine::AudioSource* source) const {
    for (auto& h : fxSourcesManual_)
        if (source && h.Get() == source) return source->isPlaying();
    return false;
}

bool AudioManager::DeleteManualAudioSource(engine::AudioSource* source) {
    for (auto it = fxSourcesManual_.begin(); it != fxSourcesManual_.end(); ++it)
        if (source && it->Get() == source) {
            engine::GetWorld().Destroy(source);
            fxSourcesManual_.erase(it);
            return true;
        }
    return false;
}

void AudioManager::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float playVolume) {
    engine::AudioSource* music = musicSource_.Get();
    if (!music) return;
    if (!music->isPlaying()) {
        currentMusicVolume_ = playVolume;
        music->clip = clip;
        music->SetVolume(volume_ ? playVolume : 0);
        music->Play();
        return;
    }
    if (music->clip == clip) return;
    // A further request during a fade replaces the waiting clip and restarts the fade time.
    nextMusicClip_ = clip;
    nextMusicVolume_ = playVolume;
    startTime_ = engine::GetTime().time();
    changingMusic_ = true;
}

void AudioManager::StopMusic(bool withFade) {
    engine::AudioSource* music = musicSource_.Get();
    if (!withFade) {
        if (music) music->Stop();
        changingMusic_ = false;
        nextMusicClip_.reset();
        return;
    }
    // Dropping the waiting clip is what makes the fade end in silence instead of a new track.
    nextMusicClip_.reset();
    startTime_ = engine::GetTime().time();
    changingMusic_ = true;
}

void AudioManager::ToggleVolume() {
    volume_ = !volume_;
    float v = volume_ ? 1.0f : 0.0f;
    for (auto& h : fxSources_)
        if (auto* s = h.Get()) s->SetVolume(v);
    if (auto* music = musicSource_.Get()) music->SetVolume(v);
    engine::Engine::Current().prefs().Save();
}

void AudioManager::SetVolume(bool opt) {
    volume_ = opt;
    for (auto* list : {&fxSources_, &fxSourcesManual_})
        for (auto& h : *list)
            if (auto* s = h.Get()) s->SetVolume(opt ? 1.0f : 0.0f);
    // The music returns to the level it was started with, which is why PlayMusic and Update record
    // it even while the sound is off.
    if (auto* music = musicSource_.Get()) music->SetVolume(opt ? currentMusicVolume_ : 0.0f);
    engine::Engine::Current().prefs().Save();
}

}  // namespace kit::core
