// UTF-8 helpers for the text layer. Strings stay UTF-8 everywhere; these functions count,
// decode and cut them by code point so no multi-byte sequence is ever split. Invalid bytes
// decode as U+FFFD, one per byte, so a broken string still lays out and never loops.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it (one byte for an
// invalid or truncated sequence, which yields U+FFFD). `pos` must be below s.size().
char32_t DecodeUtf8(std::string_view s, size_t& pos);

// Appends the UTF-8 encoding of `c` (surrogates and values above U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t c);

std::u32string ToCodePoints(std::string_view s);

// Number of code points (an invalid byte counts as one).
size_t Utf8Length(std::string_view s);

// Byte offset of the code point number `index`; s.size() when index >= the length.
size_t Utf8Offset(std::string_view s, size_t index);

// The first `maxChars` code points of s.
std::string_view Utf8Prefix(std::string_view s, size_t maxChars);

// Removes the last code point; false when s was empty.
bool Utf8PopBack(std::string& s);

// A copy where every invalid byte is replaced by U+FFFD, so the result is valid UTF-8.
std::string SanitizeUtf8(std::string_view s);

}  // namespace engine::text
