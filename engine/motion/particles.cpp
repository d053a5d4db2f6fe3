/*
 * Simulates short-lived particles and draws them as square quads. Play starts a cycle and releases
 * the bursts due at once; each Update then calls Step, which ages and moves the living particles,
 * removes the expired, emits new ones and refreshes colour and size for drawing. Settings are read
 * afresh at each step, so changes take effect while an emitter runs. Positions stay in the
 * emitter's local space until drawing, where OnDraw uses them directly and DrawWorld projects them
 * through the camera. Random numbers come from the emitter's own generator, which must be seeded
 * before use.
 */
#include "engine/motion/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/motion/overlay_draw.hpp"
#include "engine/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/resource_field.hpp"

namespace engine {
namespace {
// Keeps the top 24 bits of the draw, which a float holds exactly, and divides by 2^24 for a factor
// in [0, 1). Done by hand because the standard distributions may differ between libraries, while
// mt19937 itself gives the same numbers everywhere.
float Uniform(std::mt19937& rng, float a, float b) {
    // An empty or reversed range returns a without taking a draw, so narrowing a setting to one
    // value shifts the random numbers that follow.
    if (!(b > a)) return a;
    return a + (b - a) * float(rng() >> 8) * (1.0f / 16777216.0f);
}
}  // namespace

void ParticleBurst::Describe(FieldList<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time);
    f.Field("count", &ParticleBurst::count);
}

// ---- Simulation ----------------------------------------------------------------------------

void ParticleSimulation::Play(const ParticleSettings& s, std::mt19937& rng) {
    emitting_ = true;
    elapsed_ = 0;
    toEmit_ = 0;
    // Step counts only bursts later than its starting time, so one at time 0 would be missed in
    // the first cycle if it weren't released here.
    for (auto& b : s.bursts)
        if (b.time <= 0) Emit(b.count, s, rng);
}

void ParticleSimulation::Emit(int count, const ParticleSettings& s, std::mt19937& rng) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180;
    // The limit counts all living particles. Whatever doesn't fit is dropped, not kept for later;
    // a negative count or limit emits nothing.
    for (int i = 0; i < count && int(particles_.size()) < std::max(0, s.maxParticles); ++i) {
        Particle p;
        if (s.radius > 0) {
            float a = Uniform(rng, 0, 2 * std::numbers::pi_v<float>);
            // The square root spreads particles evenly over the disc's area. A quarter of the area
            // lies within half the radius, and a draw of 0.25 gives just that half; without the
            // root they would crowd the centre.
            float r = s.radius * std::sqrt(Uniform(rng, 0, 1));
            p.position = {r * std::cos(a), r * std::sin(a)};
        }
        // Half the spread goes to each side: direction 90 with spread 60 gives angles from 60 to
        // 120 degrees.
        float angle = (s.direction + Uniform(rng, -s.spread / 2, s.spread / 2)) * kDeg;
        float speed = Uniform(rng, s.speed.x, s.speed.y);
        p.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        // The lower bound keeps age / lifetime in Step from dividing by zero.
        p.lifetime = std::max(1e-3f, Uniform(rng, s.lifetime.x, s.lifetime.y));
        p.size = Uniform(rng, s.startSize.x, s.startSize.y);
        p.color = s.startColor;
        p.drawSize = p.size;
        particles_.push_back(p);
    }
}

// Living particles move and expire before new ones are emitted. New ones therefore start at age 0
// in their starting place, and the expired have already made room under maxParticles.
void ParticleSimulation::Step(float dt, const ParticleSettings& s, std::mt19937& rng) {
    if (dt < 0) dt = 0;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + s.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_ && dt > 0) {
        // A duration of zero would keep base from advancing in the loop below and in the wrap of
        // elapsed_.
        float cycle = std::max(s.duration, 1e-3f);
        float from = elapsed_, to = elapsed_ + dt;
        // Bursts whose time falls in (from, to], cycle after cycle when looping.
        for (float base = 0; base <= to; base += cycle) {
            for (auto& b : s.bursts) {
                float t = base + b.time;
                // The half-open range fires a burst once even when a step ends exactly on its
                // time. With a looping cycle of 1, a step from 0.95 to 1.05 catches a burst at
                // time 0 as t = 1, in the next cycle; base 0 is left out because Play has released
                // that one.
                if (t > from && t <= to && (b.time > 0 || base > 0)) Emit(b.count, s, rng);
            }
            if (!s.looping) break;
        }
        // Without looping, only the part of the step inside the cycle earns particles: with
        // duration 1, a step from 0.9 to 1.1 counts as 0.1 seconds.
        float active = s.looping ? dt : std::max(0.f, std::min(to, cycle) - from);
        toEmit_ += s.rate * active;
        int n = int(toEmit_);
        // The fraction is carried over, or low rates would never emit. At 25 a second and steps of
        // 0.016, the debt runs 0.4, 0.8, 1.2: one particle comes out on the third step and 0.2
        // remains.
        toEmit_ -= float(n);
        Emit(n, s, rng);
        elapsed_ = to;
        if (s.looping) {
            while (elapsed_ >= cycle) elapsed_ -= cycle;
        } else if (elapsed_ >= cycle) {
            emitting_ = false;
        }
    }
    for (auto& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        p.color = Lerp(s.startColor, s.endColor, t);
        // endSize multiplies the particle's own starting size. With size 0.2 and endSize 0.5, the
        // drawn size at half its life is 0.2 * 0.75 = 0.15.
        p.drawSize = p.size * Lerp(1.f, s.endSize, t);
    }
}

// ---- Component -----------------------------------------------------------------------------

void ParticleEmitter::Seed() {
    if (seeded_) return;
    seeded_ = true;
    // Its own stream: particles never take draws from the game's shared generator.
    rng_.seed(seed != 0 ? uint32_t(seed) : 0x9E3779B9u ^ Id().slot);
}

void ParticleEmitter::OnEnable() {
    OverlayDrawing::Ensure();
    if (playOnEnable) {
        // Play keeps living particles, so they are cleared first for a fresh start.
        sim_.Clear();
        Play();
    }
}

void ParticleEmitter::OnDisable() {
    sim_.Stop();
    sim_.Clear();
}

void ParticleEmitter::Play() {
    Seed();
    sim_.Play(*this, rng_);
}

void ParticleEmitter::Stop(bool clear) {
    sim_.Stop();
    if (clear) sim_.Clear();
}

// The simulation's own Emit is private. A copy of the settings with a single burst at time 0 goes
// through Play instead, which releases it at once.
void ParticleEmitter::Emit(int count) {
    Seed();
    bool was = sim_.emitting();
    ParticleSettings once = *this;
    once.bursts = {{0, count}};
    sim_.Play(once, rng_);
    // Play switched emission on. An idle emitter has to be switched off again, or the next Update
    // would begin emitting at its rate.
    if (!was) sim_.Stop();
}

void ParticleEmitter::Update() {
    Seed();
    const Time& t = GetTime();
    sim_.Step(unscaledTime ? t.unscaledDeltaTime() : t.deltaTime(), *this, rng_);
}

void ParticleEmitter::OnDraw(ui::GraphicDrawContext& ctx) {
    const render::Texture* tex = sprite ? sprite->texture().get() : nullptr;
    Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    Color tint = drawColor();
    for (auto& p : sim_.particles()) {
        // A particle's position is its centre, while a Rect starts at a corner.
        float h = p.drawSize / 2;
        ctx.Quad(tex, Rect{p.position.x - h, p.position.y - h, p.drawSize, p.drawSize}, uv, p.color * tint);
    }
}

void ParticleEmitter::DrawWorld(render::DrawList& list) const {
    render::Camera* cam = render::Camera::main();
    if (!cam || sim_.particles().empty()) return;
    const render::Texture* tex = sprite ? sprite->texture().get() : nullptr;
    Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    Color tint = drawColor();
    const Transform& tr = transform();
    Vec3 scale = tr.lossyScale();
    // Turns local units into pixels, using the larger of the two axis scales so that particles
    // stay square. At scale 2 and 0.01 units per pixel, k is 200 and a drawSize of 0.2 covers 40
    // pixels.
    float k = std::max(std::fabs(scale.x), std::fabs(scale.y)) / std::max(cam->unitsPerPixel(), 1e-6f);
    for (auto& p : sim_.particles()) {
        Vec3 screen = cam->WorldToScreenPoint(tr.TransformPoint(Vec3(p.position)));
        float s = p.drawSize * k;
        list.Quad(tex, Rect{screen.x - s / 2, screen.y - s / 2, s, s}, uv, p.color * tint);
    }
}

// Most fields are inherited from ParticleSettings and color from ui::Graphic, yet all are
// registered under the one component. The simulation's state is not among them.
void RegisterParticleTypes() {
    TypeRegistry::Get().Register<ParticleEmitter>("ParticleEmitter", [](TypeBuilder<ParticleEmitter>& b) {
        b.Field("color", &ui::Graphic::color);
        b.Field("sprite", &ParticleEmitter::sprite);
        b.Field("sortingOrder", &ParticleEmitter::sortingOrder);
        b.Field("seed", &ParticleEmitter::seed);
        b.Field("duration", &ParticleSettings::duration);
        b.Field("looping", &ParticleSettings::looping);
        b.Field("playOnEnable", &ParticleSettings::playOnEnable);
        b.Field("rate", &ParticleSettings::rate);
        b.Field("bursts", &ParticleSettings::bursts);
        b.Field("maxParticles", &ParticleSettings::maxParticles);
        b.Field("lifetime", &ParticleSettings::lifetime);
        b.Field("speed", &ParticleSettings::speed);
        b.Field("direction", &ParticleSettings::direction);
        b.Field("spread", &ParticleSettings::spread);
        b.Field("radius", &ParticleSettings::radius);
        b.Field("startSize", &ParticleSettings::startSize);
        b.Field("endSize", &ParticleSettings::endSize);
        b.Field("startColor", &ParticleSettings::startColor);
        b.Field("endColor", &ParticleSettings::endColor);
        b.Field("gravity", &ParticleSettings::gravity);
        b.Field("unscaledTime", &ParticleSettings::unscaledTime);
    });
}

}  // namespace engine
