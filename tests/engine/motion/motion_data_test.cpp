// The motion data the game ships, and the motion components as scene documents write them.
#include <gtest/gtest.h>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/motion/particles.hpp"
#include "engine/motion/sprite_animation.hpp"
#include "engine/motion/vignette.hpp"
#include "engine/resources.hpp"
#include "engine/types.hpp"

using namespace engine;

// The engine is made without options, so it reads from its default data roots. Warnings fail the
// test as well as errors, and the capture must be open before the first load to see them.
TEST(MotionData, ShippedControllersAndSkeletonsLoad) {
    Engine eng;
    RegisterEngineTypes();
    LogCapture log;
    for (auto& path : eng.resources().List("Animations/Demo"))
        EXPECT_TRUE(eng.resources().Load<AnimatorController>(path)) << path;
    EXPECT_TRUE(eng.resources().Load<SpriteSkeleton>("Sprites/Mascot/Mascot"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(MotionData, ComponentsLoadFromASceneDocument) {
    Engine eng;
    RegisterEngineTypes();
    auto doc = nlohmann::json::parse(R"({"version": 1, "objects": [
      {"name": "Mascot", "components": [
        {"type": "SpriteAnimation", "fields": {"skeleton": "Sprites/Mascot/Mascot", "animationName": "hablando"}},
        {"type": "Animator", "fields": {"controller": "Animations/Demo/Pulse"}}]},
      {"name": "Sparks", "components": [
        {"type": "ParticleEmitter", "fields": {"bursts": [{"time": 0, "count": 12}], "lifetime": [0.5, 1],
                                               "startColor": "#FFD23FFF", "gravity": [0, -2]}}]},
      {"name": "Main Camera", "components": [{"type": "CameraVignette", "fields": {"intensity": 0.3}}]}]})");
    // roots owns the built objects until Adopt moves each into the world; live keeps plain
    // pointers in document order, so 0 is Mascot, 1 is Sparks and 2 is Main Camera.
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_TRUE(DocumentLoader(eng.resources()).BuildSceneFrom(doc, "inline.json", roots));
    std::vector<GameObject*> live;
    for (auto& r : roots) live.push_back(eng.world().Adopt(std::move(r)));
    auto* anim = live[0]->GetComponent<SpriteAnimation>();
    EXPECT_EQ(anim->AnimationName(), "hablando");
    EXPECT_TRUE(anim->Part("mouth"));
    // Checked before any frame has run: the controller's starting state must be in place once the
    // object is adopted. "Rest" comes from the shipped Pulse data, so renaming it there breaks
    // this line.
    EXPECT_TRUE(live[0]->GetComponent<Animator>()->IsInState("Rest"));
    // The burst at time 0 is likewise emitted on adoption, not in the first step.
    EXPECT_EQ(live[1]->GetComponent<ParticleEmitter>()->particleCount(), 12u);
    EXPECT_FLOAT_EQ(live[2]->GetComponent<CameraVignette>()->intensity, 0.3f);

    // A wrong field is named with its file, object and field.
    LogCapture log;
    // Well-formed JSON with a known component; only the controller path leads nowhere, and that
    // alone must make the build fail.
    auto bad = nlohmann::json::parse(R"({"version": 1, "objects": [
      {"name": "Mascot", "components": [{"type": "Animator", "fields": {"controller": "Animations/Demo/Nope"}}]}]})");
    // The vector still holds the emptied pointers from the first build.
    roots.clear();
    EXPECT_FALSE(DocumentLoader(eng.resources()).BuildSceneFrom(bad, "bad.json", roots));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json: object 'Mascot'"));
}
