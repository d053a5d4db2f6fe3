// Lifecycle order of component hooks, deferred destruction and handles.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/types.hpp"

using namespace engine;

namespace {
// Steps a world frame by frame and checks when component hooks run, when destroyed objects
// disappear, and how handles, clones and scene changes behave. Recorder components append
// "label.Hook" to this shared list, and tests clear it between phases so that a comparison covers
// one phase only. Small components declared inside the tests create, destroy or misuse objects
// from their own Update, which shows what is put off to a later point in the frame. The fixture
// owns one engine per test; the quit test makes its own because it must watch the engine being
// destroyed.
std::vector<std::string> g_calls;

// The default "?" shows up in the list when a hook ran before the test had set the label.
struct Recorder : Component {
    std::string label = "?";
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives a test, so entries from an earlier one have to go.
        g_calls.clear();
        RegisterEngineTypes();
        TypeRegistry::Get().Register<Recorder>("Recorder", [](auto& b) { b.Field("label", &Recorder::label); });
    }
    // Restoring the saved state wakes the component at once if the object was active and its
    // parents are too; otherwise Awake and OnEnable wait for a later activation.
    Recorder* Add(GameObject* o, std::string label) {
        // Build the component on an inactive object so that setting the label precedes Awake.
        bool was = o->activeSelf();
        o->SetActive(false);
        auto* r = o->AddComponent<Recorder>();
        r->label = std::move(label);
        o->SetActive(was);
        return r;
    }
    Engine eng;
    // Must stay below eng: members are initialised in declaration order, and this one calls into
    // the engine.
    World& w = eng.world();
};
}  // namespace

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableDepthFirstThenStartNextFrame) {
    GameObject* parent = w.CreateObject("P");
    // With the parent inactive nothing below it can wake, so the three recorders are in place
    // before the first hook runs.
    parent->SetActive(false);
    GameObject* child = w.CreateObject("C", &parent->transform());
    GameObject* inactiveChild = w.CreateObject("I", &parent->transform());
    inactiveChild->SetActive(false);
    Add(parent, "P");
    Add(child, "C");
    Add(inactiveChild, "I");
    g_calls.clear();
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    g_calls.clear();
    eng.Step(1.0 / 60);
    // Both Starts come before the first Update, rather than each object running its pair in turn.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Start", "C.Start", "P.Update", "C.Update"}));
    g_calls.clear();
    inactiveChild->SetActive(true);  // waited for its first activation
    EXPECT_EQ(g_calls, (std::vector<std::string>{"I.Awake", "I.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartOnTheNextFrame) {
    // The spawned object is active, so AddComponent runs Awake and OnEnable before it returns,
    // ahead of the label assignment. The done flag limits this to one spawn.
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            auto* o = gameObject().world()->CreateObject("spawned");
            auto* r = o->AddComponent<Recorder>();
            r->label = "S";
        }
    };
    w.CreateObject("spawner")->AddComponent<Spawner>();
    eng.Step(0.016);
    // Awake ran with the default label before it was set; Start and Update wait a frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    g_calls.clear();
    eng.Step(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"S.Start", "S.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
    GameObject* root = w.CreateObject("Root");
    root->SetTag("Thing");
    GameObject* child = w.CreateObject("Kid", &root->transform());
    Add(root, "R");
    Add(child, "K");
    Handle<GameObject> hr(root), hc(child);
    // Gets Start for both recorders out of the way, so the list cleared next holds only what
    // follows.
    eng.Step(0.016);
    g_calls.clear();

    struct Killer : Component {
        Handle<GameObject> target;
        bool stillFindable = false;
        void Update() override {
            // Once the target is dead the handle tests false, so later frames return here and
            // stillFindable keeps the value recorded in the frame of the destroy.
            if (!target) return;
            gameObject().world()->Destroy(target.Get());
            gameObject().world()->Destroy(target.Get());  // twice is harmless
            stillFindable = gameObject().world()->Find("Root") && gameObject().world()->FindWithTag("Thing");
        }
    };
    auto* killer = w.CreateObject("killer")->AddComponent<Killer>();
    killer->target = hr;
    eng.Step(0.016);  // killer starts
    eng.Step(0.016);  // killer destroys
    EXPECT_TRUE(killer->stillFindable);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hc);
    EXPECT_EQ(w.Find("Root"), nullptr);
    // The recorders' Update calls from before the destroy come earlier in the list, so only the
    // last four entries are compared.
    std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
    // The whole subtree is disabled from the parent down before anything is destroyed, and
    // OnDestroy then runs from the child up.
    EXPECT_EQ(tail, (std::vector<std::string>{"R.OnDisable", "K.OnDisable", "K.OnDestroy", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateActsAtOnceAndDeadHandlesAreContained) {
    GameObject* o = w.CreateObject("gone");
    Handle<GameObject> h(o);
    w.DestroyImmediate(o);
    EXPECT_FALSE(h);
    // Going through a dead handle throws instead of touching freed memory.
    EXPECT_THROW(h->name(), DeadHandleError);

    // A slot reused by a new object does not revive an old handle.
    GameObject* n = w.CreateObject("new");
    EXPECT_FALSE(h);
    EXPECT_TRUE(Handle<GameObject>(n));

    // The throw from the dead handle leaves Update and has to be caught by the frame loop, which
    // logs the component type, the hook and the object's name.
    struct UsesDead : Component {
        Handle<GameObject> dead;
        void Update() override { dead->SetActive(false); }
    };
    LogCapture log;
    w.CreateObject("user")->AddComponent<UsesDead>()->dead = h;
    eng.Step(0.016);
    eng.Step(0.016);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UsesDead.Update on 'user'"));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
    LogCapture log;
    w.CreateObject("bad")->AddComponent<Thrower>();
    auto* good = w.CreateObject("good")->AddComponent<Counter>();
    eng.RunFrames(3);
    EXPECT_EQ(good->updates, 3);
    // Three errors in three frames: a component that throws is not switched off and gets its
    // Update again in the next frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Thrower.Update on 'bad': boom"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
    GameObject* o = w.CreateObject("o");
    auto* r = Add(o, "X");
    // Add has already run Awake and OnEnable, but no frame has passed, so Start is still owed when
    // the component is disabled.
    r->SetEnabled(false);
    g_calls.clear();
    eng.RunFrames(2);
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(true);
    eng.Step(0.016);
    // OnEnable comes from SetEnabled itself, the other two from the step. Awake does not run a
    // second time.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"X.OnEnable", "X.Start", "X.Update"}));
}

TEST_F(LifecycleTest, InstantiateClonesFieldsAndRemapsInnerReferences) {
    struct Linker : Component {
        Handle<GameObject> other;
        int number = 0;
    };
    TypeRegistry::Get().Register<Linker>("Linker", [](auto& b) {
        b.Field("other", &Linker::other).Field("number", &Linker::number);
    });
    GameObject* src = w.CreateObject("Apple");
    GameObject* leaf = w.CreateObject("Leaf", &src->transform());
    GameObject* outside = w.CreateObject("Outside");
    auto* l = src->AddComponent<Linker>();
    l->other = leaf;
    l->number = 7;
    auto* l2 = leaf->AddComponent<Linker>();
    // One link points inside the cloned subtree and one outside it: the copy must redirect the
    // first to its own leaf and leave the second alone.
    l2->other = outside;

    GameObject* copy = w.Instantiate(*src);
    EXPECT_EQ(copy->name(), "Apple(Clone)");
    auto* cl = copy->GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->number, 7);
    // The conditional only avoids dereferencing null if the copy has no Leaf.
    EXPECT_EQ(cl->other.Get(), copy->transform().Find("Leaf") ? &copy->transform().Find("Leaf")->gameObject() : nullptr);
    EXPECT_NE(cl->other.Get(), leaf);
    EXPECT_EQ(copy->transform().GetChild(0).gameObject().GetComponent<Linker>()->other.Get(), outside);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPosition) {
    GameObject* a = w.CreateObject("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    a->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* b = w.CreateObject("b");
    b->transform().SetLocalPosition({10, 4, 3});
    b->transform().SetParent(&a->transform());
    EXPECT_TRUE(NearlyEqual(b->transform().position(), {10, 4, 3}));
    // The world offset from a is (0, 4, 3). Undoing a's 90 degree turn about z gives (4, 0, 3),
    // and dividing by its scale (2, 2, 1) gives (2, 0, 3).
    EXPECT_TRUE(NearlyEqual(b->transform().localPosition(), {2, 0, 3}));
    EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
    EXPECT_THROW(a->transform().GetChild(3), std::out_of_range);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    std::vector<std::string> events;
    w.SetSceneBuilder([&](const std::string& path, std::vector<std::unique_ptr<GameObject>>& roots) {
        if (path == "missing") return false;
        // The object is built outside any world, so adding the recorder does not wake it. The
        // label is set by the time the scene is taken over, and the list shows "second.Awake"
        // rather than "?.Awake".
        auto o = std::make_unique<GameObject>(path + "_root");
        o->AddComponent<Recorder>()->label = path;
        roots.push_back(std::move(o));
        return true;
    });
    w.SetBuildList({"first", "second"});
    // Subscribed before the first load, so both loads are recorded. The callback refers to the
    // local events list, while the world lives on in the fixture, hence the unsubscribe at the
    // end.
    int sub = w.SubscribeSceneLoaded([&](const Scene& s) { events.push_back("loaded " + s.name); });
    ASSERT_TRUE(w.LoadSceneNow("first"));
    GameObject* keep = w.CreateObject("Keeper");
    w.DontDestroyOnLoad(keep);
    g_calls.clear();
    w.LoadScene(1);
    EXPECT_NE(w.Find("first_root"), nullptr);  // takes effect at the end of the frame
    eng.Step(0.016);
    EXPECT_EQ(w.Find("first_root"), nullptr);
    EXPECT_NE(w.Find("second_root"), nullptr);
    EXPECT_NE(w.Find("Keeper"), nullptr);
    EXPECT_EQ(w.activeScene().buildIndex, 1);
    // The new scene was awake and enabled before the notification and started after it.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded first", "loaded second"}));
    g_calls.erase(g_calls.begin(), g_calls.begin() + 2);  // the old scene's first frame
    // The old scene is fully torn down before the new one wakes, and there is no "second.Start"
    // yet: that waits for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable"}));
    LogCapture log;
    // A string loads by path, where a number is an index into the build list. The failure appears
    // only at the end of the frame, as a logged error.
    w.LoadScene(std::string("missing"));
    eng.Step(0.016);
    EXPECT_NE(w.Find("second_root"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be loaded"));
    w.UnsubscribeSceneLoaded(sub);
}

TEST(LifecycleQuit, TheEngineSayingGoodbyeReachesEveryComponentThatWokeWhileTheObjectsStillExist) {
    // The log pointer is set after AddComponent has returned, so Awake could not use it; these two
    // hooks run later. OnApplicationQuit reads the object's name and so needs the object to be
    // alive still.
    struct Quitter : Component {
        std::vector<std::string>* log = nullptr;
        void OnApplicationQuit() override { log->push_back(gameObject().name()); }
        void OnDestroy() override { log->push_back("destroyed"); }
    };
    // Declared outside the block because the hooks write to it while the engine is being destroyed
    // at the closing brace.
    std::vector<std::string> log;
    {
        Engine eng;
        GameObject* awake = eng.world().CreateObject("Awake");
        awake->AddComponent<Quitter>()->log = &log;
        GameObject* sleeping = eng.world().CreateObject("Sleeping");
        sleeping->SetActive(false);
        sleeping->AddComponent<Quitter>()->log = &log;  // never woke
        GameObject* child = eng.world().CreateObject("Child", &awake->transform());
        child->AddComponent<Quitter>()->log = &log;
    }
    // Sleeping is absent because it never woke, and there is no "destroyed" entry: shutting down
    // the engine does not run OnDestroy.
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "Child"}));
}
