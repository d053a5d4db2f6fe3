// Scene singletons and the persistent "GameManager" object.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/registry.hpp"
#include "engine/types.hpp"
#include "foundation/component_base.hpp"
#include "foundation/singleton.hpp"

using namespace engine;
using foundation::Singleton;

namespace {
// Test singleton that counts runs of its initialisation hook in inits and carries a plain state
// value, so a test can tell one instance from another.
struct Manager : Singleton<Manager> {
    int inits = 0;
    int state = 0;
    void InheritedAwake() override { ++inits; }
};
// Reads Manager::Ref during its own creation, before a later Manager's creation.
struct EarlyReader : Component {
    Manager* seen = nullptr;
    void Awake() override { seen = Manager::Ref(); }
};

// Gives each test a new engine with an empty world. SetUp runs after the members are constructed,
// so the engine already exists when the component types are registered.
class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        TypeRegistry::Get().Register<Manager>("TestManager", [](auto& b) { b.Field("state", &Manager::state); });
        TypeRegistry::Get().Register<EarlyReader>("EarlyReader");
        TypeRegistry::Get().Register<foundation::GameManagerSingletonController>("GameManagerSingletonController");
    }
    Engine eng;
    // Bound from eng, so it has to stay declared after it: members initialise in declaration
    // order.
    World& w = eng.world();
};
}  // namespace

// A miss is not remembered: Ref returns null at first, yet finds the component once one exists. A
// second instance on another object removes itself while being added, so Ref still gives the
// first.
TEST_F(SingletonTest, RefFindsOrReturnsNullAndTheFirstInstanceWins) {
    EXPECT_EQ(Manager::Ref(), nullptr);  // nothing recorded, searched again later
    GameObject* a = w.CreateObject("A");
    auto* first = a->AddComponent<Manager>();
    EXPECT_EQ(Manager::Ref(), first);
    EXPECT_EQ(first->inits, 1);
    GameObject* b = w.CreateObject("B");
    b->AddComponent<Manager>();
    // The duplicate lost only its component; its object stays.
    EXPECT_EQ(b->GetComponent<Manager>(), nullptr);
    EXPECT_NE(w.Find("B"), nullptr);
    EXPECT_EQ(Manager::Ref(), first);
    w.DestroyImmediate(a);
}

// The reader's Awake calls Ref, which finds the manager while it is still unwoken and initialises
// it. The manager's own waking then runs the hook again, so inits ends at 2.
TEST_F(SingletonTest, InstanceReachedThroughRefBeforeItsCreationInitialisesTwice) {
    // Built inert, then woken in hierarchy order: the reader wakes before the manager.
    auto root = std::make_unique<GameObject>("Scene");
    auto reader = std::make_unique<GameObject>("Reader");
    reader->AddComponentInert(std::make_unique<EarlyReader>());
    auto mgr = std::make_unique<GameObject>("Mgr");
    mgr->AddComponentInert(std::make_unique<Manager>());
    // Adoption order sets the wake order. With Mgr adopted first, it would wake before the reader
    // asks for it and the early path would go untested.
    root->AdoptChildInert(std::move(reader));
    root->AdoptChildInert(std::move(mgr));
    GameObject* r = w.Adopt(std::move(root));
    auto* m = r->transform().Find("Mgr")->gameObject().GetComponent<Manager>();
    EXPECT_EQ(r->transform().Find("Reader")->gameObject().GetComponent<EarlyReader>()->seen, m);
    EXPECT_EQ(m->inits, 2);
    w.DestroyImmediate(r);
}

TEST_F(SingletonTest, ASecondGameManagerInALoadedSceneIsDestroyedWhole) {
    // Stands in for scene files: any path yields one inert GameManager root, with state 1 for
    // "one" and 2 for anything else.
    w.SetSceneBuilder([](const std::string& path, std::vector<std::unique_ptr<GameObject>>& roots) {
        auto gm = std::make_unique<GameObject>("GameManager");
        gm->AddComponentInert(std::make_unique<foundation::GameManagerSingletonController>());
        auto m = std::make_unique<Manager>();
        m->state = path == "one" ? 1 : 2;
        gm->AddComponentInert(std::move(m));
        roots.push_back(std::move(gm));
        return true;
    });
    ASSERT_TRUE(w.LoadSceneNow("one"));
    GameObject* gm = w.Find("GameManager");
    ASSERT_NE(gm, nullptr);
    // 42 is neither builder value, so finding it after the second load proves that the first
    // manager survived and the newcomer's 2 was dropped.
    gm->GetComponent<Manager>()->state = 42;  // state the first one keeps
    ASSERT_TRUE(w.LoadSceneNow("two"));
    auto all = w.FindObjectsOfType<foundation::GameManagerSingletonController>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(&all[0]->gameObject(), gm);
    EXPECT_EQ(Manager::Ref()->state, 42);
}

TEST(ComponentBase, ParentSearchesNeverReturnTheStartAndStopAtTheRoot) {
    // The using declarations republish the two inherited searches as public members, so the test
    // can call them through Probe.
    struct Probe : foundation::core::MonoBehaviourBase {
        using MonoBehaviourBase::FindParentByName;
        using MonoBehaviourBase::FindParentWithTag;
    };
    Engine eng;
    GameObject* root = eng.world().CreateObject("Box");
    root->SetTag("Holder");
    GameObject* mid = eng.world().CreateObject("Box", &root->transform());
    GameObject* leaf = eng.world().CreateObject("Leaf", &mid->transform());
    leaf->SetTag("Holder");
    // The leaf carries the tag too and mid has none, so reaching root shows that the search begins
    // at the parent and climbs past objects that don't match.
    EXPECT_EQ(Probe::FindParentWithTag(leaf, "Holder"), root);
    EXPECT_EQ(Probe::FindParentByName(mid, "Box"), root);
    EXPECT_EQ(Probe::FindParentByName(root, "Box"), nullptr);
    EXPECT_EQ(Probe::FindParentWithTag(root, "Holder"), nullptr);
}
