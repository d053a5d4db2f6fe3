/*
 * Draws sprites and triangle meshes for the canvas and decides which local points count as hits.
 * An image first settles the rectangle its sprite covers, then emits one quad for a full image or
 * a bar, or a triangle fan for a radial sweep. The alpha hit test goes through the same rectangle
 * and the same linear mapping as the drawing, so touches line up with the pixels shown. A mesh
 * graphic asks OnPopulateMesh for a fresh copy of its triangles both when drawing and when hit
 * testing, so an override affects both alike.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log.hpp"

namespace engine::ui {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// The texture coordinates of a local point, mapping `drawn` linearly onto `uv`.
Vec2 UvAt(Vec2 p, Rect drawn, Rect uv) {
    // A rectangle with no width or height would divide by zero; the fraction then falls back to 0,
    // the start of `uv` on that axis.
    float fx = drawn.width != 0 ? (p.x - drawn.x) / drawn.width : 0;
    float fy = drawn.height != 0 ? (p.y - drawn.y) / drawn.height : 0;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// Each cross product tells on which side of one edge p lies. Mixed signs mean outside, so either
// winding works, and a point exactly on an edge gives 0 and counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    auto cross = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    float d1 = cross(p, a, b), d2 = cross(p, b, c), d3 = cross(p, c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}
}  // namespace

// ---- Image ------------------------------------------------------------------------------------

Rect Image::DrawnRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite) return r;
    Vec2 s = sprite->size();
    // Both ratios below divide by these sizes, so an empty sprite or rectangle keeps the plain
    // rect.
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
    // The wider shape is bound by width, the other by height. A 200x100 sprite (ratio 2) in a
    // 100x100 rect (ratio 1) gets height 100 / 2 = 50 and is moved up by 25 to sit in the middle.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        return {r.x, r.y + (r.height - h) / 2, r.width, h};
    }
    float w = r.height * spriteRatio;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
}

// Takes the preferred sizes from GetLayoutSizes, so the native size and the size reported to
// layout groups cannot drift apart.
void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, GetLayoutSizes(Axis::Horizontal).preferred);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, GetLayoutSizes(Axis::Vertical).preferred);
}

LayoutSizes Image::GetLayoutSizes(Axis axis) const {
    // Zero is an opinion while -1 is not: an image without a sprite asks for no space but leaves
    // the flexible size to other elements.
    if (!sprite) return {0, 0, -1};
    // 64 pixels at 50 pixels per unit become 64 * 100 / 50 = 128 canvas units.
    float scale = 100.0f / sprite->pixelsPerUnit();
    float v = (axis == Axis::Horizontal ? sprite->size().x : sprite->size().y) * scale;
    return {0, v, -1};
}

void Image::OnDraw(GraphicDrawContext& ctx) {
    Color c = drawColor();
    const render::Texture* tex = sprite ? sprite->texture().get() : nullptr;
    Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    Rect r = DrawnRect();
    // A full fill takes the plain quad whatever the method, so the radial code below only meets
    // sweeps shorter than a full turn.
    if (type == Type::Simple || fillAmount >= 1) {
        ctx.Quad(tex, r, uv, c);
        return;
    }
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        bool fromEnd = fillOrigin == 1;
        Rect part = r, partUv = uv;
        if (horizontal) {
            // Rectangle and texture coordinates are cut by the same fraction, which crops the
            // sprite instead of squeezing it. With width 200, amount 0.25 and origin 1, the part
            // is 50 wide, starts at 150 and shows the last quarter of `uv`.
            part.width = r.width * amount;
            partUv.width = uv.width * amount;
            if (fromEnd) {
                part.x = r.x + r.width - part.width;
                partUv.x = uv.x + uv.width - partUv.width;
            }
        } else {
            part.height = r.height * amount;
            partUv.height = uv.height * amount;
            if (fromEnd) {
                part.y = r.y + r.height - part.height;
                partUv.y = uv.y + uv.height - partUv.height;
            }
        }
        ctx.Quad(tex, part, partUv, c);
        return;
    }
    // Radial: a fan from the centre over the part of the rectangle the sweep covers.
    Vec2 centre = r.Center();
    float hw = r.width / 2, hh = r.height / 2;
    if (hw <= 0 || hh <= 0) return;
    // Start angles in radians, counter-clockwise from the positive x axis with y upwards, indexed
    // by fillOrigin: bottom, right, top, left.
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 2 * kPi;
    // Follows a ray from the centre to the rectangle's edge: the nearer of the vertical and
    // horizontal sides sets the length. A ray almost parallel to a side would divide by nearly 0,
    // so that side gets a huge distance and loses the min.
    auto boundary = [&](float a) {
        float dx = std::cos(a), dy = std::sin(a);
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    std::vector<std::pair<float, Vec2>> points;  // (distance along the sweep, point)
    points.push_back({0, boundary(start)});
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (Vec2 k : corners) {
        float a = std::atan2(k.y - centre.y, k.x - centre.x);
        // Turns the corner's angle into a distance along the sweep, from 0 up to 2 pi. The angle
        // difference is never below -2 pi, so adding 4 pi keeps fmod's input positive. Starting at
        // the bottom and going clockwise, the lower left corner of a square lies pi / 4 along.
        float s = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);
        // Strict bounds leave out corners at either end of the sweep, where a boundary point
        // already stands.
        if (s > 0 && s < sweep) points.push_back({s, k});
    }
    points.push_back({sweep, boundary(start + dir * sweep)});
    // The corners were visited in a fixed order; the fan needs its rim in sweep order or its
    // triangles would overlap.
    std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<render::Vertex> verts;
    std::vector<int> idx;
    verts.push_back({centre, c, UvAt(centre, r, uv)});
    for (auto& [s, p] : points) verts.push_back({p, c, UvAt(p, r, uv)});
    // Vertex 0 is the centre and each neighbouring pair of rim points closes one triangle. A
    // quarter sweep of a square from the bottom has three rim points, giving (0, 1, 2) and (0, 2,
    // 3).
    for (int i = 1; i + 1 < int(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    ctx.Triangles(tex, verts, idx);
}

bool Image::IsRaycastLocationValid(Vec2 local) const {
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    Rect drawn = DrawnRect();
    // With preserveAspect, the margins beside the sprite miss here before any alpha is read.
    if (!drawn.Contains(local)) return false;
    // The unit rectangle, not sprite->uv(), so AlphaAt receives 0..1 across the sprite itself
    // rather than its place in the texture.
    Vec2 uv = UvAt(local, drawn, {0, 0, 1, 1});
    return sprite->AlphaAt(uv) >= alphaHitTestMinimumThreshold;
}

// ---- MeshGraphic ------------------------------------------------------------------------------

void MeshGraphic::SetMesh(std::vector<render::Vertex> vertices, std::vector<int> indices) {
    if (indices.size() % 3 != 0) throw std::out_of_range("mesh index count is not a multiple of three");
    for (int i : indices)
        if (i < 0 || i >= int(vertices.size()))
            throw std::out_of_range("mesh index " + std::to_string(i) + " out of range (" +
                                    std::to_string(vertices.size()) + " vertices)");
    // Reached only once the checks have passed, so a throw leaves the previous mesh in place.
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    reported_ = false;
}

void MeshGraphic::OnPopulateMesh(std::vector<render::Vertex>& vertices, std::vector<int>& indices) const {
    vertices = vertices_;
    indices = indices_;
}

void MeshGraphic::OnDraw(GraphicDrawContext& ctx) {
    std::vector<render::Vertex> v;
    std::vector<int> idx;
    OnPopulateMesh(v, idx);
    // Checked again because an override of OnPopulateMesh does not go through SetMesh's checks.
    bool ok = idx.size() % 3 == 0;
    for (int i : idx) ok = ok && i >= 0 && i < int(v.size());
    if (!ok) {
        // Logs once rather than each frame; only SetMesh rearms the message.
        if (!reported_)
            Log::Error("Mesh of '" + gameObject().path() + "' has an index out of range or a partial triangle; not drawn");
        reported_ = true;
        return;
    }
    Color c = drawColor();
    // Tints the local copy. Tinting vertices_ would multiply the colour in again on each draw.
    for (auto& x : v) x.color = x.color * c;
    if (!idx.empty()) ctx.Triangles(texture.get(), v, idx);
}

bool MeshGraphic::IsRaycastLocationValid(Vec2 local) const {
    if (!hitTestTriangles) return true;
    std::vector<render::Vertex> v;
    std::vector<int> idx;
    OnPopulateMesh(v, idx);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        // A bad index ends the test as a miss, unless an earlier triangle was already hit.
        if (a < 0 || b < 0 || c < 0 || a >= int(v.size()) || b >= int(v.size()) || c >= int(v.size())) return false;
        if (InTriangle(local, v[size_t(a)].position, v[size_t(b)].position, v[size_t(c)].position)) return true;
    }
    return false;
}

}  // namespace engine::ui
