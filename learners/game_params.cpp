/*
 * Parses the range cells of the level tables by splitting at "-" and reading each part as an
 * unsigned decimal number.
 */
#include "learners/game_params.hpp"

#include <charconv>
#include <vector>

namespace learners {
namespace {
bool ReadInt(std::string_view s, int& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    if (s.empty() || s.front() == '+' || s.front() == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Requires the whole text to be consumed, so "12a" fails, as does a number too large for int.
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

bool SetUpRange(std::string_view text, int& min, int& max) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is stored too. "2-4" gives "2" and "4";
    // "-1" gives an empty part and "1", and ReadInt refuses the empty one.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '-') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() == 2) return ReadInt(parts[0], min) && ReadInt(parts[1], max);
    if (parts.size() != 1 || !ReadInt(text, min)) return false;
    max = min;
    return true;
}

}  // namespace learners
