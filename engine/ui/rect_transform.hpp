// The rectangle of a UI element: anchors and pivot relative to the parent's rectangle, an
// anchored position and a size delta. The laid-out rectangle lives in the element's local space
// (around its pivot); the canvas above maps local units to world units and to screen pixels.
//
// The local position of the underlying Transform stays the single place the element's
// position is stored, so game code that moves a UI element through the plain Transform API
// (position, SetPosition, SetParent keeping the world position) and code that works with
// anchored positions see the same element. The anchored position is the local position minus
// the anchor reference point; when the parent's rectangle changes size (a screen resize, a
// layout group), the element follows its anchors and keeps its anchored position.
//
// Data files set "anchorMin", "anchorMax", "pivot", "anchoredPosition" and "sizeDelta"; the
// first resolution of a freshly loaded or instantiated element takes its anchored position
// from these fields (a "position" key on the object only contributes z). An element
// instantiated under a parent keeps its anchored position there, or its world position when
// Instantiate is asked to keep it.
#pragma once
#include <array>

#include "engine/object.hpp"

namespace engine::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Changing the pivot keeps the anchored position: the rectangle moves around its pivot.
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Edges relative to the anchors: offsetMin is the lower-left corner minus the lower-left
    // anchor point, offsetMax the upper-right corner minus the upper-right anchor point.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Makes the size along `axis` equal to `size` whatever the anchors stretch over.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one parent edge, `inset` units in from it, with the given size
    // along that edge's axis (what layout groups use to place children).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Stretches the element over its parent: anchors (0,0)-(1,1), no offsets.
    void StretchToParent();

    // The laid-out rectangle in local units, relative to the pivot (x, y: lower-left corner).
    Rect rect() const;
    Vec2 size() const;

    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Corners in screen pixels (origin lower-left), through this element's canvas.
    std::array<Vec2, 4> GetScreenCorners() const;
    // Axis-aligned bounds of the screen corners.
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const;
    // A screen point in local units (the rect's space); false when the element has no canvas
    // or its transform cannot be inverted (zero scale).
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The root canvas this element is drawn by, or nullptr.
    Canvas* canvas() const;

    // Resolves this element against its parent's current rectangle now (the canvas does it
    // for its whole tree every frame; reading accessors resolve on demand).
    void Resolve() const;

protected:
    void OnTransformParentChanged() override;

private:
    friend void RegisterUiTypes();
    friend class Canvas;
    friend struct CanvasWalker;
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;
    // The same, with the parent's rectangle already known (the canvas walk passes it down).
    struct ParentRect {
        bool isRect = false;
        Vec2 size, pivot;
    };
    ParentRect ParentInfo() const;
    Vec2 AnchorReferenceIn(const ParentRect& p) const;
    Vec2 SizeIn(const ParentRect& p) const;
    void ResolveIn(const ParentRect& p) const;
    void Moved();  // after anchors/size changed: re-place this and the rect children

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};

    // Resolution cache: what the local position was last set to and the anchor reference
    // used then, so a move through the plain Transform API is recognised.
    mutable bool resolved_ = false;
    mutable Vec2 writtenLocal_{};
    mutable Vec2 lastRef_{};
};

// The rect transform of an object, or nullptr when it has a plain transform.
RectTransform* RectOf(const GameObject& o);

}  // namespace engine::ui
