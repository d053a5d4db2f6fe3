/*
 * Turns sprite renderers into textured quads for a camera. SpritesInDrawOrder collects and sorts
 * the drawable renderers, WorldCorners places each sprite in the world, and DrawWorldSprites
 * projects those corners to the screen, culls and emits them. The background quad comes from a
 * separate function, and RegisterRenderTypes exposes the component fields to the type registry.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"

namespace engine::render {

bool SpriteRenderer::WorldCorners(Vec2 (&corners)[4]) const {
    if (!sprite) return false;
    Vec2 size = sprite->worldSize(), pivot = sprite->pivot();
    // The pivot becomes the local origin: a 2x1 sprite with pivot (0.5, 0.5) spans x -1..1 and y
    // -0.5..0.5.
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    // Flipping mirrors the sprite about its pivot; the texture corners stay with their vertices.
    float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    // The order must stay lower-left, lower-right, upper-right, upper-left even when flipped,
    // because the UVs are matched to corners by position. With pivot.x = 0 and width 2, flipX
    // moves the right edge from 2 to -2.
    const Vec2 local[4] = {{x0 * sx, y0 * sy}, {x1 * sx, y0 * sy}, {x1 * sx, y1 * sy}, {x0 * sx, y1 * sy}};
    const Transform& t = transform();
    for (int i = 0; i < 4; ++i) corners[i] = t.TransformPoint(Vec3(local[i])).xy();
    return true;
}

Rect SpriteRenderer::bounds() const {
    Vec2 c[4];
    if (!WorldCorners(c)) {
        Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    return BoundsOf(c);
}

std::vector<SpriteRenderer*> SpritesInDrawOrder() {
    auto* eng = Engine::CurrentOrNull();
    if (!eng) return {};
    // Depth first in hierarchy order, so a parent draws before its children and siblings in order.
    auto all = eng->world().FindObjectsOfType<SpriteRenderer>();
    // Dropping renderers without a sprite here lets DrawWorldSprites dereference r->sprite
    // unchecked.
    std::erase_if(all, [](SpriteRenderer* r) { return !r->isActiveAndEnabled() || !r->sprite; });
    // The sort must be stable: renderers with equal sortingOrder keep the hierarchy order they
    // were found in.
    std::stable_sort(all.begin(), all.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

void DrawCameraBackground(const Camera& camera, DrawList& list) {
    Vec2 screen = Camera::ScreenSize();
    if (camera.clearBackground) list.Quad(nullptr, {0, 0, screen.x, screen.y}, {0, 0, 1, 1}, camera.backgroundColor);
}

void DrawWorldSprites(const Camera& camera, DrawList& list) {
    Vec2 screen = Camera::ScreenSize();
    for (SpriteRenderer* r : SpritesInDrawOrder()) {
        if (r->color.a <= 0) continue;
        Vec2 c[4];
        if (!r->WorldCorners(c)) continue;
        Vec2 s[4];
        // Starts inverted, so the first corner sets all four limits.
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        for (int i = 0; i < 4; ++i) {
            Vec3 p = camera.WorldToScreenPoint(Vec3(c[i]));
            s[i] = p.xy();
            x0 = std::min(x0, s[i].x), x1 = std::max(x1, s[i].x);
            y0 = std::min(y0, s[i].y), y1 = std::max(y1, s[i].y);
        }
        // Tests the bounding box of the projected corners, not the corners themselves, since a
        // sprite larger than the screen can cover it with every corner outside.
        if (x1 < 0 || y1 < 0 || x0 > screen.x || y0 > screen.y) continue;  // off screen
        list.Quad(r->sprite->texture().get(), s, r->sprite->uv(), r->color);
    }
}

void RegisterRenderTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Register<Camera>("Camera", [](TypeBuilder<Camera>& b) {
        b.Field("orthographicSize", &Camera::orthographicSize);
        b.Field("backgroundColor", &Camera::backgroundColor);
        b.Field("clearBackground", &Camera::clearBackground);
        b.Field("depth", &Camera::depth);
    });
    reg.Register<SpriteRenderer>("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& b) {
        // A shared_ptr field, so it loads through FieldTraits in resource_field.hpp: the data
        // holds a resource path or null.
        b.Field("sprite", &SpriteRenderer::sprite);
        b.Field("color", &SpriteRenderer::color);
        b.Field("sortingOrder", &SpriteRenderer::sortingOrder);
        b.Field("flipX", &SpriteRenderer::flipX);
        b.Field("flipY", &SpriteRenderer::flipY);
    });
}

}  // namespace engine::render
