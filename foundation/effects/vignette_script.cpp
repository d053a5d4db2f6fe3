/*
 * Runs a camera's vignette and drown overlay as a small state machine and copies the result to the
 * engine's overlay component. SetupDrowning only sets flags and resets the timer; Step, called
 * from Update, advances one phase per frame and changes the amounts. LateUpdate then hands those
 * amounts over, so it sees the values of the same frame. The phases share timePassed, which is why
 * it goes back to 0 whenever one phase gives way to the next.
 */
#include "foundation/effects/vignette_script.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/random.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"

namespace foundation::Effects {

// Starting goes directly to the overlay's appearance ramp, because Step tests appearDrownImage
// before `drowning`. Ending must clear both appearDrownImage and pumping, or their branches would
// keep the return ramp from running.
void VignetteScript::SetupDrowning(bool val) {
    drowning = val;
    timePassed = 0;
    if (val) {
        appearDrownImage = true;
    } else {
        returnVignette = true;
        pumping = false;
        // The return ramp scales this stored level, so the overlay leaves from where it stands.
        // From 0.6, halfway through the ramp it is at 0.3.
        currentDrownAmount = drownAmount;
        appearDrownImage = false;
    }
}

// The handle is looked up on each call, so an overlay that has been destroyed is found or added
// anew. An existing component is preferred to adding a second one.
engine::CameraVignette* VignetteScript::material() {
    if (auto* m = material_.Get()) return m;
    auto* m = GetComponent<engine::CameraVignette>();
    if (!m) m = gameObject().AddComponent<engine::CameraVignette>();
    material_ = engine::Handle<engine::CameraVignette>(m);
    return m;
}

void VignetteScript::Update() { Step(engine::GetTime().deltaTime()); }

void VignetteScript::Step(float dt) {
    brightnessAmount = std::clamp(brightnessAmount, 0.f, 5.f);
    saturationAmount = std::clamp(saturationAmount, 0.f, 5.f);
    contrastAmount = std::clamp(contrastAmount, 0.f, 6.f);

    // The order of these tests is the priority of the phases: `drowning` stays true during the
    // appearance ramp and the pulse, so its own branch has to come after both.
    if (appearDrownImage) {
        timePassed += dt;
        if (timePassed >= timeToStartDrownInit) {
            vignetteSpread = 0;
            bumpingDrownSpeed = 0;
            timePassed = 0;
            pumpDirection = false;
            drownAmount = 1;
            pumping = true;
            appearDrownImage = false;
        } else {
            drownAmount = timePassed / timeToStartDrownInit;
        }
    } else if (pumping) {
        Pump(dt);
    } else if (drowning) {
        timePassed += dt;
        // Comparing first also keeps a duration of 0 from reaching the division below. With the
        // default 0.3 s, at 0.15 s f is 0.5, the overlay is at 0.5 and the vignette at 0.4.
        if (timePassed >= timeToStartDrown) {
            vignetteSpread = 0;
            bumpingDrownSpeed = 0;
            timePassed = 0;
            drownAmount = 1;
            appearDrownImage = true;
        } else {
            const float f = timePassed / timeToStartDrown;
            drownAmount = f;
            vignetteSpread = (1 - f) * vignetteAmountDefault;
        }
    } else if (returnVignette) {
        timePassed += dt;
        if (timePassed >= timeToStartDrown) {
            timePassed = 0;
            drownAmount = 0;
            appearDrownImage = false;
            returnVignette = false;
            vignetteSpread = vignetteAmountDefault;
        } else {
            const float f = timePassed / timeToStartDrown;
            drownAmount = (1 - f) * currentDrownAmount;
            // A vignette already at its default stays there, as when drowning ends before the
            // appearance ramp has zeroed it; otherwise it would drop and fade in again.
            if (vignetteSpread != vignetteAmountDefault) vignetteSpread = f * vignetteAmountDefault;
        }
    }
    vignetteSpread = std::clamp(vignetteSpread, 0.f, 1.f);
    drownAmount = std::clamp(drownAmount, 0.f, 1.f);
}

// Moves the overlay linearly and turns round at 0 and 1. Any overshoot is cut off at the turn, not
// carried into the other direction.
void VignetteScript::Pump(float dt) {
    const float d = bumpingDrownSpeed * dt * drownSpeed;
    if (pumpDirection) {
        drownAmount += d;
        if (drownAmount >= 1) {
            drownAmount = 1;
            pumpDirection = false;
        }
    } else {
        drownAmount -= d;
        if (drownAmount <= 0) {
            drownAmount = 0;
            pumpDirection = true;
        }
    }
}

void VignetteScript::LateUpdate() {
    engine::CameraVignette* m = material();
    m->flipX = flipX;
    m->flipY = flipY;
    m->brightness = brightnessAmount;
    m->saturation = saturationAmount;
    m->contrast = contrastAmount;
    m->noiseEnabled = enableNoise;
    m->tintEnabled = enablePhotoFilter;
    m->tint = photoFilterColor;
    // The computed border stands in for a missing mask, at the same amount.
    m->maskSprite = vignetteTexture;
    m->intensity = vignetteSpread;
    // Without a noise sprite, the overlay keeps its earlier noise speed, random value and sprite;
    // only noiseEnabled, written above, still follows this component.
    if (noiseTexture) {
        m->noiseSpeed = {noiseXSpeed, noiseYSpeed};
        m->randomValue = engine::Random::Shared().Range(-1.f, 1.f);
        m->noiseSprite = noiseTexture;
    }
    if (drownTexture) {
        m->overlaySprite = drownTexture;
        m->overlayAmount = drownAmount;
    }
}

void RegisterVignetteScriptType() {
    using V = VignetteScript;
    // The timer and the phase flags are not registered, but `drowning` is. If it is set that way,
    // without SetupDrowning, Step begins with the ramp that trades the vignette for the overlay.
    engine::TypeRegistry::Get().Register<V>("Effects.VignetteScript", [](engine::TypeBuilder<V>& b) {
        b.Field("vignetteTexture", &V::vignetteTexture)
            .Field("noiseTexture", &V::noiseTexture)
            .Field("drownTexture", &V::drownTexture)
            .Field("enableNoise", &V::enableNoise)
            .Field("vignetteSpread", &V::vignetteSpread)
            .Field("noiseXSpeed", &V::noiseXSpeed)
            .Field("noiseYSpeed", &V::noiseYSpeed)
            .Field("drownAmount", &V::drownAmount)
            .Field("vignetteAmountDefault", &V::vignetteAmountDefault)
            .Field("flipX", &V::flipX)
            .Field("flipY", &V::flipY)
            .Field("brightnessAmount", &V::brightnessAmount)
            .Field("saturationAmount", &V::saturationAmount)
            .Field("contrastAmount", &V::contrastAmount)
            .Field("photoFilterColor", &V::photoFilterColor)
            .Field("enablePhotoFilter", &V::enablePhotoFilter)
            .Field("drowning", &V::drowning)
            .Field("timeToStartDrown", &V::timeToStartDrown)
            .Field("timeToStartDrownInit", &V::timeToStartDrownInit)
            .Field("bumpingDrownSpeed", &V::bumpingDrownSpeed)
            .Field("drownSpeed", &V::drownSpeed);
    });
}

}  // namespace foundation::Effects
