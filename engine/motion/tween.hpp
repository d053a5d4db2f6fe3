// Tweens: a value moved from where it is to a goal over a duration, with an easing curve.
// Every tween belongs to a target object (a component or a game object) and lives in the
// tween manager of the engine that made it; once its target is destroyed (or its game object
// is waiting for destruction) the tween is dropped without another step or callback.
//
//     tween::LocalRotate(star.transform(), {0, 0, -360}, 1, RotateMode::FullTurn)
//         .SetEase(Ease::OutQuad);
//     tween::Scale(star.transform(), 3, 0.25).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
//
// Timing: tweens advance in the engine's frame service phase (after routines, before late
// update) by the frame's scaled game time, or by unscaled time when asked. A tween made during
// a frame takes its first step on the next frame; one made between frames (start-up, tests)
// on the next frame too. The start value is read when the tween starts, after its delay.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/motion/easing.hpp"

namespace engine {

class Engine;
class GameObject;
class Component;
class Transform;
class TweenManager;
class Tween;
namespace detail {
void Bind(Tween& t, Object& target, double duration);
}

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays backwards
};

enum class RotateMode {
    Shortest,  // each angle takes the short way round (a goal of -360 from 0 does not move)
    FullTurn,  // the angles move through the whole difference, beyond 360 degrees
    Add,       // the goal is added to the current angles
};

// A tween's state and time line. Made through the tween:: helpers (or MakeTween for a custom
// subclass); code keeps a TweenRef, never the Tween itself.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Length of one loop in seconds, without the delay.
    double duration() const { return duration_; }
    // Delay plus every loop; -1 for infinite loops.
    double TotalDuration() const;
    bool IsComplete() const { return completed_; }
    bool IsKilled() const { return killed_; }
    bool IsActive() const { return !killed_ && !completed_; }
    // Seconds advanced since the tween was made (delay included).
    double Elapsed() const { return total_; }
    int CompletedLoops() const { return int(lastLoop_); }

protected:
    Tween() = default;
    // Called once, when the delay is over: read start values here.
    virtual void Begin() {}
    // Shows the state `local` seconds into one loop (0..duration). The default eases the
    // progress and calls Apply.
    virtual void ApplyTime(double local);
    // Writes the value for an eased progress (0 at the start, 1 at the goal; may overshoot).
    virtual void Apply(float eased) {}
    // Whether the thing the tween moves is still there (the target handle is checked first).
    virtual bool Usable() const { return true; }

private:
    friend class TweenManager;
    friend class Sequence;
    template <class Self>
    friend class TweenRefOps;
    friend class TweenRef;
    friend void detail::Bind(Tween& t, Object& target, double duration);
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeTween(Object& target, double duration, Args&&... args);

    // Moves to `total` seconds since the start (delay included); returns false when a step
    // threw (the error is logged and the tween killed).
    bool Goto(double total);
    void Finish(bool fireCallbacks);
    void Fire(const std::function<void()>& fn, const char* what);
    bool TargetAlive() const;
    // Sequence use: the time line restarts, completion may fire again.
    void Rewind();

    Handle<Object> target_;
    Handle<GameObject> targetObject_;  // the target's game object (the target itself if one)
    double duration_ = 0;
    double delay_ = 0;
    double total_ = 0;
    int loops_ = 1;  // -1: for ever
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
    bool atStart_ = true;  // sequence bookkeeping: the last shown state is the start
    int64_t lastLoop_ = 0;
    int64_t bornFrame_ = -1;
    std::string id_;
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// A handle to a tween that may be gone: every operation on a finished, killed or dropped
// tween does nothing. The setters return the reference for chaining.
template <class Self>
class TweenRefOps {
public:
    Self& SetEase(Ease e) { if (auto t = lock()) t->ease_ = e; return self(); }
    // Seconds before the tween starts (and reads its start value).
    Self& SetDelay(double seconds) { if (auto t = lock()) t->delay_ = seconds > 0 ? seconds : 0; return self(); }
    // Number of loops; -1 loops for ever (no completion callback then).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto t = lock()) {
            t->loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            t->loopType_ = type;
        }
        return self();
    }
    // Real time instead of scaled game time: goes on while the game is paused.
    Self& SetUnscaledTime(bool on = true) { if (auto t = lock()) t->unscaled_ = on; return self(); }
    Self& SetId(std::string id) { if (auto t = lock()) t->id_ = std::move(id); return self(); }
    Self& OnStart(std::function<void()> fn) { if (auto t = lock()) t->onStart_ = std::move(fn); return self(); }
    Self& OnUpdate(std::function<void()> fn) { if (auto t = lock()) t->onUpdate_ = std::move(fn); return self(); }
    // After a step in which one or more loops ended (the last one included).
    Self& OnStepComplete(std::function<void()> fn) { if (auto t = lock()) t->onStepComplete_ = std::move(fn); return self(); }
    // Once, when the last loop ends (or on Complete / Kill(true)). Never after the target died.
    Self& OnComplete(std::function<void()> fn) { if (auto t = lock()) t->onComplete_ = std::move(fn); return self(); }
    // When the tween is killed by code (not when it completes or its target dies).
    Self& OnKill(std::function<void()> fn) { if (auto t = lock()) t->onKill_ = std::move(fn); return self(); }

    // Stops the tween; with complete, jumps to its end first (completion callback included).
    void Kill(bool complete = false);
    // Jumps to the end and completes (for ever-looping tweens: the end of a forward loop).
    void Complete() { Kill(true); }
    void Pause() { if (auto t = lock()) t->paused_ = true; }
    void Play() { if (auto t = lock()) t->paused_ = false; }
    bool IsActive() const { auto t = lock(); return t && t->IsActive() && t->TargetAlive(); }
    bool IsPlaying() const { auto t = lock(); return t && t->IsActive() && !t->paused_ && t->TargetAlive(); }
    bool IsComplete() const { auto t = lock(); return t && t->completed_; }
    double Elapsed() const { auto t = lock(); return t ? t->total_ : 0; }
    double duration() const { auto t = lock(); return t ? t->duration_ : 0; }
    std::shared_ptr<Tween> get() const { return lock(); }
    explicit operator bool() const { return IsActive(); }

protected:
    std::shared_ptr<Tween> lock() const { return tween_.lock(); }
    Self& self() { return static_cast<Self&>(*this); }
    std::weak_ptr<Tween> tween_;
};

class TweenRef : public TweenRefOps<TweenRef> {
public:
    TweenRef() = default;
    explicit TweenRef(const std::shared_ptr<Tween>& t) { tween_ = t; }
};

// Tweens and callbacks on one time line. Append puts a step after everything so far, Join
// runs it alongside the last appended step, Insert at a given time. A sequence's own ease
// (linear by default) shapes its time line; its steps keep their own. Steps that loop for
// ever play once inside a sequence.
class Sequence : public Tween {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<Tween> tween;  // or
        std::function<void()> callback;
        bool fired = false;
    };
    void Add(double at, std::shared_ptr<Tween> tween);
    void AddCallback(double at, std::function<void()> fn);
    double end() const { return end_; }
    double lastStart() const { return lastStart_; }
    void Pad(double seconds) { end_ += seconds > 0 ? seconds : 0; duration_ = end_; }

protected:
    void ApplyTime(double local) override;

private:
    friend class TweenManager;
    static double Span(const Tween& t);
    std::vector<Item> items_;
    double end_ = 0, lastStart_ = 0;
    double lastLocal_ = -1;
    int64_t seenLoop_ = 0;
};

class SequenceRef : public TweenRefOps<SequenceRef> {
public:
    SequenceRef() = default;
    explicit SequenceRef(const std::shared_ptr<Sequence>& s) { tween_ = s; }
    SequenceRef& Append(const TweenRef& step);
    SequenceRef& Join(const TweenRef& step);
    SequenceRef& Insert(double at, const TweenRef& step);
    SequenceRef& AppendInterval(double seconds);
    SequenceRef& AppendCallback(std::function<void()> fn);
    SequenceRef& InsertCallback(double at, std::function<void()> fn);
    operator TweenRef() const { return TweenRef(lock()); }

private:
    std::shared_ptr<Sequence> seq() const { return std::static_pointer_cast<Sequence>(lock()); }
};

// The tweens of one engine, stepped as one of its frame services.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current engine (made on first use).
    static TweenManager& Current();

    TweenRef Add(std::shared_ptr<Tween> tween);
    // Kills the tweens whose target is `target`, or whose target lives on it when it is a
    // game object. With complete, each jumps to its end and completes first. Returns how many.
    int Kill(const Object& target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    void KillAll();
    // Live tweens of the target (or on the game object), in sequences or not.
    int CountOf(const Object& target) const;
    bool IsTweening(const Object& target) const { return CountOf(target) > 0; }
    size_t ActiveCount() const;

    // One step of every tween; the engine calls it once per frame.
    void Update();
    // One step of every tween by the given seconds (both clocks); tools and benchmarks.
    void Advance(double scaledDelta, double unscaledDelta);

private:
    void Compact();
    bool Matches(const Tween& t, const Object& target) const;

    Engine& engine_;
    int service_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> added_;  // made during an update: joined after it
    double lastScaled_ = 0, lastUnscaled_ = 0;
    int updating_ = 0;
};

// Builds a tween of a custom type T (derived from Tween) bound to a target, and hands it to
// the current engine's manager.
template <class T, class... Args>
std::shared_ptr<T> MakeTween(Object& target, double duration, Args&&... args);

namespace detail {
template <class V>
V LerpValue(const V& a, const V& b, float t) { return a + (b - a) * t; }
inline Color LerpValue(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <class V>
V AddValue(const V& a, const V& b) { return a + b; }
inline Color AddValue(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace detail

// A value read and written through two functions. The getter runs once, when the tween starts.
template <class V>
class ValueTween : public Tween {
public:
    ValueTween(std::function<V()> get, std::function<void(V)> set, V goal)
        : get_(std::move(get)), set_(std::move(set)), to_(goal) {}
    void SetFrom(V from) { from_ = from; hasFrom_ = true; }
    void SetRelative() { relative_ = true; }
    V from() const { return from_; }
    V to() const { return to_; }

protected:
    void Begin() override {
        if (!hasFrom_) from_ = get_();
        if (relative_) to_ = detail::AddValue(from_, to_);
        Adjust();
    }
    void Apply(float e) override { set_(detail::LerpValue(from_, to_, e)); }
    virtual void Adjust() {}

    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{}, to_{};
    bool hasFrom_ = false, relative_ = false;
};

template <class T, class... Args>
std::shared_ptr<T> MakeTween(Object& target, double duration, Args&&... args) {
    auto t = std::make_shared<T>(std::forward<Args>(args)...);
    detail::Bind(*t, target, duration);
    TweenManager::Current().Add(t);
    return t;
}

template <class Self>
void TweenRefOps<Self>::Kill(bool complete) {
    if (auto t = lock()) {
        if (t->killed_) return;
        if (complete && !t->completed_) t->Finish(true);
        if (!t->completed_ && t->onKill_ && t->TargetAlive()) t->Fire(t->onKill_, "kill callback");
        t->killed_ = true;
    }
}

// Ready-made tweens. `owner` is the object a generic tween belongs to and dies with.
namespace tween {

TweenRef Move(Transform& t, Vec3 goal, double duration);        // world position
TweenRef LocalMove(Transform& t, Vec3 goal, double duration);
TweenRef LocalMoveX(Transform& t, float goal, double duration);
TweenRef LocalMoveY(Transform& t, float goal, double duration);
TweenRef Scale(Transform& t, Vec3 goal, double duration);       // local scale
TweenRef Scale(Transform& t, float goal, double duration);      // x, y and z alike
TweenRef Rotate(Transform& t, Vec3 goalDegrees, double duration, RotateMode mode = RotateMode::Shortest);
TweenRef LocalRotate(Transform& t, Vec3 goalDegrees, double duration, RotateMode mode = RotateMode::Shortest);
// The alpha of a graphic (an IGraphicTarget or an adapted component: image, canvas group,
// label, audio source...). An unknown component logs an error and gives an empty reference.
TweenRef Fade(Component& graphic, float goal, double duration);
// The first graphic on the object.
TweenRef Fade(GameObject& object, float goal, double duration);

TweenRef Float(Object& owner, std::function<float()> get, std::function<void(float)> set, float goal, double duration);
TweenRef Vector2(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 goal, double duration);
TweenRef Vector3(Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 goal, double duration);
TweenRef Colour(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color goal, double duration);

// The size of anything with sizeDelta() / SetSizeDelta(Vec2), such as a rect transform.
template <class Rect>
TweenRef SizeDelta(Rect& rect, Vec2 goal, double duration) {
    Handle<Rect> h(&rect);
    return Vector2(
        rect, [h] { return h->sizeDelta(); }, [h](Vec2 v) { h->SetSizeDelta(v); }, goal, duration);
}

// An empty time line owned by `owner`; fill it with Append / Join / Insert.
SequenceRef NewSequence(Object& owner);
// Calls fn after `seconds` (scaled unless told otherwise), unless the owner died first.
TweenRef DelayedCall(Object& owner, double seconds, std::function<void()> fn);

inline int Kill(const Object& target, bool complete = false) { return TweenManager::Current().Kill(target, complete); }
inline bool IsTweening(const Object& target) { return TweenManager::Current().IsTweening(target); }

}  // namespace tween
}  // namespace engine
