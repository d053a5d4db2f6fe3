// Game time and the clocks behind it. Game code takes time from here, never from SDL or the
// system clock: tests and the headless runner inject a ManualClock and choose every frame delta.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A local calendar date and time with milliseconds.
struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    constexpr bool operator==(const DateTime&) const = default;
    // 0 = Sunday ... 6 = Saturday.
    int Weekday() const;
    // The same instant moved by a number of seconds (may be negative or fractional).
    DateTime AddSeconds(double seconds) const;
    std::string ToIso() const;  // "2026-12-26T04:35:00.123"
};

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since the clock started.
    virtual double RealSeconds() const = 0;
    // Local wall-clock date and time.
    virtual DateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double RealSeconds() const override;
    DateTime Now() const override;

private:
    int64_t startNs_;
};

// A clock that only moves when told to. Now() is the start date plus the seconds advanced.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = {2026, 1, 5, 9, 0, 0, 0}) : start_(start) {}
    double RealSeconds() const override { return seconds_; }
    DateTime Now() const override { return start_.AddSeconds(seconds_); }
    void Advance(double seconds) { seconds_ += seconds; }
    void SetNow(DateTime now) { start_ = now; seconds_ = 0; }

private:
    DateTime start_;
    double seconds_ = 0;
};

// Per-frame time values. Scaled values follow timeScale; the frame delta is capped at
// maximumDeltaTime before scaling so that a stall does not make everything jump.
class Time {
public:
    double time() const { return time_; }                       // scaled game seconds
    float deltaTime() const { return float(delta_); }           // scaled, capped
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return float(unscaledDelta_); }
    double realtimeSinceStartup() const { return realtime_; }   // from the clock
    int64_t frameCount() const { return frame_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(float s) { fixedDelta_ = s > 0 ? s : 0.02f; }
    double fixedTime() const { return fixedTime_; }
    float maximumDeltaTime() const { return maxDelta_; }
    void SetMaximumDeltaTime(float s) { maxDelta_ = s > 0 ? s : 1.0f / 3; }
    int64_t fixedStepCount() const { return fixedSteps_; }
    // Frames a second the windowed loop aims at; 0 lets the platform choose (60).
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 0; }

    // Engine use: start a frame with the real seconds since the previous one.
    void BeginFrame(double realDelta, double realNow);
    // Engine use: true while a fixed step is due; advances fixedTime.
    bool NextFixedStep();

private:
    double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0, realtime_ = 0;
    double fixedTime_ = 0;
    int64_t frame_ = 0, fixedSteps_ = 0;
    float timeScale_ = 1, fixedDelta_ = 0.02f, maxDelta_ = 1.0f / 3;
    int targetFrameRate_ = 0;
};

}  // namespace engine
