// Answer buttons, answer objects and the send button through real taps and hovers: the round
// colour, the numbers passed to the hooks, one press each, the feedback and the hover shading.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/log.hpp"
#include "interaction_fixture.hpp"

namespace lesson::testing {
namespace {

// Checks press and hover behaviour by building elements in code, running a frame so their
// components take hold, then moving a pointer or tapping. What a press caused is read from the
// image colours, the scale, the sounds and the lines that the fixture's `game` gathers in `calls`.
// Expected shades come from press_feedback::Darker, which the first test pins with plain numbers
// before the others lean on it. The round colour is static in ResponseButton, so a test that needs
// a known one sets it before the button's first frame.
Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
// Computed shades carry float rounding, hence the tolerance. Colours that must come back untouched
// are compared with EXPECT_EQ instead.
void ExpectColor(Color a, Color b, const std::string& what = {}) {
    EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-5f) << what;
}

// Darker subtracts `d` from the other two channels and returns alpha 1, even for an input alpha of
// 0.5. In both ties listed it is blue that stays, even at 0.3 beside two channels of 0.9.
TEST(PressFeedback, TheStrictlyLargestChannelKeepsItsValue) {
    struct Case {
        Color in;
        float d;
        Color out;
    } cases[] = {
        {Rgb(255, 222, 158), 0.2f, {1, 222 / 255.0f - 0.2f, 158 / 255.0f - 0.2f, 1}},
        {{0.2f, 0.9f, 0.3f, 0.5f}, 0.1f, {0.1f, 0.9f, 0.2f, 1}},
        {{0.2f, 0.3f, 0.9f, 1}, 0.1f, {0.1f, 0.2f, 0.9f, 1}},
        {{0.9f, 0.9f, 0.3f, 1}, 0.1f, {0.8f, 0.8f, 0.3f, 1}},  // a tie: red and green darken
        {{0.05f, 0.05f, 0.05f, 1}, 0.1f, {-0.05f, -0.05f, 0.05f, 1}},  // not clamped
    };
    for (auto& c : cases) ExpectColor(press_feedback::Darker(c.in, c.d), c.out);
    // The documented example in 8-bit terms: (255, 222, 158) becomes (255, 171, 107).
    Color dark = press_feedback::Darker(Rgb(255, 222, 158), 0.2f);
    // 0.2 of 255 is 51, so 222 - 51 = 171 and 158 - 51 = 107. Rounding matters, as a float product
    // just under 171 would be cut to 170 by a plain cast.
    EXPECT_EQ(int(std::lround(dark.g * 255)), 171);
    EXPECT_EQ(int(std::lround(dark.b * 255)), 107);
}

// Fixture for the three kinds of answer element. The buttons it makes report to the fixture's
// `game`, so one `calls` list shows the order of presses across elements.
class Answers : public InteractionTest {
public:
    // An answer button as the template has it: a button on the root, "buttonImage", "ValueTag".
    GameObject* NumberButton(const std::string& name, float x, const std::string& value) {
        GameObject* o = Element(name, {x, 100, 80, 80}, nullptr, "", false);
        auto* b = o->AddComponent<engine::ui::Button>();
        // Switches off the button's own state look, so a colour change seen in a test comes from
        // ResponseButton.
        b->transition = engine::ui::Transition::None;
        Picture(o, "buttonImage", "button");
        Label(o, "ValueTag", value);
        o->AddComponent<ResponseButton>()->game = game;
        return o;
    }
    // The child must exist, since the lookup is dereferenced at once; the result is null when the
    // child has no Image.
    static engine::ui::Image* ImageOf(GameObject* o, const char* child) {
        return DirectChild(*o, child)->GetComponent<engine::ui::Image>();
    }
};

TEST_F(Answers, TheRoundsButtonsShareOneColourFromThePool) {
    GameObject* early = NumberButton("early", 0, "1");
    Frames(1);
    // Has to be checked ahead of the first SetRandomButtonsColor, because the button copies the
    // static colour in its first frame.
    EXPECT_EQ(ImageOf(early, "buttonImage")->color, Color::Clear());  // before any round drew one

    std::set<int> drawn;
    for (int round = 0; round < 40; ++round) {
        ResponseButton::SetRandomButtonsColor();
        auto& pool = ResponseButton::randomColorPool;
        auto it = std::find(pool.begin(), pool.end(), ResponseButton::buttonColor);
        ASSERT_NE(it, pool.end());
        // Stores the index of the first equal pool entry, so the set counts distinct colours: two
        // equal entries would share an index and leave the total short of 7.
        drawn.insert(int(it - pool.begin()));
    }
    EXPECT_EQ(drawn.size(), 7u);  // every colour of the pool comes up
    ExpectColor(ResponseButton::randomColorPool[2], Rgb(255, 222, 158));

    // One draw before the whole row is made: the buttons take their colour from the static value,
    // so drawing again between them is what would split the row.
    ResponseButton::SetRandomButtonsColor();
    std::vector<GameObject*> row;
    for (int i = 0; i < 3; ++i) row.push_back(NumberButton("b" + std::to_string(i), 100.0f * i, std::to_string(i + 2)));
    Frames(1);
    for (GameObject* b : row) {
        EXPECT_EQ(ImageOf(b, "buttonImage")->color, ResponseButton::buttonColor);
        EXPECT_EQ(b->GetComponent<ResponseButton>()->originalColor, ResponseButton::buttonColor);
    }
}

TEST_F(Answers, APressPassesTheNumberOnceWithFeedbackThatEndsWhereItBegan) {
    ResponseButton::buttonColor = Rgb(255, 222, 158);
    GameObject* b = NumberButton("three", 100, "3");
    // A start scale other than 1 shows that the swell works from the element's own scale and
    // returns to it, not to 1.
    b->transform().SetLocalScale({0.8f, 0.8f, 1});
    Frames(1);
    ASSERT_TRUE(player.Tap(*b));
    ASSERT_TRUE(player.Tap(*b));  // one press in its life
    EXPECT_EQ(game->calls, (Lines{"answer three 3"}));
    EXPECT_EQ(TakeSounds(), (Lines{"TapGame"}));
    // Two taps, yet darkened once: (255, 222, 158) gives (255, 171, 107). A second darkening would
    // have brought green down to 120.
    ExpectColor(ImageOf(b, "buttonImage")->color, press_feedback::Darker(Rgb(255, 222, 158), 0.2f), "pressed");
    EXPECT_GT(b->transform().localScale().x, 0.8f);  // swelling
    // Long enough for the feedback to end. Colour and scale must then match exactly, so no
    // rounding residue may stay behind.
    Seconds(0.3);
    EXPECT_EQ(ImageOf(b, "buttonImage")->color, Rgb(255, 222, 158));
    EXPECT_EQ(b->transform().localScale(), (Vec3{0.8f, 0.8f, 1}));
}

// Blue is the strictly largest channel here, so a hover lowers red and green by 0.1 and leaves
// blue at 255.
TEST_F(Answers, HoverShadesOnlyButtonsNotYetPressed) {
    ResponseButton::buttonColor = Rgb(193, 208, 255);
    GameObject* b = NumberButton("four", 100, "4");
    Frames(1);
    Color original = ImageOf(b, "buttonImage")->color;
    PointerAt(engine::PointerAction::Move, Center(b));  // a mouse resting over it
    ExpectColor(ImageOf(b, "buttonImage")->color, press_feedback::Darker(original, 0.1f), "hovered");
    PointerAt(engine::PointerAction::Move, {700, 500});
    EXPECT_EQ(ImageOf(b, "buttonImage")->color, original);  // exactly its first-frame colour

    ASSERT_TRUE(player.Tap(*b));
    // Lets the press feedback finish first; otherwise its darker shade could be mistaken for a
    // hover shade.
    Seconds(0.3);
    PointerAt(engine::PointerAction::Move, Center(b));
    EXPECT_EQ(ImageOf(b, "buttonImage")->color, original);
}

// The value is parsed from the "ValueTag" text when pressed. "three" is a word, not digits, so the
// press ends in an error and no number reaches the game.
TEST_F(Answers, AButtonWithoutANumberIgnoresThePress) {
    GameObject* b = NumberButton("blank", 100, "three");
    Frames(1);
    engine::LogCapture logs;
    ASSERT_TRUE(player.Tap(*b));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "does not hold a decimal integer"));
    EXPECT_TRUE(game->calls.empty());
}

TEST_F(Answers, AnswerObjectsTakeOnePressWhileTheRoundIsOpen) {
    GameObject* right = Element("right", {100, 100, 80, 80}, nullptr, "", false);
    Picture(right, "body", "fruit");
    Picture(right, "1done", "tick");
    auto* look = right->AddComponent<ColorObject>();
    auto* r = right->AddComponent<ResponseObject>();
    r->game = game;
    r->isCorrectAnswer = true;
    // The state that a press hands to the ColorObject: afterwards `look->state` is 1 and the child
    // whose name starts with 1 is shown.
    r->state = 1;
    GameObject* wrong = Element("wrong", {300, 100, 80, 80}, nullptr, "", false);
    Picture(wrong, "body", "fruit");
    wrong->AddComponent<ResponseObject>()->game = game;  // no ColorObject: still answers
    Frames(1);
    ASSERT_NE(right->GetComponent<engine::ui::Button>(), nullptr);  // it gave itself a button

    game->canPlay = false;
    // A press in a closed round is not used up: `buttonPressed` stays false, so the same object
    // can still answer once `canPlay` is true again.
    ASSERT_TRUE(player.Tap(*right));
    EXPECT_TRUE(game->calls.empty());
    EXPECT_FALSE(r->buttonPressed);
    game->canPlay = true;
    ASSERT_TRUE(player.Tap(*right));
    ASSERT_TRUE(player.Tap(*right));
    ASSERT_TRUE(player.Tap(*wrong));
    EXPECT_EQ(game->calls, (Lines{"pick right true", "pick wrong false"}));
    // Four taps but two sounds: the one in the closed round and the repeat on `right` are silent.
    EXPECT_EQ(TakeSounds(), (Lines{"TapGame", "TapGame"}));
    EXPECT_EQ(look->state, 1);
    EXPECT_FALSE(look->canChangeState);
    EXPECT_TRUE(DirectChild(*right, "1done")->activeSelf());
}

// `isButton` governs the shading and the swell alone. Both passes must still report their pick to
// the game.
TEST_F(Answers, AnswerObjectFeedbackOnlyWhenItIsAButton) {
    for (bool isButton : {false, true}) {
        GameObject* o = Element("pick", {100, 100, 80, 80}, nullptr, "", false);
        Picture(o, "body", "card")->GetComponent<engine::ui::Image>()->color = Rgb(200, 100, 50);
        auto* r = o->AddComponent<ResponseObject>();
        r->game = game;
        r->isButton = isButton;
        Frames(1);
        PointerAt(engine::PointerAction::Move, Center(o));
        Color hovered = ImageOf(o, "body")->color;
        // Moves the pointer off before the tap, so the hover shade is gone and the pressed colour
        // is measured from the original.
        PointerAt(engine::PointerAction::Move, {700, 500});
        ASSERT_TRUE(player.Tap(*o));
        Frames(1);
        Color pressed = ImageOf(o, "body")->color;
        Vec3 swell = o->transform().localScale();
        if (isButton) {
            ExpectColor(hovered, press_feedback::Darker(Rgb(200, 100, 50), 0.1f), "hovered");
            // From (200, 100, 50), red stays and the others lose 51, giving green 49 and blue -1;
            // the expected blue is below zero because Darker does not clamp.
            ExpectColor(pressed, press_feedback::Darker(Rgb(200, 100, 50), 0.2f), "pressed");
            EXPECT_GT(swell.x, 1);
        } else {
            EXPECT_EQ(hovered, Rgb(200, 100, 50));
            EXPECT_EQ(pressed, Rgb(200, 100, 50));
            EXPECT_EQ(swell, (Vec3{1, 1, 1}));
        }
        Seconds(0.3);
        EXPECT_EQ(ImageOf(o, "body")->color, Rgb(200, 100, 50)) << isButton;
        EXPECT_EQ(o->transform().localScale(), (Vec3{1, 1, 1})) << isButton;
        // Destroyed at once because the next pass puts its element in the same place, where a
        // leftover could take the tap.
        eng.world().DestroyImmediate(o);
    }
    EXPECT_EQ(game->calls, (Lines{"pick pick false", "pick pick false"}));
}

// The root has an image as well as the icon, which tells the two apart: the icon darkens from (60,
// 200, 90) to (9, 200, 39) while the root stays white.
TEST_F(Answers, TheSendButtonChecksOnceAndShadesItsFirstChild) {
    GameObject* send = Element("Send", {600, 50, 100, 100});  // an image of its own too
    send->AddComponent<engine::ui::Button>()->transition = engine::ui::Transition::None;
    GameObject* icon = Picture(send, "icon", "tick");
    icon->GetComponent<engine::ui::Image>()->color = Rgb(60, 200, 90);
    send->AddComponent<SendButton>()->game = game;
    Frames(1);
    // This tap must not spend the button's single check, or the later taps would send nothing.
    game->canPlay = false;  // once the round has ended a press checks nothing
    ASSERT_TRUE(player.Tap(*send));
    EXPECT_TRUE(game->calls.empty());
    game->canPlay = true;
    ASSERT_TRUE(player.Tap(*send));
    ASSERT_TRUE(player.Tap(*send));
    EXPECT_EQ(game->calls, (Lines{"send Send"}));
    ExpectColor(icon->GetComponent<engine::ui::Image>()->color, press_feedback::Darker(Rgb(60, 200, 90), 0.2f));
    EXPECT_EQ(send->GetComponent<engine::ui::Image>()->color, Color::White());
    Seconds(0.3);
    EXPECT_EQ(icon->GetComponent<engine::ui::Image>()->color, Rgb(60, 200, 90));
}

}  // namespace
}  // namespace lesson::testing
