// Particle emitter and camera vignette: emission timing, replay when the object is activated
// again, life curves, and that both reach the frame through the render system.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/motion/particles.hpp"
#include "engine/motion/vignette.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/types.hpp"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    // Gives the object a burst of 20 particles at time 0, each living 0.5 s, in a cycle of 0.2 s.
    // The component belongs to the object; the pointer is for the test to look at. Because Play
    // restarts the emitter, the count is exactly 20, whatever the default settings had begun.
    ParticleEmitter* MakeBurst(GameObject* o) {
        auto* e = o->AddComponent<ParticleEmitter>();
        e->bursts = {{0, 20}};
        e->lifetime = {0.5f, 0.5f};
        e->duration = 0.2f;
        e->Play();  // settings given after OnEnable: start again with them
        return e;
    }
    Engine eng;
    World& w = eng.world();
};
}  // namespace

TEST_F(ParticleTest, ReplaysWhenItsObjectIsActivatedAgain) {
    GameObject* o = w.CreateObject("Canvas_Particles");
    ParticleEmitter* e = MakeBurst(o);
    EXPECT_EQ(e->particleCount(), 20u);
    // Longer than both the 0.2 s cycle and the 0.5 s lives, so emission has ended and the last
    // particle is gone.
    eng.RunSeconds(0.6);
    EXPECT_EQ(e->particleCount(), 0u);
    EXPECT_FALSE(e->IsPlaying());

    o->SetActive(false);
    EXPECT_FALSE(e->IsPlaying());
    o->SetActive(true);
    EXPECT_TRUE(e->IsPlaying());
    // Counted without a step in between: activation itself emits the burst at time 0.
    EXPECT_EQ(e->particleCount(), 20u);

    // Deactivating mid-burst clears it; without play on enable, activation stays quiet.
    o->SetActive(false);
    EXPECT_EQ(e->particleCount(), 0u);
    e->playOnEnable = false;
    o->SetActive(true);
    EXPECT_FALSE(e->IsPlaying());
}

TEST_F(ParticleTest, BurstsRepeatEachLoopAndTheRateSpreadsOverTheCycle) {
    ParticleSimulation sim;
    std::mt19937 rng(7);
    ParticleSettings s;
    s.looping = true;
    s.duration = 0.5f;
    s.bursts = {{0, 3}, {0.25f, 2}};
    // Lives far longer than the test, so no particle dies and the count equals everything emitted
    // so far.
    s.lifetime = {10, 10};
    sim.Play(s, rng);
    EXPECT_EQ(sim.particles().size(), 3u);
    for (int i = 0; i < 60; ++i) sim.Step(1.f / 60, s, rng);  // one second: two cycles
    // The bursts fall at 0, 0.25, 0.5, 0.75 and 1 s. The final 3 open the third cycle, which
    // begins exactly at the end of the second, making 13.
    EXPECT_EQ(sim.particles().size(), 3u + 2 + 3 + 2 + 3);

    ParticleSimulation rated;
    ParticleSettings r;
    r.rate = 30;
    r.duration = 1;
    r.lifetime = {10, 10};
    r.maxParticles = 25;
    rated.Play(r, rng);
    // Two seconds for a one-second cycle that does not loop, so emission must be over by the end.
    for (int i = 0; i < 120; ++i) rated.Step(1.f / 60, r, rng);
    EXPECT_EQ(rated.particles().size(), 25u);  // 30 due in the second, capped
    EXPECT_FALSE(rated.emitting());
}

// A single particle with fixed ranges makes the values exact, whatever the random generator
// returns.
TEST_F(ParticleTest, ColourSizeAndMotionFollowTheirLife) {
    ParticleSimulation sim;
    std::mt19937 rng(1);
    ParticleSettings s;
    s.bursts = {{0, 1}};
    s.lifetime = {1, 1};
    // No starting speed, so gravity alone moves the particle.
    s.speed = {0, 0};
    s.gravity = {0, -2};
    s.startSize = {1, 1};
    s.endSize = 0;
    s.startColor = Color(1, 0, 0, 1);
    s.endColor = Color(0, 0, 1, 0);
    sim.Play(s, rng);
    // Five steps of 0.1 s are half its life: red and alpha go from 1 to 0.5, the size from 1 to
    // 0.5, and the velocity is -2 * 0.5 = -1.
    for (int i = 0; i < 5; ++i) sim.Step(0.1f, s, rng);
    ASSERT_EQ(sim.particles().size(), 1u);
    const Particle& p = sim.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(p.drawSize, 0.5f, 1e-4);
    EXPECT_NEAR(p.velocity.y, -1, 1e-4);
    EXPECT_LT(p.position.y, 0);
    // The full second has now passed, and a particle at the end of its life is removed, not kept
    // at size 0.
    for (int i = 0; i < 5; ++i) sim.Step(0.1f, s, rng);
    EXPECT_TRUE(sim.particles().empty());
}

TEST_F(ParticleTest, EmittersAndVignettesReachTheFrame) {
    render::RenderSystem rs(eng, 320, 200);
    auto* cam = w.CreateObject("Main Camera")->AddComponent<render::Camera>();
    cam->clearBackground = false;
    MakeBurst(w.CreateObject("Sparks"));
    eng.Step(kFrame);
    // Each particle is a quad of two triangles, so 6 indices. The exact count also shows that
    // nothing else was drawn.
    EXPECT_EQ(rs.lastFrame().indices().size(), 20u * 6);

    auto* v = cam->gameObject().AddComponent<CameraVignette>();
    v->intensity = 1;
    v->smoothness = 0.2f;
    EXPECT_FLOAT_EQ(v->VignetteAlphaAt({320, 200}, {160, 100}), 0);  // clear at the centre
    EXPECT_FLOAT_EQ(v->VignetteAlphaAt({320, 200}, {0, 0}), 1);      // dark in the corners
    eng.Step(kFrame);
    // Only more than before is asked for, so the vignette's mesh may change its resolution freely.
    EXPECT_GT(rs.lastFrame().indices().size(), 20u * 6);

    std::vector<render::Vertex> verts;
    std::vector<int> idx;
    // At intensity 0 no triangles are built at all, not merely transparent ones.
    v->intensity = 0;
    v->BuildVignetteMesh({320, 200}, verts, idx);
    EXPECT_TRUE(idx.empty());
}
