// Drag and drop through real pointer events: drops reported to the game, returns, zones
// entered and left, overlapping and disabled zones, elements that vanish mid-drag, a second
// finger, see-through pixels and holders filled by drops.
#include "engine/log.hpp"
#include "engine/ui/layout.hpp"
#include "interaction_fixture.hpp"

namespace lesson::testing {
namespace {

using engine::PointerAction;

// Common setup for the drag tests: a zone covering x 500 to 650 and y 100 to 250, and a draggable
// element covering 100 to 180 on both axes, centred at (140, 140). Pivots sit at the lower left,
// so Position gives a corner and Center the middle. The point (350, 450) used below lies outside
// both. The drag state is static in Draggable; the base fixture resets it around each test.
class Drags : public InteractionTest {
public:
    Drags() {
        zone = Zone("Basket", {500, 100, 150, 150});
        item = Item("apple", {100, 100, 80, 80});
        Frames(1);
    }
    GameObject* Zone(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* z = Element(name, r, parent, "zone");
        auto* d = z->AddComponent<Draggable>();
        d->isDropZone = true;
        d->game = game;
        return z;
    }
    GameObject* Item(const std::string& name, Rect r) {
        GameObject* o = Element(name, r, nullptr, "apple");
        o->AddComponent<Draggable>()->game = game;
        return o;
    }
    // True while any one of the three shared drag fields is still set, so expecting false checks
    // that all of them were cleared.
    static bool Dragging() { return Draggable::dragging || Draggable::draggedObject || Draggable::underObject; }

    GameObject* zone = nullptr;
    GameObject* item = nullptr;
};

TEST_F(Drags, ADropOnAZoneIsReportedWithTheZoneAndTheElement) {
    ASSERT_TRUE(player.Drag(*item, *zone));
    // The hook reads the shared drag state itself, so this text also shows that zone and element
    // are still set while the hook runs; clearing them has to come after it.
    EXPECT_EQ(game->calls, (Lines{"effect apple under=Basket dragged=apple"}));
    EXPECT_FALSE(Dragging());  // cleared once the release is handled
    EXPECT_EQ(TakeSounds(), (Lines{"DragGame", "DropAciertoGame"}));
    // The element stays where it was let go, deaf until the minigame decides.
    EXPECT_EQ(player.ScreenCenterOf(*item), player.ScreenCenterOf(*zone));
    EXPECT_FALSE(item->GetComponent<engine::ui::Image>()->raycastTarget);
}

TEST_F(Drags, AReleaseOverNothingSendsTheElementBackAtDepthZero) {
    // The depth of 5 shows what a return restores: originalPosition holds x and y alone, so the
    // element comes back to (100, 100) with z set to 0.
    item->transform().SetPosition({100, 100, 5});
    ASSERT_TRUE(player.DragBetween(Center(item), {350, 450}));
    EXPECT_TRUE(game->calls.empty());
    EXPECT_EQ(Position(item), (Vec3{100, 100, 0}));
    EXPECT_EQ(TakeSounds(), (Lines{"DragGame", "DropFalloGame"}));
    EXPECT_TRUE(Hits(item, Center(item)));  // draggable again
    ASSERT_TRUE(player.Drag(*item, *zone));
    EXPECT_EQ(game->calls.size(), 1u);
}

TEST_F(Drags, TheElementFollowsTheFingerFromWhereItWasGrabbed) {
    Vec2 grab = Center(item) + Vec2{20, -10};  // off centre
    PointerAt(PointerAction::Down, grab);
    PointerAt(PointerAction::Move, grab + Vec2{40, 0});
    PointerAt(PointerAction::Move, grab + Vec2{120, 60});
    // The press was at (160, 130) and the finger is now 120 right and 60 up, so the corner goes
    // from (100, 100) to (220, 160). The first 40 units count too: measuring from the first move
    // would give x = 180, and snapping the centre to the finger x = 240.
    EXPECT_EQ(Position(item), (Vec3{220, 160, 0}));
    EXPECT_TRUE(Draggable::dragging);
    EXPECT_EQ(Draggable::draggedObject.Get(), item);
    EXPECT_EQ(item->GetComponent<Draggable>()->originalPosition, (Vec2{100, 100}));
    PointerAt(PointerAction::Up, grab + Vec2{120, 60});
    EXPECT_EQ(Position(item), (Vec3{100, 100, 0}));
}

TEST_F(Drags, PassingOverAZoneAndLeavingItBeforeTheReleaseReturnsTheElement) {
    PointerAt(PointerAction::Down, Center(item));
    PointerAt(PointerAction::Move, Center(item) + Vec2{30, 0});
    PointerAt(PointerAction::Move, Center(zone));
    EXPECT_EQ(Draggable::underObject.Get(), zone);
    PointerAt(PointerAction::Move, {350, 450});
    EXPECT_FALSE(Draggable::underObject);
    // The target was cleared on leaving, so this release finds none although the zone was entered
    // earlier in the drag.
    PointerAt(PointerAction::Up, {350, 450});
    EXPECT_TRUE(game->calls.empty());
    EXPECT_EQ(Position(item), (Vec3{100, 100, 0}));
}

TEST_F(Drags, TheInnermostZoneIsTheTargetAndLeavingItFallsBackToTheOuterOne) {
    // A plate zone lying on a table zone: entering the plate enters both, the plate is the
    // target; leaving the plate while over the table makes the table the target; leaving both
    // leaves none, and the element flies back.
    GameObject* table = Zone("Table", {300, 300, 400, 250});
    // The plate's rectangle is relative to the table, so on screen it covers 350 to 450 on both
    // axes, with its centre at (400, 400). The table's centre moved right by 100 is (600, 425), on
    // the table but clear of the plate.
    GameObject* plate = Zone("Plate", {50, 50, 100, 100}, table);
    Frames(1);
    PointerAt(PointerAction::Down, Center(item));
    PointerAt(PointerAction::Move, Center(item) + Vec2{30, 0});
    PointerAt(PointerAction::Move, Center(plate));
    EXPECT_EQ(Draggable::underObject.Get(), plate);
    PointerAt(PointerAction::Move, Center(table) + Vec2{100, 0});
    EXPECT_EQ(Draggable::underObject.Get(), table);
    PointerAt(PointerAction::Move, {900, 700});
    EXPECT_FALSE(Draggable::underObject);
    PointerAt(PointerAction::Up, {900, 700});
    EXPECT_TRUE(game->calls.empty());
    EXPECT_EQ(Position(item), (Vec3{100, 100, 0}));

    // The second drag enters the table first and the plate afterwards, where the first drag met
    // both in one move. The target has to move inwards as well, and the drop is reported for the
    // plate alone.
    PointerAt(PointerAction::Down, Center(item));
    PointerAt(PointerAction::Move, Center(item) + Vec2{30, 0});
    PointerAt(PointerAction::Move, Center(table) + Vec2{100, 0});
    PointerAt(PointerAction::Move, Center(plate));
    EXPECT_EQ(Draggable::underObject.Get(), plate);
    PointerAt(PointerAction::Up, Center(plate));
    EXPECT_EQ(game->calls, (Lines{"effect apple under=Plate dragged=apple"}));
}

TEST_F(Drags, AReleaseAnywhereCountsWhenTheElementAsksForIt) {
    // With this flag a release over nothing is still a drop: the hook runs with no zone, the
    // success sound plays and the element does not fly back.
    item->GetComponent<Draggable>()->callCheckObjectEffectWithoutUnderObject = true;
    ASSERT_TRUE(player.DragBetween(Center(item), {350, 450}));
    EXPECT_EQ(game->calls, (Lines{"effect apple under=none dragged=apple"}));
    EXPECT_EQ(TakeSounds(), (Lines{"DragGame", "DropAciertoGame"}));
    EXPECT_NE(Position(item), (Vec3{100, 100, 0}));
}

TEST_F(Drags, ADropZoneNeverMovesAndADisabledOneTakesNoDrops) {
    Vec3 before = Position(zone);
    // The zone has a Draggable too and is pulled like an element; isDropZone must keep a drag from
    // starting, so there is no sound and no shared state.
    ASSERT_TRUE(player.DragBetween(Center(zone), {350, 450}));
    EXPECT_EQ(Position(zone), before);
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(Dragging());

    // This switches off the component, not the object: the picture is still under the pointer, yet
    // the release counts as one over nothing.
    zone->GetComponent<Draggable>()->SetEnabled(false);
    ASSERT_TRUE(player.Drag(*item, *zone));
    EXPECT_TRUE(game->calls.empty());
    EXPECT_EQ(Position(item), (Vec3{100, 100, 0}));
}

TEST_F(Drags, AnElementThatGoesAwayMidDragEndsTheDrag) {
    struct Case {
        const char* name;
        bool destroy;
    } cases[] = {{"hidden", false}, {"destroyed", true}};
    for (auto& c : cases) {
        GameObject* o = Item("pear", {100, 300, 80, 80});
        Frames(1);
        PointerAt(PointerAction::Down, Center(o));
        PointerAt(PointerAction::Move, Center(o) + Vec2{60, 0});
        ASSERT_EQ(Draggable::draggedObject.Get(), o) << c.name;
        if (c.destroy)
            eng.world().Destroy(o);
        else
            o->SetActive(false);
        // With the element gone, passing over the zone must not leave a target behind, and the
        // release there must report no drop.
        PointerAt(PointerAction::Move, Center(zone));
        PointerAt(PointerAction::Up, Center(zone));
        EXPECT_FALSE(Dragging()) << c.name;
        EXPECT_TRUE(game->calls.empty()) << c.name;
        // After Destroy the pointer o may dangle, so the element is looked at again in the hidden
        // case alone.
        if (!c.destroy) {
            o->SetActive(true);
            EXPECT_EQ(Position(o), (Vec3{100, 300, 0})) << c.name;  // back where the drag began
            EXPECT_TRUE(o->GetComponent<engine::ui::Image>()->raycastTarget) << c.name;
            eng.world().DestroyImmediate(o);
        }
    }
    ASSERT_TRUE(player.Drag(*item, *zone));  // the next drag works as usual
    EXPECT_EQ(game->calls, (Lines{"effect apple under=Basket dragged=apple"}));
}

TEST_F(Drags, ASecondFingerNeitherDragsNorMovesTheZone) {
    GameObject* other = Item("pear", {100, 300, 80, 80});
    Frames(1);
    PointerAt(PointerAction::Down, Center(item), 0);
    PointerAt(PointerAction::Move, Center(item) + Vec2{30, 0}, 0);
    PointerAt(PointerAction::Down, Center(other), 1);
    PointerAt(PointerAction::Move, Center(zone), 1);  // the second finger passes over the zone
    EXPECT_EQ(Position(other), (Vec3{100, 300, 0}));
    // A finger that carries nothing must not turn the zone into the target, or releasing the first
    // finger elsewhere would drop the apple there.
    EXPECT_FALSE(Draggable::underObject);
    PointerAt(PointerAction::Up, Center(zone), 1);
    EXPECT_TRUE(Draggable::dragging);  // the first finger's drag goes on
    PointerAt(PointerAction::Move, Center(zone), 0);
    PointerAt(PointerAction::Up, Center(zone), 0);
    EXPECT_EQ(game->calls, (Lines{"effect apple under=Basket dragged=apple"}));
}

TEST_F(Drags, ASecondFingerOnTheDraggedElementNeitherMovesNorDropsIt) {
    // Both fingers come down on the element before the first one moves: the second one's moves
    // and release belong to no drag of its own.
    PointerAt(PointerAction::Down, Center(item), 0);
    PointerAt(PointerAction::Down, Center(item), 1);
    PointerAt(PointerAction::Move, Center(item) + Vec2{30, 0}, 0);
    const Vec3 held = Position(item);
    PointerAt(PointerAction::Move, {350, 450}, 1);
    PointerAt(PointerAction::Move, {360, 460}, 1);
    EXPECT_EQ(Position(item), held) << "the second finger does not carry it away";
    PointerAt(PointerAction::Up, {360, 460}, 1);
    EXPECT_TRUE(Draggable::dragging) << "nor ends the first finger's drag";
    EXPECT_EQ(Draggable::draggedObject.Get(), item);
    PointerAt(PointerAction::Move, Center(zone), 0);
    PointerAt(PointerAction::Up, Center(zone), 0);
    EXPECT_EQ(game->calls, (Lines{"effect apple under=Basket dragged=apple"}));
}

TEST_F(Drags, AnElementOfALayoutGroupFollowsTheFingerAndGetsItsPlaceBackOnAReturn) {
    // The row has no picture, so it takes no touches itself. The group places its children but
    // leaves their 80 by 80 size alone, as size control and expansion are off.
    GameObject* row = Element("Row", {100, 300, 400, 100}, nullptr, "", false);
    auto* group = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    GameObject* first = Element("pear", {0, 0, 80, 80}, row, "apple");
    first->AddComponent<Draggable>()->game = game;
    GameObject* second = Element("plum", {0, 0, 80, 80}, row, "apple");
    Frames(2);
    const Vec3 cell = Position(first);
    const Vec2 grab = Center(first);
    PointerAt(PointerAction::Down, grab);
    PointerAt(PointerAction::Move, grab + Vec2{20, 0});
    PointerAt(PointerAction::Move, grab + Vec2{200, 150});
    Frames(2);  // the layout runs every frame
    // The group would put the pear back in its cell if it still laid it out, so the offset of
    // (200, 150) has to survive two frames.
    EXPECT_NEAR(Position(first).x, cell.x + 200, 0.5f);
    EXPECT_NEAR(Position(first).y, cell.y + 150, 0.5f);
    const Vec3 secondWhileDragging = Position(second);
    PointerAt(PointerAction::Up, {700, 580});  // over nothing: back to the row
    Frames(2);
    EXPECT_TRUE(NearlyEqual(Position(first), cell));
    EXPECT_FALSE(NearlyEqual(Position(second), secondWhileDragging)) << "the row closes up while one is out and opens again";
    EXPECT_TRUE(Hits(first, Center(first)));
}

TEST_F(Drags, SeeThroughPixelsLetTouchesPass) {
    GameObject* round = Element("round", {100, 300, 80, 80});
    round->GetComponent<engine::ui::Image>()->sprite = MakeSprite("round", true);
    round->AddComponent<AvoidDragInvisiblePixel>();
    // An element without an Image: nothing is expected of it beyond getting through the frame
    // below, since there is no picture to set a threshold on.
    Element("bare", {300, 300, 80, 80}, nullptr, "", false)->AddComponent<AvoidDragInvisiblePixel>();
    Frames(1);
    EXPECT_FLOAT_EQ(round->GetComponent<engine::ui::Image>()->alphaHitTestMinimumThreshold, 0.9f);
    // The sprite is 4 pixels wide on 80 units, 20 units a pixel. x = 110 falls in column 0, with
    // alpha 0, and x = 170 in column 3, with full alpha, above the threshold of 0.9.
    EXPECT_FALSE(Hits(round, {110, 340}));  // left half: transparent
    EXPECT_TRUE(Hits(round, {170, 340}));
}

TEST_F(Drags, DropsFillAHoldersSlotsInTurn) {
    // A basket zone whose container has three slots; the minigame puts each drop in the next.
    GameObject* basket = Zone("Holder", {450, 300, 300, 200});
    GameObject* slots = Element("container", {0, 0, 300, 200}, basket, "", false);
    for (int i = 0; i < 3; ++i) Element(std::to_string(i), {20.0f + 90 * i, 20, 80, 80}, slots, "", false);
    basket->AddComponent<Container>();
    // underObject is used without a check because the drops below all end over the basket; a
    // release over nothing would not call the hook.
    game->onEffect = [](GameObject* obj) {
        Draggable::underObject->GetComponent<Container>()->SetNextObjectParent(*obj, false);
    };
    std::vector<GameObject*> fruit;
    for (int i = 0; i < 3; ++i) fruit.push_back(Item("plum(Clone)", {50.0f + 100 * i, 50, 60, 60}));
    Frames(1);
    for (GameObject* f : fruit) {
        // The fruits are let go at the same point, the basket's centre at (600, 400), so the later
        // ones are dropped where earlier ones already lie and the zone still has to be found.
        Vec2 before = Center(basket);
        ASSERT_TRUE(player.DragBetween(Center(f), before));
        EXPECT_EQ(Center(f), before);  // re-parenting keeps where it was let go
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = DirectChild(*slots, std::to_string(i));
        ASSERT_EQ(slot->children().size(), 1u) << i;
        EXPECT_EQ(slot->children()[0].get(), fruit[size_t(i)]);
    }
}

}  // namespace
}  // namespace lesson::testing
