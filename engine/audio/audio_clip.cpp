/*
 * Turns sound files into shared clips in two stages. FromFile only probes the file and copies its
 * format and length; the registered loader calls it, so Load, LoadIfExists and LoadAll get their
 * clips through it. The mixer's decoded copy waits until MixerChunk is called with a device open,
 * then stays in the clip until a call finds that the device has been reopened.
 */
#include "engine/audio/audio_clip.hpp"

#include "engine/audio/backend.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine {

// Tied to one opening of the device: generation says which, and failed remembers a decode that
// went wrong, so it is neither retried nor logged again until the device is reopened.
struct AudioClip::ChunkSlot {
    audio_backend::ChunkPtr chunk;
    uint64_t generation = 0;
    bool failed = false;
};

// Defined here because the unique_ptr member can delete a ChunkSlot only where the struct is
// complete.
AudioClip::~AudioClip() = default;

const std::vector<std::string>& AudioClip::Extensions() {
    static const std::vector<std::string> extensions{".wav", ".ogg"};
    return extensions;
}

void AudioClip::Install(Resources& resources) {
    resources.RegisterLoader<AudioClip>(Extensions(), [](const std::filesystem::path& file, const std::string& path) {
        return FromFile(file, path);
    });
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string resourcePath) {
    std::string error;
    auto info = audio_backend::Probe(file, error);
    if (!info) {
        Log::Error("Audio: '" + file.string() + "' is not a usable sound: " + error +
                   "; export it as WAV (PCM) or OGG Vorbis");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->file_ = file;
    clip->path_ = std::move(resourcePath);
    // "Audios/Sounds/TapGame" gives "TapGame"; a path that is empty or ends in a slash leaves
    // nothing, and the file's stem is used instead.
    auto slash = clip->path_.find_last_of('/');
    clip->name_ = slash == std::string::npos ? clip->path_ : clip->path_.substr(slash + 1);
    if (clip->name_.empty()) clip->name_ = file.stem().string();
    clip->length_ = info->seconds;
    clip->frequency_ = info->frequency;
    clip->channels_ = info->channels;
    clip->samples_ = info->frames;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    return Load(Engine::Current().resources(), path);
}

std::shared_ptr<AudioClip> AudioClip::Load(Resources& resources, std::string_view path) {
    return resources.Load<AudioClip>(path);
}

std::shared_ptr<AudioClip> AudioClip::LoadIfExists(std::string_view path) {
    return LoadIfExists(Engine::Current().resources(), path);
}

std::shared_ptr<AudioClip> AudioClip::LoadIfExists(Resources& resources, std::string_view path) {
    // Looking first avoids the warning that Load gives for a missing clip.
    if (!resources.Find(path, Extensions())) return nullptr;
    return resources.Load<AudioClip>(path);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    return LoadAll(Engine::Current().resources(), folder);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(Resources& resources, std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& path : resources.List(folder))
        if (auto clip = LoadIfExists(resources, path)) clips.push_back(std::move(clip));
    return clips;
}

audio_backend::Chunk* AudioClip::MixerChunk() const {
    if (!audio_backend::DeviceOpen()) return nullptr;
    if (!chunk_) chunk_ = std::make_unique<ChunkSlot>();
    uint64_t generation = audio_backend::DeviceGeneration();
    // A chunk is converted to the format of the device open at the time, so one from an earlier
    // opening is dropped, and an earlier failure gets a new try.
    if (chunk_->generation != generation) {
        chunk_->chunk.reset();
        chunk_->failed = false;
        chunk_->generation = generation;
    }
    if (!chunk_->chunk && !chunk_->failed) {
        std::string error;
        chunk_->chunk = audio_backend::LoadChunk(file_, error);
        if (!chunk_->chunk) {
            chunk_->failed = true;
            Log::Error("Audio: the mixer cannot decode '" + file_.string() + "': " + error);
        }
    }
    return chunk_->chunk.get();
}

}  // namespace engine
