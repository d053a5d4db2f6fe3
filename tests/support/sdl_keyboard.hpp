// A keyboard for tests that must go the way a real one does: a window on SDL's dummy video
// driver (no display needed), and keys and typed text queued as SDL events, which the window
// backend turns into the engine's key names and text when the render system polls its events.
#pragma once
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"

namespace test_support {

class SdlKeyboard {
public:
    // Opens the window the events go through; null when SDL cannot (check `ok()`).
    SdlKeyboard(engine::Engine& engine, int width = 1280, int height = 720) : engine_(engine) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        window_ = engine::render::OpenWindowRenderer(engine, {.title = "test", .width = width, .height = height});
    }
    bool ok() const { return window_ != nullptr; }
    engine::render::RenderSystem& window() { return *window_; }

    // A press and release of one key (SDLK_BACKSPACE, SDLK_RETURN, ...), delivered in one frame.
    bool Press(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        bool queued = SDL_PushEvent(&e) == 1;
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        queued = SDL_PushEvent(&e) == 1 && queued;
        return queued && Frame();
    }
    // Text as the keyboard's text input reports it (UTF-8, at most 31 bytes), in one frame.
    bool Type(std::string_view text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        if (text.size() >= sizeof(e.text.text)) return false;
        std::memcpy(e.text.text, text.data(), text.size());
        return SDL_PushEvent(&e) == 1 && Frame();
    }
    // One frame of the game loop: the window's events, then the engine's step.
    bool Frame() {
        window_->PollEvents();
        engine_.Step(1.0 / 60);
        return true;
    }

private:
    engine::Engine& engine_;
    std::unique_ptr<engine::render::RenderSystem> window_;
};

}  // namespace test_support
