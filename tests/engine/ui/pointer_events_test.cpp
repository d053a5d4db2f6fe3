// Pointer events through the real path: injected into engine::Input, taken by the event system
// in the input phase, delivered to the handlers up the parent chain.
#include "engine/log.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

class PointerEvents : public UiTest {};

// Notes hovering only, so it takes no press or click away from the objects above it.
struct HoverNotes : Component, IPointerEnterHandler, IPointerExitHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + gameObject().name()); }
    void OnPointerExit(PointerEventData&) override { log->push_back("exit " + gameObject().name()); }
};

TEST_F(PointerEvents, TapDeliversEnterDownUpClickExitInOrder) {
    GameObject* target = Box("target", {100, 100, 100, 100});
    Record(target);
    Down({150, 150});
    Up({150, 150});
    EXPECT_EQ(log, (Lines{"enter target", "down target", "up target", "click target", "exit target"}));
}

TEST_F(PointerEvents, ReleasingElsewhereGivesUpButNoClick) {
    GameObject* target = Box("target", {100, 100, 100, 100});
    Box("other", {300, 100, 100, 100});
    Record(target);
    Down({150, 150});
    Up({350, 150});
    EXPECT_EQ(Only({"up", "click"}), (Lines{"up target"}));
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandlerUpTheChain) {
    GameObject* button = Box("button", {100, 100, 200, 100});
    GameObject* icon = Box("icon", {10, 10, 50, 50}, button);
    Box("badge", {5, 5, 10, 10}, icon);  // a grandchild graphic with no handler
    int clicks = 0;
    auto* b = button->AddComponent<Button>();
    b->onClick.AddListener([&] { ++clicks; });
    Down({120, 120});
    Up({120, 120});
    EXPECT_EQ(clicks, 1);
    // Enter and exit reach every object of the hovered chain, innermost first.
    button->AddComponent<HoverNotes>()->log = &log;
    icon->AddComponent<HoverNotes>()->log = &log;
    Down({120, 120});
    Up({120, 120});
    EXPECT_EQ(log, (Lines{"enter icon", "enter button", "exit icon", "exit button"}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, ButtonListenersRunInOrderAndAFailingOneDoesNotStopTheRest) {
    GameObject* o = Box("ok", {100, 100, 100, 100});
    auto* b = o->AddComponent<Button>();
    std::vector<int> calls;
    b->onClick.AddListener([&] { calls.push_back(1); });
    b->onClick.AddListener([&] { throw std::runtime_error("listener broke"); });
    int third = b->onClick.AddListener([&] { calls.push_back(3); });
    LogCapture logs;
    Down({150, 150});
    Up({150, 150});
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "listener broke"));

    b->onClick.RemoveListener(third);
    b->interactable = false;
    Down({150, 150});
    Up({150, 150});
    b->interactable = true;
    o->AddComponent<CanvasGroup>()->interactable = false;
    Down({150, 150});
    Up({150, 150});
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // neither non-interactable press clicked
}

TEST_F(PointerEvents, DragBeginsOnlyPastTheThresholdAndCancelsTheClick) {
    const struct {
        int threshold;
        float move;
        bool drags;
    } cases[] = {{10, 5, false}, {10, 9.9f, false}, {10, 10, true}, {10, 30, true}, {0, 1, true}, {40, 30, false}};
    GameObject* target = Box("target", {100, 100, 200, 200});
    Record(target);
    for (auto& c : cases) {
        log.clear();
        events->SetDragThreshold(c.threshold);
        Down({150, 150});
        Move({150 + c.move, 150});
        Up({150 + c.move, 150});
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", move " + std::to_string(c.move));
        if (c.drags)
            EXPECT_EQ(Only({"begin", "drag", "end", "click"}), (Lines{"begin target", "drag target", "end target"}));
        else
            EXPECT_EQ(Only({"begin", "drag", "end", "click"}), (Lines{"click target"}));
    }
}

// Follows the pointer and turns its own raycast target off while dragged, so what lies under
// the finger gets the pointer.
struct DragMe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnBeginDrag(PointerEventData&) override { GetComponent<Image>()->raycastTarget = false; }
    void OnDrag(PointerEventData& e) override { transform().SetPosition(Vec3(e.position)); }
    void OnEndDrag(PointerEventData&) override { GetComponent<Image>()->raycastTarget = true; }
};

TEST_F(PointerEvents, ZonesUnderADraggedElementGetEnterExitAndDrop) {
    GameObject* zoneA = Box("zoneA", {300, 100, 200, 200});
    GameObject* zoneB = Box("zoneB", {450, 100, 200, 200});  // overlaps A on 450..500
    GameObject* piece = Box("piece", {100, 100, 50, 50});     // drawn above the zones
    RectOf(*piece)->SetPivot({0.5f, 0.5f});  // centred on (100, 100) now
    piece->AddComponent<DragMe>();
    Record(zoneA);
    Record(zoneB);
    Down({110, 110});
    Move({200, 150});   // drag begins; the piece stops taking raycasts
    Move({350, 150});   // over A only
    EXPECT_EQ(RectOf(*piece)->position(), (Vec3{350, 150, 0}));
    Move({475, 150});   // over the overlap: B is on top
    Move({600, 150});   // over B only
    Move({420, 150});   // back over A only
    Up({420, 150});
    EXPECT_EQ(log, (Lines{"enter zoneA", "exit zoneA", "enter zoneB", "exit zoneB", "enter zoneA", "drop zoneA",
                          "exit zoneA"}));
    EXPECT_TRUE(piece->GetComponent<Image>()->raycastTarget);
}

TEST_F(PointerEvents, AZoneSlidingUnderAStillFingerIsEnteredWithoutPointerMovement) {
    GameObject* piece = Box("piece", {100, 100, 50, 50});
    piece->AddComponent<DragMe>();
    GameObject* zone = Box("zone", {600, 100, 100, 100});
    zone->transform().SetAsFirstSibling();
    Record(zone);
    Down({110, 110});
    Move({130, 130});
    RectOf(*zone)->SetAnchoredPosition({100, 100});
    eng.Step(1.0 / 60);  // no pointer event this frame
    EXPECT_EQ(log, (Lines{"enter zone"}));
}

TEST_F(PointerEvents, APressWhoseTargetDiesMidGestureEndsQuietly) {
    GameObject* button = Box("button", {100, 100, 100, 100});
    Box("below", {0, 0, 800, 600})->transform().SetAsFirstSibling();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* piece = Box("piece", {400, 100, 50, 50});
    piece->AddComponent<DragMe>();
    LogCapture logs;

    Down({150, 150});
    eng.world().DestroyImmediate(button);
    Up({150, 150});
    EXPECT_EQ(clicks, 0);

    Down({410, 110});
    Move({450, 150});  // dragging
    eng.world().Destroy(piece);
    Move({480, 150});  // still dragged in this frame; destroyed at its end
    Move({500, 150});
    Up({500, 150});
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    const PointerEventData* p = events->pointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->dragging);
    EXPECT_FALSE(p->pressed);

    // The next gesture works as usual.
    GameObject* again = Box("again", {100, 100, 100, 100});
    again->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Down({150, 150});
    Up({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, AButtonInsideAScrollViewLosesItsClickWhenThePressBecomesADrag) {
    GameObject* view = Box("view", {100, 100, 300, 300});
    view->AddComponent<RectMask2D>();
    GameObject* content = Box("content", {0, -300, 300, 600}, view, false);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Handle<RectTransform>(RectOf(*content));
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    // The content's top edge is at the view's top; an item sits on screen y 250..350.
    GameObject* item = Box("item", {50, 450, 200, 100}, content);
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Down({200, 300});
    Move({200, 320});  // the drag begins here
    Move({200, 350});
    Up({200, 350});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(RectOf(*content)->anchoredPosition(), (Vec2{0, -270}));
    // Clamped: pulling the other way stops at the view's top edge.
    Down({200, 300});
    Move({200, 250});
    Move({200, 100});
    Up({200, 100});
    EXPECT_EQ(RectOf(*content)->anchoredPosition(), (Vec2{0, -300}));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
    Down({200, 300});
    Up({200, 300});
    EXPECT_EQ(clicks, 1);  // a plain tap on the item still clicks
}

}  // namespace
}  // namespace engine::ui::testing
