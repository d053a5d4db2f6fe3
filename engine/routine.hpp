// Timed routines: C++20 coroutines hosted on a component. A routine runs synchronously up to
// its first wait when started, then the scheduler resumes it at the frame phase its wait names.
// It dies with its host: destroying or deactivating the host's object ends it without running
// its remaining steps, and its coroutine frame is freed whenever it ends, cancelled or not.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/handle.hpp"

namespace engine {

class Component;
class GameObject;
struct RoutineEntry;

class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine{CoHandle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(CoHandle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // co_await on a routine runs it inline, as a step of the awaiting routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(CoHandle parent);
    void await_resume();

    CoHandle handle() const { return h_; }
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

private:
    CoHandle h_;
};

// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
    // co_await on a handle waits until that independent routine has ended.
    bool await_ready() const noexcept;
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until };

// Scaled game seconds: pause and time scale apply. 0 (or less) means the next frame.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};
// Real seconds from the clock: unaffected by time scale.
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};
// Resumes on the next frame, after that frame's updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};
// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};
// Resumes after the next fixed step.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};
// Resumes on the first frame after this one, after updates, at which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};
inline WaitUntil WaitWhile(std::function<bool()> c) {
    return WaitUntil([c = std::move(c)] { return !c(); });
}

struct RoutineEntry {
    uint64_t id = 0;
    Handle<Component> host;
    ObjectId hostObject;
    Routine root;
    Routine::CoHandle leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t sinceFrame = 0;
    int64_t sinceFixedStep = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};

// Runs the routines of one world. Frame phases call the Resume* operations.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Component& host);
    void StopAllOnObject(const GameObject& object);
    bool IsRunning(RoutineHandle h) const;
    size_t Count() const;

    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    void Clear();

    static Scheduler& Current();

private:
    void Resume(RoutineEntry& e);
    void Finish(RoutineEntry& e);
    void Compact();
    template <class Pred>
    void ResumeWhere(Pred&& due);

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace engine
