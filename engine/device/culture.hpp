// Date and number text that never depends on the machine's regional settings. Stored data
// (day keys of the profile, its last-modified stamp) is written and read with these fixed
// formats, so a change of the device's region cannot make a stored profile unreadable or split
// one day into two keys.
//
// Formats (those of the invariant culture):
//   short date      "MM/dd/yyyy"            e.g. "01/05/2026"
//   date and time   "MM/dd/yyyy HH:mm:ss"   e.g. "01/05/2026 09:30:00" (24-hour clock)
//   numbers         '.' as decimal point, no digit grouping, '-' for negatives.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time.hpp"

namespace engine {

// "MM/dd/yyyy" of the date's day. Years outside 1..9999 throw std::out_of_range.
std::string FormatShortDate(const DateTime& date);
// Strict parse-back of FormatShortDate: exactly two digits, '/', two digits, '/', four digits,
// naming a real calendar day; anything else (other separators, missing zeros, blanks, 31/02)
// gives nullopt. The time of day of the result is midnight.
std::optional<DateTime> ParseShortDate(std::string_view text);

// "MM/dd/yyyy HH:mm:ss" (milliseconds are dropped) and its strict parse-back.
std::string FormatDateTime(const DateTime& dateTime);
std::optional<DateTime> ParseDateTime(std::string_view text);

// Day of the week, 0 = Sunday ... 6 = Saturday.
inline int DayOfWeek(const DateTime& date) { return date.Weekday(); }

// Full day name of a weekday (0 = Sunday) in a culture: "es-ES" (or any "es" culture) gives
// "domingo", "lunes", ...; every other culture name gives the English "Sunday", "Monday", ...
// A weekday outside 0..6 throws std::out_of_range.
std::string_view DayName(int weekday, std::string_view culture = "");

// Numbers in the invariant culture.
std::string FormatInteger(int64_t value);
// Fixed number of decimals (clamped to 0..17), rounded from the exact binary value with exact
// ties to even, as printf does: FormatNumber(3.14159, 2) = "3.14", FormatNumber(2.5, 0) = "2",
// FormatNumber(1.005, 2) = "1.00" (1.005 is stored as 1.00499...).
std::string FormatNumber(double value, int decimals);
// Shortest text that reads back to the same double ("0.1", "1234.5", "1e+20").
std::string FormatNumber(double value);
// Strict invariant parse: optional '-', digits with an optional '.' fraction and exponent; the
// whole text must be used. nullopt otherwise.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace engine
