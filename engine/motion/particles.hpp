// A small particle emitter for bursts of stars, confetti and fireworks. The simulation
// (ParticleSimulation) is plain data stepped by time and knows nothing of drawing; the
// ParticleEmitter component runs it on its object and draws it: under a canvas as one of the
// canvas's graphics (in the element's local units), elsewhere in the world through the main
// camera, above the world's sprites. Particles live in the emitter's local space and move
// with it. Activating the object again replays the emitter (play on enable).
#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/math.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    static void Describe(FieldList<ParticleBurst>& f);
};

struct ParticleSettings {
    float duration = 1;   // seconds of one emission cycle
    bool looping = false;
    bool playOnEnable = true;
    float rate = 0;       // particles a second, on top of the bursts
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;
    Vec2 lifetime{1, 1};  // min, max seconds
    Vec2 speed{1, 2};     // min, max units a second
    float direction = 90; // degrees, 0 = +x, 90 = up
    float spread = 360;   // degrees around the direction
    float radius = 0;     // particles start anywhere in a disc of this radius
    Vec2 startSize{0.2f, 0.2f};  // min, max
    float endSize = 1;    // size multiplier at the end of a particle's life
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Vec2 gravity{0, 0};   // units a second squared
    bool unscaledTime = false;
};

struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 1;
    Color color;       // at the current age
    float drawSize = 1;
};

class ParticleSimulation {
public:
    // Starts a cycle: bursts at time 0 come out at once. Particles already alive stay.
    void Play(const ParticleSettings& s, std::mt19937& rng);
    // Stops emitting; alive particles finish their lives.
    void Stop() { emitting_ = false; }
    void Clear() { particles_.clear(); }
    void Step(float dt, const ParticleSettings& s, std::mt19937& rng);

    bool emitting() const { return emitting_; }
    float elapsed() const { return elapsed_; }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void Emit(int count, const ParticleSettings& s, std::mt19937& rng);
    std::vector<Particle> particles_;
    float elapsed_ = 0;   // in the current cycle
    float toEmit_ = 0;    // fractional particles owed by the rate
    bool emitting_ = false;
};

class ParticleEmitter : public ui::Graphic, public ParticleSettings {
public:
    std::shared_ptr<render::Sprite> sprite;  // null: square particles of plain colour
    int sortingOrder = 0;  // world drawing: emitters draw in this order, above the sprites
    int seed = 0;          // 0: a seed of its own per emitter

    ParticleEmitter() { raycastTarget = false; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Replays from the start of a cycle (alive particles stay).
    void Play();
    // Stops emitting; with clear, the alive particles go too.
    void Stop(bool clear = false);
    void Clear() { sim_.Clear(); }
    // Emitting, or particles still alive.
    bool IsPlaying() const { return sim_.emitting() || !sim_.particles().empty(); }
    bool IsEmitting() const { return sim_.emitting(); }
    size_t particleCount() const { return sim_.particles().size(); }
    const ParticleSimulation& simulation() const { return sim_; }
    // Emits particles now, whether playing or not.
    void Emit(int count);

    void OnDraw(ui::GraphicDrawContext& ctx) override;
    // Draws the particles in world space through the main camera (no canvas).
    void DrawWorld(render::DrawList& list) const;

private:
    void Seed();
    ParticleSimulation sim_;
    std::mt19937 rng_;
    bool seeded_ = false;
};

void RegisterParticleTypes();

}  // namespace engine
