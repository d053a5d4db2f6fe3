/*
 * Steps registered components from a frame service: each pass resolves every handle, skips dead,
 * inactive or disabled entries, and calls the rest under a guard with both frame deltas. The
 * constructor adds the service and the destructor removes it, because the callback captures this.
 */
#include "engine/motion/runner.hpp"

#include "engine/engine.hpp"
#include "engine/world.hpp"

namespace engine {

AnimationRunner::AnimationRunner(Engine& engine) : engine_(engine) {
    service_ = engine.AddFrameService([this] { Update(); });
}

AnimationRunner::~AnimationRunner() { engine_.RemoveFrameService(service_); }

AnimationRunner& AnimationRunner::Current() { return Engine::Current().Extension<AnimationRunner>(); }

void AnimationRunner::Add(Component& c) { items_.emplace_back(&c); }

void AnimationRunner::Update() {
    float scaled = engine_.time().deltaTime();
    float unscaled = engine_.time().unscaledDeltaTime();
    bool dead = false;
    // Index loop: a step may wake another animator, which joins the list.
    for (size_t i = 0; i < items_.size(); ++i) {
        Component* c = items_[i].Get();
        if (!c) {
            dead = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        auto* step = dynamic_cast<IAnimationStep*>(c);
        if (!step) continue;
        World::Guard(c, "animation", [&] { step->AnimationStep(scaled, unscaled); });
    }
    // Erasing waits until the loop is over, so indices stay valid while steps append.
    if (dead) std::erase_if(items_, [](const Handle<Component>& h) { return !h; });
}

}  // namespace engine
