/*
 * Wraps SDL_mixer behind probing, decoding and voices. Probe works without a device, while
 * LoadChunk and Start need one opened by AcquireDevice. The device is shared by count: the first
 * user opens it and the last release closes it. Each started sound gets a channel and a token, and
 * later calls act on the channel only while its token still matches, so callers may keep a Voice
 * after its sound has ended. This shared state has no lock.
 */
#include "engine/audio/backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/log.hpp"

namespace engine::audio_backend {
namespace fs = std::filesystem;

struct Chunk {
    Mix_Chunk* mix = nullptr;
};

void ChunkDeleter::operator()(Chunk* chunk) const {
    // Safe with the device closed too: the mixer then only frees the memory.
    if (chunk && chunk->mix) Mix_FreeChunk(chunk->mix);
    delete chunk;
}

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

int g_users = 0;
bool g_open = false;
uint64_t g_generation = 0;
std::vector<uint64_t> g_tokens;  // per mixer channel: the token of the sound started on it
// Starts at 1 because 0 in g_tokens marks a channel without an owner. It is not reset when the
// device closes, so voices from an earlier opening match nothing in the new one.
uint64_t g_nextToken = 1;

enum class Container { Wav, Ogg, Unknown };

// Decides by content, not by extension. The view covers only the bytes really read, so a short or
// unreadable file fails the size checks and is Unknown. "OggS" proves just the container; ProbeOgg
// still rejects one that holds no Vorbis.
Container Sniff(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    std::string_view h(head, size_t(in.gcount()));
    if (h.size() >= 12 && h.substr(0, 4) == "RIFF" && h.substr(8, 4) == "WAVE") return Container::Wav;
    if (h.size() >= 4 && h.substr(0, 4) == "OggS") return Container::Ogg;
    return Container::Unknown;
}

std::optional<ClipInfo> ProbeWav(const fs::path& file, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = std::string("cannot open it: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands rw over to SDL, which closes it on failure too. The whole file is loaded just to
    // learn its format and length.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = std::string("not a readable WAV file: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_FreeWAV(buffer);
    int bytesPerFrame = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (bytesPerFrame <= 0 || spec.freq <= 0) {
        error = "a WAV file without a usable sample format";
        return std::nullopt;
    }
    ClipInfo info;
    info.frequency = spec.freq;
    info.channels = spec.channels;
    // A frame is one sample for every channel: 16-bit stereo takes 4 bytes, so 176400 bytes are
    // 44100 frames, or 1 second at 44100 Hz.
    info.frames = int64_t(length) / bytesPerFrame;
    info.seconds = double(info.frames) / spec.freq;
    return info;
}

std::string VorbisError(int code) {
    switch (code) {
        case OV_EREAD: return "a read error";
        case OV_ENOTVORBIS: return "not Vorbis data";
        case OV_EVERSION: return "an unsupported Vorbis version";
        case OV_EBADHEADER: return "a broken Vorbis header";
        case OV_EFAULT: return "a decoder fault";
        default: return "Vorbis error " + std::to_string(code);
    }
}

std::optional<ClipInfo> ProbeOgg(const fs::path& file, std::string& error) {
    OggVorbis_File vf;
    if (int r = ov_fopen(file.c_str(), &vf); r != 0) {
        error = "not a readable OGG Vorbis file: " + VorbisError(r);
        return std::nullopt;
    }
    // vi points into vf, so what is needed from it must be copied before ov_clear. The total is
    // negative when the length cannot be found.
    vorbis_info* vi = ov_info(&vf, -1);
    ogg_int64_t frames = ov_pcm_total(&vf, -1);
    ClipInfo info;
    if (vi && vi->rate > 0 && frames >= 0) {
        info.frequency = int(vi->rate);
        info.channels = vi->channels;
        info.frames = frames;
        info.seconds = double(frames) / double(vi->rate);
    }
    ov_clear(&vf);
    if (info.frequency == 0) {
        error = "an OGG Vorbis file whose length cannot be read";
        return std::nullopt;
    }
    return info;
}

// Guards against channels that have been reused. If a sound with token 7 ends on channel 3 and the
// next one there gets token 8, the first voice no longer matches and cannot halt or change the
// second. A sound that has ended still owns its channel until then.
bool Owns(const Voice& voice) {
    return g_open && voice.channel >= 0 && size_t(voice.channel) < g_tokens.size() &&
           g_tokens[size_t(voice.channel)] == voice.token;
}

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.3 gives 38.
int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A channel that plays nothing (paused channels count as playing); -1 when all are busy.
int FreeChannel() {
    int count = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

}  // namespace

std::optional<ClipInfo> Probe(const fs::path& file, std::string& error) {
    switch (Sniff(file)) {
        case Container::Wav: return ProbeWav(file, error);
        case Container::Ogg: return ProbeOgg(file, error);
        case Container::Unknown: break;
    }
    error = "neither a WAV nor an OGG Vorbis file";
    return std::nullopt;
}

// Each true result must be paired with one ReleaseDevice. A failure undoes what was started and
// leaves the count alone, so a later call tries again.
bool AcquireDevice() {
    if (g_open) {
        ++g_users;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); sounds play silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Every clip of the game is mono: a mono device keeps each decoded sound at half the size
    // a stereo one would, and the system spreads it over the speakers.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + Mix_GetError() +
                     "); sounds play silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kInitialChannels);
    g_tokens.assign(kInitialChannels, 0);
    g_open = true;
    g_users = 1;
    // Tells clips that chunks decoded for an earlier opening are out of date.
    ++g_generation;
    return true;
}

void ReleaseDevice() {
    // The count goes down only while the device is open, so a call with it closed changes nothing.
    if (!g_open || --g_users > 0) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
    g_tokens.clear();
}

bool DeviceOpen() { return g_open; }
uint64_t DeviceGeneration() { return g_generation; }

ChunkPtr LoadChunk(const fs::path& file, std::string& error) {
    if (!g_open) {
        error = "no sound device is open";
        return nullptr;
    }
    // Despite its name this reads OGG too, and it converts the sound to the open device's format,
    // which is why a device is required.
    Mix_Chunk* mix = Mix_LoadWAV(file.c_str());
    if (!mix) {
        error = Mix_GetError();
        return nullptr;
    }
    ChunkPtr chunk(new Chunk);
    chunk->mix = mix;
    return chunk;
}

// Returns an empty Voice when no sound could be started. A channel keeps its volume from one sound
// to the next, so the volume is set on every start.
Voice Start(Chunk& chunk, bool loop, float volume) {
    if (!g_open || !chunk.mix) return {};
    int ch = FreeChannel();
    if (ch < 0) {
        int count = Mix_AllocateChannels(-1);
        if (count >= kMaxChannels) {
            Log::Warning("Audio: all " + std::to_string(count) + " mixer channels are busy; a sound is dropped");
            return {};
        }
        // Doubling takes the channels from 32 through 64 and 128 to 256, where growth stops and
        // sounds are dropped. g_tokens grows along with them, since it is indexed by channel.
        Mix_AllocateChannels(count * 2);
        g_tokens.resize(size_t(count) * 2, 0);
        ch = FreeChannel();
    }
    if (ch < 0) return {};
    // The volume goes first, so the first buffer of a quiet sound is quiet too.
    Mix_Volume(ch, MixerVolume(volume));
    if (Mix_PlayChannel(ch, chunk.mix, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: cannot start a sound: ") + Mix_GetError());
        return {};
    }
    g_tokens[size_t(ch)] = g_nextToken++;
    return Voice{ch, g_tokens[size_t(ch)]};
}

// Clears the caller's voice even when its channel has passed to another sound, so halting twice
// does nothing more.
void Halt(Voice& voice) {
    if (Owns(voice)) {
        Mix_HaltChannel(voice.channel);
        g_tokens[size_t(voice.channel)] = 0;
    }
    voice = {};
}

void SetPaused(const Voice& voice, bool paused) {
    if (!Owns(voice)) return;
    if (paused)
        Mix_Pause(voice.channel);
    else
        Mix_Resume(voice.channel);
}

void SetVolume(const Voice& voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

}  // namespace engine::audio_backend
