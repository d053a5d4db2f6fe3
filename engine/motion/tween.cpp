/*
 * Moves values from a start to a goal over time. The manager turns each frame's clock change into
 * Goto calls; Goto handles delay, loops and callbacks and passes a local time to ApplyTime, which
 * eases and applies it. A sequence is itself a tween whose ApplyTime calls Goto on its steps, so
 * steps leave the manager's list once added. Tweens end by being marked killed or completed, and
 * Compact drops them after the pass. Targets are held by handle and checked before values are
 * touched, since objects can die mid-tween.
 */
#include "engine/motion/tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/graphic_target.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {
// Frame deltas are sums of floating-point steps: a tween of one second driven by sixty steps
// of 1/60 must end on the sixtieth, not the sixty-first.
constexpr double kEps = 1e-6;

const Component* GuardComponent(const Handle<Object>& target) {
    Object* o = target.Get();
    if (auto* c = dynamic_cast<Component*>(o)) return c;
    if (auto* g = dynamic_cast<GameObject*>(o)) return &g->transform();
    return nullptr;
}

// Runs fn under the hook guard (which logs an exception with the target's type and path);
// false when it threw. Used for callbacks, which may do anything a hook may.
bool Guarded(const Handle<Object>& target, const char* what, const std::function<void()>& fn) {
    bool ok = true;
    World::Guard(GuardComponent(target), what, [&] {
        try {
            fn();
        } catch (...) {
            ok = false;
            throw;
        }
    });
    return ok;
}

// The same for a tween's own steps (reading and writing its value), without the guard's cost
// on the path every tween takes every frame; an exception is logged the same way.
template <class Fn>
bool Stepped(const Handle<Object>& target, const char* what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        // Rethrowing inside the guard sends the exception through the same logging as Guarded.
        // Callers then kill the tween, so a broken getter or setter reports once instead of every
        // frame.
        std::exception_ptr e = std::current_exception();
        World::Guard(GuardComponent(target), what, [e] { std::rethrow_exception(e); });
        return false;
    }
}

class IntervalTween final : public Tween {};

class RotateTween final : public ValueTween<Vec3> {
public:
    RotateTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 goal, RotateMode mode)
        : ValueTween<Vec3>(std::move(get), std::move(set), goal), mode_(mode) {
        if (mode == RotateMode::Add) SetRelative();
    }

protected:
    // Replaces the goal by the nearest equivalent angle on each axis, so it needs from_ to hold
    // the start value. From 350 to 10 the difference is -340, which becomes 20, so the goal is 370
    // and the turn goes forward through 360. A difference of exactly 180 keeps its sign.
    void Adjust() override {
        if (mode_ != RotateMode::Shortest) return;
        auto shortest = [](float from, float to) {
            float d = std::fmod(to - from, 360.f);
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            return from + d;
        };
        to_ = {shortest(from_.x, to_.x), shortest(from_.y, to_.y), shortest(from_.z, to_.z)};
    }

private:
    RotateMode mode_;
};
}  // namespace

// ---- Tween ---------------------------------------------------------------------------------

double Tween::TotalDuration() const {
    // -1 stands for a tween that never ends. The delay counts once, not per loop: delay 0.5,
    // duration 2 and 3 loops give 6.5.
    if (loops_ < 0) return -1;
    return delay_ + duration_ * loops_;
}

void Tween::ApplyTime(double local) {
    float p = duration_ > 0 ? float(local / duration_) : 1.f;
    Apply(Evaluate(ease_, p));
}

// An object can be marked for destruction while its handle still resolves, so the walk up the
// parents treats the target as dead once it or an ancestor is marked. A target bound without a
// game object skips that walk.
bool Tween::TargetAlive() const {
    if (!target_.Get()) return false;
    if (targetObject_.Id()) {
        GameObject* g = targetObject_.Get();
        if (!g) return false;
        for (; g; g = g->parent())
            if (g->destroyPending()) return false;
    }
    return Usable();
}

void Tween::Fire(const std::function<void()>& fn, const char* what) {
    if (fn) Guarded(target_, what, fn);
}

// Clears progress but not started_, so a replay inside a sequence reuses the start value read the
// first time and does not call onStart_ again.
void Tween::Rewind() {
    completed_ = false;
    lastLoop_ = 0;
    total_ = 0;
}

// Moves the tween to an absolute time, delay included, and fires the callbacks due. A callback may
// kill the tween or destroy its target, hence the repeated checks. Tweens already killed or
// completed are left alone and report true.
bool Tween::Goto(double total) {
    if (killed_ || completed_) return true;
    if (!TargetAlive()) {
        killed_ = true;
        return false;
    }
    total_ = total;
    // Nothing is read during the delay: Begin runs once it has passed, so the start value is the
    // one the target has at that moment.
    if (total + kEps < delay_) return true;

    bool justStarted = false;
    if (!started_) {
        started_ = justStarted = true;
        if (!Stepped(target_, "tween start", [this] { Begin(); })) {
            killed_ = true;
            return false;
        }
    }
    if (justStarted) Fire(onStart_, "tween start callback");
    if (killed_ || !TargetAlive()) return false;

    double e = std::max(0.0, total - delay_);
    bool finished;
    int64_t loop;
    double local;
    const bool yoyo = loopType_ == LoopType::Yoyo;
    // There is no length to divide by here: a finite tween finishes at once on its final time, and
    // an endless one reapplies that time each pass without completing.
    if (duration_ <= kEps) {
        finished = loops_ >= 0;
        loop = finished ? loops_ : 0;
        local = duration_;
    } else {
        // kEps lets accumulated rounding still reach the boundary. With duration 2 and elapsed
        // 3.5, loop is 1 and local 1.5; under Yoyo odd loops run backward, so local becomes 0.5.
        loop = int64_t(std::floor((e + kEps) / duration_));
        finished = loops_ >= 0 && loop >= loops_;
        if (finished) {
            loop = loops_;
            // An even number of yoyo loops ends where it began, so 2 loops finish at time 0 and 3
            // at duration_.
            local = (yoyo && loops_ % 2 == 0) ? 0 : duration_;
        } else {
            local = std::clamp(e - double(loop) * duration_, 0.0, duration_);
            if (yoyo && loop % 2 == 1) local = duration_ - local;
        }
    }
    if (!Stepped(target_, "tween", [this, local] { ApplyTime(local); })) {
        killed_ = true;
        return false;
    }
    atStart_ = false;
    if (onUpdate_) Fire(onUpdate_, "tween update callback");
    if (loop > lastLoop_) {
        lastLoop_ = loop;
        if (onStepComplete_ && TargetAlive()) Fire(onStepComplete_, "tween step callback");
    }
    // Checked again because the callbacks above may have completed or killed the tween. completed_
    // is set before the call, so a nested Goto or Finish does nothing.
    if (finished && !completed_ && !killed_) {
        completed_ = true;
        if (onComplete_ && TargetAlive()) Fire(onComplete_, "tween completion callback");
    }
    return true;
}

// Without callbacks the tween is only marked completed and its value stays where it is. Otherwise
// a finite tween jumps one second past its total, so Goto takes the finished branch whatever the
// rounding.
void Tween::Finish(bool fireCallbacks) {
    if (completed_ || killed_) return;
    if (!fireCallbacks) {
        completed_ = true;
        return;
    }
    if (loops_ >= 0) {
        Goto(TotalDuration() + 1);
        return;
    }
    // Ever looping: show the end of a forward loop and complete.
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    if (!started_) {
        started_ = true;
        if (!Stepped(target_, "tween start", [this] { Begin(); })) {
            killed_ = true;
            return;
        }
    }
    double end = duration_;
    if (!Stepped(target_, "tween", [this, end] { ApplyTime(end); })) {
        killed_ = true;
        return;
    }
    completed_ = true;
    if (onComplete_ && TargetAlive()) Fire(onComplete_, "tween completion callback");
}

namespace detail {
// A component is bound together with its game object, which lets Matches find the tween by either
// and TargetAlive notice a dying parent. Negative, NaN and infinite durations become 0.
void Bind(Tween& t, Object& target, double duration) {
    t.target_ = Handle<Object>(&target);
    if (auto* g = dynamic_cast<GameObject*>(&target)) {
        t.targetObject_ = Handle<GameObject>(g);
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        try {
            t.targetObject_ = Handle<GameObject>(&c->gameObject());
        } catch (const std::exception&) {
            // A component not yet attached: only its own handle is checked.
        }
    }
    t.duration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
}
}  // namespace detail

// ---- Sequence ------------------------------------------------------------------------------

double Sequence::Span(const Tween& t) {
    return t.delay_ + t.duration_ * std::max(1, t.loops_);
}

void Sequence::Add(double at, std::shared_ptr<Tween> tween) {
    if (!tween || tween.get() == this) return;
    if (tween->loops_ < 0) {
        Log::Warning("tween sequence: a step that loops for ever plays once inside a sequence");
        tween->loops_ = 1;
    }
    // From here the manager skips the tween and Compact drops it, leaving the sequence's pointer
    // to keep it alive.
    tween->inSequence_ = true;
    at = std::max(0.0, at);
    lastStart_ = at;
    end_ = std::max(end_, at + Span(*tween));
    duration_ = end_;
    items_.push_back(Item{at, std::move(tween), {}, false});
}

void Sequence::AddCallback(double at, std::function<void()> fn) {
    at = std::max(0.0, at);
    end_ = std::max(end_, at);
    duration_ = end_;
    items_.push_back(Item{at, nullptr, std::move(fn), false});
}

void Sequence::ApplyTime(double local) {
    double mapped = local;
    if (ease_ != Ease::Linear && duration_ > 0) mapped = double(Evaluate(ease_, float(local / duration_))) * duration_;
    // Time runs backward when a loop restarts, on a yoyo's return or under an ease that dips.
    // Completed steps ignore Goto, so those not entirely behind the new time are rewound. Going
    // back from 3 to 1.5 in a yoyo, a step from 1 to 2 is rewound and then sampled at 0.5, while
    // one from 0 to 1 is left alone; a restart rewinds everything.
    const bool back = lastLocal_ >= 0 && mapped < lastLocal_ - 1e-12;
    const bool restart = back && loopType_ == LoopType::Restart;
    if (back) {
        for (auto& it : items_) {
            if (!restart && it.at <= mapped + kEps && (!it.tween || it.at + Span(*it.tween) <= mapped)) continue;
            it.fired = false;
            if (it.tween) it.tween->Rewind();
        }
    }
    // Steps not reached yet show their start, the earliest one winning where steps share a value.
    for (auto i = items_.size(); i-- > 0;) {
        auto& it = items_[i];
        Tween* t = it.tween.get();
        // Only started steps have a start value to show. atStart_ marks one already put back, so
        // it is written once until Goto moves it again.
        if (!t || t->killed_ || !t->started_ || t->atStart_ || mapped - it.at >= 0) continue;
        if (!t->TargetAlive()) {
            t->killed_ = true;
            continue;
        }
        if (!Stepped(t->target_, "tween", [t] { t->ApplyTime(0); })) t->killed_ = true;
        t->atStart_ = true;
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        // Index access: a callback may append to the sequence.
        double at = items_[i].at;
        if (mapped + kEps < at) continue;
        if (items_[i].callback) {
            if (!items_[i].fired) {
                // Marked before the call so that a nested pass does not fire it twice. The
                // function is copied out because appending can reallocate items_ while it runs.
                items_[i].fired = true;
                auto fn = items_[i].callback;
                Fire(fn, "tween sequence callback");
                if (killed_ || !TargetAlive()) return;
            }
            continue;
        }
        auto t = items_[i].tween;
        if (!t || t->killed_) continue;
        // The cap lets a passed step land exactly on its end: a step at 1 spanning 2 gets Goto(2)
        // when the sequence is at 5.
        t->Goto(std::min(mapped - at, Span(*t)));
    }
    lastLocal_ = mapped;
}

// ---- References ----------------------------------------------------------------------------

SequenceRef& SequenceRef::Append(const TweenRef& step) {
    // An empty step, such as the one Fade returns on failure, is ignored instead of leaving a gap.
    if (auto s = seq(); s && step.get()) s->Add(s->end(), step.get());
    return *this;
}
SequenceRef& SequenceRef::Join(const TweenRef& step) {
    if (auto s = seq(); s && step.get()) s->Add(s->lastStart(), step.get());
    return *this;
}
SequenceRef& SequenceRef::Insert(double at, const TweenRef& step) {
    if (auto s = seq(); s && step.get()) s->Add(at, step.get());
    return *this;
}
SequenceRef& SequenceRef::AppendInterval(double seconds) {
    if (auto s = seq()) s->Pad(seconds);
    return *this;
}
SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn) {
    if (auto s = seq()) s->AddCallback(s->end(), std::move(fn));
    return *this;
}
SequenceRef& SequenceRef::InsertCallback(double at, std::function<void()> fn) {
    if (auto s = seq()) s->AddCallback(at, std::move(fn));
    return *this;
}

// ---- Manager -------------------------------------------------------------------------------

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    // Starting from the current clock keeps the first Update from counting all the time before the
    // manager existed.
    lastScaled_ = engine.time().time();
    lastUnscaled_ = engine.time().unscaledTime();
    service_ = engine.AddFrameService([this] { Update(); });
}

TweenManager::~TweenManager() { engine_.RemoveFrameService(service_); }

TweenManager& TweenManager::Current() { return Engine::Current().Extension<TweenManager>(); }

TweenRef TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return {};
    // bornFrame_ makes Update skip the frame of creation. During a pass new tweens wait in added_,
    // so the list being walked does not change until Compact.
    tween->bornFrame_ = engine_.time().frameCount();
    TweenRef ref(tween);
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
    return ref;
}

bool TweenManager::Matches(const Tween& t, const Object& target) const {
    return t.target_.Id() == target.Id() || t.targetObject_.Id() == target.Id();
}

int TweenManager::Kill(const Object& target, bool complete) {
    // Matches are collected first and killed afterwards, so whatever a completion callback does to
    // the lists cannot disturb the scan; the shared pointers keep each tween alive meanwhile.
    std::vector<std::shared_ptr<Tween>> hit;
    auto collect = [&](const std::shared_ptr<Tween>& t) {
        if (t->IsActive() && Matches(*t, target)) hit.push_back(t);
    };
    std::function<void(const std::shared_ptr<Tween>&)> visit = [&](const std::shared_ptr<Tween>& t) {
        collect(t);
        if (auto* s = dynamic_cast<Sequence*>(t.get()))
            for (auto& it : s->items_)
                if (it.tween) visit(it.tween);
    };
    for (auto& t : tweens_) visit(t);
    for (auto& t : added_) visit(t);
    for (auto& t : hit) TweenRef(t).Kill(complete);
    if (!updating_) Compact();
    return int(hit.size());
}

int TweenManager::KillById(const std::string& id, bool complete) {
    std::vector<std::shared_ptr<Tween>> hit;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->IsActive() && t->id_ == id) hit.push_back(t);
    for (auto& t : hit) TweenRef(t).Kill(complete);
    if (!updating_) Compact();
    return int(hit.size());
}

void TweenManager::KillAll() {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list) t->killed_ = true;
    if (!updating_) Compact();
}

int TweenManager::CountOf(const Object& target) const {
    int n = 0;
    std::function<void(const std::shared_ptr<Tween>&)> visit = [&](const std::shared_ptr<Tween>& t) {
        if (t->IsActive() && t->TargetAlive() && Matches(*t, target)) ++n;
        if (auto* s = dynamic_cast<Sequence*>(t.get()))
            for (auto& it : s->items_)
                if (it.tween) visit(it.tween);
    };
    // A step stays in the list until the next Compact; skipping it here avoids counting it again
    // through its sequence.
    for (auto& t : tweens_)
        if (!t->inSequence_) visit(t);
    for (auto& t : added_)
        if (!t->inSequence_) visit(t);
    return n;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->IsActive() && !t->inSequence_) ++n;
    return n;
}

void TweenManager::Update() {
    Time& tm = engine_.time();
    double scaled = tm.time() - lastScaled_;
    double unscaled = tm.unscaledTime() - lastUnscaled_;
    lastScaled_ = tm.time();
    lastUnscaled_ = tm.unscaledTime();
    int64_t frame = tm.frameCount();
    ++updating_;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_ || t.completed_ || t.inSequence_) continue;
        if (!t.TargetAlive()) {
            t.killed_ = true;
            continue;
        }
        if (t.paused_ || t.bornFrame_ == frame) continue;
        t.Goto(t.total_ + (t.unscaled_ ? unscaled : scaled));
    }
    --updating_;
    Compact();
}

void TweenManager::Advance(double scaledDelta, double unscaledDelta) {
    // Steps by the given deltas without touching the clock marks Update uses, and also moves
    // listed tweens created this frame. The counter allows a nested call from a callback; only the
    // outermost pass compacts.
    ++updating_;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_ || t.completed_ || t.inSequence_ || t.paused_) continue;
        t.Goto(t.total_ + (t.unscaled_ ? unscaledDelta : scaledDelta));
    }
    --updating_;
    Compact();
}

void TweenManager::Compact() {
    if (updating_) return;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) {
        return t->killed_ || t->completed_ || t->inSequence_;
    });
    for (auto& t : added_)
        if (!t->killed_ && !t->completed_ && !t->inSequence_) tweens_.push_back(std::move(t));
    added_.clear();
}

// ---- Ready-made tweens ---------------------------------------------------------------------

namespace tween {

TweenRef Move(Transform& t, Vec3 goal, double duration) {
    // The lambdas hold a handle instead of a reference, and Goto checks the target before they
    // run.
    Handle<Transform> h(&t);
    return TweenRef(MakeTween<ValueTween<Vec3>>(
        t, duration, [h] { return h->position(); }, [h](Vec3 v) { h->SetPosition(v); }, goal));
}

TweenRef LocalMove(Transform& t, Vec3 goal, double duration) {
    Handle<Transform> h(&t);
    return TweenRef(MakeTween<ValueTween<Vec3>>(
        t, duration, [h] { return h->localPosition(); }, [h](Vec3 v) { h->SetLocalPosition(v); }, goal));
}

TweenRef LocalMoveX(Transform& t, float goal, double duration) {
    Handle<Transform> h(&t);
    return TweenRef(MakeTween<ValueTween<float>>(
        t, duration, [h] { return h->localPosition().x; },
        [h](float x) {
            // Reads the other axes at every step, so an X and a Y tween can run together on one
            // transform.
            Vec3 p = h->localPosition();
            h->SetLocalPosition({x, p.y, p.z});
        },
        goal));
}

TweenRef LocalMoveY(Transform& t, float goal, double duration) {
    Handle<Transform> h(&t);
    return TweenRef(MakeTween<ValueTween<float>>(
        t, duration, [h] { return h->localPosition().y; },
        [h](float y) {
            Vec3 p = h->localPosition();
            h->SetLocalPosition({p.x, y, p.z});
        },
        goal));
}

TweenRef Scale(Transform& t, Vec3 goal, double duration) {
    Handle<Transform> h(&t);
    return TweenRef(MakeTween<ValueTween<Vec3>>(
        t, duration, [h] { return h->localScale(); }, [h](Vec3 v) { h->SetLocalScale(v); }, goal));
}

TweenRef Scale(Transform& t, float goal, double duration) { return Scale(t, Vec3{goal, goal, goal}, duration); }

TweenRef Rotate(Transform& t, Vec3 goal, double duration, RotateMode mode) {
    Handle<Transform> h(&t);
    return TweenRef(MakeTween<RotateTween>(
        t, duration, [h] { return h->eulerAngles(); }, [h](Vec3 v) { h->SetEulerAngles(v); }, goal, mode));
}

TweenRef LocalRotate(Transform& t, Vec3 goal, double duration, RotateMode mode) {
    Handle<Transform> h(&t);
    return TweenRef(MakeTween<RotateTween>(
        t, duration, [h] { return h->localEulerAngles(); }, [h](Vec3 v) { h->SetLocalEulerAngles(v); }, goal,
        mode));
}

TweenRef Fade(Component& graphic, float goal, double duration) {
    GraphicAccess access = GraphicAdapters::For(graphic);
    if (!access) {
        std::string path = "?";
        try {
            path = graphic.gameObject().path();
        } catch (const std::exception&) {
        }
        Log::Error("tween::Fade: " + graphic.TypeName() + " on '" + path +
                   "' has no alpha to fade; fade an image, label, canvas group or audio source");
        return {};
    }
    return TweenRef(MakeTween<ValueTween<float>>(graphic, duration, access.getAlpha, access.setAlpha, goal));
}

TweenRef Fade(GameObject& object, float goal, double duration) {
    auto all = GraphicAdapters::AllOn(object);
    if (all.empty()) {
        Log::Error("tween::Fade: '" + object.path() + "' has no graphic with an alpha to fade");
        return {};
    }
    // Fades the first graphic only, even if the object has several.
    return Fade(*all.front(), goal, duration);
}

TweenRef Float(Object& owner, std::function<float()> get, std::function<void(float)> set, float goal,
               double duration) {
    return TweenRef(MakeTween<ValueTween<float>>(owner, duration, std::move(get), std::move(set), goal));
}
TweenRef Vector2(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 goal,
                 double duration) {
    return TweenRef(MakeTween<ValueTween<Vec2>>(owner, duration, std::move(get), std::move(set), goal));
}
TweenRef Vector3(Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 goal,
                 double duration) {
    return TweenRef(MakeTween<ValueTween<Vec3>>(owner, duration, std::move(get), std::move(set), goal));
}
TweenRef Colour(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color goal,
                double duration) {
    return TweenRef(MakeTween<ValueTween<Color>>(owner, duration, std::move(get), std::move(set), goal));
}

SequenceRef NewSequence(Object& owner) {
    SequenceRef s(MakeTween<engine::Sequence>(owner, 0));
    // Linear keeps step times as given, since another ease would warp the whole timeline in
    // ApplyTime. The duration of 0 grows as steps are added.
    s.SetEase(Ease::Linear);
    return s;
}

TweenRef DelayedCall(Object& owner, double seconds, std::function<void()> fn) {
    // This tween has no value to move; its completion is the call. If the owner dies first, the
    // tween is killed and fn does not run. Even zero seconds waits for a later frame's Update.
    auto t = MakeTween<IntervalTween>(owner, seconds);
    return TweenRef(t).OnComplete(std::move(fn));
}

}  // namespace tween
}  // namespace engine
