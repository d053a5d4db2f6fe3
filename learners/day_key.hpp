// Day keys of a learner's history and mission counts, and the profile's time stamp.
//
// Everything is written in one fixed shape that never depends on the machine's regional
// settings: day keys "MM/dd/yyyy" and the stamp "MM/dd/yyyy HH:mm:ss". Reading is tolerant,
// because documents written by older builds used whatever short-date shape the device had:
//   - the fixed shape is read as it is ("01/05/2026" is 5 January 2026);
//   - year first: "2026-01-05", "2026/1/5", "2026.01.05" (year, month, day);
//   - year last with '/': month first ("1/5/2026", "1/5/26"), or day first when the first
//     number cannot be a month ("13/01/2026");
//   - year last with '.' or '-': day first ("05.01.2026", "5-1-2026"), or month first when the
//     second number cannot be a month.
// Two-digit years are read as 20yy. A text in none of these shapes names no day: the profile
// keeps such a key as it is, so nothing stored is dropped.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/time.hpp"

namespace learners {

// "MM/dd/yyyy" of the date's day.
std::string DayKey(const engine::DateTime& day);
// Today's key by the current engine's clock.
std::string TodayKey();

// The day a key names (midnight), read tolerantly as described above; nullopt when it names none.
std::optional<engine::DateTime> ParseDayKey(std::string_view text);
// The fixed-shape key of the day a text names; nullopt when it names none.
std::optional<std::string> NormalizeDayKey(std::string_view text);

// "MM/dd/yyyy HH:mm:ss".
std::string FormatStamp(const engine::DateTime& stamp);
// A date and time read tolerantly: a day as ParseDayKey reads it, optionally followed by a time
// "H:mm", "H:mm:ss" or "H.mm.ss" (fractions of a second ignored) with an optional AM/PM marker
// ("AM", "p. m.", ...). A day alone reads as midnight. nullopt when nothing fits.
std::optional<engine::DateTime> ParseStamp(std::string_view text);

}  // namespace learners
