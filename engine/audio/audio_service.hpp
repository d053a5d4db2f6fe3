// The audio service of one Engine: made on first use (the first Play), it runs as a frame
// service, advancing every playing source by the frame's game time, ending finished ones and
// keeping the mixer in step (volumes, and every sound held while the time scale is 0).
// A non-headless engine opens the sound device; a headless one (tests) never does.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/handle.hpp"

namespace engine {

class AudioSource;
class Engine;

class AudioService {
public:
    // The engine's service, created and installed with Engine::AddFrameService on first use. It
    // lives as long as the engine (the frame service owns it).
    static AudioService& Of(Engine& engine);
    // The engine's service if it exists yet.
    static AudioService* Find(const Engine& engine);

    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    bool deviceOpen() const { return device_; }
    // True while the time scale is 0: sounds are held and positions do not move.
    bool held() const { return held_; }
    // Sources playing or paused.
    size_t activeCount() const;
    // Of those, the ones whose sound is on a mixer channel (0 without a device).
    size_t soundingCount() const;
    void StopAll();

private:
    friend class AudioSource;
    explicit AudioService(Engine& engine);
    void Track(AudioSource& source);
    void Step();

    Engine& engine_;
    std::vector<Handle<AudioSource>> sources_;
    bool device_ = false;
    bool held_ = false;
};

// Registers the audio component types (AudioSource) in the type registry.
void RegisterAudioTypes();

}  // namespace engine
