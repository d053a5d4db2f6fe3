/*
 * Watches the emitter in two stages, first waiting for play to begin and only then for it to end,
 * so one that has not started yet is not taken for finished.
 */
#include "foundation/utilities/destroy_particle_on_end.hpp"

#include "engine/motion/particles.hpp"
#include "engine/world.hpp"

namespace foundation {

void DestroyParticleOnEnd::Awake() { _particle = gameObject().GetComponent<engine::ParticleEmitter>(); }

void DestroyParticleOnEnd::Update() {
    engine::ParticleEmitter* particle = _particle.Get();
    if (!particle) return;
    if (!_startedPlaying) {
        _startedPlaying = particle->IsPlaying();
        return;
    }
    if (particle->IsPlaying()) return;
    // A container that is already destroyed counts as unset.
    engine::GameObject* target = ParticleContainer ? ParticleContainer.Get() : &gameObject();
    gameObject().world()->DestroyImmediate(target);
}

}  // namespace foundation
