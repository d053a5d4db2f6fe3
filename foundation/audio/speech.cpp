/*
 * Turns screen text into clip names in a fixed order: NormaliseSentence cleans the text,
 * SplitWords cuts it at spaces, ApplyOneGenders may alter the words, and MatchPhrases joins them
 * into phrases and asks the probe which clips exist. ClipPath is built from VoiceFolder and
 * ClipFileStem, so the path and the bare file name cannot drift apart. No state is kept between
 * calls.
 */
#include "foundation/audio/speech.hpp"

namespace foundation::speech {
namespace {

// Works left to right and does not rescan what it inserted, so a replacement may contain the
// pattern. Matches cannot overlap: in "a - - b" the first " - " uses up the space the second would
// need, so only one is replaced.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(s, pos, hit - pos);
        out.append(to);
    }
    // The pattern is not empty, so pos is still 0 only when nothing matched; the string is then
    // left as it is.
    if (pos == 0) return;
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}

// Lower case of a code point of Latin-1 or Latin Extended-A; others unchanged.
char32_t LowerLatin(char32_t c) {
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // Here capitals are even and the small letter comes next: 0x104 becomes 0x105. The dotted and
    // dotless i at 0x130 and 0x131 do not pair this way and are left out.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    // In these ranges the capitals are odd instead: 0x141 becomes 0x142.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    return c;
}

// Correct only for code points 0x80 to 0x7FF. LowerLatin keeps two-byte input within that range,
// so lowering does not change the length of the text.
void AppendTwoByte(std::string& out, char32_t c) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
}

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(b >= 'A' && b <= 'Z' ? char(b + 32) : char(b));
            continue;
        }
        // Two-byte sequences cover every letter that changes; anything else is copied as is.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < text.size()) {
            auto b2 = static_cast<unsigned char>(text[i + 1]);
            if ((b2 & 0xC0) == 0x80) {
                // For example "É" is C3 89, which gives 0xC9; it is lowered to 0xE9 and written
                // back as C3 A9.
                char32_t c = (char32_t(b & 0x1F) << 6) | (b2 & 0x3F);
                AppendTwoByte(out, LowerLatin(c));
                ++i;
                continue;
            }
        }
        out.push_back(char(b));
    }
    return out;
}

std::string NormaliseSentence(std::string_view text) {
    std::string s(text);
    ReplaceAll(s, " - ", " xminusx ");
    // Must come before the removals, whose "%variable%" pattern is in lower case and would miss
    // "%VARIABLE%".
    s = LowerCase(s);
    // Nothing is put in place of what is removed, so "3.5" becomes "35".
    for (std::string_view gone : {"%variable%", "¿", "¡", "!", ",", "."}) ReplaceAll(s, gone, "");
    ReplaceAll(s, "xminusx", "-");
    // The dash stays attached to its word: "how many?" gives "how many-", which MatchPhrases looks
    // up both with and without the dash.
    ReplaceAll(s, "?", "-");
    // Markup tags: from a "<" to the next ">"; a "<" with no ">" after it stays.
    std::string untagged;
    untagged.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        untagged.push_back(s[i]);
    }
    // Runs of white space become one space; both ends trimmed.
    std::string out;
    out.reserve(untagged.size());
    bool pendingSpace = false;
    for (char c : untagged) {
        if (IsAsciiSpace(c)) {
            // A space is owed only once something was written, and is paid by the next visible
            // character; that is what trims both ends.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.push_back(c);
    }
    return out;
}

std::vector<std::string> SplitWords(std::string_view normalised) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < normalised.size()) {
        size_t end = normalised.find(' ', pos);
        if (end == std::string_view::npos) end = normalised.size();
        if (end > pos) words.emplace_back(normalised.substr(pos, end - pos));
        pos = end + 1;
    }
    return words;
}

// Matches whole words only, so "1-" is left alone. With genders "F" and "M", the words "1", "and",
// "1" become "1F", "and", "1", and "M" goes unused.
void ApplyOneGenders(std::vector<std::string>& words, const std::vector<std::string>& genders) {
    size_t next = 0;
    for (size_t i = 0; i + 1 < words.size() && next < genders.size(); ++i)
        if (words[i] == "1") words[i] += genders[next++];
}

std::string VoiceFolder(std::string_view language) {
    return "Audios\\" + std::string(language) + "\\";
}

std::string ClipFileStem(std::string_view language, std::string_view phrase, bool endVariant) {
    return std::string(phrase) + (endVariant ? ";_" : "_") + std::string(language);
}

std::string ClipPath(std::string_view language, std::string_view phrase, bool endVariant) {
    return VoiceFolder(language) + ClipFileStem(language, phrase, endVariant);
}

std::vector<PhraseMatch> MatchPhrases(const std::vector<std::string>& words, std::string_view language,
                                      const ClipProbe& probe) {
    std::vector<PhraseMatch> matches;
    const size_t n = words.size();
    size_t s = 0;
    while (s < n) {
        bool hit = false;
        // With clips for just "a b" and "c", the words a, b, c are tried as "a b c", then "a b",
        // which covers words 0 and 1; the search resumes at word 2 and finds "c".
        for (size_t e = n; e > s && !hit; --e) {
            std::string phrase = words[s];
            for (size_t k = s + 1; k < e; ++k) phrase += " " + words[k];
            // Rules out only the phrases that reach the word with the separator; shorter ones from
            // the same start are still tried.
            if (phrase.find_first_of("/\\") != std::string::npos) continue;
            std::vector<std::string> tries;
            if (e == n) tries.push_back(ClipPath(language, phrase, true));
            // The size test keeps a lone "-" from being cut down to an empty phrase.
            if (phrase.size() > 1 && phrase.back() == '-')
                tries.push_back(ClipPath(language, std::string_view(phrase).substr(0, phrase.size() - 1), false));
            tries.push_back(ClipPath(language, phrase, false));
            if (e != n) tries.push_back(ClipPath(language, phrase, true));
            for (auto& path : tries)
                if (probe(path)) {
                    matches.push_back({s, e - s, path});
                    s = e;
                    hit = true;
                    break;
                }
        }
        if (!hit) ++s;  // a word without any clip is skipped
    }
    return matches;
}

}  // namespace foundation::speech
