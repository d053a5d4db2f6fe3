/*
 * Fits interface elements to the screen. The aspect, canvas and drag components each remember the
 * screen size or density they last acted on, compare it in Update and recompute only when it
 * differs. Their arithmetic sits in static functions that take every input as an argument, while
 * the members read the screen and apply the result. The remaining components do their work in
 * Awake, and the toggle one also listens for later changes.
 */
#include "foundation/screen/screen_adaptation.hpp"

#include <cmath>
#include <limits>

#include "engine/engine.hpp"
#include "engine/device/device.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace foundation {

using engine::Vec2;

namespace {
// The screen in pixels, as the canvases and the main camera see it; zero until it is known.
Vec2 Screen() { return engine::render::Camera::ScreenSize(); }
// Both sides must be positive, which also keeps the division by the height in AspectRatioScaler
// away from zero.
bool Known(Vec2 s) { return s.x > 0 && s.y > 0; }

// Nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
int RoundHalfEven(float v) {
    // floor goes towards minus infinity, so rest lies from 0 up to 1 for negative values too: -2.5
    // gives f = -3 and rest = 0.5, and as -3 is odd the result is -2.
    float f = std::floor(v);
    float rest = v - f;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(f, 2.0f) != 0)) f += 1;
    // Clamped before the cast, because converting a float outside the range of int is undefined.
    // The largest int becomes 2147483648 as a float, hence >= and not >.
    if (f >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (f <= float(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(f);
}
}  // namespace

// ---- AspectRatioScaler ---------------------------------------------------------------------

float AspectRatioScaler::PercentageFor(float a, float landscape, float squareTablet, float iphoneX) {
    // 3:2 sits between 4:3 and 16:9 and takes the landscape size; only 2:1 and wider take
    // the wide-screen size.
    if (a < 1.5f) return squareTablet;
    // The lower bound belongs to each band: exactly 1.5 is landscape, while exactly 2.0 goes on to
    // the wide-screen size.
    if (a < 2.0f) return landscape;
    return iphoneX;
}

// applied_ is still 1 here, so the first pass multiplies the scale set on the object by the whole
// factor.
void AspectRatioScaler::Awake() {
    elementRect = engine::Handle<engine::ui::RectTransform>(engine::ui::RectOf(gameObject()));
    ScaleElementByScreenAspect();
}

void AspectRatioScaler::Update() {
    Vec2 s = Screen();
    if (s != screen_) ScaleElementByScreenAspect();
}

void AspectRatioScaler::ScaleElementByScreenAspect() {
    Vec2 s = Screen();
    // Stored even when the size is unknown. The first known size then differs from it, and Update
    // applies the factor.
    screen_ = s;
    if (!Known(s)) return;
    const float factor = PercentageFor(s.x / s.y, LandscapeAspectPercentage, SquareTabletAspectPercentage,
                                       IphoneXAspectPercentage) /
                         100.0f;
    // A resize within the same band ends here, for example 1920x1080 to 1600x900, and the scale is
    // not written.
    if (factor == applied_) return;
    // With a factor of 0 the scale has become 0 and the division below has no meaning. applied_
    // stays 0, so a later resize that asks for another factor is reported again.
    if (applied_ == 0) {
        engine::Log::Error("AspectRatioScaler on " + gameObject().path() +
                           ": a percentage of 0 flattened the element; its own scale cannot be recovered");
        return;
    }
    // From the current scale, so whatever else set the scale meanwhile is kept.
    engine::Vec3 scale = transform().localScale();
    // Only the ratio of new to old factor is applied. With a base scale of 2, 80 percent gives
    // 1.6; moving to 110 percent gives 1.1 / 0.8 = 1.375, and 1.6 * 1.375 = 2.2, which is 2 * 1.1.
    const float change = factor / applied_;
    transform().SetLocalScale({scale.x * change, scale.y * change, scale.z * change});
    // Has to follow each scale change, or the next ratio would start from the wrong factor and the
    // scales would compound.
    applied_ = factor;
}

// ---- CanvasAspectAdaptor -------------------------------------------------------------------

float CanvasAspectAdaptor::MatchFor(Vec2 r, Vec2 s) {
    // Compares height over width. For a 1920x1080 reference (0.5625), a 2400x1080 screen (0.45) is
    // wider and gives 1, while 1024x768 (0.75) gives 0. A width of zero or less gives 0 instead of
    // a division by zero.
    if (r.x <= 0 || s.x <= 0) return 0;
    return r.y / r.x > s.y / s.x ? 1.0f : 0.0f;
}

void CanvasAspectAdaptor::Start() { Adapt(); }

void CanvasAspectAdaptor::Update() {
    if (Screen() != screen_) Adapt();
}

void CanvasAspectAdaptor::Adapt() {
    auto* scaler = GetComponent<engine::ui::CanvasScaler>();
    // Recorded before the early returns, so an unknown size is not tried again in each frame but
    // only once it changes.
    screen_ = Screen();
    if (!scaler) {
        engine::Log::Error("CanvasAspectAdaptor on " + gameObject().path() + ": no CanvasScaler on the object to adapt");
        // Switched off so that later resizes do not repeat the error.
        SetEnabled(false);
        return;
    }
    if (!Known(screen_)) return;
    scaler->matchWidthOrHeight = MatchFor(scaler->referenceResolution, screen_);
}

// ---- InheritParentSize ---------------------------------------------------------------------

void InheritParentSize::Awake() {
    engine::ui::RectTransform* own = engine::ui::RectOf(gameObject());
    engine::GameObject* parent = gameObject().parent();
    engine::ui::RectTransform* parentRect = parent ? engine::ui::RectOf(*parent) : nullptr;
    if (!own || !parentRect) {
        engine::Log::Warning("InheritParentSize on " + gameObject().path() +
                             ": the object and its parent both need a RectTransform; the size is left as it is");
        return;
    }
    // Copies the parent's size delta as it stands at this moment, not a computed width and height.
    own->SetSizeDelta(parentRect->sizeDelta());
}

// ---- InvertToggleImage ---------------------------------------------------------------------

void InvertToggleImage::Awake() {
    auto* toggle = GetComponent<engine::ui::Toggle>();
    if (!toggle) return;
    toggle->onValueChanged.AddListener([this](bool on) { InvertedSetGraphic(on); }, this);
    InvertedSetGraphic(toggle->isOn);  // the starting value counts too, not only changes
}

void InvertToggleImage::InvertedSetGraphic(bool onOff) {
    // An unset or vanished graphic is skipped, so the toggle itself keeps working without one.
    if (auto* g = myGraphic.Get()) g->SetEnabled(!onOff);
}

// ---- OnlyIOS -------------------------------------------------------------------------------

void OnlyIOS::Awake() { engine::Destroy(&gameObject()); }

// ---- AdaptingEventSystemDragThreshold ------------------------------------------------------

int AdaptingEventSystemDragThreshold::PixelDragFor(float dpi, int referenceDPI, float referencePixelDrag) {
    // An unknown density would give 0, and a threshold of 0 turns every tap on something
    // draggable into a drag: the reference threshold is the better guess.
    if (!std::isfinite(dpi) || dpi <= 0 || referenceDPI <= 0) return RoundHalfEven(referencePixelDrag);
    // With a reference of 8 pixels at 100 dpi, a 160 dpi screen gives 8 * 1.6 = 12.8, rounded to
    // 13.
    return RoundHalfEven(referencePixelDrag * (dpi / float(referenceDPI)));
}

void AdaptingEventSystemDragThreshold::Awake() {
    // With runOnAwake off neither Awake nor Update sets a threshold; it then changes only when
    // UpdatePixelDrag is called from elsewhere.
    if (runOnAwake) UpdatePixelDrag(engine::Device::ScreenDpi());
}

void AdaptingEventSystemDragThreshold::Update() {
    if (runOnAwake && engine::Device::ScreenDpi() != dpi_) UpdatePixelDrag(engine::Device::ScreenDpi());
}

void AdaptingEventSystemDragThreshold::UpdatePixelDrag(float screenDpi) {
    // Noted before the event system is looked up, so a missing one is warned about once per
    // density and not in every frame.
    dpi_ = screenDpi;
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    // During the scene's creation the event system beside this component may not be enabled
    // yet; it is the one meant.
    if (!es) es = GetComponent<engine::ui::EventSystem>();
    // The field holds the outcome of the lookup and is not an input: a value configured on the
    // object is overwritten, even when no event system was found.
    eventSystem = engine::Handle<engine::ui::EventSystem>(es);
    if (!es) {
        engine::Log::Warning(
            "Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to the script");
        return;
    }
    // Reported but not fatal: PixelDragFor meets the same condition and returns the rounded
    // reference drag, so the threshold is still set.
    if (referenceDPI <= 0)
        engine::Log::Error("AdaptingEventSystemDragThreshold on " + gameObject().path() +
                           ": referenceDPI must be above 0; the reference drag is used as it is");
    es->SetDragThreshold(PixelDragFor(screenDpi, referenceDPI, referencePixelDrag));
}

// ---- Registration --------------------------------------------------------------------------

void RegisterScreenAdaptationTypes() {
    // Components without settings are registered by name alone. Remembered values such as
    // applied_, screen_ and dpi_ are not fields, so every new component begins from its class
    // defaults.
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<AspectRatioScaler>("AspectRatioScaler", [](engine::TypeBuilder<AspectRatioScaler>& b) {
        b.Field("LandscapeAspectPercentage", &AspectRatioScaler::LandscapeAspectPercentage)
            .Field("SquareTabletAspectPercentage", &AspectRatioScaler::SquareTabletAspectPercentage)
            .Field("IphoneXAspectPercentage", &AspectRatioScaler::IphoneXAspectPercentage);
    });
    reg.Register<CanvasAspectAdaptor>("CanvasAspectAdaptor");
    reg.Register<InheritParentSize>("InheritParentSize");
    reg.Register<InvertToggleImage>("InvertToggleImage", [](engine::TypeBuilder<InvertToggleImage>& b) {
        b.Field("myGraphic", &InvertToggleImage::myGraphic);
    });
    reg.Register<OnlyIOS>("OnlyIOS");
    reg.Register<AdaptingEventSystemDragThreshold>(
        "AdaptingEventSystemDragThreshold", [](engine::TypeBuilder<AdaptingEventSystemDragThreshold>& b) {
            b.Field("eventSystem", &AdaptingEventSystemDragThreshold::eventSystem)
                .Field("referenceDPI", &AdaptingEventSystemDragThreshold::referenceDPI)
                .Field("referencePixelDrag", &AdaptingEventSystemDragThreshold::referencePixelDrag)
                .Field("runOnAwake", &AdaptingEventSystemDragThreshold::runOnAwake);
        });
}

}  // namespace foundation
