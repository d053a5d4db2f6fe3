// 2D trigger areas: enter, stay and exit on fixed steps, layer filtering, rotated and UI boxes,
// and the rule that a disabled area takes part in nothing more.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/physics/trigger_area.hpp"
#include "engine/types.hpp"
#include "engine/ui/rect_transform.hpp"

using namespace engine;
using engine::physics::TriggerArea2D;

namespace {

// Notes every event its object's areas hear, as "<kind>:<other object>".
struct Listener : Component, physics::ITriggerHandler2D {
    std::vector<std::string> heard;
    std::function<void(TriggerArea2D&)> onStay;
    void OnTriggerEnter2D(TriggerArea2D& o) override { heard.push_back("enter:" + o.gameObject().name()); }
    void OnTriggerStay2D(TriggerArea2D& o) override {
        heard.push_back("stay:" + o.gameObject().name());
        if (onStay) onStay(o);
    }
    void OnTriggerExit2D(TriggerArea2D& o) override { heard.push_back("exit:" + o.gameObject().name()); }
    int Count(const std::string& e) const { return int(std::count(heard.begin(), heard.end(), e)); }
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    // A box of the given size at (x, y), on a layer, with a listener.
    std::pair<GameObject*, Listener*> Box(std::string name, float x, float y, float size = 1, int layer = 0) {
        GameObject* o = eng.world().CreateObject(std::move(name));
        o->SetLayer(layer);
        o->transform().SetLocalPosition({x, y, 0});
        auto* area = o->AddComponent<TriggerArea2D>();
        area->size = {size, size};
        return {o, o->AddComponent<Listener>()};
    }
    // One frame holding exactly one fixed step.
    void Step() { eng.Step(eng.time().fixedDeltaTime()); }
    Engine eng;
};

TEST_F(TriggerTest, AnOverlapEntersOnceStaysEveryStepAndExitsWhenItEnds) {
    auto [a, la] = Box("A", 0, 0);
    auto [b, lb] = Box("B", 0.5f, 0);
    Step();
    EXPECT_EQ(la->heard, (std::vector<std::string>{"enter:B"}));
    EXPECT_EQ(lb->heard, (std::vector<std::string>{"enter:A"}));
    Step();
    Step();
    EXPECT_EQ(la->Count("stay:B"), 2);
    b->transform().SetLocalPosition({3, 0, 0});
    Step();
    EXPECT_EQ(la->heard.back(), "exit:B");
    EXPECT_EQ(lb->heard.back(), "exit:A");
    Step();
    EXPECT_EQ(la->heard.size(), 4u) << "nothing after the exit";
}

TEST_F(TriggerTest, EdgesThatOnlyTouchAndFarBoxesDoNotOverlap) {
    auto [a, la] = Box("A", 0, 0);
    Box("B", 1, 0);  // shares the edge x = 0.5
    auto [c, lc] = Box("C", 0, 5);
    Step();
    EXPECT_TRUE(la->heard.empty());
    EXPECT_TRUE(lc->heard.empty());
}

TEST_F(TriggerTest, RotationAndScaleShapeTheBox) {
    // A thin bar turned 90 degrees reaches a box above it that it would miss lying flat.
    auto [bar, lbar] = Box("Bar", 0, 0);
    bar->GetComponent<TriggerArea2D>()->size = {4, 0.2f};
    auto [above, labove] = Box("Above", 0, 1.5f, 0.5f);
    Step();
    EXPECT_TRUE(labove->heard.empty());
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    Step();
    EXPECT_EQ(labove->heard, (std::vector<std::string>{"enter:Bar"}));
    // Scaled down, the turned bar no longer reaches it: an exit.
    bar->transform().SetLocalScale({0.5f, 0.5f, 1});
    Step();
    EXPECT_EQ(labove->heard.back(), "exit:Bar");
}

TEST_F(TriggerTest, AnAreaHearsOnlyTheLayersOfItsMask) {
    auto [target, lt] = Box("Target", 0, 0);
    target->GetComponent<TriggerArea2D>()->contactLayers = physics::LayerBit(8);
    auto [piece, lp] = Box("Piece", 0.2f, 0, 1, 8);
    auto [other, lo] = Box("Other", -0.2f, 0, 1, 9);
    Step();
    EXPECT_EQ(lt->heard, (std::vector<std::string>{"enter:Piece"}));
    // The other two hear every layer, the target included.
    EXPECT_EQ(lp->Count("enter:Target"), 1);
    EXPECT_EQ(lo->Count("enter:Target"), 1);
}

TEST_F(TriggerTest, ADisabledAreaTakesPartInNothingAndComesBackWithAFreshEnter) {
    auto [a, la] = Box("A", 0, 0);
    auto [b, lb] = Box("B", 0.5f, 0);
    Step();
    auto* area = b->GetComponent<TriggerArea2D>();
    area->SetEnabled(false);
    Step();
    Step();
    EXPECT_EQ(la->heard, (std::vector<std::string>{"enter:B"})) << "no exit and no stay once disabled";
    EXPECT_EQ(eng.Extension<physics::TriggerSystem>().contactCount(), 0u);
    area->SetEnabled(true);
    Step();
    EXPECT_EQ(la->heard.back(), "enter:B");
    // A deactivated object and a destroyed one count as disabled.
    b->SetActive(false);
    Step();
    b->SetActive(true);
    Step();
    EXPECT_EQ(la->Count("enter:B"), 3);
    eng.world().DestroyImmediate(b);
    Step();
    EXPECT_EQ(la->heard.back(), "enter:B");
}

TEST_F(TriggerTest, AHandlerThatDisablesAnAreaStopsTheEventsStillDueToItInTheSameStep) {
    // Two targets over one piece: the first to hear the piece disables the piece's area, as a
    // target that judges a drop does; the second hears nothing of it.
    Box("Piece", 0, 0);
    auto [t1, l1] = Box("T1", 0.45f, 0, 0.8f);
    auto [t2, l2] = Box("T2", -0.45f, 0, 0.8f);
    Step();  // enters
    int judged = 0;
    auto judge = [&](TriggerArea2D& other) {
        ++judged;
        other.SetEnabled(false);
    };
    l1->onStay = judge;
    l2->onStay = judge;
    Step();
    EXPECT_EQ(judged, 1);
}

TEST_F(TriggerTest, AUiElementsAreaIsItsRectangle) {
    GameObject* canvas = eng.world().CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>()->SetSizeDelta({1000, 1000});
    auto ui = [&](std::string name, Vec2 pos, Vec2 size) {
        GameObject* o = eng.world().CreateObject(std::move(name), &canvas->transform());
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        o->AddComponent<TriggerArea2D>();
        return o->AddComponent<Listener>();
    };
    Listener* wide = ui("Wide", {0, 0}, {300, 40});
    Listener* right = ui("Right", {140, 0}, {20, 20});
    Listener* far = ui("Far", {0, 100}, {20, 20});
    Step();
    EXPECT_EQ(wide->Count("enter:Right"), 1);
    EXPECT_EQ(wide->Count("enter:Far"), 0);
    EXPECT_TRUE(far->heard.empty());
    EXPECT_EQ(right->Count("enter:Wide"), 1);
}

TEST_F(TriggerTest, EventsComeAfterFixedUpdateAndBeforeFixedStepRoutines) {
    std::vector<std::string> order;
    struct Fixed : Component {
        std::vector<std::string>* order = nullptr;
        void FixedUpdate() override { order->push_back("FixedUpdate"); }
    };
    auto [a, la] = Box("A", 0, 0);
    Box("B", 0.5f, 0);
    auto* f = a->AddComponent<Fixed>();
    f->order = &order;
    la->onStay = [&](TriggerArea2D&) { order.push_back("stay"); };
    struct Host : Component {};
    auto* host = a->AddComponent<Host>();
    host->StartRoutine([](std::vector<std::string>* o) -> Routine {
        co_await FixedStep();
        co_await FixedStep();
        o->push_back("routine");
    }(&order));
    Step();  // Start runs after this step's fixed update; the enter comes now
    order.clear();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "stay", "routine"}));
}

}  // namespace
