// Internal: the draw sources of the motion layer on the current render system: particles of
// emitters outside any canvas (above the world's sprites) and camera vignettes (above the world,
// below the screen-space canvases). Made per engine on first use; it follows the render system
// when one is made or replaced, checking once a frame.
#pragma once

namespace engine {
class Engine;
namespace render {
class RenderSystem;
}

class OverlayDrawing {
public:
    explicit OverlayDrawing(Engine& engine);
    ~OverlayDrawing();
    OverlayDrawing(const OverlayDrawing&) = delete;
    OverlayDrawing& operator=(const OverlayDrawing&) = delete;

    // Makes sure the current engine has one.
    static void Ensure();
    void Attach();

private:
    Engine& engine_;
    int service_ = 0;
    render::RenderSystem* system_ = nullptr;
    int particles_ = 0, vignettes_ = 0;
};
}  // namespace engine
