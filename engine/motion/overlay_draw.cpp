/*
 * Hooks world particles and camera vignettes into the render system's drawing. Attach runs once on
 * construction and then as a frame service, comparing the current render system with the one it
 * last registered on; when they differ it registers both draw sources anew. The draw callbacks
 * look up emitters and vignettes in the world at each draw, so components need not register or
 * unregister themselves.
 */
#include "engine/motion/overlay_draw.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/motion/particles.hpp"
#include "engine/motion/vignette.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

// Particles draw just above the world's sprites; vignettes just below the overlay canvases.
constexpr int kParticleOrder = render::kWorldDrawOrder + 1;
// One step below the overlay canvases, so a vignette darkens the world and its particles but not
// the screen-space interface.
constexpr int kVignetteOrder = render::kOverlayOrder - 1;

OverlayDrawing::OverlayDrawing(Engine& engine) : engine_(engine) {
    service_ = engine.AddFrameService([this] { Attach(); });
    Attach();
}

// The frame service goes first because its callback holds this object. The stored system may have
// been replaced, so it is used only if it is still the current one.
OverlayDrawing::~OverlayDrawing() {
    engine_.RemoveFrameService(service_);
    if (system_ && system_ == render::RenderSystem::CurrentOrNull()) {
        system_->RemoveDrawSource(particles_);
        system_->RemoveDrawSource(vignettes_);
    }
}

void OverlayDrawing::Ensure() {
    if (Engine* e = Engine::CurrentOrNull()) e->Extension<OverlayDrawing>();
}

void OverlayDrawing::Attach() {
    render::RenderSystem* rs = render::RenderSystem::CurrentOrNull();
    if (rs && &rs->engine() != &engine_) rs = nullptr;  // another engine's screen
    if (rs == system_) return;
    // A replaced system is gone or no longer drawn: its sources go with it.
    system_ = rs;
    // The old ids belong to the previous system and mean nothing to the new one.
    particles_ = vignettes_ = 0;
    if (!rs) return;
    Engine* eng = &engine_;
    // The callbacks capture the engine rather than this object. The stable sort keeps emitters of
    // equal sortingOrder in the order they were found. Emitters under a canvas are skipped because
    // the canvas draws them through OnDraw; otherwise they would appear twice.
    particles_ = rs->AddDrawSource(kParticleOrder, [eng](render::DrawList& list) {
        auto emitters = eng->world().FindObjectsOfType<ParticleEmitter>();
        std::stable_sort(emitters.begin(), emitters.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        for (ParticleEmitter* e : emitters)
            if (e->isActiveAndEnabled() && !e->canvas()) e->DrawWorld(list);
    });
    vignettes_ = rs->AddDrawSource(kVignetteOrder, [eng, rs](render::DrawList& list) {
        for (CameraVignette* v : eng->world().FindObjectsOfType<CameraVignette>())
            if (v->isActiveAndEnabled()) v->Draw(list, rs->screenSize());
    });
}

}  // namespace engine
