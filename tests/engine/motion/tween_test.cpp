// Tweens: timing against the game clock, easing end points, loops, sequences, and the rule
// that a tween dies with its target without calling back into it.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/graphic_target.hpp"
#include "engine/motion/motion.hpp"
#include "engine/motion/tween.hpp"
#include "engine/types.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;

// A component that offers its alpha through IGraphicTarget, for fading without a real graphic.
struct Dot : Component, IGraphicTarget {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// Each test gets its own engine and one object at the origin with scale 1, the start values that
// the numbers in the tests assume. tr refers to obj's transform, so it must not be used after obj
// is destroyed.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    Engine eng;
    World& w = eng.world();
    GameObject* obj = w.CreateObject("obj");
    Transform& tr = obj->transform();
};
}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the registered names, so a curve added to them is checked without a change here.
    for (auto& [name, ease] : EnumNames<Ease>::Values()) {
        SCOPED_TRACE(std::string(name));
        // Exact comparison on purpose: a tween has to land on its goal, not near it.
        EXPECT_EQ(Evaluate(ease, 0), 0);
        EXPECT_EQ(Evaluate(ease, 1), 1);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0);  // clamped
        EXPECT_EQ(Evaluate(ease, 1.5f), 1);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    // 0.5^2 = 0.25, and OutQuad is its mirror image: 1 - 0.5^2 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);   // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);  // overshoots
}

TEST_F(TweenTest, ReachesItsGoalOnTheLastFrameOfItsDurationAndCompletesOnce) {
    int completed = 0;
    tween::LocalMove(tr, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    eng.RunFrames(30, kFrame);
    EXPECT_NEAR(tr.localPosition().x, 5, 1e-3);
    // 59 frames: one short of the second, so neither the goal nor the callback may have come yet.
    eng.RunFrames(29, kFrame);
    EXPECT_LT(tr.localPosition().x, 10);
    EXPECT_EQ(completed, 0);
    eng.Step(kFrame);
    // Sixty steps of 1/60 need not add up to exactly 1 in floating point, yet the tween must end
    // on this frame and with the exact goal.
    EXPECT_EQ(tr.localPosition().x, 10);
    EXPECT_EQ(completed, 1);
    eng.RunFrames(10, kFrame);
    EXPECT_EQ(completed, 1);
    // A finished tween is also dropped from the manager, not just left idle.
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    tween::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetDelay(0.5);
    eng.RunFrames(15, kFrame);
    EXPECT_EQ(tr.localPosition().x, 0);  // still waiting
    // Moved during the delay, which lasts 30 frames. The tween must start from this 4, so half way
    // it is at 4 + (10 - 4) * 0.5 = 7; a start value read at creation would give 5.
    tr.SetLocalPosition({4, 7, 0});
    eng.RunFrames(45, kFrame);  // delay over, then half a second of the tween
    EXPECT_NEAR(tr.localPosition().x, 7, 1e-3);
    // LocalMoveX writes x alone and keeps the y set by someone else meanwhile.
    EXPECT_EQ(tr.localPosition().y, 7);
}

TEST_F(TweenTest, TweenMadeDuringAFrameTakesItsFirstStepOnTheNextFrame) {
    struct Starter : Component {
        void Update() override {
            if (done) return;
            // Set first, so that later updates do not start a second tween.
            done = true;
            tween::LocalMoveX(transform(), 60, 1).SetEase(Ease::Linear);
        }
        bool done = false;
    };
    obj->AddComponent<Starter>();
    eng.Step(kFrame);
    EXPECT_EQ(tr.localPosition().x, 0);
    eng.Step(kFrame);
    // 60 units in 60 frames are 1 per frame, so this shows exactly one step has been taken after
    // two frames.
    EXPECT_NEAR(tr.localPosition().x, 1, 1e-3);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndRestartLoopsJump) {
    // A pulse to three times the scale and back, as a reward star does.
    int steps = 0, completed = 0;
    tween::Scale(tr, 3, 0.25)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    // Each loop lasts 0.25 s, or 15 frames, so this is the turning point at full scale.
    eng.RunFrames(15, kFrame);
    EXPECT_NEAR(tr.localScale().x, 3, 1e-4);
    eng.RunFrames(6, kFrame);  // backwards along the same curve: 1 + 2 * (1 - 0.1/0.25)^2
    EXPECT_NEAR(tr.localScale().x, 1 + 2 * 0.36f, 1e-3);
    eng.RunFrames(9, kFrame);
    EXPECT_EQ(tr.localScale(), Vec3(1, 1, 1));
    // The step callback fires at the end of each loop, the last one included; OnComplete fires
    // once for the whole tween.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);

    GameObject* other = w.CreateObject("other");
    tween::LocalMoveX(other->transform(), 1, 0.5).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    eng.RunFrames(36, kFrame);  // 0.6 s: 0.1 s into the second loop
    // A restart loop jumps back to 0 and repeats: 0.1 of 0.5 s is 0.2 of the way. A yoyo would be
    // at 0.8 here.
    EXPECT_NEAR(other->transform().localPosition().x, 0.2f, 1e-3);

    // -1 loops without end: 600 frames are 10 s, or 100 loops, and it still plays.
    auto forever = tween::LocalMoveY(other->transform(), 1, 0.1).SetLoops(-1, LoopType::Yoyo);
    eng.RunFrames(600, kFrame);
    EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, FullTurnRotatesThroughTheWholeAngleWhileShortestDoesNot) {
    tween::LocalRotate(tr, {0, 0, -360}, 1, RotateMode::FullTurn).SetEase(Ease::OutQuad);
    GameObject* b = w.CreateObject("b");
    tween::LocalRotate(b->transform(), {0, 0, -360}, 1);
    GameObject* c = w.CreateObject("c");
    c->transform().SetLocalEulerAngles({0, 0, 350});
    tween::LocalRotate(c->transform(), {0, 0, 10}, 1).SetEase(Ease::Linear);
    eng.RunFrames(30, kFrame);
    // OutQuad is at 0.75 half way, and 0.75 * -360 = -270.
    EXPECT_NEAR(tr.localEulerAngles().z, -270, 1e-2);
    // -360 is the same direction as 0, so the shortest way is no turn at all.
    EXPECT_NEAR(b->transform().localEulerAngles().z, 0, 1e-4);
    EXPECT_NEAR(c->transform().localEulerAngles().z, 360, 1e-2);  // the short way, through 360
    eng.RunFrames(30, kFrame);
    // The angle is kept as given, not wrapped to 0.
    EXPECT_EQ(tr.localEulerAngles().z, -360);
}

TEST_F(TweenTest, ScaledTweensHoldAtTimeScaleZeroAndUnscaledOnesGoOn) {
    GameObject* other = w.CreateObject("other");
    tween::LocalMoveX(tr, 1, 0.5);
    tween::LocalMoveX(other->transform(), 1, 0.5).SetUnscaledTime();
    // Changed after both tweens were made, so the scale has to be read from the clock frame by
    // frame, not stored at creation.
    eng.time().SetTimeScale(0);
    eng.RunFrames(60, kFrame);
    EXPECT_EQ(tr.localPosition().x, 0);
    EXPECT_EQ(other->transform().localPosition().x, 1);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCallingBack) {
    // Deferred destruction, immediate destruction and the death of a parent all stop the
    // tween at once: no further step, no completion.
    struct Case {
        const char* name;
        // Takes both objects so that one signature fits all cases; the lambdas capture nothing and
        // therefore convert to this pointer.
        void (*destroy)(World&, GameObject& parent, GameObject& child);
    };
    const Case cases[] = {
        {"Destroy", [](World& w, GameObject&, GameObject& c) { w.Destroy(&c); }},
        {"DestroyImmediate", [](World& w, GameObject&, GameObject& c) { w.DestroyImmediate(&c); }},
        {"parent destroyed", [](World& w, GameObject& p, GameObject&) { w.Destroy(&p); }},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        LogCapture log;
        GameObject* parent = w.CreateObject("parent");
        // Tells after the test whether the parent survived: it does when only the child was
        // destroyed, and then has to be removed before the next case.
        Handle<GameObject> parentHandle(parent);
        GameObject* child = w.CreateObject("child", &parent->transform());
        // The callbacks read the transform through this handle, so a call after its death would
        // touch a dead target as well as raise the count.
        Handle<Transform> h(&child->transform());
        int calls = 0;
        auto ref = tween::LocalMoveX(child->transform(), 1, 1)
                       .OnUpdate([&calls, h] { ++calls, (void)h->localPosition(); })
                       .OnComplete([&calls, h] { ++calls, (void)h->localPosition(); });
        eng.RunFrames(10, kFrame);
        int before = calls;
        tc.destroy(w, *parent, *child);
        // 1.5 s, more than the tween had left, so a completion that was merely late would be
        // caught.
        eng.RunFrames(90, kFrame);
        EXPECT_EQ(calls, before);
        EXPECT_FALSE(ref.IsActive());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        if (parentHandle) w.DestroyImmediate(parentHandle.Get());
    }
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetStopsOrCompletesItsTweens) {
    int completed = 0;
    tween::LocalMoveX(tr, 10, 1).OnComplete([&] { ++completed; });
    tween::Scale(tr, 2, 1).OnComplete([&] { ++completed; });
    GameObject* other = w.CreateObject("other");
    auto untouched = tween::LocalMoveX(other->transform(), 10, 1);
    eng.RunFrames(6, kFrame);
    float x = tr.localPosition().x;

    // Returns how many tweens it stopped: the move and the scale, but not the one on the other
    // object. Without completing, the values stay where they are and OnComplete is not called.
    EXPECT_EQ(tween::Kill(tr), 2);  // the transform's tweens
    eng.RunFrames(6, kFrame);
    EXPECT_EQ(tr.localPosition().x, x);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(untouched.IsPlaying());

    tween::LocalMoveX(tr, 10, 1).OnComplete([&] { ++completed; });
    // The game object stands for its transform's tweens too. The result is 1 because the two
    // earlier tweens are already gone.
    EXPECT_EQ(tween::Kill(*obj, /*complete=*/true), 1);  // by game object, jumping to the end
    EXPECT_EQ(tr.localPosition().x, 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SequencePlaysStepsInOrderAndLoopsTheWholeLine) {
    std::vector<std::string> events;
    auto move = tween::LocalMoveX(tr, 1, 0.5).SetEase(Ease::Linear).OnComplete([&] { events.push_back("moved"); });
    auto grow = tween::Scale(tr, 2, 0.5).SetEase(Ease::Linear);
    auto back = tween::LocalMoveX(tr, 0, 0.5).SetEase(Ease::Linear);
    // One loop: move and grow together from 0 to 0.5 s, a pause until 0.75, the callback, then
    // back until 1.25. Join starts beside the step appended before it, so swapping these calls
    // changes the timing.
    tween::NewSequence(*obj)
        .Append(move)
        .Join(grow)
        .AppendInterval(0.25)
        .AppendCallback([&] { events.push_back("call"); })
        .Append(back)
        .SetLoops(2)
        .OnComplete([&] { events.push_back("done"); });
    eng.RunFrames(15, kFrame);  // 0.25
    EXPECT_NEAR(tr.localPosition().x, 0.5f, 1e-3);
    EXPECT_NEAR(tr.localScale().x, 1.5f, 1e-3);
    eng.RunFrames(30, kFrame);  // 0.75: moved, waiting
    EXPECT_NEAR(tr.localPosition().x, 1, 1e-5);
    // 45 frames are exactly 0.75 s, so the callback is due at the very end of the pause.
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "call"}));
    eng.RunFrames(36, kFrame);  // 1.35: the line is 1.25 s long, so 0.1 s into the second loop
    EXPECT_NEAR(tr.localPosition().x, 0.2f, 1e-3);
    // The second loop grows from 1 again: 1 + 0.1 / 0.5 = 1.2. Reading the start value anew would
    // find 2 and not move.
    EXPECT_NEAR(tr.localScale().x, 1.2f, 1e-3);
    eng.RunFrames(69, kFrame);  // 2.5: the end of the second loop
    EXPECT_EQ(tr.localPosition().x, 0);
    // The callback of a step fires in each loop, the sequence's own only after the last.
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "call", "moved", "call", "done"}));
}

TEST_F(TweenTest, FadesGraphicsThroughTheInterfaceOrAnAdapter) {
    Dot* dot = obj->AddComponent<Dot>();
    auto* group = obj->AddComponent<ui::CanvasGroup>();
    tween::Fade(*dot, 0, 1).SetEase(Ease::Linear);
    tween::Fade(*group, 0.5f, 1).SetEase(Ease::Linear);
    eng.RunFrames(30, kFrame);
    EXPECT_NEAR(dot->alpha, 0.5f, 1e-3);
    // From 1 down to 0.5, so half way is 0.75.
    EXPECT_NEAR(group->alpha, 0.75f, 1e-3);

    LogCapture log;
    struct Plain : Component {};
    GameObject* p = w.CreateObject("plain");
    // A component without alpha gives an inactive tween and an error in the log, not an exception.
    EXPECT_FALSE(tween::Fade(*p->AddComponent<Plain>(), 0, 1).IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no alpha to fade"));
}

TEST_F(TweenTest, SizesARectTransform) {
    auto* rt = w.CreateObject("bar")->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({0, 20});
    // The height's goal equals its start, so only the width changes.
    tween::SizeDelta(*rt, Vec2{300, 20}, 0.55).SetEase(Ease::Linear);
    eng.RunSeconds(0.55);
    EXPECT_NEAR(rt->sizeDelta().x, 300, 1e-3);
}

TEST_F(TweenTest, AThrowingStepIsLoggedOnceAndEndsTheTween) {
    LogCapture log;
    int sets = 0;
    tween::Float(
        tr, [] { return 0.f; }, [&](float) { ++sets; throw std::runtime_error("setter broke"); }, 1, 1);
    eng.RunFrames(30, kFrame);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("setter broke"));
}
