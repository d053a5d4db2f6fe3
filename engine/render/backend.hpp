// The interface between the render system and the code that rasterises (SDL, in sdl_backend.cpp).
// Internal to engine/render.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/render_system.hpp"

namespace engine {
class Input;
}

namespace engine::render {

class Backend {
public:
    virtual ~Backend() = default;
    virtual Vec2 size() const = 0;          // drawable pixels
    virtual float pixelScale() const { return 1; }
    virtual void Draw(const DrawList& list, Color clear) = 0;
    // The target lost its picture: the next Draw draws even an unchanged frame.
    virtual void Invalidate() {}
    virtual double Present(double maxFps) = 0;
    virtual bool PollEvents(Input& input) = 0;
    virtual void SetFullscreen(bool on) {}
    virtual bool fullscreen() const { return false; }
    // RGBA rows top down of the last drawn frame; empty before the first.
    virtual std::vector<uint8_t> ReadPixels() const = 0;
};

}  // namespace engine::render
