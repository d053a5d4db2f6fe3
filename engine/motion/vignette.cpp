/*
 * Darkens or tints the screen edges with a camera effect, drawn as layered quads and a ring mesh
 * in screen pixels. MakeSpace turns the component's centre and roundness into a normalised space,
 * which both the point query and the mesh builder use, so they agree on where the border starts
 * and how it fades. Draw stacks the layers from back to front: noise, overlay, mask picture or
 * generated mesh, tint, then brightness. Since they blend over each other, their order changes the
 * picture.
 */
#include "engine/motion/vignette.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/motion/overlay_draw.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"

namespace engine {
namespace {
float Smoothstep(float a, float b, float x) {
    // An empty or reversed range becomes a hard step at a, which also avoids dividing by zero.
    if (b <= a) return x >= a ? 1.f : 0.f;
    float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Normalised space: x is stretched by `sx` so that roundness 1 gives a circle.
struct Space {
    Vec2 c;          // centre, pixels
    float hw, hh;    // half screen, pixels
    float sx;        // x stretch
    float farthest;  // distance of the farthest corner
    Vec2 ToNorm(Vec2 p) const { return {(p.x - c.x) / hw * sx, (p.y - c.y) / hh}; }
    Vec2 ToScreen(Vec2 n) const { return {c.x + n.x / sx * hw, c.y + n.y * hh}; }
};

// Roundness 0 keeps sx at 1, so the border is an ellipse with the screen's proportions. Roundness
// 1 on 1920x1080 gives sx 1.78, so a pixel counts the same along x and y and the border is a
// circle.
Space MakeSpace(const CameraVignette& v, Vec2 screen) {
    Space s;
    // At least one pixel, because ToNorm divides by both halves.
    s.hw = std::max(1.f, screen.x / 2);
    s.hh = std::max(1.f, screen.y / 2);
    s.c = {v.center.x * screen.x, v.center.y * screen.y};
    float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    s.sx = Lerp(1.f, aspect, std::clamp(v.roundness, 0.f, 1.f));
    s.farthest = 0;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{screen.x, 0}, Vec2{0, screen.y}, screen})
        s.farthest = std::max(s.farthest, s.ToNorm(corner).Length());
    if (s.farthest <= 0) s.farthest = 1;
    return s;
}
}  // namespace

void CameraVignette::OnEnable() { OverlayDrawing::Ensure(); }

float CameraVignette::VignetteAlphaAt(Vec2 screen, Vec2 point) const {
    Space s = MakeSpace(*this, screen);
    float inner = 1 - std::clamp(intensity, 0.f, 1.f);
    float d = s.ToNorm(point).Length() / s.farthest;
    return std::clamp(color.a, 0.f, 1.f) * Smoothstep(inner, inner + std::max(0.f, smoothness), d);
}

// Replaces the contents of both vectors; they stay empty when nothing would show. The area inside
// the first ring gets no triangles, and the outer rings may reach beyond the screen.
void CameraVignette::BuildVignetteMesh(Vec2 screen, std::vector<render::Vertex>& vertices,
                                       std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    if (intensity <= 0 || color.a <= 0 || screen.x <= 0 || screen.y <= 0) return;
    Space s = MakeSpace(*this, screen);
    float inner = 1 - std::clamp(intensity, 0.f, 1.f);
    float soft = std::max(0.f, smoothness);
    // Rings from where the border starts to just past the farthest corner; the soft part gets
    // most of them so the fade looks smooth.
    std::vector<float> rings;
    constexpr int kSoftRings = 12;
    // The sides of a 48-sided ring cut inside its circle, but at 1.05 they still pass at about
    // 1.048, beyond the farthest corner at 1.
    float outer = std::min(inner + soft, 1.05f);
    for (int i = 0; i <= kSoftRings; ++i) rings.push_back(inner + (outer - inner) * float(i) / kSoftRings);
    if (rings.back() < 1.05f) rings.push_back(1.05f);
    // Two rings at the same radius, the first with alpha 0 and the second with full alpha, make a
    // sharp edge without a visible fade.
    if (soft <= 0) rings = {inner, inner, 1.05f};
    constexpr int kSegments = 48;
    Color c = color;
    for (size_t r = 0; r < rings.size(); ++r) {
        // Uses inner + soft rather than the capped outer radius, so a fade cut off at 1.05 keeps
        // the same slope as VignetteAlphaAt.
        float a = std::clamp(color.a, 0.f, 1.f) * ((soft <= 0) ? (r == 0 ? 0.f : 1.f) : Smoothstep(inner, inner + soft, rings[r]));
        for (int k = 0; k < kSegments; ++k) {
            float ang = 2 * std::numbers::pi_v<float> * float(k) / kSegments;
            Vec2 n{std::cos(ang) * rings[r] * s.farthest, std::sin(ang) * rings[r] * s.farthest};
            vertices.push_back(render::Vertex{s.ToScreen(n), Color{c.r, c.g, c.b, a}, {0, 0}});
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        int a0 = int(r) * kSegments, b0 = int(r + 1) * kSegments;
        // One vertex per ring is enough to test, as a whole ring shares its alpha.
        bool clear = vertices[size_t(a0)].color.a <= 0 && vertices[size_t(b0)].color.a <= 0;
        if (clear) continue;
        for (int k = 0; k < kSegments; ++k) {
            // Wraps to vertex 0 so the last segment closes the ring.
            int k1 = (k + 1) % kSegments;
            indices.insert(indices.end(), {a0 + k, b0 + k, b0 + k1, a0 + k, b0 + k1, a0 + k1});
        }
    }
    if (indices.empty()) vertices.clear();
}

void CameraVignette::Draw(render::DrawList& list, Vec2 screen) const {
    Rect full{0, 0, screen.x, screen.y};
    auto flip = [&](Rect uv) {
        // Starts at the opposite edge with a negative size: x 0.25 and width 0.5 become x 0.75 and
        // width -0.5, the same area mirrored.
        if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
        if (flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        return uv;
    };
    // Trims the parts of the ring mesh that lie outside the screen.
    list.PushClip(full);
    if (noiseEnabled && noiseSprite && noiseAmount > 0) {
        // Half the noise picture, moving with time and jittered by the effect's random value.
        double t = Engine::CurrentOrNull() ? Engine::Current().time().time() : 0;
        Rect uv = noiseSprite->uv();
        // The offset stays below 0.5, so the half-size window never leaves the sprite's own uv
        // area. Adding 1000 keeps the fmod input positive for moderate negative speeds; a negative
        // result would move the window out of the sprite.
        float ox = float(std::fmod(t * noiseSpeed.x * 0.1 + randomValue * 0.25 + 1000, 0.5));
        float oy = float(std::fmod(t * noiseSpeed.y * 0.1 + randomValue * 0.25 + 1000, 0.5));
        Rect part{uv.x + ox * uv.width, uv.y + oy * uv.height, uv.width / 2, uv.height / 2};
        list.Quad(noiseSprite->texture().get(), full, flip(part), Color{1, 1, 1, std::clamp(noiseAmount, 0.f, 1.f)});
    }
    if (overlaySprite && overlayAmount > 0)
        list.Quad(overlaySprite->texture().get(), full, flip(overlaySprite->uv()),
                  Color{1, 1, 1, std::clamp(overlayAmount, 0.f, 1.f)});
    if (maskSprite) {
        // With a mask picture, intensity acts as plain opacity; centre, roundness and smoothness
        // have no effect.
        if (intensity > 0)
            list.Quad(maskSprite->texture().get(), full, flip(maskSprite->uv()),
                      Color{color.r, color.g, color.b, std::clamp(intensity, 0.f, 1.f) * color.a});
    } else {
        std::vector<render::Vertex> v;
        std::vector<int> idx;
        BuildVignetteMesh(screen, v, idx);
        if (!idx.empty()) list.Triangles(nullptr, v, idx);
    }
    if (tintEnabled && tintStrength > 0)
        list.Quad(nullptr, full, {0, 0, 1, 1}, Color{tint.r, tint.g, tint.b, std::clamp(tint.a * tintStrength, 0.f, 1.f)});
    // Below 1 a black layer darkens (0.7 gives alpha 0.3); above 1 a white one lightens (3 gives
    // 0.5, 5 is fully white). Exactly 1 draws nothing.
    float b = std::clamp(brightness, 0.f, 5.f);
    if (b < 1) list.Quad(nullptr, full, {0, 0, 1, 1}, Color{0, 0, 0, 1 - b});
    else if (b > 1) list.Quad(nullptr, full, {0, 0, 1, 1}, Color{1, 1, 1, std::min(1.f, (b - 1) / 4)});
    list.PopClip();
}

void RegisterVignetteTypes() {
    TypeRegistry::Get().Register<CameraVignette>("CameraVignette", [](TypeBuilder<CameraVignette>& b) {
        b.Field("intensity", &CameraVignette::intensity);
        b.Field("smoothness", &CameraVignette::smoothness);
        b.Field("roundness", &CameraVignette::roundness);
        b.Field("color", &CameraVignette::color);
        b.Field("center", &CameraVignette::center);
        b.Field("maskSprite", &CameraVignette::maskSprite);
        b.Field("overlaySprite", &CameraVignette::overlaySprite);
        b.Field("overlayAmount", &CameraVignette::overlayAmount);
        b.Field("noiseEnabled", &CameraVignette::noiseEnabled);
        b.Field("noiseSprite", &CameraVignette::noiseSprite);
        b.Field("noiseAmount", &CameraVignette::noiseAmount);
        b.Field("noiseSpeed", &CameraVignette::noiseSpeed);
        b.Field("tintEnabled", &CameraVignette::tintEnabled);
        b.Field("tint", &CameraVignette::tint);
        b.Field("tintStrength", &CameraVignette::tintStrength);
        b.Field("brightness", &CameraVignette::brightness);
        b.Field("saturation", &CameraVignette::saturation);
        b.Field("contrast", &CameraVignette::contrast);
        b.Field("flipX", &CameraVignette::flipX);
        b.Field("flipY", &CameraVignette::flipY);
    });
}

}  // namespace engine
