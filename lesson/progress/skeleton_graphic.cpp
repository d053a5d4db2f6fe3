/*
 * Draws a sprite animation's parts as canvas triangles: the parts' world corners are brought into
 * the object's local space, scaled to canvas units and moved to the art origin, then emitted as
 * textured quads. DrawnParts does this geometry for both OnDraw and PartCorners, so a check sees
 * the corners that are painted. The world renderers are kept disabled, yet their sprite, colour
 * and corners are still read here.
 */
#include "lesson/progress/skeleton_graphic.hpp"

#include <array>

#include "engine/motion/sprite_animation.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace lesson {
namespace {

// The sprite renderers of the animation's parts, in the order they draw (the skeleton file's).
std::vector<engine::render::SpriteRenderer*> PartRenderers(const engine::SpriteAnimation& anim) {
    std::vector<engine::render::SpriteRenderer*> out;
    if (!anim.skeleton) return out;
    for (const engine::SkeletonPart& p : anim.skeleton->parts)
        if (engine::GameObject* part = anim.Part(p.name))
            if (auto* r = part->GetComponent<engine::render::SpriteRenderer>()) out.push_back(r);
    return out;
}

}  // namespace

engine::SpriteAnimation* SkeletonGraphic::animation() const {
    return GetComponent<engine::SpriteAnimation>();
}

// Repeated at every LateUpdate, so a renderer enabled since the last call is switched off again.
void SkeletonGraphic::HideWorldSprites() {
    if (engine::SpriteAnimation* anim = animation())
        for (engine::render::SpriteRenderer* r : PartRenderers(*anim))
            if (r->enabled()) r->SetEnabled(false);
}

std::vector<SkeletonGraphic::DrawnPart> SkeletonGraphic::DrawnParts() const {
    std::vector<DrawnPart> out;
    engine::SpriteAnimation* anim = animation();
    if (!anim) return out;
    engine::Rect r = rectTransform().rect();
    // With r.x = -100, a width of 200 and artOrigin.x = 0.5, the origin is -100 + 200 * 0.5 = 0,
    // the middle of the rectangle.
    engine::Vec2 origin{r.x + r.width * artOrigin.x, r.y + r.height * artOrigin.y};
    // Skeleton units back to art pixels, then to canvas units.
    float scale = (anim->pixelsPerUnit > 0 ? anim->pixelsPerUnit : 1) * artScale;
    for (engine::render::SpriteRenderer* part : PartRenderers(*anim)) {
        engine::Vec2 world[4];
        // Only the object's active state is tested, not enabled(): HideWorldSprites has disabled
        // these renderers, so testing that would leave nothing to draw.
        if (!part->gameObject().activeInHierarchy() || !part->WorldCorners(world)) continue;
        DrawnPart d{part, {}};
        for (int i = 0; i < 4; ++i)
            d.corners[size_t(i)] = origin + transform().InverseTransformPoint(engine::Vec3(world[i])).xy() * scale;
        out.push_back(d);
    }
    return out;
}

std::vector<std::array<engine::Vec2, 4>> SkeletonGraphic::PartCorners() const {
    std::vector<std::array<engine::Vec2, 4>> out;
    for (const DrawnPart& d : DrawnParts()) out.push_back(d.corners);
    return out;
}

void SkeletonGraphic::OnDraw(engine::ui::GraphicDrawContext& ctx) {
    // Two triangles share the diagonal from corner 0 to corner 2; the uv corners below follow the
    // same order as the positions.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (const DrawnPart& d : DrawnParts()) {
        const auto& c = d.corners;
        engine::Rect uv = d.renderer->sprite->uv();
        engine::Color colour = d.renderer->color * drawColor();
        const engine::render::Vertex v[4] = {{c[0], colour, {uv.x, uv.y}},
                                             {c[1], colour, {uv.x + uv.width, uv.y}},
                                             {c[2], colour, {uv.x + uv.width, uv.y + uv.height}},
                                             {c[3], colour, {uv.x, uv.y + uv.height}}};
        ctx.Triangles(d.renderer->sprite->texture().get(), v, idx);
    }
}

}  // namespace lesson
