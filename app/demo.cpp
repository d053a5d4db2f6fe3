/*
 * Drives the demo scene: a logged heartbeat, pictures to drag, a button that sets off a
 * celebration, a mascot that changes animation, and endless pulses. Each component sets itself up
 * in Awake or Start; after that, routines, pointer events, a button listener or tweens carry the
 * work. The three drag handlers share dragging_ and grab_, and a drag counts only once its press
 * point has been mapped. The celebration and the mascot cycle may act on the same mascot, so the
 * cycle holds back while a non-looping animation is current on track 0.
 */
#include "app/demo.hpp"

#include <cstdio>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/motion/particles.hpp"
#include "engine/motion/sprite_animation.hpp"
#include "engine/motion/tween.hpp"
#include "engine/registry.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace app {
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;
namespace tween = engine::tween;

void DemoHeartbeat::Start() {
    engine::Log::Info(message + " (" + gameObject().path() + ")");
    StartRoutine(Beat());
}

engine::Routine DemoHeartbeat::Beat() {
    for (int n = 1;; ++n) {
        // The interval is read again on each pass, so a change takes effect from the next wait.
        // Zero or a negative value becomes 1, which keeps this endless loop from running without a
        // pause.
        co_await engine::WaitSeconds(interval > 0 ? interval : 1);
        char buf[64];
        std::snprintf(buf, sizeof buf, "heartbeat %d at %.2f s", n, engine::GetTime().time());
        engine::Log::Info(buf);
    }
}

// ---- DemoDraggable ----

void DemoDraggable::Awake() {
    // Read once, before any drag moves the element. Without a rect home_ keeps its default, and
    // OnEndDrag does not use it then.
    if (auto* rt = ui::RectOf(gameObject())) home_ = rt->anchoredPosition();
}

// Use out only after a true result. An object with no parent, or whose parent has no rect, gives
// false.
bool DemoDraggable::PointerInParent(Vec2 screen, Vec2& out) const {
    engine::GameObject* parent = gameObject().parent();
    auto* prt = parent ? ui::RectOf(*parent) : nullptr;
    return prt && prt->ScreenPointToLocal(screen, out);
}

void DemoDraggable::OnBeginDrag(ui::PointerEventData& e) {
    // A picture caught on its way home keeps the home it had.
    tween::Kill(transform());
    Vec2 press;
    if (!PointerInParent(e.pressPosition, press)) return;
    dragging_ = true;
    // Measured from the press point, not from the current pointer, so the spot first touched stays
    // under the finger. With the element at (100, 50) and the press at (90, 40), grab_ is (10,
    // 10); a pointer at (120, 40) then puts the element at (130, 50).
    grab_ = transform().localPosition().xy() - press;
    tween::Scale(transform(), liftScale, 0.15).SetEase(engine::Ease::OutBack);
    // Catches up at once with any movement between the press and the start of the drag.
    OnDrag(e);
}

void DemoDraggable::OnDrag(ui::PointerEventData& e) {
    Vec2 at;
    if (!dragging_ || !PointerInParent(e.position, at)) return;
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({at.x + grab_.x, at.y + grab_.y, p.z});
}

void DemoDraggable::OnEndDrag(ui::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    auto* rt = ui::RectOf(gameObject());
    if (!rt) return;
    // The tween calls these lambdas after this function has returned, so they hold a handle by
    // value instead of referring to the local pointer.
    engine::Handle<ui::RectTransform> h(rt);
    tween::Vector2(
        *rt, [h] { return h->anchoredPosition(); }, [h](Vec2 v) { h->SetAnchoredPosition(v); }, home_,
        returnSeconds)
        .SetEase(engine::Ease::OutBack);
    // The resting scale is taken to be 1; unlike the position, it is not remembered.
    tween::Scale(transform(), 1, returnSeconds).SetEase(engine::Ease::OutQuad);
}

// ---- DemoCelebration ----

void DemoCelebration::Awake() {
    auto* button = GetComponent<ui::Button>();
    // Without a Button only the listener is missing; Celebrate can still be called directly.
    if (!button) {
        engine::Log::Warning("DemoCelebration on '" + gameObject().path() + "' has no Button to listen to");
        return;
    }
    button->onClick.AddListener([this] { Celebrate(); }, this);
}

void DemoCelebration::Celebrate() {
    ++presses_;
    if (auto* s = jingle.Get()) s->Play();
    if (auto* p = particles.Get()) p->Play();
    if (auto* a = animator.Get(); a && !trigger.empty()) a->SetTrigger(trigger);
    // The rest animation is queued only if the cheer was accepted. The cheer does not loop and the
    // rest does, which is the difference DemoMascotCycle waits for.
    if (auto* m = mascot.Get(); m && m->SetAnimation(0, cheerAnimation, false))
        m->AddAnimation(0, restAnimation, true);
    if (auto* c = counter.Get()) c->SetText(std::to_string(presses_));
    // A little bounce of the button itself.
    tween::Kill(transform(), true);
    // Starts below full size so that the tween has something to grow from. Earlier tweens are
    // killed first, or quick clicks would leave several of them writing the scale.
    transform().SetLocalScale({0.85f, 0.85f, 1});
    tween::Scale(transform(), 1, 0.4).SetEase(engine::Ease::OutBack);
}

// ---- DemoMascotCycle ----

void DemoMascotCycle::Start() {
    if (!mascot) mascot = engine::Handle<engine::SpriteAnimation>(GetComponent<engine::SpriteAnimation>());
    // The check for an empty list also protects the modulo in Cycle from dividing by zero.
    if (!mascot || animations.empty()) {
        engine::Log::Warning("DemoMascotCycle on '" + gameObject().path() + "' has no mascot or no animations");
        return;
    }
    StartRoutine(Cycle());
}

engine::Routine DemoMascotCycle::Cycle() {
    // Counting from 1 makes animations[1] the first change. Three names give the indices 1, 2, 0,
    // 1 and so on; a single name gives 0 each time.
    for (size_t next = 1;; ++next) {
        co_await engine::WaitSeconds(interval > 0 ? interval : 1);
        // A one-off (a cheer) plays to its end and the animation queued after it takes over.
        co_await engine::WaitUntil([this] {
            // A missing mascot or an empty track ends the wait too, so the handle is checked again
            // before it is used below.
            auto* m = mascot.Get();
            auto cur = m ? m->GetCurrent(0) : nullptr;
            return !cur || cur->loop;
        });
        if (auto* m = mascot.Get()) m->SetAnimation(0, animations[next % animations.size()], true);
    }
}

// ---- DemoPulse ----

void DemoPulse::Start() {
    if (scale != 1)
        tween::Scale(transform(), scale, seconds)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(delay);
    // The end point is fixed once, at the start: from (10, 20) a drift of (0, 5) swings y between
    // 20 and 25.
    if (drift.x != 0 || drift.y != 0) {
        if (auto* rt = ui::RectOf(gameObject())) {
            engine::Handle<ui::RectTransform> h(rt);
            tween::Vector2(
                *rt, [h] { return h->anchoredPosition(); }, [h](Vec2 v) { h->SetAnchoredPosition(v); },
                rt->anchoredPosition() + drift, seconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetDelay(delay);
        } else {
            Vec3 p = transform().localPosition();
            tween::LocalMove(transform(), {p.x + drift.x, p.y + drift.y, p.z}, seconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetDelay(delay);
        }
    }
}

// RegisterAllTypes calls this before Run loads the first scene. Only public settings are bound;
// running state such as home_ and presses_ is not.
void RegisterDemoTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.Register<DemoHeartbeat>("DemoHeartbeat", [](auto& b) {
        b.Field("message", &DemoHeartbeat::message).Field("interval", &DemoHeartbeat::interval);
    });
    r.Register<DemoDraggable>("DemoDraggable", [](auto& b) {
        b.Field("returnSeconds", &DemoDraggable::returnSeconds).Field("liftScale", &DemoDraggable::liftScale);
    });
    r.Register<DemoCelebration>("DemoCelebration", [](auto& b) {
        b.Field("jingle", &DemoCelebration::jingle)
            .Field("particles", &DemoCelebration::particles)
            .Field("animator", &DemoCelebration::animator)
            .Field("trigger", &DemoCelebration::trigger)
            .Field("mascot", &DemoCelebration::mascot)
            .Field("cheerAnimation", &DemoCelebration::cheerAnimation)
            .Field("restAnimation", &DemoCelebration::restAnimation)
            .Field("counter", &DemoCelebration::counter);
    });
    r.Register<DemoMascotCycle>("DemoMascotCycle", [](auto& b) {
        b.Field("mascot", &DemoMascotCycle::mascot)
            .Field("animations", &DemoMascotCycle::animations)
            .Field("interval", &DemoMascotCycle::interval);
    });
    r.Register<DemoPulse>("DemoPulse", [](auto& b) {
        b.Field("scale", &DemoPulse::scale)
            .Field("drift", &DemoPulse::drift)
            .Field("seconds", &DemoPulse::seconds)
            .Field("delay", &DemoPulse::delay);
    });
}

}  // namespace app
