/*
 * Converts between calendar fields, fixed-layout text and counts of seconds or milliseconds.
 * Parsing checks length and separators, then digits, then whether the day exists, and
 * ParseDateTime builds on ParseDate. Two readings of the fields must be kept apart:
 * NaiveMilliseconds counts them as written, without a time zone, while ToMilliseconds takes them
 * as local time.
 */
#include "foundation/utilities/date_helper.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/engine.hpp"

namespace foundation::core::utilities {
namespace {
using namespace std::chrono;

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Milliseconds from 1970-01-01 00:00:00 to the date and time as written.
int64_t NaiveMilliseconds(const engine::DateTime& d) {
    // No daylight-saving shift enters here, so two equal clock times on consecutive days are
    // exactly 24 hours apart.
    sys_days day = year{d.year} / month{unsigned(d.month)} / std::chrono::day{unsigned(d.day)};
    auto t = day + hours{d.hour} + minutes{d.minute} + seconds{d.second} + milliseconds{d.millisecond};
    return duration_cast<milliseconds>(t.time_since_epoch()).count();
}

// Signs, spaces and text that ends too early all fail. On failure out may hold the digits read so
// far.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool RealDay(int y, int m, int d) {
    // The calendar check knows month lengths and leap years: 2023-02-29 is refused, 2024-02-29
    // accepted.
    return y >= 1 && year_month_day{year{y}, month{unsigned(m)}, std::chrono::day{unsigned(d)}}.ok();
}

std::string Format(const char* fmt, auto... args) {
    // snprintf cuts longer text to 63 characters, so a new format must fit within that.
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace

engine::DateTime DateHelper::Now() {
    if (engine::Engine* eng = engine::Engine::CurrentOrNull()) return eng->clock().Now();
    return engine::SystemClock().Now();
}

std::string DateHelper::DateToStringFormat(const engine::DateTime& d) {
    return Format("%04d-%02d-%02d", d.year, d.month, d.day);
}
std::string DateHelper::NowDate() { return DateToStringFormat(Now()); }

std::string DateHelper::DateTimeToStringFormat(const engine::DateTime& d) {
    return Format("%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
}
std::string DateHelper::NowDateTime() { return DateTimeToStringFormat(Now()); }

std::string DateHelper::ParseDateToMonthFirst(const engine::DateTime& d) {
    // Checked before the month is used as an index into kMonths.
    if (d.month < 1 || d.month > 12) throw std::out_of_range("month " + std::to_string(d.month) + " is not 1 to 12");
    return Format("%s %02d %04d", kMonths[d.month - 1], d.day, d.year);
}

std::string DateHelper::MonthDayHourFormat(const engine::DateTime& d) {
    if (d.month < 1 || d.month > 12) throw std::out_of_range("month " + std::to_string(d.month) + " is not 1 to 12");
    // The precision keeps the first three letters of the name, so "September" prints as "Sep".
    return Format("%.3s %d %04d, %02d:%02d", kMonths[d.month - 1], d.day, d.year, d.hour, d.minute);
}

std::optional<engine::DateTime> DateHelper::ParseDate(std::string_view s) {
    engine::DateTime d;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    if (!Digits(s, 0, 4, d.year) || !Digits(s, 5, 2, d.month) || !Digits(s, 8, 2, d.day)) return std::nullopt;
    if (!RealDay(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

std::optional<engine::DateTime> DateHelper::ParseDateTime(std::string_view s) {
    // Must come before the general parse, where month 0 and day 0 would be refused.
    if (s == "0000-00-00 00:00:00") return engine::DateTime{1971, 1, 1, 1, 1, 1, 0};
    if (s.size() != 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
    auto d = ParseDate(s.substr(0, 10));
    if (!d) return std::nullopt;
    if (!Digits(s, 11, 2, d->hour) || !Digits(s, 14, 2, d->minute) || !Digits(s, 17, 2, d->second)) return std::nullopt;
    if (d->hour > 23 || d->minute > 59 || d->second > 59) return std::nullopt;
    return d;
}

std::optional<engine::DateTime> DateHelper::ParseServerDateTime(std::string_view s) {
    auto utc = ParseDateTime(s);
    if (!utc) return std::nullopt;
    // The parsed fields are UTC, so counting them without a zone gives the true Unix time, which
    // localtime_r then shifts to the machine's zone.
    std::time_t t = std::time_t(NaiveMilliseconds(*utc) / 1000);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return std::nullopt;
    // std::tm counts years from 1900 and months from 0.
    return engine::DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

bool DateHelper::CheckIfDateChanged(std::string_view date) {
    // Text longer than a bare date must parse completely as date and time; a valid date followed
    // by anything else gives false.
    auto d = date.size() > 10 ? ParseDateTime(date) : ParseDate(date);
    if (!d) return false;
    engine::DateTime now = Now();
    return d->year == now.year && d->month == now.month && d->day == now.day;
}

std::string DateHelper::HoursLeftInDay() {
    engine::DateTime now = Now();
    engine::DateTime end = now;
    end.hour = 23, end.minute = 59, end.second = 59, end.millisecond = 0;
    int64_t left = DiffInSeconds(end, now);
    if (left < 0) left = 0;
    // At 21:58:30 exactly, 7289 seconds are left: 2 hours, 121 % 60 = 1 minute and 29 seconds,
    // shown as "02:01:29".
    return Format("%02lld:%02lld:%02lld", (long long)(left / 3600), (long long)(left / 60 % 60), (long long)(left % 60));
}

int64_t DateHelper::DiffInSeconds(const engine::DateTime& a, const engine::DateTime& b) {
    // The division comes after the subtraction, so fractions of both times count: 1.2 s minus 0.9
    // s is 300 ms and gives 0.
    return (NaiveMilliseconds(a) - NaiveMilliseconds(b)) / 1000;
}

int64_t DateHelper::ToUnixTime(const engine::DateTime& d) { return NaiveMilliseconds(d) / 1000; }

int64_t DateHelper::ToMilliseconds(const engine::DateTime& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    tm.tm_isdst = -1;  // the zone's rule for that day
    // mktime reads the fields as local time. It has no milliseconds, so these are added
    // afterwards.
    std::time_t t = std::mktime(&tm);
    return int64_t(t) * 1000 + d.millisecond;
}

}  // namespace foundation::core::utilities
