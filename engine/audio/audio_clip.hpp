// Sound clips: WAV or OGG Vorbis files loaded by resource path ("Audios/Sounds/TapGame").
// Format and length are read at load, without a sound device; the decoded sound for the mixer is
// made on first play when a device is open. A clip is immutable and shared by every source.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;
namespace audio_backend {
struct Chunk;
}

class AudioClip {
public:
    // The extensions a clip file may have, in lookup order.
    static const std::vector<std::string>& Extensions();

    // Makes `resources` load AudioClip by path. The engine installs it for its own resources.
    static void Install(Resources& resources);

    // Reads `file`. Null, with an error naming the file, when it is not a WAV or OGG Vorbis file.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string resourcePath);

    // Through the current engine's resources (cached). A missing clip logs a warning naming the
    // path, a file that is not audio an error; both return null.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    static std::shared_ptr<AudioClip> Load(Resources& resources, std::string_view path);
    // Like Load, but silent when no clip file exists (for code that probes names, such as
    // spoken sentences). A file that exists but is not audio is still an error.
    static std::shared_ptr<AudioClip> LoadIfExists(std::string_view path);
    static std::shared_ptr<AudioClip> LoadIfExists(Resources& resources, std::string_view path);
    // Every clip directly in the folder, across all data roots, sorted by resource path. Other
    // files are skipped silently; files that are not audio are logged and skipped.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(std::string_view folder);
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(Resources& resources, std::string_view folder);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return name_; }  // the file name without extension
    const std::string& path() const { return path_; }  // the resource path
    const std::filesystem::path& file() const { return file_; }
    double length() const { return length_; }          // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int64_t samples() const { return samples_; }       // per channel

    // Engine use: the sound decoded for the open device, made on first call; null when there is
    // no device or the mixer cannot decode the file (logged once).
    audio_backend::Chunk* MixerChunk() const;

private:
    AudioClip() = default;

    std::string name_, path_;
    std::filesystem::path file_;
    double length_ = 0;
    int frequency_ = 0, channels_ = 0;
    int64_t samples_ = 0;

    struct ChunkSlot;
    mutable std::unique_ptr<ChunkSlot> chunk_;
};

}  // namespace engine
