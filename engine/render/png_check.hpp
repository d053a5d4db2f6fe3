// A look at a PNG file's chunk structure before any decoder sees it. The decoder trusts the
// lengths the chunks claim: a tiny file whose text chunk claims a megabyte makes it read past
// the end for ever. Every chunk must fit in the file, the header must come first with a sane
// size, and the file must reach its end chunk.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::render {

// Sides above this are refused before decoding: no texture of the game comes near it, and the
// decoder would allocate width x height x 4 bytes for it.
inline constexpr uint32_t kMaxImageSide = 16384;

// True when the bytes start with the PNG signature.
bool LooksLikePng(std::span<const uint8_t> bytes);

// Why the PNG cannot be decoded safely, or nullopt when its structure is sound.
std::optional<std::string> CheckPngStructure(std::span<const uint8_t> bytes, uint32_t maxSide = kMaxImageSide);

}  // namespace engine::render
