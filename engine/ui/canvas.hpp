// Canvases: the roots of UI trees. A root canvas takes the screen (through its scaler), lays
// out its tree, draws its graphics as one draw source of the render system, and gives the event
// system its raycast targets back to front. Also the helpers that shape a canvas's tree:
// CanvasScaler, CanvasGroup, SafeArea and RectMask2D.
//
// Units: an overlay canvas's world units are screen pixels (origin lower-left), so the world
// position of an overlay element is its screen position. A camera canvas stands in front of its
// camera at `planeDistance`, scaled so that it covers the camera's view; screen <-> world goes
// through that camera. A camera canvas without a camera behaves as an overlay.
#pragma once
#include <optional>
#include <vector>

#include "engine/object.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
class Engine;
}
namespace engine::render {
class Camera;
}

namespace engine::ui {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws on top and is hit first. Overlay canvases draw above the world
    // (render::kOverlayOrder + sortingOrder); camera canvases draw in the world band, above the
    // sprites when sortingOrder >= 0 and below them when negative.
    int sortingOrder = 0;
    Handle<render::Camera> worldCamera;
    float planeDistance = 100;

    // A root canvas has no canvas above it; nested canvases are plain parts of their root's tree.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit: the CanvasScaler's on the same object, else 1.
    float scaleFactor() const;
    // The render-system order this canvas draws at.
    int drawOrder() const;
    // Whether the canvas goes through a camera (camera mode with a live camera).
    render::Camera* activeCamera() const;

    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // Places the root over the screen, runs the layout groups and size fitters top down and
    // resolves every rect of the tree. The canvas does this every frame (after Update and the
    // routines, again before drawing and before the event system raycasts); call it, or
    // ForceUpdateCanvases, when code needs positions of a layout changed in the same frame.
    void UpdateLayout();
    // UpdateLayout on every root canvas of the current engine's world.
    static void ForceUpdateCanvases();
    // The enabled root canvases of the current engine's world, in the order they were enabled.
    static std::vector<Canvas*> RootCanvases();

    // One graphic as the canvas sees it in a frame: back to front, with the state the groups
    // and masks above it give it.
    struct Entry {
        Handle<Graphic> graphic;
        float alpha = 1;           // product of canvas-group alphas
        bool blocksRaycasts = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip;                 // screen pixels; valid when clipped
        Rect rect;                 // the graphic's rectangle in its local units
        // Local units -> screen pixels: origin + axisX * x + axisY * y.
        Vec2 origin, axisX{1, 0}, axisY{0, 1};
        // The screen point in local units; false when the mapping is degenerate (zero scale).
        bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    };
    // The graphics of this canvas's tree, back to front, as they stand now.
    std::vector<Entry> CollectGraphics() const;
    // Draws the tree into a draw list (the canvas's draw source calls this).
    void Draw(render::DrawList& list);

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceRoot();
    void Attach();
    void Detach();

    Engine* engine_ = nullptr;
    int serviceId_ = 0;
    render::RenderSystem* renderSystem_ = nullptr;
    int drawSourceId_ = 0;
    int registeredOrder_ = 0;
};

// Scales a canvas with the screen. ConstantPixelSize: `scaleFactor` as given.
// ScaleWithScreenSize: the canvas is `referenceResolution` in size, scaled by
// 2^lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), matchWidthOrHeight), so 0 keeps the
// width, 1 keeps the height, and values between blend the two.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    float ScaleFor(Vec2 screen) const;
};

// Alpha, interactivity and raycast blocking for a subtree. Groups nest by multiplying alpha;
// the flags combine with "and", unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Keeps its element inside the screen's safe area (notches, rounded corners): while enabled it
// sets the element's anchors to the safe area in its canvas and zeroes the offsets. Put it on a
// full-screen child of the canvas and the content under it.
class SafeArea : public Component {
public:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

    // The safe area in screen pixels: the whole screen unless the platform (or a test) sets it.
    static Rect ScreenSafeArea();
    static void SetScreenSafeArea(std::optional<Rect> area);

private:
    Rect applied_{-1, -1, -1, -1};
    Vec2 appliedScreen_{};
};

// Clips the drawing and hit-testing of its descendants to its own rectangle (axis aligned on
// screen): a scroll view's viewport.
class RectMask2D : public Component {};

}  // namespace engine::ui
