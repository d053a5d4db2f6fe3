#include "engine/audio/audio_service.hpp"

#include <map>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/backend.hpp"
#include "engine/engine.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"

namespace engine {
namespace {
// The frame service owns each service; these weak links only find it again. An engine that is
// gone leaves an expired link behind, so a new engine at the same address gets a new service.
std::map<const Engine*, std::weak_ptr<AudioService>>& Services() {
    static std::map<const Engine*, std::weak_ptr<AudioService>> services;
    return services;
}
}  // namespace

AudioService& AudioService::Of(Engine& engine) {
    if (AudioService* existing = Find(engine)) return *existing;
    std::erase_if(Services(), [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<AudioService> service(new AudioService(engine));
    Services()[&engine] = service;
    engine.AddFrameService([service] { service->Step(); });
    return *service;
}

AudioService* AudioService::Find(const Engine& engine) {
    auto it = Services().find(&engine);
    if (it == Services().end()) return nullptr;
    return it->second.lock().get();
}

AudioService::AudioService(Engine& engine) : engine_(engine) {
    if (!engine.headless()) device_ = audio_backend::AcquireDevice();
}

AudioService::~AudioService() {
    // The engine is going away: its world (and every source) is already gone.
    if (device_) audio_backend::ReleaseDevice();
}

void AudioService::Track(AudioSource& source) {
    Handle<AudioSource> h(&source);
    for (const auto& s : sources_)
        if (s == h) return;
    sources_.push_back(h);
}

size_t AudioService::activeCount() const {
    size_t n = 0;
    for (const auto& h : sources_)
        if (AudioSource* s = h.Get(); s && s->playing_) ++n;
    return n;
}

size_t AudioService::soundingCount() const {
    size_t n = 0;
    for (const auto& h : sources_)
        if (AudioSource* s = h.Get(); s && s->playing_ && s->voice_) ++n;
    return n;
}

void AudioService::StopAll() {
    for (const auto& h : sources_)
        if (AudioSource* s = h.Get()) s->Stop();
    sources_.clear();
}

void AudioService::Step() {
    const Time& time = engine_.time();
    held_ = time.timeScale() == 0;
    double delta = time.deltaTime();
    int64_t frame = time.frameCount();
    auto sources = sources_;  // a source that ends may start another
    for (const auto& h : sources) {
        AudioSource* s = h.Get();
        if (!s) continue;
        s->Advance(*this, delta, frame);
        s->SyncVoice(held_);
    }
    std::erase_if(sources_, [](const Handle<AudioSource>& h) {
        AudioSource* s = h.Get();
        return !s || !s->playing_;
    });
}

void RegisterAudioTypes() {
    TypeRegistry::Get().Register<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& b) {
        b.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("mute", &AudioSource::mute);
    });
}

}  // namespace engine
