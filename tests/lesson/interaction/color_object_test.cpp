// Coloured and numbered elements: colours and states read from sprite and object names, the
// shared per-kind colour map, the number label, the state cycle and the colour copy.
#include "engine/log.hpp"
#include "interaction_fixture.hpp"

namespace lesson::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Channels are divided by 256 and not 255, so FF gives 0.99609375 and not 1, and 80 gives exactly
// 0.5. These fractions have exact float values, which lets the tests compare colours with plain
// equality.
constexpr float k80 = 128 / 256.0f, kFF = 255 / 256.0f, kC0 = 192 / 256.0f;

TEST(ColorStrings, ChannelsAreHexPairsOver256AndBadTextIsWhite) {
    struct Case {
        const char* text;
        Color expected;
        bool valid;
    } cases[] = {
        {"FF0000", {kFF, 0, 0, 1}, true},
        {"ff0000", {kFF, 0, 0, 1}, true},
        {"80c0Ff", {k80, kC0, kFF, 1}, true},
        {"000000", {0, 0, 0, 1}, true},
        {"GG0000", Color::White(), false},
        {"FFF", Color::White(), false},
        {"FF00001", Color::White(), false},
        {"", Color::White(), false},
    };
    for (auto& c : cases) {
        // A fresh capture for each row keeps the error of one bad text from counting for the next.
        // The comparison with !valid works both ways: bad text has to log the message and good
        // text must not.
        LogCapture logs;
        EXPECT_EQ(ColorObject::GetColorFromString(c.text), c.expected) << c.text;
        EXPECT_EQ(logs.Contains(LogLevel::Error, "six hexadecimal digits"), !c.valid) << c.text;
    }
    EXPECT_EQ(ColorObject::HexLetterToInt('b'), 11);
    EXPECT_EQ(ColorObject::HexLetterToInt('7'), 7);
}

class ColorObjects : public InteractionTest {
public:
    // An element with: a coloured body (three colours), an uncoloured leaf, a child whose
    // sprite holds two "#", a state-0 face by sprite name, a state-1 face by object name, and
    // a state-2 badge by both.
    GameObject* Fruit(const std::string& name, float x = 100) {
        GameObject* o = Element(name, {x, 100, 80, 80}, nullptr, "", false);
        // The part after "#" lists the variants, separated by "_", and a variant's number is its
        // place in that list: 0 is red, 1 green and 2 blue.
        Picture(o, "body", "apple#FF0000_00FF00_0000FF");
        Picture(o, "leaf", "leaf");
        Picture(o, "odd", "stripe#FF0000#00FF00");
        Picture(o, "face", "0smile");
        // The state digit is in the object's name here and the sprite has none, the reverse of
        // "face" above. Either name is enough to put a child into a state.
        Picture(o, "1happy", "grin");
        Picture(o, "2badge", "2badge");
        return o;
    }
    static Color BodyColor(GameObject* o) { return DirectChild(*o, "body")->GetComponent<engine::ui::Image>()->color; }
    static bool Shown(GameObject* o, const char* child) { return DirectChild(*o, child)->activeSelf(); }
    static const Color kVariants[3];
};
// The order must match the list in the body's sprite name, because the tests use colorIndex
// directly as an index into this array.
const Color ColorObjects::kVariants[3] = {{kFF, 0, 0, 1}, {0, kFF, 0, 1}, {0, 0, kFF, 1}};

TEST_F(ColorObjects, SpriteAndObjectNamesGiveColoursAndStates) {
    GameObject* o = Fruit("apple");
    auto* c = o->AddComponent<ColorObject>();
    Frames(1);  // first frame: initialisation
    ASSERT_TRUE(c->inicializationDone);
    EXPECT_EQ(c->colorSize, 3);  // the child with two "#" neither counts nor is tinted
    // No index was preset, so the component draws one. The test therefore checks the range first
    // and then looks the expected colour up by whatever index was drawn.
    ASSERT_GE(c->colorIndex, 0);
    ASSERT_LT(c->colorIndex, 3);
    EXPECT_EQ(BodyColor(o), kVariants[c->colorIndex]);
    EXPECT_EQ(DirectChild(*o, "odd")->GetComponent<engine::ui::Image>()->color, Color::White());
    EXPECT_EQ(DirectChild(*o, "leaf")->GetComponent<engine::ui::Image>()->color, Color::White());
    EXPECT_TRUE(Shown(o, "face"));
    EXPECT_FALSE(Shown(o, "1happy"));
    EXPECT_FALSE(Shown(o, "2badge"));
    EXPECT_TRUE(Shown(o, "leaf"));  // in no state: always shown

    c->SetState(1);
    EXPECT_FALSE(Shown(o, "face"));
    EXPECT_TRUE(Shown(o, "1happy"));
    // Besides showing state 2, this call locks the element. Afterwards both SetState(0) and a
    // second SetFinalState(1) are ignored, so the first final state wins.
    c->SetFinalState(2);
    EXPECT_TRUE(Shown(o, "2badge"));
    EXPECT_FALSE(Shown(o, "1happy"));
    c->SetState(0);  // locked
    c->SetFinalState(1);
    EXPECT_EQ(c->state, 2);
    EXPECT_TRUE(Shown(o, "2badge"));
}

TEST_F(ColorObjects, AStateWithoutChildrenIsRecordedButChangesNothing) {
    GameObject* o = Element("cube", {100, 100, 80, 80}, nullptr, "", false);
    Picture(o, "plain", "0plain");
    Picture(o, "glow", "1glow");
    auto* c = o->AddComponent<ColorObject>();
    c->SetState(1);  // initialises first
    EXPECT_TRUE(c->inicializationDone);
    // No child belongs to state 2. The number is stored, but the children of state 1 stay visible,
    // so state can differ from what is on screen and the element does not go blank.
    c->SetState(2);
    EXPECT_EQ(c->state, 2);
    EXPECT_FALSE(Shown(o, "plain"));
    EXPECT_TRUE(Shown(o, "glow"));
}

TEST_F(ColorObjects, ChildrenWithTheirOwnColorObjectAreTintedOnlyOnRequest) {
    GameObject* o = Fruit("apple");
    // This list is rotated against the body's: 0 is blue, 1 red and 2 green. Variant 2 thus makes
    // the body blue and this child green, which shows that each child looks the index up in its
    // own list.
    GameObject* inner = Picture(o, "inner", "cap#0000FF_FF0000_00FF00");
    inner->AddComponent<ColorObject>()->colorIndex = 0;
    auto* c = o->AddComponent<ColorObject>();
    c->colorIndex = 1;  // set before the first frame: kept
    Frames(1);
    EXPECT_EQ(BodyColor(o), kVariants[1]);
    // Initialising the parent skips a child that has its own ColorObject, so the child is still
    // white. The explicit SetColorElements call below does reach it.
    EXPECT_EQ(inner->GetComponent<engine::ui::Image>()->color, Color::White());
    c->SetColorElements(2);
    EXPECT_EQ(BodyColor(o), kVariants[2]);
    EXPECT_EQ(inner->GetComponent<engine::ui::Image>()->color, (Color{0, kFF, 0, 1}));
}

TEST_F(ColorObjects, AVariantBeyondAChildsListIsLoggedAndLeavesItUntinted) {
    GameObject* o = Fruit("apple");
    auto* c = o->AddComponent<ColorObject>();
    // The body has variants 0 to 2, so a preset of 5 is past the end. The preset is neither
    // clamped nor redrawn: the child stays white, the error names it, and initialisation still
    // completes.
    c->colorIndex = 5;
    LogCapture logs;
    Frames(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "colour variant 5 does not exist on child 'body'"));
    EXPECT_EQ(BodyColor(o), Color::White());
    EXPECT_TRUE(c->inicializationDone);
}

TEST_F(ColorObjects, MonochromaticKindsShareOneColourUntilItIsChanged) {
    // The map and the mode are static and shared by all elements, so the test starts by emptying
    // the map and turning the shared mode on.
    ColorObject::ResetMonochromatic(true);
    std::vector<GameObject*> apples;
    for (int i = 0; i < 3; ++i) {
        // The "(Clone)" suffix is dropped when the kind is worked out, so these objects are all
        // filed under "apple". Without that, the name list checked below would hold
        // "apple(Clone)".
        apples.push_back(Fruit("apple(Clone)", 100.0f * i));
        apples.back()->AddComponent<ColorObject>()->Inicialization();
    }
    GameObject* pear = Fruit("pear");
    pear->AddComponent<ColorObject>()->colorIndex = 0;
    pear->GetComponent<ColorObject>()->Inicialization();
    for (GameObject* a : apples) EXPECT_EQ(BodyColor(a), BodyColor(apples[0]));
    // elementNames and colorIndexes run in parallel: position 0 belongs to "apple" and position 1
    // to "pear". An entry must be added to or removed from both together.
    EXPECT_EQ(ColorObject::elementNames, (Lines{"apple", "pear"}));
    ASSERT_EQ(ColorObject::colorIndexes.size(), 2u);
    EXPECT_EQ(ColorObject::colorIndexes[1], 0);

    int before = ColorObject::colorIndexes[0];
    // Called without an argument, this picks a variant different from the recorded one and writes
    // it to the shared map alone. Elements already tinted are not repainted; the new variant shows
    // on apples initialised later.
    apples[0]->GetComponent<ColorObject>()->ChangeMonochromaticIndex();
    EXPECT_NE(ColorObject::colorIndexes[0], before);
    EXPECT_EQ(BodyColor(apples[0]), kVariants[before]);  // shown apples keep their colour
    GameObject* later = Fruit("apple(Clone)");
    later->AddComponent<ColorObject>()->Inicialization();
    EXPECT_EQ(BodyColor(later), kVariants[ColorObject::colorIndexes[0]]);

    ColorObject::ResetMonochromatic(true);
    EXPECT_TRUE(ColorObject::elementNames.empty());
    EXPECT_TRUE(ColorObject::colorIndexes.empty());
}

TEST_F(ColorObjects, ChangingTheColourOfAKindWithOneVariantGivesUpAndLogs) {
    ColorObject::ResetMonochromatic(true);
    GameObject* one = Element("drop", {100, 100, 80, 80}, nullptr, "", false);
    Picture(one, "body", "drop#3366FF");
    auto* c = one->AddComponent<ColorObject>();
    c->Inicialization();
    LogCapture logs;
    // The recorded variant is 0 and the list has a single entry, so a search for a different one
    // could not succeed. The call has to stop by itself, warn, and leave the 0 in the map.
    c->ChangeMonochromaticIndex();  // no different variant exists: must return
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "at least two variants"));
    EXPECT_EQ(ColorObject::colorIndexes, (std::vector<int>{0}));

    GameObject* stranger = Fruit("melon");
    auto* s = stranger->AddComponent<ColorObject>();
    s->ChangeMonochromaticIndex();  // a kind not in the map: nothing
    EXPECT_EQ(ColorObject::elementNames, (Lines{"drop"}));
    s->ChangeMonochromaticIndex(2);  // recorded, so later melons follow
    EXPECT_EQ(ColorObject::elementNames, (Lines{"drop", "melon"}));
    EXPECT_EQ(ColorObject::colorIndexes, (std::vector<int>{0, 2}));
}

TEST_F(ColorObjects, AnElementWithoutColouredChildren) {
    GameObject* o = Element("block", {100, 100, 80, 80}, nullptr, "", false);
    Picture(o, "face", "0face");
    auto* c = o->AddComponent<ColorObject>();
    c->Inicialization();
    // The two modes differ for an element with nothing to tint. Normal mode leaves the index at
    // -1, while the shared mode still files the kind under variant 0, so a recorded index does not
    // prove that the kind has colours.
    EXPECT_EQ(c->colorIndex, -1);  // normal mode: no colour chosen
    ColorObject::ResetMonochromatic(true);
    GameObject* m = Element("block(Clone)", {200, 100, 80, 80}, nullptr, "", false);
    m->AddComponent<ColorObject>()->Inicialization();
    EXPECT_EQ(ColorObject::colorIndexes, (std::vector<int>{0}));  // monochromatic: variant 0 recorded
}

TEST_F(ColorObjects, NumberLabelAndAura) {
    GameObject* bare = Fruit("apple");
    // An element without a "Number" child reads as 0. Since unreadable text gives 0 as well,
    // callers cannot tell these cases from a real zero by the value alone.
    EXPECT_EQ(bare->AddComponent<ColorObject>()->GetNumberText(), 0);

    GameObject* o = Fruit("counter");
    Label(o, "Number", "7");
    // The background has no switch of its own. It is hidden at initialisation together with the
    // number and comes back through SetNumberObjectEnabled, whereas the aura has a separate call.
    GameObject* back = Picture(o, "NumberBackground", "badge_back");
    GameObject* aura = Picture(o, "aura", "glow");
    auto* c = o->AddComponent<ColorObject>();
    Frames(1);
    EXPECT_FALSE(DirectChild(*o, "Number")->activeSelf());  // displayNumberOnInit false
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FALSE(aura->activeSelf());
    EXPECT_EQ(c->GetNumberText(), 7);
    c->SetNumberText("12");
    c->SetNumberObjectEnabled(true);
    c->SetAuraEnabled(true);
    EXPECT_EQ(c->GetNumberText(), 12);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_TRUE(aura->activeSelf());
    // The setter takes any text without complaint. The check comes when the number is read back,
    // which is why the error is captured around GetNumberText.
    c->SetNumberText("twelve");
    LogCapture logs;
    EXPECT_EQ(c->GetNumberText(), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "not a decimal integer"));
}

// The cycle runs through 0, 1 and 2 and passes over a state that has no children. With children
// for 1 and 2 it goes 1, 2, then past 0 to 1; with children for 0 and 1 it goes 1, past 2 to 0,
// then 1.
TEST_F(ColorObjects, TheStateCycleSkipsStatesWithoutChildren) {
    struct Case {
        std::vector<int> states;  // the states that have children
        Lines expected;           // the states shown, one per period
    } cases[] = {{{1, 2}, {"1", "2", "1", "2"}}, {{0, 1}, {"1", "0", "1", "0"}}};
    for (auto& cs : cases) {
        GameObject* o = Element("toy", {100, 100, 80, 80}, nullptr, "", false);
        for (int s : cs.states) Picture(o, std::to_string(s) + "part", "part");
        auto* c = o->AddComponent<ColorObject>();
        c->state = 1;
        c->animated = true;
        // Equal limits take the chance out of the period, so each wait of 0.5 seconds below covers
        // one change of state.
        c->animationTimeMin = c->animationTimeMax = 0.5f;
        Lines seen;
        Frames(1);
        for (int i = 0; i < 4; ++i) {
            // The state is read before the wait, so the first entry is the starting state and not
            // the result of a change.
            seen.push_back(std::to_string(c->state));
            Seconds(0.5);
        }
        EXPECT_EQ(seen, cs.expected);
        eng.world().DestroyImmediate(o);
    }
}

TEST_F(ColorObjects, ColourCopyFollowsTheSourceEvenIfTheTargetDrewItsOwn) {
    ColorObject::ResetMonochromatic(true);
    auto* first = Fruit("apple")->AddComponent<ColorObject>();
    // Presetting 0 here and 2 on the source keeps the two outcomes apart. If the target kept the
    // apples' shared variant it would end on 0, so a final 2 can only come from the copy.
    first->colorIndex = 0;
    first->Inicialization();  // apples are variant 0 this round
    GameObject* src = Fruit("pear");
    auto* source = src->AddComponent<ColorObject>();
    source->colorIndex = 2;
    source->Inicialization();
    GameObject* dst = Fruit("apple(Clone)");
    auto* target = dst->AddComponent<ColorObject>();
    // The routine starts before the target has been initialised. A copy made at once would be
    // overwritten when the target sets itself up, so the order within the coming frame matters.
    game->StartRoutine(source->CopyColorToObjWhenReady(*target));
    Frames(1);  // the target's first frame gives it the apples' variant; the copy wins at the end
    EXPECT_EQ(target->colorIndex, 2);
    EXPECT_EQ(BodyColor(dst), kVariants[2]);
    ColorObject::ResetMonochromatic(false);

    GameObject* plain = Element("plain", {0, 0, 10, 10}, nullptr, "", false);
    auto* uncoloured = plain->AddComponent<ColorObject>();
    GameObject* other = Fruit("pear");
    auto* t2 = other->AddComponent<ColorObject>();
    t2->Inicialization();
    // This pear drew its own variant, which could be any of the three, so the value is saved and
    // compared instead of being written as a constant.
    int own = t2->colorIndex;
    game->StartRoutine(uncoloured->CopyColorToObjWhenReady(*t2));  // nothing to copy
    Frames(2);
    EXPECT_EQ(t2->colorIndex, own);
    auto* t3 = Fruit("kiwi")->AddComponent<ColorObject>();
    game->StartRoutine(source->CopyColorToObjWhenReady(*t3));
    eng.world().DestroyImmediate(src);  // the source dies first: the copy ends quietly
    // No value is checked after the source is gone. These frames give the routine a chance to run
    // on, and the test passes if it does so without touching the destroyed object.
    Frames(2);
}

}  // namespace
}  // namespace lesson::testing
