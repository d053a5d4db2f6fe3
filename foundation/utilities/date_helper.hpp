// Dates and times as text in fixed formats ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"), the same on
// every machine, and small calendar arithmetic. "Now" is the engine clock's local time (a test's
// manual clock, the system clock in the app); conversions between local time and UTC use the
// machine's time zone.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time.hpp"

namespace foundation::core::utilities {

struct DateHelper {
    // The current local date and time: the current engine's clock, else the system clock.
    static engine::DateTime Now();

    // "yyyy-MM-dd" of now / of a date.
    static std::string NowDate();
    static std::string DateToStringFormat(const engine::DateTime& date);
    // "yyyy-MM-dd HH:mm:ss" of now / of a date and time.
    static std::string NowDateTime();
    static std::string DateTimeToStringFormat(const engine::DateTime& dateTime);

    // "January 05 2026": the full English month name, the two-digit day, the year.
    static std::string ParseDateToMonthFirst(const engine::DateTime& date);
    // "Jan 5 2026, 09:30".
    static std::string MonthDayHourFormat(const engine::DateTime& date);

    // Exact "yyyy-MM-dd HH:mm:ss" naming a real date and time, else nullopt. The text
    // "0000-00-00 00:00:00" (an unset server date) stands for 1971-01-01 01:01:01.
    static std::optional<engine::DateTime> ParseDateTime(std::string_view date);
    // Exact "yyyy-MM-dd" naming a real calendar day (midnight), else nullopt.
    static std::optional<engine::DateTime> ParseDate(std::string_view date);
    // ParseDateTime read as UTC and converted to local time.
    static std::optional<engine::DateTime> ParseServerDateTime(std::string_view dateTime);
    // true when the text ("yyyy-MM-dd", optionally with a time) names today's date; false for
    // another day or a text that does not parse.
    static bool CheckIfDateChanged(std::string_view date);

    // The time left from now to 23:59:59 today, in whole seconds, as "HH:mm:ss".
    static std::string HoursLeftInDay();
    // Whole seconds of a − b, truncated towards zero.
    static int64_t DiffInSeconds(const engine::DateTime& a, const engine::DateTime& b);
    // Whole seconds from 1970-01-01 00:00:00 to the date as written (no time-zone conversion).
    static int64_t ToUnixTime(const engine::DateTime& dateTime);
    // Whole milliseconds from 1970-01-01 00:00:00 UTC to the local date and time.
    static int64_t ToMilliseconds(const engine::DateTime& localDateTime);
};

}  // namespace foundation::core::utilities
