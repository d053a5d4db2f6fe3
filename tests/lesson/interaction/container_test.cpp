// Holders with numbered slots, and the small marks: related templates and free cells.
#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "interaction_fixture.hpp"

namespace lesson::testing {
namespace {

class Holders : public InteractionTest {
public:
    // A holder at (400, 300) whose "container" child has `slots` numbered slots (plus any
    // extra children); `occupied` slots already hold something.
    Container* Holder(int slots, std::vector<int> occupied = {}, std::vector<std::string> extra = {}) {
        // The fixture remembers just the latest holder and box. A test that builds several has to
        // destroy the current one before calling this again, or it loses its handle on it.
        holder = eng.world().CreateObject("Holder");
        holder->transform().SetPosition({400, 300, 0});
        box = eng.world().CreateObject("container", &holder->transform());
        for (int i = 0; i < slots; ++i) {
            GameObject* s = eng.world().CreateObject(std::to_string(i), &box->transform());
            s->transform().SetLocalPosition({10.0f * i, 0, 0});
        }
        // A slot counts as occupied because it has a child, so a stone is parented to the slot
        // itself. The slots must already exist at this point, since they are looked up by name.
        for (int i : occupied) eng.world().CreateObject("stone", &DirectChild(*box, std::to_string(i))->transform());
        for (auto& e : extra) eng.world().CreateObject(e, &box->transform());
        return holder->AddComponent<Container>();
    }
    GameObject* Thing(const std::string& name = "bead") {
        GameObject* o = eng.world().CreateObject(name);
        o->transform().SetPosition({7, 8, 0});
        return o;
    }
    // Where each call put its object: the parent's name.
    Lines Fill(Container* c, int count, bool random) {
        Lines out;
        for (int i = 0; i < count; ++i) {
            GameObject* o = Thing();
            // Earlier beads stay where they were put, so each placement sees the slots filled by
            // the ones before it.
            c->SetNextObjectParent(*o, random);
            out.push_back(o->parent()->name());
        }
        return out;
    }
    GameObject* holder = nullptr;
    GameObject* box = nullptr;
};

TEST_F(Holders, InOrderPlacementTakesTheNextFreeSlot) {
    // Without ignoreOtherChildren the index ends on the slot last used: filling 0, 1, 2 leaves 2,
    // and starting at 2 of four slots gives 2, 3, 0 and leaves 0. With it, the index has already
    // moved on to the next slot: 1, 2, 0, 1 leaves 2.
    struct Case {
        const char* name;
        int slots;
        std::vector<int> occupied;
        int index;
        bool ignoreOthers;
        Lines expected;
        int indexAfter;  // -1: not checked
    } cases[] = {
        {"fills in turn", 3, {}, 0, false, {"0", "1", "2"}, 2},
        {"skips an occupied slot", 3, {1}, 0, false, {"0", "2"}, 2},
        {"a missing slot wraps to 0", 3, {}, 7, false, {"0", "1"}, 1},
        {"starts at the preset index", 4, {}, 2, false, {"2", "3", "0"}, 0},
        {"full: the holder itself", 2, {0, 1}, 0, false, {"container"}, -1},
        {"ignoring other children takes occupied slots", 3, {0, 1}, 1, true, {"1", "2", "0", "1"}, 2},
    };
    for (auto& c : cases) {
        Container* k = Holder(c.slots, c.occupied);
        // Both settings are made before the first placement. An index with no matching slot is
        // allowed: 7 in a holder of three starts again from slot 0.
        k->index = c.index;
        k->ignoreOtherChildren = c.ignoreOthers;
        EXPECT_EQ(Fill(k, int(c.expected.size()), false), c.expected) << c.name;
        EXPECT_EQ(k->containerObj.Get(), box) << c.name;
        if (c.indexAfter >= 0) { EXPECT_EQ(k->index, c.indexAfter) << c.name; }
        eng.world().DestroyImmediate(holder);
    }
}

TEST_F(Holders, PlacementKeepsTheWorldPositionExceptInAFullHolder) {
    Container* k = Holder(1);
    GameObject* a = Thing();
    k->SetNextObjectParent(*a, false);
    EXPECT_EQ(a->transform().position(), (Vec3{7, 8, 0}));
    GameObject* b = Thing();
    k->SetNextObjectParent(*b, false);  // no free slot: into the holder, at its position
    EXPECT_EQ(b->parent(), box);
    // The bead in the slot kept its (7, 8), but this one moves to the box, which lies at the
    // holder's (400, 300). The jump goes with the fallback, so an object without a slot changes
    // its place on screen.
    EXPECT_EQ(b->transform().position(), (Vec3{400, 300, 0}));
}

TEST_F(Holders, WithoutAContainerChildTheObjectJoinsTheHolder) {
    GameObject* plain = eng.world().CreateObject("Tray");
    auto* k = plain->AddComponent<Container>();
    GameObject* o = Thing();
    k->SetNextObjectParent(*o, true);
    EXPECT_EQ(o->parent(), plain);
    // The missing child also leaves containerObj empty after the placement, so code that reads it
    // must allow for that.
    EXPECT_FALSE(k->containerObj);

    // selfContainer: the holder's own children are the slots, even with a "container" child.
    Container* self = Holder(0);
    for (int i = 0; i < 2; ++i) eng.world().CreateObject(std::to_string(i), &holder->transform());
    self->selfContainer = true;
    // The empty "container" child is still there as a decoy. Had it been used, its name would
    // appear in this list instead of the slot numbers.
    EXPECT_EQ(Fill(self, 2, false), (Lines{"0", "1"}));
}

TEST_F(Holders, RandomPlacementUsesFreeSlotsOrFallsBackToTheHolder) {
    engine::Random::Shared().InitState(3);
    Container* k = Holder(4, {0, 2});
    Lines got = Fill(k, 2, true);
    // The draw decides which free slot comes first, so the result is sorted. What matters is that
    // 1 and 3 are each used once and the occupied 0 and 2 are not.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Lines{"1", "3"}));
    EXPECT_EQ(k->index, 0);  // random placement leaves the index alone
    EXPECT_EQ(Fill(k, 1, true), (Lines{"container"}));  // every slot taken: 100 draws, then the holder
    eng.world().DestroyImmediate(holder);

    // Children that are not slots widen the draw: a draw naming one places the object in the
    // holder itself even though slots are free.
    bool sawHolder = false;
    for (uint32_t seed = 0; seed < 20 && !sawHolder; ++seed) {
        engine::Random::Shared().InitState(seed);
        // The box has four children but a single slot, "0", so a draw can easily name something
        // that is not a slot. One sighting of the fallback is enough, and the loop tries at most
        // 20 seeds.
        Container* m = Holder(1, {}, {"label", "shadow", "rim"});
        sawHolder = Fill(m, 1, true) == Lines{"container"};
        eng.world().DestroyImmediate(holder);
    }
    EXPECT_TRUE(sawHolder);
}

TEST_F(Holders, IgnoringOtherChildrenWithoutSlotsIsLoggedNotLooped) {
    Container* k = Holder(0);
    k->ignoreOtherChildren = true;
    engine::LogCapture logs;
    // In this mode occupied slots are accepted, so a search ends as soon as a slot exists. Here
    // even slot 0, where the index wraps to, is absent; the call must log that and use the box
    // instead of wrapping again and again.
    EXPECT_EQ(Fill(k, 1, false), (Lines{"container"}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "has no slot \"0\""));
}

TEST_F(Holders, RelatedTemplatesMatchByBaseNameAndColour) {
    // A template with nothing but a named root is enough here, because the relation is matched on
    // the root's name.
    auto make = [](const std::string& name) {
        auto t = std::make_shared<engine::Template>();
        t->root = std::make_unique<GameObject>(name);
        return t;
    };
    GameObject* zone = Element("RedZone", {100, 100, 80, 80}, nullptr, "", false);
    // The zone's colour is taken from a child picture, as the item's is below, so
    // isRelatedWithColor compares the tints of the two objects' images.
    Picture(zone, "paint", "paint")->GetComponent<engine::ui::Image>()->color = {1, 0, 0, 1};
    auto* rel = zone->AddComponent<RelatedObject>();
    rel->relatedObject = make("apple");
    rel->relatedObjects = {make("cherry"), make("strawberry")};
    auto item = [&](const std::string& name, Color c) {
        GameObject* o = Element(name, {300, 100, 80, 80}, nullptr, "", false);
        Picture(o, "body", "fruit")->GetComponent<engine::ui::Image>()->color = c;
        return o;
    };
    // A green apple is accepted in the red zone because isRelated looks at the name alone. It also
    // matches without the "(Clone)" suffix and against both the single template and the list.
    EXPECT_TRUE(rel->isRelated(*item("apple(Clone)", {0, 1, 0, 1})));
    EXPECT_TRUE(rel->isRelated(*item("strawberry", {0, 1, 0, 1})));
    EXPECT_FALSE(rel->isRelated(*item("banana(Clone)", {1, 0, 0, 1})));
    EXPECT_TRUE(rel->isRelatedWithColor(*item("cherry(Clone)", {1, 0, 0, 1})));
    // The colour must match exactly: a green channel of 0.001 instead of 0 is enough to refuse a
    // cherry whose name fits.
    EXPECT_FALSE(rel->isRelatedWithColor(*item("cherry(Clone)", {1, 0.001f, 0, 1})));
}

TEST_F(Holders, ACellIsFreeWhenEmptyOrItsOnlyChildIsGoing) {
    GameObject* cell = eng.world().CreateObject("cell");
    EXPECT_TRUE(IsFreeCell(*cell));
    GameObject* a = eng.world().CreateObject("a", &cell->transform());
    EXPECT_FALSE(IsFreeCell(*cell));
    // The marker frees the cell at once, although the object is still its child, so a new object
    // can be placed before the old one has left.
    a->AddComponent<ThisObjectWasDestroyed>();
    EXPECT_TRUE(IsFreeCell(*cell));
    eng.world().CreateObject("b", &cell->transform());
    // One of the two children is marked, but the cell is not free: the marker helps only when the
    // marked object is the sole child.
    EXPECT_FALSE(IsFreeCell(*cell));
}

}  // namespace
}  // namespace lesson::testing
