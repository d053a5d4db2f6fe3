// Date keys and numbers in fixed, machine-independent text.
#include "engine/device/culture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// Pins the text forms of dates, times, weekday names and numbers. Formatting and parsing are
// checked as a pair: a value comes back with the precision its text holds, and text that is only
// nearly right gives an empty optional. Arguments outside the range, such as a five-digit year or
// weekday 7, throw instead.
TEST(ShortDate, RoundTripsThroughTheFixedFormat) {
    struct Case {
        DateTime date;
        const char* text;
    };
    const Case cases[] = {
        {{2026, 1, 5, 9, 30, 15, 250}, "01/05/2026"},  // month first, zero-padded, time dropped
        {{2024, 2, 29}, "02/29/2024"},
        {{2025, 12, 31, 23, 59, 59, 999}, "12/31/2025"},
        {{1, 1, 1}, "01/01/0001"},
        {{9999, 12, 31}, "12/31/9999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatShortDate(c.date), c.text);
        auto back = ParseShortDate(c.text);
        ASSERT_TRUE(back) << c.text;
        // Compared with the date part alone: 9:30 on 5 January 2026 comes back as midnight.
        EXPECT_EQ(*back, (DateTime{c.date.year, c.date.month, c.date.day})) << c.text;
    }
    EXPECT_THROW(FormatShortDate({10000, 1, 1}), std::out_of_range);
}

TEST(ShortDate, BadTextDoesNotParse) {
    // Digit counts and separators are exact, blanks are not trimmed, and the day must exist: 02/29
    // fails in 2025, which is no leap year.
    const char* bad[] = {
        "",           "1/5/2026",    "01/05/26",    "01-05-2026", "2026-01-05",  "05.01.2026",
        "02/29/2025", "02/30/2024",  "13/01/2026",  "00/10/2026", "01/00/2026",  "01/01/0000",
        " 01/05/2026", "01/05/2026 ", "0a/05/2026", "01/05/2026\n", "01/05/-026",
    };
    for (const char* text : bad) EXPECT_EQ(ParseShortDate(text), std::nullopt) << '"' << text << '"';
}

TEST(DateAndTime, RoundTripsAndRejectsImpossibleTimes) {
    DateTime t{2026, 3, 8, 17, 4, 9, 500};
    EXPECT_EQ(FormatDateTime(t), "03/08/2026 17:04:09");
    // The text stops at seconds, so the 500 ms are lost.
    EXPECT_EQ(ParseDateTime("03/08/2026 17:04:09"), (DateTime{2026, 3, 8, 17, 4, 9, 0}));
    for (const char* bad : {"03/08/2026 24:00:00", "03/08/2026 12:60:00", "03/08/2026 5:04:09",
                            "03/08/2026T17:04:09", "03/08/2026", "02/30/2026 10:00:00"})
        EXPECT_EQ(ParseDateTime(bad), std::nullopt) << bad;
}

TEST(DayNames, SpanishAndEnglishByWeekday) {
    DateTime monday{2026, 1, 5};
    // Weekdays count from Sunday as 0, so Monday is 1 and Saturday 6.
    ASSERT_EQ(DayOfWeek(monday), 1);
    EXPECT_EQ(DayName(DayOfWeek(monday), "es-ES"), "lunes");
    EXPECT_EQ(DayName(DayOfWeek(monday)), "Monday");
    EXPECT_EQ(DayName(0, "es-ES"), "domingo");
    EXPECT_EQ(DayName(3, "es-ES"), "miércoles");
    EXPECT_EQ(DayName(6, "es-ES"), "sábado");
    EXPECT_EQ(DayName(6, "en-US"), "Saturday");
    EXPECT_THROW(DayName(7), std::out_of_range);
    EXPECT_THROW(DayName(-1, "es-ES"), std::out_of_range);
}

TEST(InvariantNumbers, DotDecimalNoGroupingStrictParse) {
    EXPECT_EQ(FormatNumber(3.14159, 2), "3.14");
    EXPECT_EQ(FormatNumber(1234567.891, 1), "1234567.9");
    EXPECT_EQ(FormatNumber(-0.25, 1), "-0.2");  // exact tie: to even
    EXPECT_EQ(FormatNumber(2.0, 0), "2");
    // Without a digit count the short form is used, not the longer binary expansion of 0.1.
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    EXPECT_EQ(FormatInteger(-1234567), "-1234567");

    EXPECT_EQ(ParseNumber("3.5"), 3.5);
    EXPECT_EQ(ParseNumber("-12"), -12.0);
    // 1e999 is too large for a double and is refused, not turned into infinity.
    for (const char* bad : {"", "3,5", "1 000", "+1", "inf", "nan", "1e999", "0x10", " 1"})
        EXPECT_EQ(ParseNumber(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace engine
