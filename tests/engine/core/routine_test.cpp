// Timed routines: synchronous first step, scaled and real waits, stop rules, frame order.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/types.hpp"

using namespace engine;

namespace {
// Drives coroutine routines through a real Engine. A test starts them on a component, advances
// frames with a step it chooses, then reads the flags, counters or strings the coroutine wrote.
// StartRoutine runs the body up to its first wait; after that only frames move it on, so each
// expectation depends on how many frames ran before it. The fixture builds a new engine and one
// object named host for each test, so scheduler counts cover that test's routines alone.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    // Members initialise in declaration order: the world reference and the host are both taken
    // from the engine, so it must stay above them.
    Engine eng;
    World& w = eng.world();
    Host* host = w.CreateObject("host")->AddComponent<Host>();
};

// The coroutine frame keeps only a reference to the log, so the caller's vector has to outlive the
// routine.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("second");
    co_await WaitSeconds(1);
    log.push_back("after 1s");
}
}  // namespace

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenPerFrame) {
    std::vector<std::string> log;
    RoutineHandle h = host->StartRoutine(Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    eng.Step(0.1);
    EXPECT_EQ(log.size(), 2u);
    // The one-second wait began in the step above. Nine steps of 0.1 bring it to 0.9 s, still
    // short; the tenth ends it.
    eng.RunFrames(9, 0.1);
    EXPECT_EQ(log.size(), 2u);
    eng.RunFrames(1, 0.1);
    EXPECT_EQ(log.back(), "after 1s");
    EXPECT_FALSE(w.scheduler().IsRunning(h));
    EXPECT_EQ(w.scheduler().Count(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
    bool scaled = false, real = false;
    // The flag is a parameter, not a capture. Parameters are kept in the coroutine frame, while
    // captures stay in the closure object and would dangle if that went first.
    auto scaledWait = [](bool& flag) -> Routine { co_await WaitSeconds(0.5); flag = true; };
    auto realWait = [](bool& flag) -> Routine { co_await WaitRealSeconds(0.5); flag = true; };
    host->StartRoutine(scaledWait(scaled));
    host->StartRoutine(realWait(real));
    eng.time().SetTimeScale(0);
    // Sixty frames make one second, twice what either routine waits for, so only the zero scale
    // can hold the first one back.
    eng.RunFrames(60, 1.0 / 60);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    eng.time().SetTimeScale(1);
    // The held wait gained nothing at scale 0 and still needs its full 0.5 s; 40 frames give about
    // 0.67 s.
    eng.RunFrames(40, 1.0 / 60);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, StopsWithoutRemainingStepsWhenHostIsDestroyedOrDeactivated) {
    struct Probe {
        int steps = 0;
        bool destroyed = false;
        ~Probe() {}
    };
    struct Guarded {
        bool* freed;
        ~Guarded() { *freed = true; }
    };
    auto loop = [](int& steps, bool* freed) -> Routine {
        // The loop has no exit, so this local is destroyed only when the suspended frame itself
        // is, which is how the test sees the frame freed.
        Guarded g{freed};
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    int a = 0, b = 0;
    bool freedA = false, freedB = false;
    GameObject* other = w.CreateObject("other");
    Host* h2 = other->AddComponent<Host>();
    host->StartRoutine(loop(a, &freedA));
    h2->StartRoutine(loop(b, &freedB));
    eng.RunFrames(2);
    w.Destroy(&host->gameObject());
    other->SetActive(false);
    // Counted after both stops and before the next frame, so a later increase is a step taken
    // after the stop.
    int a0 = a, b0 = b;
    eng.RunFrames(3);
    EXPECT_LE(a, a0 + 1);  // may finish the frame it was destroyed in, then nothing
    EXPECT_EQ(b, b0);
    EXPECT_TRUE(freedA);  // the coroutine frame was freed
    EXPECT_TRUE(freedB);
    // Reactivation does not resume a stopped routine.
    other->SetActive(true);
    eng.RunFrames(2);
    EXPECT_EQ(b, b0);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithALogLine) {
    LogCapture log;
    host->gameObject().SetActive(false);
    bool ran = false;
    auto r = [](bool& ran) -> Routine { ran = true; co_return; };
    // Calling r only creates the coroutine. The refusal comes before its first step, so the flag
    // stays false and the returned handle tests as false.
    EXPECT_FALSE(host->StartRoutine(r(ran)));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, NestedAwaitAndWaitingForAnotherRoutine) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>& log) -> Routine {
        log.push_back("inner start");
        co_await NextFrame();
        log.push_back("inner end");
    };
    auto outer = [inner](std::vector<std::string>& log) -> Routine {
        co_await inner(log);
        log.push_back("outer after inner");
    };
    host->StartRoutine(outer(log));
    EXPECT_EQ(log, std::vector<std::string>{"inner start"});
    // One step ends the inner routine and carries on into the outer one; the return to the
    // awaiting routine costs no extra frame.
    eng.Step(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer after inner"}));

    bool waited = false;
    RoutineHandle slow = host->StartRoutine([]() -> Routine { co_await WaitSeconds(0.5); }());
    host->StartRoutine([](RoutineHandle other, bool& waited) -> Routine {
        co_await other;
        waited = true;
    }(slow, waited));
    // 0.3 s is short of the other routine's 0.5 s; the next 0.4 s bring the total to 0.7 s.
    eng.RunSeconds(0.3);
    EXPECT_FALSE(waited);
    eng.RunSeconds(0.4);
    EXPECT_TRUE(waited);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedWithItsHost) {
    LogCapture log;
    host->StartRoutine([]() -> Routine {
        // The wait makes the throw happen inside a frame step, not inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }());
    eng.RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad step"));
    EXPECT_TRUE(log.Contains("on 'host'"));
    EXPECT_EQ(w.scheduler().Count(), 0u);
}

TEST_F(RoutineTest, FramePhasesRunInTheDocumentedOrder) {
    // Static because member functions of a local struct cannot use the automatic variables around
    // them.
    static std::vector<std::string> order;
    order.clear();
    struct Phases : Component {
        void FixedUpdate() override { order.push_back("fixed"); }
        void Update() override { order.push_back("update"); }
        void LateUpdate() override { order.push_back("late"); }
    };
    auto* p = w.CreateObject("phases")->AddComponent<Phases>();
    eng.Step(0.02);  // Start frame
    order.clear();
    // Started first although it finishes last, so the expected order comes from the phases and not
    // from the order of starting. Its second wait falls in the next frame, hence a single entry.
    p->StartRoutine([]() -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame();
            order.push_back("end of frame");
        }
    }());
    p->StartRoutine([]() -> Routine {
        co_await FixedStep();
        order.push_back("after fixed");
    }());
    p->StartRoutine([]() -> Routine {
        co_await NextFrame();
        order.push_back("after update");
    }());
    eng.SetRenderPhase([] { order.push_back("render"); });
    eng.Step(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "after fixed", "update", "after update",
                                                "late", "render", "end of frame"}));
}

TEST_F(RoutineTest, ConditionWaitAndStopByHandle) {
    bool flag = false, done = false;
    host->StartRoutine([](bool& flag, bool& done) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        done = true;
    }(flag, done));
    eng.RunFrames(3);
    EXPECT_FALSE(done);
    flag = true;
    eng.Step(0.016);
    EXPECT_TRUE(done);

    int n = 0;
    RoutineHandle h = host->StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(n));
    eng.RunFrames(2);
    host->StopRoutine(h);
    int n0 = n;
    eng.RunFrames(2);
    EXPECT_EQ(n, n0);
}
