// Components that fit the user interface to the screen, placed on objects of scenes and
// templates: an element scaled by the screen's aspect ratio (AspectRatioScaler), a canvas that
// follows the screen's width or its height so its reference area always fits (CanvasAspectAdaptor),
// an element that takes its parent's size (InheritParentSize), a graphic hidden while a toggle
// is on (InvertToggleImage), objects meant only for iOS devices removed (OnlyIOS), and the
// touch drag threshold set from the screen's pixel density (AdaptingEventSystemDragThreshold).
//
// A desktop window changes size while the game runs, so the aspect, canvas and drag-threshold
// components act on their creation (or first frame) and again whenever the screen's size or
// density changes.
#pragma once
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "foundation/component_base.hpp"

namespace engine::ui {
class EventSystem;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace foundation {

// Multiplies the element's own scale by a percentage chosen from the screen's aspect ratio a
// (width / height): LandscapeAspectPercentage for 1.5 <= a < 2 (3:2 and 16:9),
// SquareTabletAspectPercentage below 1.5 (4:3 tablets, and every portrait screen) and
// IphoneXAspectPercentage from 2 (2:1, 19.5:9). The scale set on the object is the base; a
// resize rescales from the current scale, so the factor never compounds.
class AspectRatioScaler : public engine::Component {
public:
    float LandscapeAspectPercentage = 100;
    float SquareTabletAspectPercentage = 80;
    float IphoneXAspectPercentage = 110;
    engine::Handle<engine::ui::RectTransform> elementRect;  // the element's rectangle, taken at creation

    // The percentage for an aspect ratio with the given three settings.
    static float PercentageFor(float aspect, float landscape, float squareTablet, float iphoneX);

    // Applies the percentage of the current screen. Called at creation and after a resize.
    void ScaleElementByScreenAspect();
    // The factor applied now (1 until a screen size is known).
    float appliedFactor() const { return applied_; }

    void Awake() override;
    void Update() override;

private:
    float applied_ = 1;
    engine::Vec2 screen_{};
};

// Sets the CanvasScaler on its object to follow the screen's height (match 1) when the screen is
// proportionally wider than the scaler's reference resolution, else its width (match 0, equality
// included): the reference area then always fits on screen, and the extra room goes to the
// sides or to the top and bottom.
class CanvasAspectAdaptor : public engine::Component {
public:
    static float MatchFor(engine::Vec2 referenceResolution, engine::Vec2 screen);

    void Start() override;
    void Update() override;

private:
    void Adapt();
    engine::Vec2 screen_{};
};

// Takes its parent's size delta when created (once; later changes of the parent are not
// followed). A parent without a rectangle is reported and nothing changes.
class InheritParentSize : public core::MonoBehaviourBase {
public:
    void Awake() override;
};

// Hides `myGraphic` while the toggle on the same object is on and shows it while off, from the
// toggle's starting value on. Without a toggle nothing happens.
class InvertToggleImage : public engine::Component {
public:
    engine::Handle<engine::ui::Graphic> myGraphic;

    void InvertedSetGraphic(bool onOff);
    void Awake() override;
};

// Removes its object when created: what carries it belongs only to iOS devices.
class OnlyIOS : public engine::Component {
public:
    void Awake() override;
};

// Sets the current event system's drag threshold to referencePixelDrag pixels scaled by the
// screen's density over referenceDPI (rounded, halves to even), so the same finger movement
// starts a drag on every screen. A screen that reports no density gets referencePixelDrag.
class AdaptingEventSystemDragThreshold : public engine::Component {
public:
    engine::Handle<engine::ui::EventSystem> eventSystem;
    int referenceDPI = 100;
    float referencePixelDrag = 8;
    bool runOnAwake = true;  // also follows later changes of the screen's density

    // The threshold in pixels for a density (0, negative or not finite: unknown).
    static int PixelDragFor(float screenDpi, int referenceDPI, float referencePixelDrag);

    void UpdatePixelDrag(float screenDpi);
    void Awake() override;
    void Update() override;

private:
    float dpi_ = -1;
};

void RegisterScreenAdaptationTypes();

}  // namespace foundation
