// Internal: the per-engine frame service that advances animators and sprite animations in the
// order they first woke. Components register once (in Awake); dead ones are dropped, disabled
// or inactive ones skipped.
#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace engine {
class Engine;

class IAnimationStep {
public:
    virtual ~IAnimationStep() = default;
    virtual void AnimationStep(float scaledDelta, float unscaledDelta) = 0;
};

class AnimationRunner {
public:
    explicit AnimationRunner(Engine& engine);
    ~AnimationRunner();
    AnimationRunner(const AnimationRunner&) = delete;
    AnimationRunner& operator=(const AnimationRunner&) = delete;

    static AnimationRunner& Current();
    void Add(Component& c);
    void Update();

private:
    Engine& engine_;
    int service_ = 0;
    std::vector<Handle<Component>> items_;
};
}  // namespace engine
