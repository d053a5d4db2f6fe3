// Small components used by the demo scene that shows the engine at work.
#pragma once
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/events.hpp"

namespace engine {
class Animator;
class AudioSource;
class ParticleEmitter;
class SpriteAnimation;
namespace ui {
class Text;
}
}  // namespace engine

namespace app {

// Logs a line when it starts and then every `interval` seconds of game time.
class DemoHeartbeat : public engine::Component {
public:
    std::string message = "Demo scene running";
    float interval = 1;
    void Start() override;

private:
    engine::Routine Beat();
};

// A picture a child can pick up: while dragged it follows the finger from the point where it
// was grabbed and grows a little; let go, it springs back to where it sat. Put it on a UI
// element with a raycast-target graphic.
class DemoDraggable : public engine::Component,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    float returnSeconds = 0.6f;
    float liftScale = 1.15f;

    bool dragging() const { return dragging_; }
    // The anchored position it returns to.
    engine::Vec2 home() const { return home_; }

    void Awake() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    // The pointer in the parent's local units; false when it cannot be mapped.
    bool PointerInParent(engine::Vec2 screen, engine::Vec2& out) const;
    engine::Vec2 home_{};
    engine::Vec2 grab_{};  // element position minus pointer, in the parent's units
    bool dragging_ = false;
};

// The celebration behind the big button: each click plays the jingle, bursts the particles,
// sets the animator's trigger, makes the mascot cheer once and go back to rest, and counts the
// clicks on a label. Every reference is optional. Needs a Button on the same object.
class DemoCelebration : public engine::Component {
public:
    engine::Handle<engine::AudioSource> jingle;
    engine::Handle<engine::ParticleEmitter> particles;
    engine::Handle<engine::Animator> animator;
    std::string trigger = "spin";
    engine::Handle<engine::SpriteAnimation> mascot;
    std::string cheerAnimation = "victoria";
    std::string restAnimation = "reposo";
    engine::Handle<engine::ui::Text> counter;

    int presses() const { return presses_; }
    void Awake() override;
    void Celebrate();

private:
    int presses_ = 0;
};

// Switches the mascot through `animations` (looping), one every `interval` seconds, waiting
// while something else plays a one-off animation on it.
class DemoMascotCycle : public engine::Component {
public:
    engine::Handle<engine::SpriteAnimation> mascot;  // null: the one on this object
    std::vector<std::string> animations;
    float interval = 3;
    void Start() override;

private:
    engine::Routine Cycle();
};

// A gentle endless yoyo tween on its object: a breathing scale and/or a drift of the anchored
// position (or the local position off a canvas).
class DemoPulse : public engine::Component {
public:
    float scale = 1;           // 1: no breathing
    engine::Vec2 drift{0, 0};  // (0, 0): no drift
    float seconds = 1;         // one way
    float delay = 0;
    void Start() override;
};

void RegisterDemoTypes();

}  // namespace app
