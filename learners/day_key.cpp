/*
 * Turns days and time stamps into text and back. Writing goes straight to the engine's fixed-shape
 * formatters. Reading tries the engine's strict parser first, then splits the text into digit
 * groups and decides from their widths and the first separator which is year, month and day.
 * ParseLooseDay is the shared core: day keys use it directly, and ParseStamp uses it for the date
 * half before ParseTime fills in the clock fields. Text that does not fit gives nullopt.
 */
#include "learners/day_key.hpp"

#include <cctype>
#include <chrono>
#include <vector>

#include "engine/device/culture.hpp"
#include "engine/engine.hpp"

namespace learners {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool ValidDay(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    using namespace std::chrono;
    // The calendar check catches days the ranges above let through: 29 February passes for 2024
    // but not for 2026.
    return year_month_day{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                          std::chrono::day{unsigned(day)}}
        .ok();
}

struct Group {
    int value = 0;
    // The width is kept beside the value because it tells a year from a day or month: "0005" and
    // "05" have the same value.
    size_t digits = 0;
};

// Splits "d<sep>d<sep>d" into its three digit groups. Separators are '/', '.', '-', with blanks
// allowed around them and one trailing '.' allowed (as in "2026. 01. 05."). `sep` is the first
// separator met.
bool SplitDate(std::string_view s, Group (&groups)[3], char& sep) {
    size_t pos = 0;
    sep = 0;
    for (int g = 0; g < 3; ++g) {
        if (g > 0) {
            while (pos < s.size() && IsBlank(s[pos])) ++pos;
            if (pos >= s.size() || (s[pos] != '/' && s[pos] != '.' && s[pos] != '-')) return false;
            // Only the first separator is remembered; the second may differ, so "1/5-2026" is read
            // under the rule for '/'.
            if (!sep) sep = s[pos];
            ++pos;
            while (pos < s.size() && IsBlank(s[pos])) ++pos;
        }
        size_t start = pos;
        int v = 0;
        while (pos < s.size() && IsDigit(s[pos]) && pos - start < 4) v = v * 10 + (s[pos++] - '0');
        // An empty group fails, and so does a fifth digit, as in "20260". The four-digit cap also
        // keeps the value well inside int.
        if (pos == start || (pos < s.size() && IsDigit(s[pos]))) return false;
        groups[g] = {v, pos - start};
    }
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    if (pos < s.size() && s[pos] == '.') ++pos;
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    // Leftover text is a failure, so a date followed by a time is not mistaken for a day alone.
    return pos == s.size();
}

std::optional<engine::DateTime> Day(int year, int month, int day) {
    if (!ValidDay(year, month, day)) return std::nullopt;
    engine::DateTime d;
    d.year = year;
    d.month = month;
    d.day = day;
    return d;
}

std::optional<engine::DateTime> ParseLooseDay(std::string_view text) {
    text = Trim(text);
    if (auto strict = engine::ParseShortDate(text)) return strict;
    Group g[3];
    char sep = 0;
    if (!SplitDate(text, g, sep)) return std::nullopt;
    // Four leading digits mean year first, whatever the separator.
    if (g[0].digits == 4) {
        if (g[1].digits > 2 || g[2].digits > 2) return std::nullopt;
        return Day(g[0].value, g[1].value, g[2].value);
    }
    if (g[0].digits > 2 || g[1].digits > 2 || (g[2].digits != 4 && g[2].digits != 2)) return std::nullopt;
    int year = g[2].digits == 4 ? g[2].value : 2000 + g[2].value;
    bool monthFirst = sep == '/';
    // The other order is tried only when the preferred one is no real day. "13/01/2026" fails as
    // month 13 and becomes 13 January, while "02/30/2026" fails both ways.
    auto preferred = monthFirst ? Day(year, g[0].value, g[1].value) : Day(year, g[1].value, g[0].value);
    if (preferred) return preferred;
    return monthFirst ? Day(year, g[1].value, g[0].value) : Day(year, g[0].value, g[1].value);
}

// "H:mm[:ss[.fff]]" or "H.mm.ss" with an optional AM/PM marker after it.
bool ParseTime(std::string_view s, engine::DateTime& out) {
    s = Trim(s);
    size_t pos = 0;
    int parts[3] = {0, 0, 0};
    int count = 0;
    char sep = 0;
    while (count < 3) {
        size_t start = pos;
        int v = 0;
        while (pos < s.size() && IsDigit(s[pos]) && pos - start < 2) v = v * 10 + (s[pos++] - '0');
        if (pos == start) return false;
        parts[count++] = v;
        // A separator counts only when a digit follows, so a trailing dot is left for the marker
        // loop. After the third part a dot starts the fraction instead, as in "9:30:15.250".
        if (pos < s.size() && (s[pos] == ':' || s[pos] == '.') && pos + 1 < s.size() && IsDigit(s[pos + 1]) &&
            count < 3) {
            if (sep && s[pos] != sep) return false;
            sep = s[pos];
            ++pos;
            continue;
        }
        break;
    }
    if (count < 2) return false;
    // Fractions of a second.
    if (count == 3 && pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        while (pos < s.size() && IsDigit(s[pos])) ++pos;
    }
    // Everything left over is collected without blanks and dots, so "p. m." becomes "pm". Stray
    // characters land here too and are refused: "9:300" leaves the marker "0".
    std::string marker;
    for (; pos < s.size(); ++pos) {
        char c = s[pos];
        if (IsBlank(c) || c == '.') continue;
        marker += char(std::tolower(static_cast<unsigned char>(c)));
    }
    int hour = parts[0];
    if (!marker.empty()) {
        bool am = marker == "am" || marker == "a";
        bool pm = marker == "pm" || marker == "p";
        if ((!am && !pm) || hour < 1 || hour > 12) return false;
        // On the twelve-hour clock 12 AM is hour 0 and 12 PM stays 12, while 1 PM becomes 13.
        if (am && hour == 12) hour = 0;
        if (pm && hour != 12) hour += 12;
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) return false;
    // Written only once every check has passed; the date fields of out are left alone.
    out.hour = hour;
    out.minute = parts[1];
    out.second = parts[2];
    return true;
}

}  // namespace

std::string DayKey(const engine::DateTime& day) { return engine::FormatShortDate(day); }

std::string TodayKey() { return DayKey(engine::Engine::Current().clock().Now()); }

std::optional<engine::DateTime> ParseDayKey(std::string_view text) { return ParseLooseDay(text); }

std::optional<std::string> NormalizeDayKey(std::string_view text) {
    auto day = ParseLooseDay(text);
    if (!day) return std::nullopt;
    // Different spellings of one day meet in one key: "2026-1-5" and "5.1.2026" both give
    // "01/05/2026".
    return DayKey(*day);
}

std::string FormatStamp(const engine::DateTime& stamp) { return engine::FormatDateTime(stamp); }

std::optional<engine::DateTime> ParseStamp(std::string_view text) {
    text = Trim(text);
    if (auto strict = engine::ParseDateTime(text)) return strict;
    // Has to precede the split: "2026. 01. 05." holds blanks of its own, and cutting at the last
    // one would tear the date apart.
    if (auto dayOnly = ParseLooseDay(text)) return dayOnly;
    // The date is everything before the blank that precedes the first time separator.
    size_t colon = text.find(':');
    size_t split = std::string_view::npos;
    if (colon != std::string_view::npos) {
        // Searching backwards from the colon keeps a marker with the time: "1/5/2026 9:30 PM" is
        // cut before the 9, not before PM.
        split = text.rfind(' ', colon);
    } else {
        // "05.01.2026 09.30.00": the time follows the last blank.
        split = text.rfind(' ');
    }
    if (split == std::string_view::npos) return std::nullopt;
    // A marker or a separator may share the blank with the date ("2026. 01. 05. 9:30:00").
    auto day = ParseLooseDay(text.substr(0, split));
    if (!day) return std::nullopt;
    engine::DateTime out = *day;
    if (!ParseTime(text.substr(split + 1), out)) return std::nullopt;
    return out;
}

}  // namespace learners
