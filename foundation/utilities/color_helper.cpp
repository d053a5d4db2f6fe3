/*
 * Converts colours to and from hexadecimal text, two digits per channel; writing clamps
 * out-of-range channels, while reading throws on malformed digits.
 */
#include "foundation/utilities/color_helper.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace foundation::core::utilities {
namespace {

int Byte(float channel) {
    if (!(channel > 0)) return 0;  // NaN too
    return int(std::lround(std::min(channel, 1.0f) * 255.0f));
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ColorHelper::ColorToHex(engine::Color c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int b : {Byte(c.r), Byte(c.g), Byte(c.b)}) {
        // The high four bits come first: 0.5 becomes byte 128, written as "80".
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

engine::Color ColorHelper::HexToColor(std::string_view hex) {
    std::string_view digits = hex.substr(0, 1) == "#" ? hex.substr(1) : hex;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        // Testing the second digit's index covers both digits of the pair, so five digits fail on
        // the third channel. Characters after the sixth are not looked at.
        int hi = size_t(2 * i + 1) < digits.size() ? Hex(digits[size_t(2 * i)]) : -1;
        int lo = hi >= 0 ? Hex(digits[size_t(2 * i + 1)]) : -1;
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("HexToColor: \"" + std::string(hex) + "\" is not a colour RRGGBB");
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], 1.0f};
}

}  // namespace foundation::core::utilities
