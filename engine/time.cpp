/*
 * Does calendar arithmetic, reads the system's clocks and advances game time frame by frame.
 * BeginFrame moves scaled time forward, then NextFixedStep is called until it returns false, so
 * fixed time catches up with it.
 */
#include "engine/time.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
using namespace std::chrono;

sys_days ToDays(const DateTime& d) {
    // A day past the end of its month runs on into the next, so 31 April counts as 1 May.
    return sys_days{year{d.year} / month{unsigned(d.month)} / day{unsigned(d.day)}};
}
}  // namespace

int DateTime::Weekday() const { return int(weekday{ToDays(*this)}.c_encoding()); }

DateTime DateTime::AddSeconds(double seconds) const {
    auto base = ToDays(*this) + hours{hour} + minutes{minute} + std::chrono::seconds{second} +
                milliseconds{millisecond};
    auto t = base + milliseconds{int64_t(std::llround(seconds * 1000.0))};
    // floor rounds towards the past, so rest is not negative even before 1970: one millisecond
    // before the epoch gives 23:59:59.999 on 31 December 1969.
    auto dayPoint = floor<days>(t);
    year_month_day ymd{dayPoint};
    auto rest = t - dayPoint;
    DateTime r;
    r.year = int(ymd.year());
    r.month = int(unsigned(ymd.month()));
    r.day = int(unsigned(ymd.day()));
    auto ms = duration_cast<milliseconds>(rest).count();
    r.hour = int(ms / 3600000);
    r.minute = int(ms / 60000 % 60);
    r.second = int(ms / 1000 % 60);
    r.millisecond = int(ms % 1000);
    return r;
}

std::string DateTime::ToIso() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour,
                  minute, second, millisecond);
    return buf;
}

SystemClock::SystemClock()
    : startNs_(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count()) {}

double SystemClock::RealSeconds() const {
    auto now = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    return double(now - startNs_) / 1e9;
}

DateTime SystemClock::Now() const {
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return d;
}

void Time::BeginFrame(double realDelta, double realNow) {
    realDelta = std::max(0.0, realDelta);
    ++frame_;
    unscaledDelta_ = realDelta;
    unscaledTime_ += realDelta;
    // A 2 second stall at the default cap and a timeScale of 0.5 adds about 0.167 to time_, while
    // unscaledTime_ gets the full 2.
    delta_ = std::min(realDelta, double(maxDelta_)) * timeScale_;
    time_ += delta_;
    realtime_ = realNow;
}

bool Time::NextFixedStep() {
    // The small tolerance keeps a step due when rounding leaves time_ just short. With 0.05
    // elapsed and steps of 0.02, two calls succeed and 0.01 carries over.
    if (fixedTime_ + fixedDelta_ > time_ + 1e-9) return false;
    fixedTime_ += fixedDelta_;
    ++fixedSteps_;
    return true;
}

}  // namespace engine
