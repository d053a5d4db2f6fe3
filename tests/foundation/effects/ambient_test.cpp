// The ambient animations, stepped with exact frame times (1/16 s, so the game clock has no
// rounding): when Move starts, the idle trigger's rhythm, the boing pulse's return to its start
// scale, the endless pulses and swings, the scroll hint's hold on the scroll view, the vignette's
// states, and curves read from data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/motion/curve.hpp"
#include "engine/motion/vignette.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources.hpp"
#include "engine/text/text_label.hpp"
#include "engine/types.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "foundation/effects/ambient.hpp"
#include "foundation/effects/vignette_script.hpp"
#include "foundation/registry.hpp"

using namespace engine;
using foundation::BoingAnim;
using foundation::IconOscillation;
using foundation::IdleAnimation;
using foundation::Move;
using foundation::ScrollAnimation;
using foundation::Effects::TextAlphaPump;
using foundation::Effects::VignetteScript;

namespace {
constexpr double dt = 1.0 / 16;

// One opaque white pixel, enough for a field that needs a texture set when the picture itself is
// not looked at.
std::shared_ptr<render::Sprite> Pixel(const char* name) {
    return std::make_shared<render::Sprite>(name, render::Texture::FromPixels(1, 1, {255, 255, 255, 255}));
}

// Each test gets its own engine and world. SetUp also runs again inside one of the scroll hint
// tests, so registering the same types repeatedly must do no harm.
class AmbientTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
    }
    Engine eng;
    // Bound to the engine's world, so `eng` has to be declared above it: members are initialised
    // in the order of declaration.
    World& w = eng.world();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Step(dt);
    }
    // Runs whole frames until `seconds` of game time have passed since `t0`.
    void RunTo(double t0, double seconds) {
        while (eng.time().time() < t0 + seconds - 1e-9) eng.Step(dt);
    }
};

// ---- Move ----------------------------------------------------------------------------------

struct MoveCase {
    Move::Direction direction;
    // 4 units a second for 1/16 s is 0.25 along one axis, with the sign giving the direction.
    Vec3 step;  // one frame's movement at speed 4
};
// googletest finds this through the argument's namespace, so it must stay beside MoveCase. Failure
// messages then name the direction rather than dump bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << "direction " << int(c.direction); }

class MoveDirections : public AmbientTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveDirections, StartsOnTheSecondFrameAndFirstMovesOnTheThird) {
    GameObject* o = w.CreateObject("Released");
    o->transform().SetPosition({1, 2, 0});
    auto* move = o->AddComponent<Move>();
    // The fields are set after AddComponent but before the first frame, which is early enough for
    // Move to use them.
    move->direction = GetParam().direction;
    move->speed = 4;
    Frames(1);
    EXPECT_FALSE(move->start);
    Frames(1);
    EXPECT_TRUE(move->start);
    // The flag has turned true in this frame, but the object has not moved at all, hence the exact
    // comparison.
    EXPECT_EQ(o->transform().position(), (Vec3{1, 2, 0}));
    Frames(1);
    const Vec3 s = GetParam().step;
    EXPECT_NEAR(o->transform().position().x, 1 + s.x, 1e-6);
    EXPECT_NEAR(o->transform().position().y, 2 + s.y, 1e-6);
    // Two more frames make three moving ones, so the distance is 3 x 0.25 = 0.75 from the start,
    // with no frame skipped or counted twice.
    Frames(2);
    EXPECT_NEAR(o->transform().position().x, 1 + 3 * s.x, 1e-6);
    EXPECT_NEAR(o->transform().position().y, 2 + 3 * s.y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Ambient, MoveDirections,
                         ::testing::Values(MoveCase{Move::Direction::North, {0, 0.25f, 0}},
                                           MoveCase{Move::Direction::East, {0.25f, 0, 0}},
                                           MoveCase{Move::Direction::South, {0, -0.25f, 0}},
                                           MoveCase{Move::Direction::West, {-0.25f, 0, 0}}));

TEST_F(AmbientTest, MoveWaitsItsTimeCountedFromItsFirstFrame) {
    Frames(3);  // the clock is not at zero when the object arrives
    GameObject* o = w.CreateObject("Rail");
    auto* move = o->AddComponent<Move>();
    move->timeToWait = 0.5f;
    Frames(1);
    // Taken after the object's first frame, where its wait begins. Eight more frames reach exactly
    // 0.5 s, and the ninth, at 0.5625 s, is the first beyond it. A wait measured from the clock's
    // zero would end too early.
    const double t0 = eng.time().time();
    RunTo(t0, 0.5);
    EXPECT_FALSE(move->start);  // exactly 0.5 s is not more than the wait
    Frames(1);
    EXPECT_TRUE(move->start);
    // As in the direction tests, the frame that sets `start` does not move the object yet.
    EXPECT_EQ(o->transform().position().y, 0);
}

// ---- IdleAnimation -------------------------------------------------------------------------

const char* kBounce = R"({"version": 1,
  "parameters": [{"name": "initAnimation", "type": "trigger"}, {"name": "speedMultiplier", "type": "float", "default": 1}],
  "states": [
    {"name": "Idle", "transitions": [{"to": "Bounce", "conditions": [{"parameter": "initAnimation"}]}]},
    {"name": "Bounce", "clip": {"length": 0.125, "loop": false, "curves": [{"property": "scale", "keys": [[0, 1], [0.125, 1.1]]}]},
     "transitions": [{"to": "Idle", "exitTime": 1}]}]})";

TEST_F(AmbientTest, IdleAnimationKeepsItsFirstWaitAndSetsTheSpeedOnceBeforeTheFirstTrigger) {
    GameObject* o = w.CreateObject("MenuItem");
    auto* anim = o->AddComponent<Animator>();
    // The controller supplies the trigger and a speedMultiplier of 1. That default is what the
    // loop below compares with until the first bounce.
    anim->SetController(AnimatorController::FromJson(nlohmann::json::parse(kBounce), "bounce.json"));
    auto* idle = o->AddComponent<IdleAnimation>();
    idle->waitTimeToRepeatMin = 0.5f;
    idle->waitTimeToRepeatMax = 1.5f;
    idle->animationSpeedMultiplierMin = 2;
    idle->animationSpeedMultiplierMax = 3;

    std::vector<double> bounces;
    std::vector<float> speeds;
    bool wasBouncing = false;
    // 128 frames are 8 s. Even with the longest wait of 1.5 s, four bounces fit into about 6 s,
    // which leaves room for the frames lost on transitions.
    for (int i = 0; i < 16 * 8; ++i) {
        eng.Step(dt);
        bool bouncing = anim->IsInState("Bounce");
        // Counts only the change into Bounce. The clip lasts 0.125 s, or two frames, so counting
        // frames spent in the state would record one bounce several times.
        if (bouncing && !wasBouncing) {
            bounces.push_back(eng.time().time());
            speeds.push_back(anim->GetFloat("speedMultiplier"));
        }
        // On the frame of the first bounce the list has just been filled, so the check no longer
        // applies and the speed may change in that same frame.
        if (bounces.empty()) {
            EXPECT_FLOAT_EQ(anim->GetFloat("speedMultiplier"), 1) << "set before the first trigger";
        }
        wasBouncing = bouncing;
    }
    ASSERT_GE(bounces.size(), 4u);
    // The first gap becomes the measure for the later ones. Its limits are widened by one frame
    // because a bounce can only be seen on a whole frame.
    const double gap = bounces[1] - bounces[0];
    EXPECT_GE(gap, 0.5 - dt);
    EXPECT_LE(gap, 1.5 + dt);
    // A wait drawn anew for each bounce could vary by up to a second; staying within one frame of
    // the first gap shows that one draw is reused.
    for (size_t i = 1; i < bounces.size(); ++i) EXPECT_NEAR(bounces[i] - bounces[i - 1], gap, dt + 1e-9) << "bounce " << i;
    EXPECT_GE(speeds[0], 2);
    EXPECT_LE(speeds[0], 3);
    // The exact comparison shows that the speed, too, is drawn once and then left alone.
    for (float s : speeds) EXPECT_EQ(s, speeds[0]);
}

// The component must get through its frames without an Animator and leave an error in the log as
// the sign of what is wrong.
TEST_F(AmbientTest, IdleAnimationWithoutAnimatorSaysWhatIsMissing) {
    LogCapture log;
    w.CreateObject("Bare")->AddComponent<IdleAnimation>();
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no Animator"));
}

// ---- BoingAnim -----------------------------------------------------------------------------

TEST_F(AmbientTest, BoingPulseLastsItsTimeAndEndsOnTheScaleItStartedFrom) {
    GameObject* o = w.CreateObject("SendButton");
    o->transform().SetLocalScale({2, 2, 1});
    auto* boing = o->AddComponent<BoingAnim>();
    boing->distance = {0.5f, 0.5f, 0};
    Frames(2);
    EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 1})) << "no pulse until asked";

    boing->doBoing = true;
    Frames(1);
    // BoingAnim writes timeStart itself when it takes up the request, so it can be read only after
    // a frame has run.
    const double t0 = boing->timeStart;
    float widest = 0, tallest = 0;
    // doBoing is both the request and the sign of a running pulse: the test sets it and the
    // component clears it at the end.
    while (boing->doBoing) {
        widest = std::max(widest, o->transform().localScale().x);
        tallest = std::max(tallest, o->transform().localScale().y);
        // Without this limit a pulse that never cleared doBoing would keep the loop going for
        // ever.
        ASSERT_LT(eng.time().time() - t0, 1) << "the pulse never ended";
        Frames(1);
    }
    EXPECT_GE(eng.time().time() - t0, BoingAnim::kPulseSeconds);
    // The pulse can end only on a frame, so it may overrun kPulseSeconds by up to one frame but
    // must not fall short of it.
    EXPECT_LT(eng.time().time() - t0, BoingAnim::kPulseSeconds + dt + 1e-9);
    EXPECT_GT(widest, 2.2f);
    EXPECT_GT(tallest, 2.2f);
    // Compared exactly: the scale has to be put back, not merely approached by the last step of
    // the curve.
    EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 1}));
    // `first` is true again once the pulse is over, and the next pulse below does start from the
    // scale of that moment, 3 instead of 2.
    EXPECT_TRUE(boing->first);

    // A button scaled since then pulses from its new scale and returns to it.
    o->transform().SetLocalScale({3, 3, 1});
    boing->doBoing = true;
    // Looks in the middle of the second pulse, before the return to 3 can hide whether it moved.
    Frames(2);
    EXPECT_GT(o->transform().localScale().x, 3);
    eng.RunSeconds(0.5, dt);
    EXPECT_FALSE(boing->doBoing);
    EXPECT_EQ(o->transform().localScale(), (Vec3{3, 3, 1}));
}

// ---- Endless pulses and swings -------------------------------------------------------------

TEST_F(AmbientTest, TextAlphaPumpRisesFirstThenPulsesForEver) {
    GameObject* o = w.CreateObject("Hint");
    o->AddComponent<ui::RectTransform>();
    auto* label = o->AddComponent<ui::Text>();
    // Starting from transparent makes the first leg a visible rise; from full alpha it could not
    // be told from standing still.
    label->color.a = 0;
    o->AddComponent<TextAlphaPump>();
    const double t0 = eng.time().time();
    // The first tween step comes on the next frame; each leg takes 1.1 s from there.
    struct Sample {
        double at;
        float alpha;
    };
    for (Sample s : {Sample{dt + 0.55, 0.5f}, Sample{dt + 1.1, 1}, Sample{dt + 1.65, 0.5f}, Sample{dt + 2.2, 0},
                     Sample{dt + 3.3, 1}}) {
        RunTo(t0, s.at + 0.01);
        // At a steady rate one frame changes alpha by 0.0625 / 1.1, about 0.057, so the tolerance
        // allows for being one frame off.
        EXPECT_NEAR(label->color.a, s.alpha, 0.07) << "at " << s.at << " s";
    }
}

TEST_F(AmbientTest, IconSwingsBetweenItsEndsForEver) {
    GameObject* canvas = w.CreateObject("Canvas");
    GameObject* o = w.CreateObject("Icon", &canvas->transform());
    auto* swing = o->AddComponent<IconOscillation>();  // starts at creation, before MinX is set
    swing->MinX = -30;
    swing->MaxX = 30;
    // Starts the swing again now that both ends are known. The checks then follow it to MinX,
    // across to MaxX and back.
    swing->OscillateL();  // as when the fields come from data, before creation
    const double t0 = eng.time().time();
    // The extra dt is there because the tween takes its first step on the next frame, and the
    // small slack carries the clock past the turning point.
    RunTo(t0, dt + IconOscillation::kSwingSeconds + 0.01);
    EXPECT_NEAR(o->transform().localPosition().x, -30, 0.5);
    RunTo(t0, dt + 2 * IconOscillation::kSwingSeconds + 0.05);
    EXPECT_NEAR(o->transform().localPosition().x, 30, 0.5);
    RunTo(t0, dt + 3 * IconOscillation::kSwingSeconds + 0.1);
    EXPECT_NEAR(o->transform().localPosition().x, -30, 0.5);
}

// ---- ScrollAnimation -----------------------------------------------------------------------

class ScrollHint : public AmbientTest {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it must call it, or the types would not be
        // registered for this fixture.
        AmbientTest::SetUp();
        GameObject* view = w.CreateObject("List");
        view->AddComponent<ui::RectTransform>()->SetSizeDelta({400, 300});
        GameObject* c = w.CreateObject("Content", &view->transform());
        content = c->AddComponent<ui::RectTransform>();
        content->SetSizeDelta({400, 300});
        // The 7 is a marker: a hint that should move the content only vertically must leave it as
        // it is.
        content->SetLocalPosition({7, 0, 0});
        scroll = view->AddComponent<ui::ScrollRect>();
        scroll->content = Handle<ui::RectTransform>(content);
        // Differs from the 0.5 used while the hint runs, so the tests can tell whether the old
        // value was given back.
        scroll->elasticity = 0.1f;
        // Added last, when the ScrollRect already has its content and its own elasticity for the
        // hint to find.
        hint = view->AddComponent<ScrollAnimation>();
        list = view;
    }
    // These pointers own nothing. Objects live in the world, and a further SetUp builds a new list
    // and points them at it.
    GameObject* list = nullptr;
    ui::RectTransform* content = nullptr;
    ui::ScrollRect* scroll = nullptr;
    ScrollAnimation* hint = nullptr;
};

TEST_F(ScrollHint, PullsTheContentInSlowlyThenGivesTheElasticityBack) {
    Frames(1);
    // The hint's first frame puts the content 200 below its place and switches the ScrollRect off,
    // so that nothing pulls it back yet.
    EXPECT_EQ(content->localPosition().y, -200);
    EXPECT_EQ(content->localPosition().x, 7);
    EXPECT_FALSE(scroll->enabled());
    const double t0 = eng.time().time();
    // After 0.1 s the ScrollRect is on again with the softer 0.5. Its own elastic return then does
    // the moving, so the hint needs no motion code for this part.
    RunTo(t0, 0.1 + dt);
    EXPECT_TRUE(scroll->enabled());
    EXPECT_FLOAT_EQ(scroll->elasticity, 0.5f);
    // The soft phase lasts 2 s after the first 0.1 s. The two extra frames cover waits that end
    // between frames.
    RunTo(t0, 2.1 + 2 * dt);
    EXPECT_FALSE(hint->running());
    EXPECT_FLOAT_EQ(scroll->elasticity, 0.1f);
    EXPECT_GT(content->localPosition().y, -200) << "the elastic return pulled the content in";
}

TEST_F(ScrollHint, CutShortItStillGivesTheScrollViewBack) {
    // One time for each phase: 0.05 s rounds up to one frame, 0.0625 s, while the ScrollRect is
    // still off; at 1 s it is on with the raised elasticity.
    for (double hideAt : {0.05, 1.0}) {
        SCOPED_TRACE(testing::Message() << "hidden after " << hideAt << " s");
        // Builds a fresh list for the round, as the previous one has already been hidden and
        // shown.
        SetUp();
        Frames(1);
        const double t0 = eng.time().time();
        RunTo(t0, hideAt);
        list->SetActive(false);  // a panel closed while the hint runs
        // No frame runs between hiding and these checks, so the deactivation itself has to restore
        // the ScrollRect.
        EXPECT_FALSE(hint->running());
        EXPECT_FLOAT_EQ(scroll->elasticity, 0.1f);
        EXPECT_TRUE(scroll->enabled());
        list->SetActive(true);
        // Three frames are enough for a restarted hint to switch the ScrollRect off and raise the
        // elasticity, so these checks also show that it does not begin again.
        Frames(3);
        EXPECT_FLOAT_EQ(scroll->elasticity, 0.1f);
        EXPECT_TRUE(scroll->isActiveAndEnabled());
    }
}

// ---- VignetteScript ------------------------------------------------------------------------

TEST_F(AmbientTest, VignetteDrownsPumpsAndReturnsToRest) {
    GameObject* cam = w.CreateObject("Main Camera");
    auto* v = cam->AddComponent<VignetteScript>();
    v->vignetteSpread = v->vignetteAmountDefault;
    v->drownTexture = Pixel("drown");
    // With a pulse speed of 0 the overlay stays at 1 once it has appeared, which keeps the values
    // at 4.5 s exact.
    v->bumpingDrownSpeed = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(v->drownAmount, 0);

    v->SetupDrowning(true);
    const double t0 = eng.time().time();
    // Half of the 4.5 s has passed, so the amount is 2.25 / 4.5 = 0.5 and pulsing has not begun.
    RunTo(t0, 2.25);
    EXPECT_NEAR(v->drownAmount, 0.5f, 1e-4) << "the overlay appears over 4.5 s";
    EXPECT_FALSE(v->pumping);
    RunTo(t0, 4.5);
    EXPECT_FLOAT_EQ(v->drownAmount, 1);
    // Reaching full strength ends the appearing phase and starts the pulsing one in the same
    // frame.
    EXPECT_TRUE(v->pumping);
    EXPECT_FALSE(v->appearDrownImage);
    EXPECT_FLOAT_EQ(v->vignetteSpread, 0);
    EXPECT_FLOAT_EQ(v->material()->overlayAmount, 1) << "handed to the camera overlay";

    // Pulsing: up and down between 0 and 1 at bumpingDrownSpeed x drownSpeed a second.
    v->bumpingDrownSpeed = 0.5f;  // 2 a second
    // Four frames are 0.25 s, and at 2 a second the amount falls by 0.5, from 1 to 0.5. The next
    // four bring it to 0, where the direction turns upward.
    Frames(4);
    EXPECT_NEAR(v->drownAmount, 0.5f, 1e-5);
    Frames(4);
    EXPECT_FLOAT_EQ(v->drownAmount, 0);
    EXPECT_TRUE(v->pumpDirection);

    Frames(2);  // 0.25 up
    // Stopping in mid-pulse makes the return start from 0.25, not from a full or empty overlay.
    v->SetupDrowning(false);
    const double t1 = eng.time().time();
    RunTo(t1, 0.125);
    // The return takes 0.3 s, so 0.125 s is about 0.417 of it: the overlay has dropped to about
    // 0.146 while the spread has risen to about 0.333.
    EXPECT_NEAR(v->drownAmount, 0.25f * (1 - 0.125f / 0.3f), 1e-4);
    EXPECT_NEAR(v->vignetteSpread, 0.125f / 0.3f * 0.8f, 1e-4);
    // Five frames, the first time past 0.3 s. Both values must stop exactly on their targets
    // instead of running over.
    RunTo(t1, 0.3125);
    EXPECT_FLOAT_EQ(v->drownAmount, 0);
    EXPECT_FLOAT_EQ(v->vignetteSpread, 0.8f);
    EXPECT_FALSE(v->returnVignette);
    EXPECT_FALSE(v->pumping);
    EXPECT_FLOAT_EQ(v->material()->intensity, 0.8f);
}

TEST_F(AmbientTest, VignetteClampsItsAmountsAndFlickersItsNoise) {
    GameObject* cam = w.CreateObject("Main Camera");
    auto* v = cam->AddComponent<VignetteScript>();
    // The three amounts lie outside 0 to 5 on purpose. One frame must bring them back to the
    // nearest limit, in the component's own fields as well as in the material.
    v->brightnessAmount = 7;
    v->contrastAmount = -1;
    v->saturationAmount = 5.5f;
    v->noiseTexture = Pixel("noise");
    v->noiseXSpeed = 3;
    Frames(1);
    EXPECT_EQ(v->brightnessAmount, 5);
    EXPECT_EQ(v->contrastAmount, 0);
    EXPECT_EQ(v->saturationAmount, 5);
    CameraVignette* m = v->material();
    EXPECT_EQ(m, cam->GetComponent<CameraVignette>()) << "made on first use, on the camera";
    EXPECT_EQ(m->brightness, 5);
    EXPECT_TRUE(m->noiseEnabled);
    EXPECT_EQ(m->noiseSpeed.x, 3);
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        values.push_back(m->randomValue);
        EXPECT_GE(m->randomValue, -1);
        EXPECT_LE(m->randomValue, 1);
    }
    // Staying within -1 and 1 would also hold for a constant; differing extremes show that the
    // value changes between frames.
    EXPECT_NE(*std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

// ---- Curves in data ------------------------------------------------------------------------

TEST_F(AmbientTest, CurvesReadFromDataAndBadKeysAreNamed) {
    DocumentLoader loader(eng.resources());
    auto good = loader.BuildTemplateFrom(nlohmann::json::parse(R"({"version": 1, "root": {"name": "Send",
        "components": [{"type": "BoingAnim", "fields": {"curve": [[0, 0], [0.5, 1, "InOutQuad"], {"time": 1, "value": 0}],
                                                       "distance": [0.1, 0.2]}}]}})"),
                                         "Templates/Send.json");
    // Stops the test here, since `good` is dereferenced on the next line.
    ASSERT_TRUE(good);
    auto* boing = good->root->GetComponent<BoingAnim>();
    // Before the first key and after the last one the curve holds the end value, so -1 and 2 both
    // give 0.
    EXPECT_FLOAT_EQ(boing->curve.Evaluate(-1), 0);
    // InOutQuad is symmetric: halfway between two keys the value is halfway too, so 0.25 s gives
    // 0.5.
    EXPECT_FLOAT_EQ(boing->curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(boing->curve.Evaluate(0.5f), 1);
    EXPECT_NEAR(boing->curve.Evaluate(0.75f), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(boing->curve.Evaluate(2), 0);

    struct Bad {
        const char* curve;
        const char* message;
    };
    for (Bad bad : {Bad{R"([[0, 0], [1, 1, "Wobbly"]])", "key 1: unknown ease \"Wobbly\""},
                    Bad{R"([[1, 0], [0.5, 1]])", "key 1: time 0.5"},
                    Bad{R"([[0]])", "key 0: expected [time, value]"},
                    Bad{R"(0.5)", "expected a list of keys"}}) {
        LogCapture log;
        auto doc = nlohmann::json::parse(std::string(R"({"version": 1, "root": {"name": "Send", "components": [{"type": "BoingAnim", "fields": {"curveFase": )") +
                                         bad.curve + "}}]}}");
        // One bad key makes the whole template fail; it is not built with a partial or default
        // curve.
        EXPECT_FALSE(loader.BuildTemplateFrom(doc, "Templates/Send.json")) << bad.curve;
        ASSERT_FALSE(loader.errors().empty());
        // The same loader serves the four cases, so looking at the first error relies on each
        // build beginning its list anew.
        EXPECT_NE(loader.errors()[0].find("field 'BoingAnim.curveFase'"), std::string::npos) << loader.errors()[0];
        EXPECT_NE(loader.errors()[0].find(bad.message), std::string::npos) << loader.errors()[0];
    }
}

}  // namespace
