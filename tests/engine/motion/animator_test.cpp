// Animator: controllers from data, transitions on triggers and conditions, exit times, the
// speed parameter, and clips that move children, fade graphics and switch sprites.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/motion/graphic_target.hpp"
#include "engine/resources.hpp"
#include "engine/types.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr double kFrame = 1.0 / 60;

// Keeps whatever the alpha and sprite curves write, so the tests can read it back without
// rendering anything.
struct Face : Component, IGraphicTarget {
    float alpha = 1;
    std::string sprite;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    bool SetSpriteByPath(const std::string& p) override {
        sprite = p;
        return true;
    }
};

// Idle waits for "initAnimation"; Hop lifts the object for one second (at "speedMultiplier"),
// fades and blinks the child "Face", then goes back to Idle at its end.
const char* kController = R"({
  "version": 1,
  "parameters": [{"name": "initAnimation", "type": "trigger"},
                 {"name": "speedMultiplier", "type": "float", "default": 1},
                 {"name": "sad", "type": "bool"},
                 {"name": "mood", "type": "int"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "curves": [{"property": "position", "keys": [[0, [0, 0]]]}]},
     "transitions": [{"to": "Hop", "conditions": [{"parameter": "initAnimation"}]},
                     {"to": "Sulk", "conditions": [{"parameter": "sad"}, {"parameter": "mood", "mode": "less", "threshold": 0}]}]},
    {"name": "Hop", "speedParameter": "speedMultiplier",
     "clip": {"length": 1, "loop": false, "curves": [
        {"property": "position", "keys": [[0, [0, 0]], [1, [0, 2]]]},
        {"path": "Face", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Face", "property": "sprite", "keys": [[0, "eyes/open"], [0.5, "eyes/closed"]]},
        {"path": "Hat", "property": "active", "keys": [[0, false]]}]},
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Sulk"}
  ]
})";

// Each test gets a fresh engine with one animated object. The children are named "Face" and "Hat"
// because the curves in kController address them by those paths. The members are initialised in
// declaration order, so eng must come before w, and w before obj.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        face = w.CreateObject("Face", &obj->transform())->AddComponent<Face>();
        hat = w.CreateObject("Hat", &obj->transform());
        anim = obj->AddComponent<Animator>();
        // The controller is parsed from memory, so these tests need no data files; "hop.json" is
        // only the name handed over with the text.
        anim->SetController(AnimatorController::FromJson(nlohmann::json::parse(kController), "hop.json"));
        // Stops the test here if the controller was rejected, since everything after would fail
        // for the same reason.
        ASSERT_TRUE(anim->controller);
    }
    Engine eng;
    World& w = eng.world();
    GameObject* obj = w.CreateObject("Mascot");
    Face* face = nullptr;
    GameObject* hat = nullptr;
    Animator* anim = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, TriggerStartsTheStateOnceAndExitTimeBringsItBack) {
    eng.RunFrames(10, kFrame);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // Setting the trigger does not switch states by itself; the transition is taken in the next
    // step.
    anim->SetTrigger("initAnimation");
    eng.Step(kFrame);
    EXPECT_TRUE(anim->IsInState("Hop"));
    // The frame that took the trigger counts towards the clip: 1 + 29 frames are 0.5 s, so the
    // height is 2 * 0.5 = 1 and alpha is 1 - 0.5. One frame moves the object by 0.033, more than
    // the tolerance, so a start one frame late would fail.
    eng.RunFrames(29, kFrame);  // half way
    EXPECT_NEAR(obj->transform().localPosition().y, 1, 0.02);
    EXPECT_NEAR(face->alpha, 0.5f, 0.02);
    // Sprite paths cannot be blended: the key at 0.5 s has just been reached and replaces
    // "eyes/open".
    EXPECT_EQ(face->sprite, "eyes/closed");
    EXPECT_FALSE(hat->activeSelf());
    // 61 frames in all, one more than the clip's 60, so the exit time of 1 has passed. The height
    // is exactly 0 again because Idle keys the position itself.
    eng.RunFrames(31, kFrame);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(obj->transform().localPosition().y, 0);
    // The trigger was used up by the transition: Idle stays.
    eng.RunFrames(30, kFrame);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, SpeedParameterScalesTheStateAndConditionsCombine) {
    anim->SetFloat("speedMultiplier", 2);
    anim->SetTrigger("initAnimation");
    // At speed 2 the clip takes 0.5 s, or 30 frames, and one more leaves room for the transition.
    // At speed 1 the object would still be in Hop.
    eng.RunFrames(31, kFrame);  // a one-second clip at double speed
    EXPECT_TRUE(anim->IsInState("Idle"));

    // Sulk needs both conditions at once. "less" with threshold 0 is strict: 0 does not pass, -1
    // does.
    anim->SetBool("sad", true);
    eng.RunFrames(5, kFrame);
    EXPECT_TRUE(anim->IsInState("Idle"));  // mood is still 0, not below
    anim->SetInteger("mood", -1);
    eng.Step(kFrame);
    EXPECT_TRUE(anim->IsInState("Sulk"));

    // Play switches at once, with no step in between and no transition needed; Sulk has none. The
    // second argument is the starting point as a fraction of the clip.
    anim->Play("Hop", 0.5f);
    EXPECT_TRUE(anim->IsInState("Hop"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
    LogCapture log;
    eng.Step(kFrame);
    anim->SetTrigger("jump");
    anim->Play("Dance");
    // A further step, so that a wrongly stored trigger or state request would have had its chance
    // to act before the check.
    eng.Step(kFrame);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter \"jump\" does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Dance\""));
}

TEST(AnimatorControllerFile, LoadsByPathAndNamesTheFaultsOfABadFile) {
    // The process id keeps test runs that share the temporary directory apart.
    fs::path dir = fs::temp_directory_path() / ("motion_anim_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Anim");
    std::ofstream(dir / "Anim" / "hop.json") << kController;
    // Three separate faults: a condition on a float without a mode, a transition with neither
    // conditions nor an exit time, and an unknown curve property. All must be reported by one
    // load, so the reader may not stop at the first.
    std::ofstream(dir / "Anim" / "bad.json") << R"({"version": 1,
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "level", "type": "float"}],
      "states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "level"}]},
                                               {"to": "A"}]},
                 {"name": "B", "clip": {"curves": [{"property": "colour", "keys": [[0, 1]]}]}}]})";
    {
        // The inner block ends the engine before the directory it reads from is removed.
        Engine eng(EngineOptions{.dataRoots = {dir}});
        RegisterEngineTypes();
        EXPECT_TRUE(eng.resources().Load<AnimatorController>("Anim/hop"));
        // Opened after the good file has loaded, so the messages checked below come from the bad
        // one.
        LogCapture log;
        EXPECT_FALSE(eng.resources().Load<AnimatorController>("Anim/bad"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "state 'A': transitions[0] (to B): conditions[0]: mode: a number parameter needs a mode"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "state 'A': transitions[1] (to A): a transition needs conditions"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "state 'B': clip: curves[0]: property"));
        EXPECT_TRUE(log.Contains("bad.json"));
    }
    fs::remove_all(dir);
}
