/*
 * Maps geometry from a graphic's local units to screen pixels, applies the group alpha and passes
 * it to the draw list; also looks up a graphic's rect transform and canvas.
 */
#include "engine/ui/graphic.hpp"

#include <stdexcept>

#include "engine/ui/canvas.hpp"

namespace engine::ui {

GraphicDrawContext::GraphicDrawContext(render::DrawList& list, const Canvas& canvas, const RectTransform& rt, float alpha)
    : list_(list), alpha_(alpha) {
    // Three probed points define the affine map; subtracting the origin leaves pure axes. With
    // origin (100,50) and axes (2,0) and (0,2), local (10,5) lands on (120,60).
    origin_ = canvas.WorldToScreen(rt.TransformPoint({0, 0, 0}));
    ax_ = canvas.WorldToScreen(rt.TransformPoint({1, 0, 0})) - origin_;
    ay_ = canvas.WorldToScreen(rt.TransformPoint({0, 1, 0})) - origin_;
}

Vec2 GraphicDrawContext::ToScreen(Vec2 p) const { return origin_ + ax_ * p.x + ay_ * p.y; }

void GraphicDrawContext::Triangles(const render::Texture* texture, std::span<const render::Vertex> local,
                                   std::span<const int> indices) {
    // Copied because the caller's vertices are read-only and stay in local units.
    std::vector<render::Vertex> v(local.begin(), local.end());
    for (auto& x : v) {
        x.position = ToScreen(x.position);
        x.color.a *= alpha_;
    }
    list_.Triangles(texture, v, indices);
}

void GraphicDrawContext::Quad(const render::Texture* texture, Rect r, Rect uv, Color color) {
    color.a *= alpha_;
    // Axis-aligned on screen (no rotation): the plain quad is cheaper for the backend.
    if (ax_.y == 0 && ay_.x == 0 && ax_.x >= 0 && ay_.y >= 0) {
        // Mirrored elements have a negative axis and take the four-corner path below, so width and
        // height here are not flipped by the mapping.
        Vec2 a = ToScreen({r.x, r.y}), b = ToScreen({r.x + r.width, r.y + r.height});
        list_.Quad(texture, {a.x, a.y, b.x - a.x, b.y - a.y}, uv, color);
        return;
    }
    const Vec2 corners[4] = {ToScreen({r.x, r.y}), ToScreen({r.x + r.width, r.y}),
                             ToScreen({r.x + r.width, r.y + r.height}), ToScreen({r.x, r.y + r.height})};
    list_.Quad(texture, corners, uv, color);
}

RectTransform& Graphic::rectTransform() const {
    auto* rt = RectOf(gameObject());
    // Throws where canvas() returns null for the same condition.
    if (!rt) throw std::logic_error("graphic on '" + gameObject().path() + "' has no RectTransform");
    return *rt;
}

Canvas* Graphic::canvas() const {
    auto* rt = RectOf(gameObject());
    return rt ? rt->canvas() : nullptr;
}

}  // namespace engine::ui
