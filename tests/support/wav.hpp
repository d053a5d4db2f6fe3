// Writes PCM WAV files of silence for tests that need clips of known lengths.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

// A PCM WAV file of `seconds` of silence (rounded to whole frames), making its folder if needed.
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 8000, int channels = 1,
                     int bits = 16) {
    std::filesystem::create_directories(file.parent_path());
    auto frames = uint32_t(seconds * rate + 0.5);
    uint32_t blockAlign = uint32_t(channels * bits / 8);
    uint32_t dataSize = frames * blockAlign;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate) * blockAlign);
    u16(uint16_t(blockAlign));
    u16(uint16_t(bits));
    out.write("data", 4);
    u32(dataSize);
    std::string silence(dataSize, bits == 8 ? char(0x80) : char(0));
    out.write(silence.data(), std::streamsize(silence.size()));
}

}  // namespace test_support
