/*
 * Turns objects into screen points, injects pointer events or text there and steps the engine so
 * the game reacts. Calls by name go through Target to find the object and Aim to check and measure
 * it, before anything is injected. Down, move and up each get a frame of their own, so handlers
 * meet them one after another.
 */
#include "engine/test_player.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

TestPlayer::TestPlayer(Engine& engine) : engine_(engine) {}

void TestPlayer::EnsureEventSystem() {
    if (ui::EventSystem::current()) return;
    Log::Info("TestPlayer: no event system in the scene; adding one");
    GameObject* o = engine_.world().CreateObject("EventSystem");
    o->AddComponent<ui::EventSystem>();
}

void TestPlayer::Inject(int action, Vec2 at) {
    engine_.input().InjectPointer({PointerAction(action), at, pointerId});
}

void TestPlayer::Frame() { engine_.Step(frameDelta); }

// A UI rectangle takes precedence over the camera; with neither, the world position itself is used
// as pixels.
Vec2 TestPlayer::ScreenCenterOf(GameObject& object) const {
    if (auto* rt = ui::RectOf(object)) return rt->ScreenCenter();
    if (auto* cam = render::Camera::main()) return cam->WorldToScreenPoint(object.transform().position()).xy();
    return object.transform().position().xy();
}

bool TestPlayer::IsOnScreen(GameObject& object) const {
    if (!object.Alive() || !object.activeInHierarchy()) return false;
    Vec2 c = ScreenCenterOf(object);
    Vec2 s = render::Camera::ScreenSize();
    // Just the centre counts, edges included: on an 800 by 600 screen a centre at x = 800 passes,
    // while one at x = -1 fails even if part of the object shows.
    return std::isfinite(c.x) && std::isfinite(c.y) && c.x >= 0 && c.y >= 0 && c.x <= s.x && c.y <= s.y;
}

GameObject* TestPlayer::Target(std::string_view nameOrPath, const char* action) const {
    GameObject* o = engine_.world().Find(nameOrPath);
    if (!o) Log::Error(std::string("TestPlayer.") + action + ": no active object '" + std::string(nameOrPath) + "'");
    return o;
}

// Writes out on success alone; a failure is logged with the centre that was measured.
bool TestPlayer::Aim(GameObject& object, const char* action, Vec2& out) const {
    if (!IsOnScreen(object)) {
        Vec2 c = ScreenCenterOf(object);
        Log::Error(std::string("TestPlayer.") + action + ": '" + object.path() + "' is not on screen (centre " +
                   std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        return false;
    }
    out = ScreenCenterOf(object);
    return true;
}

bool TestPlayer::TapAt(Vec2 at) {
    EnsureEventSystem();
    Inject(int(PointerAction::Down), at);
    Frame();
    Inject(int(PointerAction::Up), at);
    Frame();
    return true;
}

bool TestPlayer::Tap(GameObject& object) {
    // Brings the canvases up to date first, so that Aim measures the current layout.
    ui::Canvas::ForceUpdateCanvases();
    Vec2 at;
    return Aim(object, "Tap", at) && TapAt(at);
}

bool TestPlayer::Tap(std::string_view nameOrPath) {
    ui::Canvas::ForceUpdateCanvases();
    GameObject* o = Target(nameOrPath, "Tap");
    return o && Tap(*o);
}

bool TestPlayer::Press(std::string_view nameOrPath, double seconds) {
    ui::Canvas::ForceUpdateCanvases();
    GameObject* o = Target(nameOrPath, "Press");
    Vec2 at;
    if (!o || !Aim(*o, "Press", at)) return false;
    EnsureEventSystem();
    Inject(int(PointerAction::Down), at);
    Frame();
    // The point is measured once, before the press, so the release lands there even if the object
    // moves meanwhile. The hold comes on top of the frame already spent on the down.
    engine_.RunSeconds(seconds, frameDelta);
    Inject(int(PointerAction::Up), at);
    Frame();
    return true;
}

bool TestPlayer::DragBetween(Vec2 from, Vec2 to, int steps) {
    EnsureEventSystem();
    // At least one move is made, which also keeps the division below from dividing by zero. From x
    // = 0 to 100 in 4 steps, the moves go to 25, 50, 75 and 100, six frames in all with down and
    // up.
    steps = std::max(1, steps);
    Inject(int(PointerAction::Down), from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        Inject(int(PointerAction::Move), {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)});
        Frame();
    }
    Inject(int(PointerAction::Up), to);
    Frame();
    return true;
}

bool TestPlayer::Drag(GameObject& from, GameObject& to, int steps) {
    ui::Canvas::ForceUpdateCanvases();
    Vec2 a, b;
    // Both ends are checked before the press, so a bad destination leaves no pointer held down.
    if (!Aim(from, "Drag", a) || !Aim(to, "Drag", b)) return false;
    return DragBetween(a, b, steps);
}

bool TestPlayer::Drag(std::string_view from, std::string_view to, int steps) {
    ui::Canvas::ForceUpdateCanvases();
    GameObject* a = Target(from, "Drag");
    // The second lookup is skipped when the first fails, so one error is logged.
    GameObject* b = a ? Target(to, "Drag") : nullptr;
    return a && b && Drag(*a, *b, steps);
}

bool TestPlayer::Type(std::string_view nameOrPath, std::string_view text) {
    if (!Tap(nameOrPath)) return false;
    // The tap has already run its two frames, so the field has had the chance to take focus before
    // the text arrives.
    engine_.input().InjectText(std::string(text));
    Frame();
    return true;
}

}  // namespace engine
