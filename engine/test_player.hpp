// Plays the game the way a child does, for tests and autoplay: taps, long presses, drags and
// typing, all injected as pointer events into engine::Input and carried through real frames,
// so they travel the same path as a finger (input phase, event system, handlers).
// Targets are objects by name or "Root/Child" path, aimed at their on-screen centre. Every
// action returns false, with an error logged, when its target is missing, inactive or off the
// screen; nothing is injected then.
#pragma once
#include <optional>
#include <string_view>

#include "engine/math.hpp"

namespace engine {

class Engine;
class GameObject;

class TestPlayer {
public:
    explicit TestPlayer(Engine& engine);

    // Real seconds per frame stepped by the actions.
    double frameDelta = 1.0 / 60;
    // The pointer the actions use (0: the primary pointer).
    int pointerId = 0;

    // Down on the object's centre, one frame, up, one frame.
    bool Tap(std::string_view nameOrPath);
    bool Tap(GameObject& object);
    bool TapAt(Vec2 screen);
    // Down, hold for `seconds` of frames, up.
    bool Press(std::string_view nameOrPath, double seconds);
    // Down on `from`, `steps` moves along the straight line to `to` (one frame each), up there.
    bool Drag(std::string_view from, std::string_view to, int steps = 10);
    bool Drag(GameObject& from, GameObject& to, int steps = 10);
    bool DragBetween(Vec2 from, Vec2 to, int steps = 10);
    // Taps the object (an input field takes focus), then types the text in one frame.
    bool Type(std::string_view nameOrPath, std::string_view text);

    // The object's centre in screen pixels (lower-left origin): a UI element's rectangle
    // centre through its canvas, a world object's position through the main camera.
    Vec2 ScreenCenterOf(GameObject& object) const;
    // Whether the object is active and its centre is on the screen.
    bool IsOnScreen(GameObject& object) const;

private:
    GameObject* Target(std::string_view nameOrPath, const char* action) const;
    bool Aim(GameObject& object, const char* action, Vec2& out) const;
    void EnsureEventSystem();
    void Inject(int action, Vec2 at);
    void Frame();

    Engine& engine_;
};

}  // namespace engine
