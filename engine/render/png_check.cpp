/*
 * Walks a PNG from chunk to chunk using only the lengths in the chunk headers, and returns the
 * first structural problem as text. Chunk data is not decoded and checksums are not compared; only
 * the size in the first chunk is read.
 */
#include "engine/render/png_check.hpp"

#include <cstring>

namespace engine::render {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers high byte first. Each byte is widened before its shift, since a promoted int
// could overflow at 24 bits.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool LooksLikePng(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::optional<std::string> CheckPngStructure(std::span<const uint8_t> bytes, uint32_t maxSide) {
    if (!LooksLikePng(bytes)) return "it does not start with the PNG signature";
    const size_t size = bytes.size();
    size_t pos = sizeof kSignature;
    bool first = true;
    while (true) {
        // A chunk is 4 bytes of length, 4 of type, its data and 4 of checksum, so 12 is the
        // smallest. `pos` never passes `size`, so the unsigned subtraction cannot wrap.
        if (size - pos < 12)
            return "the file ends at byte " + std::to_string(size) + ", inside a chunk header, before its IEND chunk";
        const uint8_t* p = bytes.data() + pos;
        const uint32_t length = Be32(p);
        const std::string type(reinterpret_cast<const char*>(p + 4), 4);
        if (!IsLetter(p[4]) || !IsLetter(p[5]) || !IsLetter(p[6]) || !IsLetter(p[7]))
            return "the chunk at byte " + std::to_string(pos) + " has no valid type";
        // The format caps a chunk at 2^31 - 1 bytes; each must also fit in what is left.
        if (length > 0x7FFFFFFFu || length > size - pos - 12)
            return "chunk '" + type + "' at byte " + std::to_string(pos) + " claims " + std::to_string(length) +
                   " bytes, but the file ends " + std::to_string(size - pos - 12) + " bytes after its header";
        // The length check above has already shown that the claimed data is present, so a length
        // of 13 makes both size fields readable.
        if (first) {
            if (type != "IHDR" || length != 13) return "the first chunk is not a 13-byte IHDR header";
            const uint32_t width = Be32(p + 8), height = Be32(p + 12);
            if (width == 0 || height == 0 || width > maxSide || height > maxSide)
                return "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels; sides of 1 to " + std::to_string(maxSide) + " are accepted";
            first = false;
        }
        // The 13-byte IHDR moves `pos` from 8 to 33. The step is at least 12, so the loop ends.
        pos += 12 + size_t(length);
        // Anything after the end chunk is ignored.
        if (type == "IEND") return std::nullopt;
    }
}

}  // namespace engine::render
