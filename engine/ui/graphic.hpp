// Base of everything a canvas draws and the event system can hit: images, labels, custom
// meshes. A graphic lives on an object with a RectTransform under a Canvas; the canvas calls
// OnDraw for each active, enabled graphic in hierarchy order (parents before children, a later
// sibling over an earlier one), and the event system asks the topmost raycast target under the
// pointer whether the point really hits it.
#pragma once
#include <span>
#include <vector>

#include "engine/object.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

class Canvas;

// What a graphic draws with: the frame's draw list, the mapping from the graphic's local units
// (its rect space, see RectTransform::rect) to screen pixels, and the alpha of the canvas groups
// above it. Geometry is given in local units, so rotation and scale of the element apply.
class GraphicDrawContext {
public:
    GraphicDrawContext(render::DrawList& list, const Canvas& canvas, const RectTransform& rt, float alpha);
    // With the local -> screen mapping known: screen = origin + axisX * x + axisY * y.
    GraphicDrawContext(render::DrawList& list, Vec2 origin, Vec2 axisX, Vec2 axisY, float alpha)
        : list_(list), alpha_(alpha), origin_(origin), ax_(axisX), ay_(axisY) {}

    render::DrawList& list() const { return list_; }
    float alpha() const { return alpha_; }  // canvas-group alpha, already applied by the helpers
    Vec2 ToScreen(Vec2 local) const;

    // Vertex positions in local units, colours before the group alpha; the helpers convert both.
    void Triangles(const render::Texture* texture, std::span<const render::Vertex> local, std::span<const int> indices);
    void Quad(const render::Texture* texture, Rect local, Rect uv, Color color);

private:
    render::DrawList& list_;
    float alpha_;
    // local -> screen as an affine map: screen = origin + ax * x + ay * y
    Vec2 origin_, ax_, ay_;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // When false the event system looks through this graphic to what is behind it.
    bool raycastTarget = true;

    // The object's rect transform; throws when the object has a plain transform.
    RectTransform& rectTransform() const;
    // The root canvas drawing this graphic, or nullptr.
    Canvas* canvas() const;

    // Colour multiplier set by selectables (button tint transitions), kept apart from `color`
    // so game code that sets the colour and a button's hover tint do not overwrite each other.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // color * tint: what the graphic draws with before canvas-group alpha.
    Color drawColor() const { return color * tint_; }

    // Emits the graphic's geometry. Called by the canvas while it draws the frame; must not
    // change the hierarchy (create, destroy, reparent objects).
    virtual void OnDraw(GraphicDrawContext& ctx) {}
    // Whether the point (local units, already inside the rect and any clip) hits the graphic:
    // images test their sprite's alpha here. Must not change the hierarchy.
    virtual bool IsRaycastLocationValid(Vec2 local) const { return true; }

private:
    Color tint_ = Color::White();
};

}  // namespace engine::ui
