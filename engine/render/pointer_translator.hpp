// Turns the platform's mouse and touch reports into engine pointer events. The primary pointer
// (id 0) is the first finger down or the left mouse button, whichever started first; other
// fingers get ids from 1. Mouse reports the platform synthesises from touches are dropped, so a
// tap arrives once. Positions are screen pixels with the origin at the lower-left corner.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/input.hpp"
#include "engine/math.hpp"

namespace engine::render {

class PointerTranslator {
public:
    // `screenHeight` flips the platform's top-left origin; positions are already in pixels.
    void SetScreenHeight(float h) { height_ = h; }

    // Mouse: `fromTouch` marks reports synthesised from a touch. Only the left button counts.
    std::optional<PointerEvent> MouseDown(Vec2 topLeftPx, bool leftButton, bool fromTouch);
    std::optional<PointerEvent> MouseUp(Vec2 topLeftPx, bool leftButton, bool fromTouch);
    // Motion moves the primary pointer (hover included) unless a finger is the primary.
    std::optional<PointerEvent> MouseMove(Vec2 topLeftPx, bool fromTouch);

    std::optional<PointerEvent> FingerDown(int64_t finger, Vec2 topLeftPx);
    std::optional<PointerEvent> FingerMove(int64_t finger, Vec2 topLeftPx);
    std::optional<PointerEvent> FingerUp(int64_t finger, Vec2 topLeftPx);
    // The window lost focus or the touches were cancelled: every held pointer is cancelled.
    std::vector<PointerEvent> CancelAll();

private:
    Vec2 Flip(Vec2 p) const { return {p.x, height_ - p.y}; }
    float height_ = 0;
    bool mouseHeld_ = false;
    std::optional<int64_t> primaryFinger_;
    struct Finger {
        int id;
        Vec2 last;
    };
    std::map<int64_t, Finger> otherFingers_;
    Vec2 lastPrimary_;
};

}  // namespace engine::render
