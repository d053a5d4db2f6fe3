// The sound player of a kit minigame scene: one sound source and the clips of the round's
// feedback. Playing a clip stops whatever that source was playing.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/handle.hpp"
#include "foundation/component_base.hpp"

namespace kit::core {

class AudioPlayer : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::AudioSource> Player;
    std::shared_ptr<engine::AudioClip> GameGood;      // one piece placed correctly
    std::shared_ptr<engine::AudioClip> GameWin;       // a correct answer
    std::shared_ptr<engine::AudioClip> GameFail;      // a wrong answer
    std::shared_ptr<engine::AudioClip> PresentCheer;  // the present and a mission step
    std::shared_ptr<engine::AudioClip> StarEarn;      // a star or a milestone

    // The clip from its beginning on Player; nothing (logged) without a source or a clip.
    void Play(const std::shared_ptr<engine::AudioClip>& sound);
    // Player stops and loses its clip.
    void Stop();
};

}  // namespace kit::core
