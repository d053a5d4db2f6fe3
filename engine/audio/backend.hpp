// The audio backend, private to engine/audio: reading clip files (WAV through SDL, OGG through
// libvorbisfile) and the SDL2_mixer output device. Only backend.cpp includes SDL.
// Main thread only. Without an open device every voice call is a no-op, so headless runs
// never touch the mixer.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine::audio_backend {

struct ClipInfo {
    int frequency = 0;   // samples per second
    int channels = 0;
    int64_t frames = 0;  // samples per channel
    double seconds = 0;
};

// Reads a WAV or OGG Vorbis file (recognised by its content, not its name) far enough to know
// its format and length. nullopt with `error` set when it is not a readable audio file.
std::optional<ClipInfo> Probe(const std::filesystem::path& file, std::string& error);

// Opens the output device on first use (counted; one per process). False when there is none.
bool AcquireDevice();
void ReleaseDevice();
bool DeviceOpen();
// Changes whenever the device is reopened; sound data decoded for an older device is stale.
uint64_t DeviceGeneration();

// Sound data decoded for the open device.
struct Chunk;
struct ChunkDeleter {
    void operator()(Chunk* chunk) const;
};
using ChunkPtr = std::unique_ptr<Chunk, ChunkDeleter>;
// Null with `error` set when the device is closed or the file cannot be decoded.
ChunkPtr LoadChunk(const std::filesystem::path& file, std::string& error);

// One playing sound on a mixer channel. The token tells whether the channel still plays this
// sound: a channel that finished may since carry another source's sound.
struct Voice {
    int channel = -1;
    uint64_t token = 0;
    explicit operator bool() const { return channel >= 0; }
};

Voice Start(Chunk& chunk, bool loop, float volume);
void Halt(Voice& voice);  // resets the voice
void SetPaused(const Voice& voice, bool paused);
void SetVolume(const Voice& voice, float volume);  // 0..1

}  // namespace engine::audio_backend
