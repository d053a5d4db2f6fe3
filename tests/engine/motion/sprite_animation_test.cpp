// Sprite animation (the mascot's player): named animations on tracks, mixing from what the
// track showed, queued animations, the warning for an unknown name, and the demo mascot's data.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/sprite_animation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources.hpp"
#include "engine/types.hpp"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;

// One part, "dot", resting at the origin; each animation holds it somewhere else.
const char* kSkeleton = R"({
  "version": 1, "defaultMix": 0.5,
  "parts": [{"name": "dot"}, {"name": "hat", "parent": "dot", "position": [0, 50]}],
  "animations": {
    "left":  {"length": 1, "curves": [{"path": "dot", "property": "position", "keys": [[0, [-100, 0]]]},
                                      {"path": "hat", "property": "rotation", "keys": [[0, 90]]}]},
    "right": {"length": 1, "curves": [{"path": "dot", "property": "position", "keys": [[0, [100, 0]]]}]},
    "hop":   {"length": 0.5, "curves": [{"path": "dot", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 100]]]}]}
  }
})";

// Plays animations on a two-part skeleton parsed from memory, so key positions and mix times are
// known here and independent of the shipped data.
class SpriteAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        anim = w.CreateObject("Mascot")->AddComponent<SpriteAnimation>();
        // The parts are looked up only after this call, since the skeleton is what defines them.
        anim->SetSkeleton(SpriteSkeleton::FromJson(nlohmann::json::parse(kSkeleton), "dot.json"));
        ASSERT_TRUE(anim->skeleton);
        dot = &anim->Part("dot")->transform();
        hat = &anim->Part("hat")->transform();
    }
    Engine eng;
    World& w = eng.world();
    SpriteAnimation* anim = nullptr;
    Transform* dot = nullptr;
    Transform* hat = nullptr;
};
}  // namespace

TEST_F(SpriteAnimationTest, SwitchMixesFromWhatTheTrackShowedAndUnknownNamesKeepTheCurrentOne) {
    ASSERT_TRUE(anim->SetAnimation(0, "left", true));
    eng.RunFrames(5, kFrame);
    EXPECT_NEAR(dot->localPosition().x, -1, 1e-5);  // 100 px at 100 px a unit
    EXPECT_NEAR(hat->localEulerAngles().z, 90, 1e-4);

    // The returned entry describes the new playback; its mix time is the skeleton's defaultMix, as
    // no mix was set for this pair.
    auto entry = anim->SetAnimation(0, "right", true);
    ASSERT_TRUE(entry);
    EXPECT_EQ(anim->AnimationName(), "right");
    EXPECT_FLOAT_EQ(entry->mixDuration, 0.5f);
    // 15 frames are 0.25 s of the 0.5 s mix, so each side weighs one half: x is (-1 + 1) / 2 = 0,
    // and the hat is half way from 90 to its rest angle of 0.
    eng.RunFrames(15, kFrame);  // half the mix
    EXPECT_NEAR(dot->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(hat->localEulerAngles().z, 45, 1e-3);  // not keyed by "right": back to rest
    eng.RunFrames(15, kFrame);
    EXPECT_NEAR(dot->localPosition().x, 1, 1e-5);
    EXPECT_NEAR(hat->localEulerAngles().z, 0, 1e-4);

    LogCapture log;
    // An unknown name gives back an empty entry and leaves the track as it was. The warning names
    // both the missing animation and the one kept.
    EXPECT_FALSE(anim->SetAnimation(0, "dance", true));
    EXPECT_EQ(anim->AnimationName(), "right");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no animation \"dance\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "keeping \"right\""));
    eng.RunFrames(5, kFrame);
    EXPECT_NEAR(dot->localPosition().x, 1, 1e-5);
}

TEST_F(SpriteAnimationTest, OneShotHoldsItsLastPoseAndTheQueueFollowsIt) {
    // Without a mix, the queued "left" shows its full pose at once. With the default 0.5 s, the
    // position checked one frame after the switch would still be near the hop's.
    anim->SetMix("hop", "left", 0);
    anim->SetAnimation(0, "hop", false);
    anim->AddAnimation(0, "left", true);  // when the hop ends
    // Half of the 0.5 s hop: 50 of its 100 px, which is 0.5 units.
    eng.RunFrames(15, kFrame);
    EXPECT_EQ(anim->AnimationName(), "hop");
    EXPECT_NEAR(dot->localPosition().y, 0.5f, 1e-3);
    // 31 frames in all, one past the end of the hop, so the queue has moved on by itself.
    eng.RunFrames(16, kFrame);
    EXPECT_EQ(anim->AnimationName(), "left");
    EXPECT_NEAR(dot->localPosition().x, -1, 1e-5);

    // A later track draws over an earlier one where both key the same part.
    anim->SetAnimation(1, "hop", false);
    // Longer than the hop, which then holds its last pose of (0, 100) px. Track 0 still plays
    // "left" with x at -1, but the higher track wins for the part both of them key.
    eng.RunFrames(40, kFrame);
    EXPECT_NEAR(dot->localPosition().x, 0, 1e-5);
    EXPECT_NEAR(dot->localPosition().y, 1, 1e-5);
    EXPECT_EQ(anim->AnimationName(0), "left");
}

TEST(DemoMascot, HasTheFiveAnimationsAndSwitchesItsFaceSprites) {
    Engine eng;
    RegisterEngineTypes();
    auto skeleton = eng.resources().Load<SpriteSkeleton>("Sprites/Mascot/Mascot");
    ASSERT_TRUE(skeleton);
    for (const char* name : {"reposo", "hablando", "acierto", "victoria", "derrota"})
        EXPECT_TRUE(skeleton->Find(name)) << name;
    EXPECT_FLOAT_EQ(skeleton->defaultMix, 0.3f);

    GameObject* o = eng.world().CreateObject("Mascot");
    auto* anim = o->AddComponent<SpriteAnimation>();
    anim->animationName = "reposo";
    anim->SetSkeleton(skeleton);
    anim->SetAnimation(0, "reposo", true);
    // The renderer stays the same through the whole test; animations only exchange the sprite it
    // shows.
    auto* eyes = anim->Part("eyes")->GetComponent<render::SpriteRenderer>();
    ASSERT_TRUE(eyes && eyes->sprite);
    EXPECT_EQ(eyes->sprite->name(), "eyes_open");
    // This moment must lie within the blink of "reposo"; moving those keys in the shipped data
    // means changing the time here.
    eng.RunSeconds(1.75);  // the blink
    EXPECT_EQ(eyes->sprite->name(), "eyes_closed");
    anim->SetAnimation(0, "derrota", true);
    // One frame is enough although the default mix lasts 0.3 s: sprites are switched at once,
    // while poses blend.
    eng.Step(kFrame);
    EXPECT_EQ(eyes->sprite->name(), "eyes_sad");
}
