/*
 * Small decorative behaviours that run on their own once their object is live, plus the
 * registration of their types. Move and BoingAnim work frame by frame in Update; IdleAnimation and
 * ScrollAnimation start a routine that sleeps between steps; IconOscillation and TextAlphaPump
 * chain tweens, the end of one starting the opposite one. The components share no state with each
 * other. What may vanish during a wait or a tween is held by handle and looked up again before
 * use, so a chain simply stops when its target is gone.
 */
#include "foundation/effects/ambient.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/random.hpp"
#include "engine/registry.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace foundation {

using engine::Vec3;

// ---- Move ----------------------------------------------------------------------------------

void Move::Start() { timeStart = engine::GetTime().time(); }

// Waits until more than timeToWait seconds have passed since Start, then drifts along one axis for
// good, as nothing here clears the start flag again. The frame that sets the flag returns without
// moving, so motion begins one frame later.
void Move::Update() {
    auto& time = engine::GetTime();
    if (!start) {
        if (time.time() - timeStart > timeToWait) start = true;
        return;
    }
    // Scaled by the frame time, so speed is in units per second: speed 3 over a 0.02 s frame moves
    // 0.06.
    const float step = speed * time.deltaTime();
    Vec3 p = transform().position();
    switch (direction) {
        case Direction::North: p.y += step; break;
        case Direction::East: p.x += step; break;
        case Direction::South: p.y -= step; break;
        case Direction::West: p.x -= step; break;
    }
    transform().SetPosition(p);
}

// ---- IdleAnimation -------------------------------------------------------------------------

void IdleAnimation::Start() {
    animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
    if (!animator) {
        engine::Log::Error("IdleAnimation on " + gameObject().path() +
                           ": no Animator on the object; add one whose controller has the trigger \"initAnimation\"");
        return;
    }
    StartRoutine(Animate(engine::Random::Shared().Range(waitTimeToRepeatMin, waitTimeToRepeatMax)));
}

// Endless loop of wait and trigger. waitTime is the single draw made in Start and serves each
// round while changeWaitTimeEverytime is off; with the flag on it is ignored and a new wait is
// drawn each time. The flag is read every round, so a change takes effect at the next wait.
engine::Routine IdleAnimation::Animate(float waitTime) {
    for (;;) {
        float wait = changeWaitTimeEverytime ? engine::Random::Shared().Range(waitTimeToRepeatMin, waitTimeToRepeatMax)
                                             : waitTime;
        co_await engine::WaitSeconds(wait);
        engine::Animator* anim = animator.Get();
        if (!anim) co_return;  // the animator was removed: nothing left to drive
        // The speed multiplier is drawn once, just before the first trigger, and then stays the
        // same for later rounds.
        if (!updatedSpeed) {
            anim->SetFloat("speedMultiplier", engine::Random::Shared().Range(animationSpeedMultiplierMin,
                                                                              animationSpeedMultiplierMax));
            updatedSpeed = true;
        }
        anim->SetTrigger("initAnimation");
    }
}

// ---- BoingAnim -----------------------------------------------------------------------------

BoingAnim::BoingAnim() {
    // A send button's bounce: it widens first, then grows taller while it narrows again.
    // s runs from 0 to 0.175 over the pulse (0.35 s at speed 2).
    using engine::CurveKey;
    using engine::Ease;
    curveFase = engine::AnimationCurve({CurveKey{0, 0, Ease::OutQuad}, CurveKey{0.06f, 1, Ease::InOutQuad}, CurveKey{0.175f, 0}});
    // The height curve stays flat until s = 0.04 and peaks at only 0.2; BoingEffect multiplies it
    // by 5, so the peak becomes a full 1. At speed 2 the width peaks after 0.12 s (s = 0.06) and
    // the height after 0.22 s (s = 0.11).
    curve = engine::AnimationCurve(
        {CurveKey{0, 0}, CurveKey{0.04f, 0, Ease::OutQuad}, CurveKey{0.11f, 0.2f, Ease::InOutQuad}, CurveKey{0.175f, 0}});
}

void BoingAnim::Awake() {
    startScale = transform().localScale();
    toPos = startScale + distance;
}

void BoingAnim::Update() {
    if (doBoing) BoingEffect();
}

// One frame of the pulse. curveFase drives x and z, curve drives y, each blending from startScale
// (0) to toPos (1), which is a scale and not a position.
void BoingAnim::BoingEffect() {
    const double now = engine::GetTime().time();
    // The first frame of each pulse reads the scale afresh, so a scale changed since Awake or
    // since the last pulse is the one the pulse starts from and returns to.
    if (first) {
        first = false;
        timeStart = now;
        startScale = transform().localScale();
        toPos = startScale + distance;
    }
    const double elapsed = now - timeStart;
    // speed divides the time, so a larger value plays the curves more slowly. The pulse still ends
    // at kPulseSeconds, so a change of speed alone also changes how much of the curves is seen.
    const float s = float(elapsed / speed);
    const float a = std::clamp(curveFase.Evaluate(s), 0.f, 1.f);
    const float b = std::clamp(5 * curve.Evaluate(s), 0.f, 1.f);
    transform().SetLocalScale({startScale.x + a * (toPos.x - startScale.x), startScale.y + b * (toPos.y - startScale.y),
                               startScale.z + a * (toPos.z - startScale.z)});
    if (elapsed >= kPulseSeconds) {
        doBoing = false;
        first = true;
        // Puts back the exact starting scale, whatever the curves gave on the last frame;
        // otherwise a leftover would become the base of the next pulse.
        transform().SetLocalScale(startScale);
    }
}

// ---- IconOscillation -----------------------------------------------------------------------

void IconOscillation::Awake() {
    IconRect = engine::Handle<engine::Transform>(&transform());
    OscillateL();
}

// Swings to MinX, then hands over to OscillateR, which swings to MaxX and hands back. Tweens
// already on the transform are killed first, so two swings never pull at the same x.
void IconOscillation::OscillateL() {
    engine::Transform* rect = IconRect.Get();
    if (!rect) return;
    engine::tween::Kill(*rect);
    // The callback holds a handle and not this, because the component may be destroyed before the
    // swing ends.
    engine::Handle<IconOscillation> self = handle<IconOscillation>();
    engine::tween::LocalMoveX(*rect, MinX, kSwingSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self] {
            if (auto* o = self.Get()) o->OscillateR();
        });
}

void IconOscillation::OscillateR() {
    engine::Transform* rect = IconRect.Get();
    if (!rect) return;
    engine::tween::Kill(*rect);
    engine::Handle<IconOscillation> self = handle<IconOscillation>();
    engine::tween::LocalMoveX(*rect, MaxX, kSwingSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self] {
            if (auto* o = self.Get()) o->OscillateL();
        });
}

// ---- ScrollAnimation -----------------------------------------------------------------------

// The hint's hold on the scroll view. It lives in the routine's frame, so whatever ends the
// routine (its last step, or the object being hidden or destroyed mid-way) gives the scroll
// view back enabled and with its own elasticity.
struct ScrollAnimation::Hint {
    engine::Handle<ScrollAnimation> owner;
    engine::Handle<engine::ui::ScrollRect> rect;
    float ownElasticity = 0;
    bool slowed = false;

    Hint(ScrollAnimation& a, engine::ui::ScrollRect& r) : owner(&a), rect(&r) { a.running_ = true; }
    Hint(const Hint&) = delete;
    Hint& operator=(const Hint&) = delete;
    ~Hint() { Release(); }

    void Slow() {
        ownElasticity = rect->elasticity;
        rect->elasticity = ownElasticity * kElasticitySlowdown;
        slowed = true;
    }
    // Runs twice on a full pass: at the routine's last step and again from the destructor.
    // Clearing slowed keeps the second call from writing the elasticity again. Nothing may escape,
    // since the destructor calls it.
    void Release() noexcept {
        if (auto* a = owner.Get()) a->running_ = false;
        engine::ui::ScrollRect* r = rect.Get();
        if (!r) return;
        try {
            // Restored before SetEnabled, so the elasticity is back even if enabling throws.
            if (slowed) r->elasticity = ownElasticity;
            slowed = false;
            if (!r->enabled()) r->SetEnabled(true);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ScrollAnimation: could not give the scroll view back: ") + e.what());
        }
    }
};

void ScrollAnimation::Start() {
    scrollRect = engine::Handle<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
    if (!scrollRect) {
        engine::Log::Error("ScrollAnimation on " + gameObject().path() + ": no ScrollRect on the object to hint at");
        return;
    }
    PlaceContent();
    scrollRect->SetEnabled(false);
    StartRoutine(ScrollAnim(2));
}

void ScrollAnimation::PlaceContent() {
    engine::ui::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
    if (!content) return;
    Vec3 p = content->localPosition();
    p.y = startPosY;
    content->SetLocalPosition(p);
}

// Holds the view disabled for 0.1 s, then lets it run with altered elasticity from startPosY for
// the given time.
engine::Routine ScrollAnimation::ScrollAnim(float time) {
    engine::ui::ScrollRect* rect = scrollRect.Get();
    if (!rect) co_return;
    Hint hint(*this, *rect);
    co_await engine::WaitSeconds(0.1);
    // Slow() uses its handle unchecked, so this test must stay between the wait and that call.
    // Leaving here still runs the hint's destructor.
    if (!scrollRect) co_return;
    hint.Slow();
    // Placed again because the content may have moved during the wait; elasticity and position are
    // both set before the view is enabled.
    PlaceContent();
    scrollRect->SetEnabled(true);
    co_await engine::WaitSeconds(time);
    hint.Release();
}

// ---- HelloWorld ----------------------------------------------------------------------------

void HelloWorld::Start() { engine::Log::Info("Hello World!"); }

// ---- TextAlphaPump -------------------------------------------------------------------------

namespace Effects {

void TextAlphaPump::Awake() {
    _textLabel = engine::Handle<engine::ui::Text>(GetComponent<engine::ui::Text>());
    if (!_textLabel) {
        engine::Log::Error("Effects.TextAlphaPump on " + gameObject().path() + ": no label on the object to pulse");
        return;
    }
    TextPump(false);
}

// Fades to alpha 0 or 1 and calls itself with the opposite flag when done. Awake passes false, so
// the first fade goes towards opaque.
void TextAlphaPump::TextPump(bool fadeOut) {
    engine::ui::Text* label = _textLabel.Get();
    if (!label) return;
    engine::Handle<TextAlphaPump> self = handle<TextAlphaPump>();
    engine::tween::Fade(*label, fadeOut ? 0.f : 1.f, kPumpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, fadeOut] {
            if (auto* pump = self.Get()) pump->TextPump(!fadeOut);
        });
}

}  // namespace Effects

// ---- Registration --------------------------------------------------------------------------

void RegisterAmbientTypes() {
    // Only the settings are registered as fields; running state such as Move::start or
    // BoingAnim::first is left out.
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<Move>("Move", [](engine::TypeBuilder<Move>& b) {
        b.Field("direction", &Move::direction).Field("speed", &Move::speed).Field("timeToWait", &Move::timeToWait);
    });
    reg.Register<IdleAnimation>("IdleAnimation", [](engine::TypeBuilder<IdleAnimation>& b) {
        b.Field("changeWaitTimeEverytime", &IdleAnimation::changeWaitTimeEverytime)
            .Field("waitTimeToRepeatMin", &IdleAnimation::waitTimeToRepeatMin)
            .Field("waitTimeToRepeatMax", &IdleAnimation::waitTimeToRepeatMax)
            .Field("animationSpeedMultiplierMin", &IdleAnimation::animationSpeedMultiplierMin)
            .Field("animationSpeedMultiplierMax", &IdleAnimation::animationSpeedMultiplierMax);
    });
    reg.Register<BoingAnim>("BoingAnim", [](engine::TypeBuilder<BoingAnim>& b) {
        b.Field("curve", &BoingAnim::curve)
            .Field("curveFase", &BoingAnim::curveFase)
            .Field("distance", &BoingAnim::distance)
            .Field("speed", &BoingAnim::speed)
            .Field("doBoing", &BoingAnim::doBoing);
    });
    reg.Register<IconOscillation>("IconOscillation", [](engine::TypeBuilder<IconOscillation>& b) {
        b.Field("MinX", &IconOscillation::MinX).Field("MaxX", &IconOscillation::MaxX);
    });
    reg.Register<ScrollAnimation>("ScrollAnimation", [](engine::TypeBuilder<ScrollAnimation>& b) {
        b.Field("startPosY", &ScrollAnimation::startPosY);
    });
    reg.Register<HelloWorld>("HelloWorld");
    reg.Register<Effects::TextAlphaPump>("Effects.TextAlphaPump");
}

}  // namespace foundation
