/*
 * Sets the alpha of the images and labels under an object, in one write or gradually over game
 * time. The public fades only pack a handle and their timings into one of three static routines,
 * and FadeTo does the interpolation for all of them. They share the two lists of graphics, filled
 * on first need and reused by later steps.
 */
#include "foundation/effects/fade.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace foundation {

using engine::Handle;
using engine::Routine;

// Appends without clearing, and the flag keeps CollectIfNeeded from running afterwards. A call
// made beforehand with another object therefore makes the fade act on that object's graphics
// instead of its own.
void Fade::GetImages(engine::GameObject& obj) {
    Collect(obj);
    gotImages = true;
}

void Fade::Collect(engine::GameObject& obj) {
    if (auto* image = obj.GetComponent<engine::ui::Image>()) images.emplace_back(image);
    if (auto* label = obj.GetComponent<engine::ui::Text>()) texts.emplace_back(label);
    for (auto& child : obj.children()) Collect(*child);
}

void Fade::CollectIfNeeded() {
    if (!gotImages) GetImages(gameObject());
}

void Fade::SetAlpha(float alpha) {
    // Images first, then labels; graphics destroyed since collection are skipped.
    for (auto& h : images)
        if (auto* image = h.Get()) image->color.a = alpha;
    for (auto& h : texts)
        if (auto* label = h.Get()) label->color.a = alpha;
}

float Fade::CurrentAlpha() {
    CollectIfNeeded();
    for (auto& h : images)
        if (auto* image = h.Get()) return image->color.a;
    for (auto& h : texts)
        if (auto* label = h.Get()) return label->color.a;
    return 1;
}

void Fade::InstantAlphaChange(float alphaObjective) {
    CollectIfNeeded();
    SetAlpha(alphaObjective);
}

// Static, with a handle in place of `this`, because the component can be destroyed while the
// routine is suspended; the pointer is looked up again after each wait.
Routine Fade::FadeTo(Handle<Fade> self, float fadeTime, std::optional<float> origin, float objective) {
    Fade* fade = self.Get();
    if (!fade) co_return;
    fade->CollectIfNeeded();
    const float from = origin ? *origin : fade->CurrentAlpha();
    const double start = engine::GetTime().time();
    for (;;) {
        fade = self.Get();
        if (!fade) co_return;
        const double elapsed = engine::GetTime().time() - start;
        // Tested before the division, so a fadeTime of 0 goes straight to the objective. For a
        // fade from 1 to 0 over 2 s, at 0.5 s t is 0.25 and the alpha 0.75.
        if (elapsed >= fadeTime) break;
        const float t = std::clamp(float(elapsed / fadeTime), 0.0f, 1.0f);
        fade->SetAlpha(from + (objective - from) * t);
        co_await engine::NextFrame{};
    }
    fade->SetAlpha(objective);
}

Routine Fade::WaitThenFade(Handle<Fade> self, float waitTime, float fadeTime, float origin, float objective) {
    co_await engine::WaitSeconds(waitTime);
    // The fade runs on the Fade itself, so it goes on when the caller's routine stops; a caller
    // that awaits this routine resumes once the fade is done.
    Fade* fade = self.Get();
    if (!fade) co_return;
    engine::RoutineHandle running = fade->StartRoutine(FadeTo(self, fadeTime, origin, objective));
    co_await running;
}

Routine Fade::BlinkLoop(Handle<Fade> self, float fadeTime, float fadeWait, float origin, float objective) {
    // The direction flips even when a hidden object skips its leg. Legs start from the current
    // alpha, so the first one does not jump to `origin`.
    for (bool towardsObjective = true;; towardsObjective = !towardsObjective) {
        Fade* fade = self.Get();
        if (!fade) co_return;
        // A hidden object starts no leg (a routine cannot run on it); the pulse resumes later.
        if (fade->gameObject().activeInHierarchy())
            fade->StartRoutine(FadeTo(self, fadeTime, std::nullopt, towardsObjective ? objective : origin));
        // The added frame duration gives a leg time to write its final alpha before the opposite
        // leg starts on the same graphics.
        co_await engine::WaitSeconds(double(fadeTime) + fadeWait + engine::GetTime().deltaTime());
    }
}

Routine Fade::FadeAnimation(float fadeTime) { return FadeTo(handle<Fade>(), fadeTime, 1.0f, 0.0f); }

Routine Fade::FadeAnimation(float waitTime, float fadeTime) {
    return WaitThenFade(handle<Fade>(), waitTime, fadeTime, 1.0f, 0.0f);
}

Routine Fade::FadeAnimationAlphaObjective(float fadeTime, float alphaObjective) {
    return FadeTo(handle<Fade>(), fadeTime, std::nullopt, alphaObjective);
}

Routine Fade::FadeAnimationAlphaObjective(float fadeTime, float alphaOrigin, float alphaObjective) {
    return FadeTo(handle<Fade>(), fadeTime, alphaOrigin, alphaObjective);
}

Routine Fade::FadeAnimationAlphaObjective(float waitTime, float fadeTime, float alphaOrigin, float alphaObjective) {
    return WaitThenFade(handle<Fade>(), waitTime, fadeTime, alphaOrigin, alphaObjective);
}

Routine Fade::Blink(float fadeTime, float fadeWait, float alphaOrigin, float alphaObjective) {
    return BlinkLoop(handle<Fade>(), fadeTime, fadeWait, alphaOrigin, alphaObjective);
}

}  // namespace foundation
