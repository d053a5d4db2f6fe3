// Tappable elements through real taps: counting per kind, one tap per element, the closed
// round, the options, and the animations.
#include "engine/document.hpp"
#include "engine/log.hpp"
#include "interaction_fixture.hpp"

namespace lesson::testing {
namespace {

// Taps elements built in code and reads the outcome from their children, the sounds and the lines
// in `game->calls`. Tapeable keeps its counts in static lists shared by all elements, so they
// outlive an element and go back to the start through ResetCount. A frame runs before the first
// tap so the components can collect their children. Animation tests step time by seconds and
// compare sizes midway and at the end.
class Taps : public InteractionTest {
public:
    // The template needs nothing but a named root: an instance of it appears as "Sparkle(Clone)",
    // the name HasSparkle looks for among the direct children.
    Taps() {
        // The sparkle: a small template made in code.
        sparkle = std::make_shared<engine::Template>();
        sparkle->root = std::make_unique<GameObject>("Sparkle");
        game->sparkleEffect = sparkle;
    }
    // A tappable element: a button, a body picture, state faces and a number label.
    GameObject* Tappable(const std::string& name, float x) {
        GameObject* o = Element(name, {x, 100, 80, 80}, nullptr, "", false);
        o->AddComponent<engine::ui::Button>();
        Picture(o, "body", "fruit#FF0000_00FF00");
        Picture(o, "0face", "smile");
        Picture(o, "1face", "grin");
        // The label and its badge are left out of raycasts, so they neither catch a tap nor make
        // Hits succeed on their own.
        Label(o, "Number", "")->raycastTarget = false;
        Picture(o, "NumberBackground", "badge")->GetComponent<engine::ui::Image>()->raycastTarget = false;
        Picture(o, "aura", "glow");
        o->AddComponent<ColorObject>();
        auto* t = o->AddComponent<Tapeable>();
        t->game = game;
        return o;
    }
    // Returns "hidden" for an inactive label, which keeps an element that was not counted apart
    // from one showing empty text.
    static std::string NumberOf(GameObject* o) {
        GameObject* n = DirectChild(*o, "Number");
        return n->activeSelf() ? n->GetComponent<engine::ui::Text>()->GetText() : "hidden";
    }
    static bool HasSparkle(GameObject* o) { return DirectChild(*o, "Sparkle(Clone)") != nullptr; }
    std::shared_ptr<engine::Template> sparkle;
};

// The base name is the part before the first "(", so "apple(Clone)" and "apple(Clone)(Clone)" both
// count as "apple". Tapping a1, pear, a2 therefore gives 1, 1, 2.
TEST_F(Taps, CountingIsPerBaseNameAndRestartsEachRound) {
    game->countOnTapElements = true;
    GameObject* a1 = Tappable("apple(Clone)", 0);
    GameObject* pear = Tappable("pear", 100);
    GameObject* a2 = Tappable("apple(Clone)(Clone)", 200);  // a copy of another copy
    Frames(1);
    for (GameObject* o : {a1, pear, a2}) ASSERT_TRUE(player.Tap(*o));
    EXPECT_EQ(NumberOf(a1), "1");
    EXPECT_EQ(NumberOf(pear), "1");  // a name without "(" counts under the whole name
    EXPECT_EQ(NumberOf(a2), "2");
    EXPECT_TRUE(HasSparkle(a1) && HasSparkle(pear) && HasSparkle(a2));
    // Each tap speaks its count, then plays the tap sound.
    EXPECT_EQ(TakeSounds(), (Lines{"1;_English", "TapGame", "1;_English", "TapGame", "2;_English", "TapGame"}));
    // The report carries the full object name; the shortened one serves the counting only.
    EXPECT_EQ(game->calls, (Lines{"effect apple(Clone) under=none dragged=none", "effect pear under=none dragged=none",
                                  "effect apple(Clone)(Clone) under=none dragged=none"}));
    // Two parallel lists in order of first tap: index 0 is "apple" with 2, index 1 is "pear" with
    // 1.
    EXPECT_EQ(Tapeable::nameCount, (Lines{"apple", "pear"}));
    EXPECT_EQ(Tapeable::numberCount, (std::vector<int>{2, 1}));

    // Without this the next apple would show 3, as the lists are static.
    Tapeable::ResetCount();
    GameObject* a3 = Tappable("apple(Clone)", 300);
    Frames(1);
    ASSERT_TRUE(player.Tap(*a3));
    EXPECT_EQ(NumberOf(a3), "1");
}

TEST_F(Taps, AnElementTakesOneTapThenGoesDeaf) {
    game->countOnTapElements = true;
    GameObject* o = Tappable("apple", 100);
    Frames(1);
    // Taken before the tap, so the same point can be probed afterwards when the element no longer
    // answers there.
    Vec2 at = Center(o);
    ASSERT_TRUE(Hits(o, at));
    ASSERT_TRUE(player.Tap(*o));
    ASSERT_TRUE(player.Tap(*o));  // lands on nothing now
    EXPECT_FALSE(Hits(o, at));
    // Bypasses the pointer, so it proves that the element refuses a repeat by itself and not just
    // because raycasts miss it.
    o->GetComponent<Tapeable>()->ObjectTap();  // even a direct second call is ignored
    EXPECT_EQ(game->calls.size(), 1u);
    EXPECT_EQ(Tapeable::numberCount, (std::vector<int>{1}));
    auto* look = o->GetComponent<ColorObject>();
    EXPECT_EQ(look->state, 1);
    EXPECT_FALSE(look->canChangeState);  // the tapped look stays
    // Refused because `canChangeState` is false, so the face of state 1 stays visible.
    look->SetState(0);
    EXPECT_TRUE(DirectChild(*o, "1face")->activeSelf());
}

// The round is checked before anything is marked: the tap makes no sound or report, `tapped` stays
// false and the element can still be hit, so a later tap counts in full.
TEST_F(Taps, ATapAfterTheRoundEndedIsIgnoredAndLeavesTheElementOpen) {
    GameObject* o = Tappable("apple", 100);
    Frames(1);
    game->canPlay = false;
    ASSERT_TRUE(player.Tap(*o));
    EXPECT_FALSE(o->GetComponent<Tapeable>()->tapped);
    EXPECT_TRUE(game->calls.empty());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(Hits(o, Center(o)));
    game->canPlay = true;
    ASSERT_TRUE(player.Tap(*o));
    EXPECT_EQ(game->calls.size(), 1u);
}

// `count` decides the number, the spoken count and the sparkle together; `report` decides the call
// to the game and `aura` the glow. The tap sound, the `tapped` mark, the deafness and state 1 come
// with every row.
TEST_F(Taps, OptionsOfTheTap) {
    struct Case {
        const char* name;
        bool count, report, aura;
    } cases[] = {
        {"plain", false, true, false},
        {"unreported", false, false, false},
        {"counted with aura", true, true, true},
    };
    for (auto& c : cases) {
        game->calls.clear();
        game->countOnTapElements = c.count;
        GameObject* o = Tappable("kiwi", 100);
        auto* t = o->GetComponent<Tapeable>();
        t->callCheckObjectEffect = c.report;
        t->useAura = c.aura;
        Frames(1);
        ASSERT_TRUE(player.Tap(*o)) << c.name;
        EXPECT_EQ(NumberOf(o), c.count ? "1" : "hidden") << c.name;
        EXPECT_EQ(HasSparkle(o), c.count) << c.name;
        EXPECT_EQ(TakeSounds(), c.count ? (Lines{"1;_English", "TapGame"}) : (Lines{"TapGame"})) << c.name;
        EXPECT_EQ(game->calls.size(), c.report ? 1u : 0u) << c.name;
        EXPECT_TRUE(t->tapped) << c.name;
        EXPECT_FALSE(Hits(o, Center(o))) << c.name;
        EXPECT_EQ(DirectChild(*o, "aura")->activeSelf(), c.aura) << c.name;
        EXPECT_EQ(o->GetComponent<ColorObject>()->state, 1) << c.name;
        // Keeps the rows independent: they share the name "kiwi", so a further counted row would
        // otherwise show 2.
        Tapeable::ResetCount();
        // Must be gone at once, since the next row's element stands at the same spot.
        eng.world().DestroyImmediate(o);
    }
}

// A missing game is logged as an error and nothing is reported. A missing ColorObject is just a
// warning, and the tap still reaches the game, so "stone" is the one entry in `calls`.
TEST_F(Taps, WithoutAGameOrAColorObjectTheTapDoesNotCrash) {
    GameObject* o = Tappable("apple", 100);
    o->GetComponent<Tapeable>()->game = nullptr;
    GameObject* bare = Element("stone", {300, 100, 80, 80});
    bare->AddComponent<engine::ui::Button>();
    bare->AddComponent<Tapeable>()->game = game;
    Frames(1);
    engine::LogCapture logs;
    ASSERT_TRUE(player.Tap(*o));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "has no game"));
    ASSERT_TRUE(player.Tap(*bare));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "has no ColorObject"));
    EXPECT_EQ(game->calls, (Lines{"effect stone under=none dragged=none"}));
}

// The swell multiplies the scale the element has when it starts and does not return. After 1.2, a
// swell of 1.1 ends at 1.2 * 1.1 = 1.32, with z left at 1.
TEST_F(Taps, TheTouchSwellGrowsAndStaysAndTwoSwellsCompound) {
    GameObject* o = Tappable("apple", 100);
    auto* t = o->GetComponent<Tapeable>();
    Frames(1);
    ASSERT_TRUE(player.Tap(*o));  // PlayTouchAnim(0.4, 1.2)
    // Half of the 0.4 seconds, so the scale must lie strictly between 1 and 1.2; the further 0.3
    // seconds carry it past the end.
    Seconds(0.2);
    float mid = o->transform().localScale().x;
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 1.2f);
    Seconds(0.3);
    EXPECT_EQ(o->transform().localScale(), (Vec3{1.2f, 1.2f, 1}));
    t->PlayTouchAnim(0.4f, 1.1f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.2f * 1.1f);
    EXPECT_EQ(o->transform().localScale().z, 1);
}

TEST_F(Taps, TheAppearAnimationGrowsEachChildFromThreeQuarters) {
    GameObject* o = Tappable("apple", 100);
    auto* t = o->GetComponent<Tapeable>();
    GameObject* body = DirectChild(*o, "body");
    // Has no effect yet, so the body keeps its full 80 by 80 and is not left at a reduced size.
    t->PlayAppearAnim();  // before the first frame: no children collected yet
    EXPECT_EQ(engine::ui::RectOf(*body)->size(), (Vec2{80, 80}));
    Frames(1);
    t->PlayAppearAnim();
    // Read without running a frame: the call itself applies the start size, 80 * 0.75 = 60, so the
    // children are not seen at full size first.
    EXPECT_EQ(engine::ui::RectOf(*body)->size(), (Vec2{60, 60}));  // the first step shows the reduced size
    Seconds(0.1);
    float w = engine::ui::RectOf(*body)->size().x;
    EXPECT_GT(w, 60);
    EXPECT_LT(w, 80);
    // Brings the total to 0.25 seconds, by which time the exact original size must be back.
    Seconds(0.15);
    EXPECT_EQ(engine::ui::RectOf(*body)->size(), (Vec2{80, 80}));
}

// Shrinking acts on the children's rects, and the element is then deactivated, not destroyed, so
// both can still be read here after 0.2 seconds.
TEST_F(Taps, TheDisappearAnimationShrinksTheChildrenThenHidesTheElement) {
    GameObject* o = Tappable("apple", 100);
    Frames(1);
    o->GetComponent<Tapeable>()->PlayDisappearAnim();
    Seconds(0.2);
    EXPECT_EQ(engine::ui::RectOf(*DirectChild(*o, "body"))->size(), (Vec2{0, 0}));
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace lesson::testing
