/*
 * Parks coroutines on waits and resumes them in the matching frame phase. Each wait records on the
 * routine's entry what it waits for; a Resume pass then runs the entries that are due up to their
 * next wait. A nested routine shares its parent's entry, whose leaf is the coroutine to resume
 * next. Ended entries stay in the list, marked finished, until Compact erases them, so loops can
 * end routines as they go.
 */
#include "engine/routine.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"

namespace engine {
namespace {
RoutineEntry& EntryOf(Routine::CoHandle h) {
    RoutineEntry* e = h.promise().entry;
    if (!e) throw std::logic_error("a routine must be started with StartRoutine before it can wait");
    return *e;
}
void SetWait(Routine::CoHandle h, WaitKind kind, double until = 0, std::function<bool()> cond = {}) {
    RoutineEntry& e = EntryOf(h);
    Time& t = Engine::Current().time();
    e.leaf = h;
    e.wait = kind;
    e.until = until;
    // These counts keep a wait from ending in the frame or step that set it: a Frame wait set in
    // frame 10 is refused at 10 and due at 11.
    e.sinceFrame = t.frameCount();
    e.sinceFixedStep = t.fixedStepCount();
    e.condition = std::move(cond);
}
}  // namespace

// A child that ends passes control straight to the parent awaiting it, and leaf moves back to that
// parent. A root has no continuation, so the no-op coroutine returns control to Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    auto c = h.promise().continuation;
    if (c) {
        if (RoutineEntry* e = h.promise().entry) e->leaf = CoHandle::from_address(c.address());
        return c;
    }
    return std::noop_coroutine();
}

// The child takes over the parent's entry, so its waits are recorded where the scheduler looks.
// Returning its handle starts it at once, within the same resume.
std::coroutine_handle<> Routine::await_suspend(CoHandle parent) {
    h_.promise().continuation = parent;
    h_.promise().entry = parent.promise().entry;
    if (h_.promise().entry) h_.promise().entry->leaf = h_;
    return h_;
}

// An exception that ended the child is thrown again at the parent's co_await; uncaught, it climbs
// the chain to the root.
void Routine::await_resume() {
    if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
}

bool RoutineHandle::await_ready() const noexcept { return !Scheduler::Current().IsRunning(*this); }
void RoutineHandle::await_suspend(Routine::CoHandle h) const {
    RoutineHandle other = *this;
    SetWait(h, WaitKind::Until, 0, [other] { return !Scheduler::Current().IsRunning(other); });
}

void WaitSeconds::await_suspend(Routine::CoHandle h) const {
    if (seconds <= 0)
        SetWait(h, WaitKind::Frame);
    else
        SetWait(h, WaitKind::Seconds, Engine::Current().time().time() + seconds);
}
void WaitRealSeconds::await_suspend(Routine::CoHandle h) const {
    SetWait(h, WaitKind::RealSeconds, Engine::Current().clock().RealSeconds() + seconds);
}
void NextFrame::await_suspend(Routine::CoHandle h) const { SetWait(h, WaitKind::Frame); }
void EndOfFrame::await_suspend(Routine::CoHandle h) const { SetWait(h, WaitKind::EndOfFrame); }
void FixedStep::await_suspend(Routine::CoHandle h) const { SetWait(h, WaitKind::FixedStep); }
void WaitUntil::await_suspend(Routine::CoHandle h) const { SetWait(h, WaitKind::Until, 0, condition); }

// ---- Scheduler ----------------------------------------------------------------------------

Scheduler::~Scheduler() { Clear(); }

Scheduler& Scheduler::Current() { return Engine::Current().world().scheduler(); }

void Scheduler::Clear() {
    for (auto& e : entries_) {
        e->finished = true;
        e->root.Reset();
    }
    entries_.clear();
}

// An empty routine gives the empty handle. The promise must point at its entry before Resume,
// since the first wait looks it up there.
RoutineHandle Scheduler::Start(Component& host, Routine routine) {
    if (!routine.handle()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->host = Handle<Component>(&host);
    entry->hostObject = host.gameObject().Id();
    entry->root = std::move(routine);
    entry->leaf = entry->root.handle();
    entry->root.handle().promise().entry = entry.get();
    RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle h{e.id};
    Resume(e);
    return h;
}

void Scheduler::Resume(RoutineEntry& e) {
    if (e.finished) return;
    e.wait = WaitKind::None;
    // While this is set, stopping the routine just marks it cancelled: destroying the frame of a
    // coroutine that is executing is undefined behaviour.
    e.running = true;
    ++iterating_;
    World::Guard(e.host.Get(), "routine", [&] { e.leaf.resume(); });
    --iterating_;
    e.running = false;
    if (e.root.handle().done()) {
        // The promise stored the exception, so resume did not throw it; it is rethrown here under
        // Guard, before Finish destroys the promise.
        if (auto ex = e.root.handle().promise().exception) {
            World::Guard(e.host.Get(), "routine", [&] { std::rethrow_exception(ex); });
        }
        Finish(e);
    } else if (e.cancelled) {
        Finish(e);
    } else if (e.wait == WaitKind::None) {
        // Suspended on something that is not an engine wait: nothing would ever resume it.
        Log::Error("A routine suspended on an unknown wait and was stopped");
        Finish(e);
    }
}

void Scheduler::Finish(RoutineEntry& e) {
    if (e.finished) return;
    e.finished = true;
    e.condition = nullptr;
    e.root.Reset();  // frees the coroutine frames of the whole chain
}

void Scheduler::Stop(RoutineHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id && !e->finished) {
            e->cancelled = true;
            if (!e->running) Finish(*e);
        }
}

void Scheduler::StopAll(const Component& host) {
    for (auto& e : entries_)
        if (!e->finished && e->host.Id() == host.Id()) {
            e->cancelled = true;
            if (!e->running) Finish(*e);
        }
}

void Scheduler::StopAllOnObject(const GameObject& object) {
    for (auto& e : entries_)
        if (!e->finished && e->hostObject == object.Id()) {
            e->cancelled = true;
            if (!e->running) Finish(*e);
        }
}

// A routine that stops itself still counts as running until it next suspends or returns.
bool Scheduler::IsRunning(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e->id == h.id) return !e->finished;
    return false;
}

size_t Scheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e->finished;
    return n;
}

template <class Pred>
void Scheduler::ResumeWhere(Pred&& due) {
    // The count is taken once, so routines started during the pass wait for a later one; entries
    // are held by pointer, so e stays valid when the list grows.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.finished || e.running) continue;
        if (!e.host) {
            Finish(e);
            continue;
        }
        bool ready = false;
        World::Guard(e.host.Get(), "routine condition", [&] { ready = due(e); });
        if (ready && !e.finished) Resume(e);
    }
    Compact();
}

void Scheduler::ResumeAfterFixedStep() {
    int64_t step = Engine::Current().time().fixedStepCount();
    ResumeWhere([step](RoutineEntry& e) { return e.wait == WaitKind::FixedStep && step > e.sinceFixedStep; });
}

void Scheduler::ResumeAfterUpdate() {
    Engine& eng = Engine::Current();
    int64_t frame = eng.time().frameCount();
    double now = eng.time().time();
    double real = eng.clock().RealSeconds();
    ResumeWhere([&](RoutineEntry& e) {
        if (frame <= e.sinceFrame) return false;
        switch (e.wait) {
            case WaitKind::Frame: return true;
            // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
            // 0.9999999999999999, which still ends a wait until 1.0.
            case WaitKind::Seconds: return now + 1e-9 >= e.until;
            case WaitKind::RealSeconds: return real + 1e-9 >= e.until;
            case WaitKind::Until: {
                if (!e.condition) return true;
                bool ok = false;
                try {
                    ok = e.condition();
                } catch (...) {
                    // A throwing condition ends its routine, or it could throw again on each later
                    // frame; the rethrow passes the error on to Guard in ResumeWhere.
                    Finish(e);
                    throw;
                }
                return ok;
            }
            default: return false;
        }
    });
}

void Scheduler::ResumeEndOfFrame() {
    ResumeWhere([](RoutineEntry& e) { return e.wait == WaitKind::EndOfFrame; });
}

void Scheduler::Compact() {
    // A pass can be started from inside a routine; erasing then would free entries that Resume and
    // outer loops still use.
    if (iterating_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; }),
                   entries_.end());
}

}  // namespace engine
