// DestroyParticleOnEnd: removes a one-shot effect once its particles are done. It sits on the
// object of a particle emitter; from the first frame the emitter is seen playing, the first
// frame it is no longer playing (no emission, no particle alive) destroys `ParticleContainer`,
// the effect's root, at once. An emitter that never plays keeps the effect.
#pragma once
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace engine {
class ParticleEmitter;
}

namespace foundation {

class DestroyParticleOnEnd : public engine::Component {
public:
    // The object to destroy (set on the template); unset, the emitter's own object goes.
    engine::Handle<engine::GameObject> ParticleContainer;
    engine::Handle<engine::ParticleEmitter> _particle;  // the emitter on this object, taken at creation
    bool _startedPlaying = false;

    void Awake() override;
    void Update() override;
};

}  // namespace foundation
