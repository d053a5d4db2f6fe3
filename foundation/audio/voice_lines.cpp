/*
 * Works out from a table text which strings can be spoken. TextAlternatives resolves the "_", "$"
 * and "|" markup from the outside in, FixedStretches cuts a text at its slots, and
 * IsPlaceholderText recognises rows that hold only a number. The three are independent and keep no
 * state.
 */
#include "foundation/audio/voice_lines.hpp"

#include <algorithm>
#include <cctype>

namespace foundation::speech {
namespace {

// Keeps empty parts and returns one more part than there are separators, so a size of 2 means
// exactly one separator.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t pos = 0;
    for (;;) {
        size_t hit = s.find(sep, pos);
        parts.emplace_back(s.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos));
        if (hit == std::string_view::npos) break;
        pos = hit + 1;
    }
    return parts;
}

void AddUnique(std::vector<std::string>& out, std::string s) {
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
}

}  // namespace

std::vector<std::string> TextAlternatives(std::string_view text) {
    // An element text is "gender_word": exactly one "_"; its word follows.
    auto underscore = Split(text, '_');
    std::string base = underscore.size() == 2 ? underscore[1] : std::string(text);
    std::vector<std::string> out;
    auto genders = Split(base, '$');
    // Anything but exactly one "$" counts as plain text, and "|" below follows the same rule.
    // "x|y$z" gives "x", "y" and "z".
    if (genders.size() != 2) genders = {base};
    for (const auto& g : genders) {
        auto numbers = Split(g, '|');
        if (numbers.size() != 2) numbers = {g};
        for (auto& n : numbers) AddUnique(out, n);
    }
    return out;
}

std::vector<std::string> FixedStretches(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        // Blank stretches are dropped, but kept ones are not trimmed: "take # now" gives "take "
        // and " now".
        if (current.find_first_not_of(" \t") != std::string::npos) out.push_back(current);
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        // Tested before the single "%", or the word VARIABLE would be kept as fixed text.
        if (text.substr(i, 10) == "%VARIABLE%") {
            flush();
            i += 10;
        } else if (text[i] == '#' || text[i] == '%') {
            flush();
            ++i;
        } else {
            current.push_back(text[i++]);
        }
    }
    flush();
    return out;
}

bool IsPlaceholderText(std::string_view text) {
    // "[id ]" has 5 characters and no digits; without the size test it would pass, as all_of is
    // true for an empty range.
    if (!text.starts_with("[id ") || !text.ends_with("]") || text.size() <= 5) return false;
    std::string_view digits = text.substr(4, text.size() - 5);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace foundation::speech
