// Colours as six hexadecimal digits "RRGGBB" (no alpha), the form colour lists take in data.
#pragma once
#include <string>
#include <string_view>

#include "engine/math.hpp"

namespace foundation::core::utilities {

struct ColorHelper {
    // Red, green and blue as bytes (each channel clamped to 0..1 and rounded), upper-case hex.
    static std::string ColorToHex(engine::Color color);
    // Characters 0-1, 2-3 and 4-5 as red, green and blue bytes over 255, alpha 1. A leading "#"
    // is skipped. Throws std::invalid_argument when there are not six hex digits.
    static engine::Color HexToColor(std::string_view hex);
};

}  // namespace foundation::core::utilities
