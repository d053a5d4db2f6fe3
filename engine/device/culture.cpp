/*
 * Converts dates and numbers to and from fixed text forms without consulting the process locale.
 * The parsers are strict inverses of the formatters: they check length, separators and digits by
 * position, then check that the values are in range. Parse failures come back as nullopt, while a
 * year or weekday that cannot be formatted throws.
 */
#include "engine/device/culture.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// Indexed by weekday with Sunday at 0; the Spanish table must keep the same order.
constexpr std::array<std::string_view, 7> kEnglishDays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kSpanishDays = {
    "domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};

// Keeps the year to four digits; 10000 would lengthen the text and the parsers would refuse it.
void CheckYear(int year) {
    if (year < 1 || year > 9999)
        throw std::out_of_range("date text: the year " + std::to_string(year) + " is outside 1..9999");
}

// Reads exactly `width` ASCII digits at `pos`.
bool Digits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    // `out` is written only on success. For "01/05/2026", position 6 and width 4 give 2026.
    if (pos + width > text.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

bool ValidDay(int year, int month, int day) {
    using namespace std::chrono;
    // The range checks come before the casts to unsigned, where a negative number would wrap. ok()
    // then applies month lengths and leap years: 02/29/2024 passes, 02/29/2026 does not.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return year_month_day{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                          std::chrono::day{unsigned(day)}}
        .ok();
}

// "MM/dd/yyyy" at the start of text; the rest is left to the caller.
std::optional<DateTime> ParseDatePart(std::string_view text) {
    DateTime d;
    // The length test comes first so that the indexing stays inside the text.
    if (text.size() < 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    if (!Digits(text, 0, 2, d.month) || !Digits(text, 3, 2, d.day) || !Digits(text, 6, 4, d.year))
        return std::nullopt;
    if (!ValidDay(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

}  // namespace

std::string FormatShortDate(const DateTime& date) {
    CheckYear(date.year);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", date.month, date.day, date.year);
    return buf;
}

std::optional<DateTime> ParseShortDate(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    return ParseDatePart(text);
}

std::string FormatDateTime(const DateTime& d) {
    CheckYear(d.year);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d.month, d.day, d.year, d.hour,
                  d.minute, d.second);
    return buf;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
    auto d = ParseDatePart(text);
    if (!d) return std::nullopt;
    if (!Digits(text, 11, 2, d->hour) || !Digits(text, 14, 2, d->minute) || !Digits(text, 17, 2, d->second))
        return std::nullopt;
    // No lower bounds are needed because Digits accepts no sign. 24:00:00 and a leap second of 60
    // are refused.
    if (d->hour > 23 || d->minute > 59 || d->second > 59) return std::nullopt;
    return d;
}

std::string_view DayName(int weekday, std::string_view culture) {
    if (weekday < 0 || weekday > 6)
        throw std::out_of_range("DayName: weekday " + std::to_string(weekday) + " is outside 0..6");
    // The separator is part of the match, so "es-MX" and "es_ES" count as Spanish but "est" does
    // not.
    bool spanish = culture == "es" || culture.starts_with("es-") || culture.starts_with("es_");
    return spanish ? kSpanishDays[std::size_t(weekday)] : kEnglishDays[std::size_t(weekday)];
}

std::string FormatInteger(int64_t value) { return std::to_string(value); }

std::string FormatNumber(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 17);
    // The worst case is a sign, 309 integer digits, the point and 17 decimals: 328 characters.
    char buf[400];  // the largest double in fixed notation with 17 decimals fits
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc{}) return "";
    return std::string(buf, r.ptr);
}

std::string FormatNumber(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    if (r.ec != std::errc{}) return "";
    return std::string(buf, r.ptr);
}

std::optional<double> ParseNumber(std::string_view text) {
    // A leading '+' is refused here because the character filter below has to allow '+' for
    // exponents such as "1e+20".
    if (text.empty() || text.front() == '+') return std::nullopt;
    // from_chars also takes "inf" and "nan"; stored numbers are finite.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+'))
            return std::nullopt;
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // The pointer test rejects leftovers: "1.5-2" stops after "1.5". "1e999" fails as out of
    // range.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace engine
