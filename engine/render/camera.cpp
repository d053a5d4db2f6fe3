/*
 * Maps between world units and screen pixels for an orthographic view, and picks the cameras that
 * draw and their order. Each conversion reads the transform, `orthographicSize` and the screen
 * size afresh, so a moved camera or resized window takes effect on the next call. Both point
 * conversions share `unitsPerPixel` as their scale, which makes them inverses while that scale is
 * above zero.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"

namespace engine::render {

std::vector<Camera*> Camera::AllInDrawOrder() {
    auto* eng = Engine::CurrentOrNull();
    if (!eng) return {};
    auto all = eng->world().FindObjectsOfType<Camera>();
    std::erase_if(all, [](Camera* c) { return !c->isActiveAndEnabled(); });
    // Stable, so cameras of equal depth keep the order the world returned them in.
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return all;
}

Camera* Camera::main() {
    auto all = AllInDrawOrder();
    for (Camera* c : all)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

Vec2 Camera::ScreenSize() {
    if (auto* rs = RenderSystem::CurrentOrNull()) return rs->screenSize();
    return {1280, 720};
}

float Camera::aspect() const {
    Vec2 s = ScreenSize();
    return s.y > 0 ? s.x / s.y : 1;
}

float Camera::unitsPerPixel() const {
    // With `orthographicSize` 5 and a height of 720 this gives 10 / 720, about 0.0139 units per
    // pixel.
    Vec2 s = ScreenSize();
    return s.y > 0 ? 2 * orthographicSize / s.y : 0;
}

Rect Camera::viewRect() const {
    Vec3 p = transform().position();
    float h = 2 * orthographicSize, w = h * aspect();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = ScreenSize();
    Vec3 p = transform().position();
    float k = unitsPerPixel();
    // A zero scale would divide by zero below, so the point lands on the screen centre.
    if (k <= 0) return {s.x / 2, s.y / 2, world.z - p.z};
    return {s.x / 2 + (world.x - p.x) / k, s.y / 2 + (world.y - p.y) / k, world.z - p.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 s = ScreenSize();
    Vec3 p = transform().position();
    float k = unitsPerPixel();
    return {p.x + (screen.x - s.x / 2) * k, p.y + (screen.y - s.y / 2) * k, p.z + screen.z};
}

}  // namespace engine::render
