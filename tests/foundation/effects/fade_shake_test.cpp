// Fades and shakes, stepped with exact frame times (1/16 s, so the game clock has no rounding).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/effects/shaker.hpp"

using namespace engine;
using foundation::Fade;
using foundation::Shaker;

namespace {
constexpr double dt = 1.0 / 16;

// The component a caller runs effect routines on (a minigame, in the game).
struct Runner : Component {};

class EffectsTest : public ::testing::Test {
protected:
    Engine eng;
    // Refers into `eng`, so it must stay declared after it.
    World& w = eng.world();
    // Runs whole frames until `seconds` of game time have passed since `t0`.
    void RunTo(double t0, double seconds) {
        while (eng.time().time() < t0 + seconds - 1e-9) eng.Step(dt);
    }
};

// ---- Fade -------------------------------------------------------------------------------

struct FadeCase {
    const char* name;
    float startAlpha;  // every graphic's alpha before the fade
    // A function rather than a ready routine, because the Fade it works on is created only inside
    // the test.
    std::function<Routine(Fade&)> start;
    // Times must ascend, since RunTo can only move the clock forward.
    std::vector<std::pair<double, float>> samples;  // (seconds after the start, alpha)
};

// Lets googletest show the case by name in its messages.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeCases : public EffectsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeCases, AlphaFollowsTheClockAndEndsOnTheObjective) {
    const FadeCase& c = GetParam();
    // Image on the root, a label below it, an inactive image below that.
    GameObject* root = w.CreateObject("Root");
    auto* image = root->AddComponent<ui::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    GameObject* labelObj = w.CreateObject("Label", &root->transform());
    auto* label = labelObj->AddComponent<ui::Text>();
    GameObject* hiddenObj = w.CreateObject("Hidden", &labelObj->transform());
    auto* hidden = hiddenObj->AddComponent<ui::Image>();
    // Hidden before the fade collects its graphics; the checks below expect inactive ones to be
    // faded as well.
    hiddenObj->SetActive(false);
    auto* fade = root->AddComponent<Fade>();
    // Does two jobs: it sets the starting alpha and fixes the set of graphics, which is why the
    // order against `late` matters.
    fade->InstantAlphaChange(c.startAlpha);  // collects the subtree now
    // Added after collection: never faded.
    auto* late = w.CreateObject("Late", &root->transform())->AddComponent<ui::Image>();
    late->color.a = 0.77f;

    auto* runner = w.CreateObject("Runner")->AddComponent<Runner>();
    // One frame passes first, so the new components are settled before the start time is taken.
    eng.Step(dt);
    const double t0 = eng.time().time();
    runner->StartRoutine(c.start(*fade));
    for (auto [at, alpha] : c.samples) {
        // For a sample at 0 no frame runs, so it shows what StartRoutine has done at once. Later
        // ones follow elapsed time: in a one-second fade from 1 to 0, 15 frames are 0.9375 s and
        // leave 0.0625.
        RunTo(t0, at);
        SCOPED_TRACE(testing::Message() << c.name << " at " << at << " s");
        EXPECT_FLOAT_EQ(image->color.a, alpha);
        EXPECT_FLOAT_EQ(label->color.a, alpha);
        EXPECT_FLOAT_EQ(hidden->color.a, alpha);
    }
    const float last = c.samples.back().second;
    eng.RunSeconds(1, dt);  // ended: nothing moves any more
    EXPECT_FLOAT_EQ(image->color.a, last);
    EXPECT_FLOAT_EQ(late->color.a, 0.77f);
    // The colour channels keep their first values, as a fade may touch only alpha.
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    // A finished fade must leave no routine behind, neither on the runner nor on the Fade.
    EXPECT_EQ(w.scheduler().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Fades, FadeCases,
    ::testing::Values(
        FadeCase{"zero time sets 0 at once", 1, [](Fade& f) { return f.FadeAnimation(0); }, {{0, 0}}},
        FadeCase{"one second from 1 to 0", 0.3f, [](Fade& f) { return f.FadeAnimation(1); },
                 {{0, 1}, {0.5, 0.5}, {0.9375, 0.0625}, {1, 0}}},
        FadeCase{"given origin wins over the current alpha", 0.3f,
                 [](Fade& f) { return f.FadeAnimationAlphaObjective(2, 0, 1); }, {{0, 0}, {0.5, 0.25}, {1.9375, 0.96875}, {2, 1}}},
        FadeCase{"origin read from the first image", 0.6f,
                 [](Fade& f) { return f.FadeAnimationAlphaObjective(1, 0.2f); }, {{0, 0.6f}, {0.5, 0.4f}, {1, 0.2f}}},
        FadeCase{"waits, then fades out", 0.3f, [](Fade& f) { return f.FadeAnimation(0.5f, 1); },
                 {{0, 0.3f}, {0.4375, 0.3f}, {0.5, 1}, {1, 0.5f}, {1.5, 0}}},
        FadeCase{"waits, then fades between given alphas", 0.3f,
                 [](Fade& f) { return f.FadeAnimationAlphaObjective(0.5f, 1, 0, 1); },
                 {{0, 0.3f}, {0.4375, 0.3f}, {0.5, 0}, {1, 0.5f}, {1.5, 1}}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // googletest accepts only letters, digits and underscores in these names, so "waits, then
        // fades out" becomes "waits__then_fades_out". Names must still differ after this change.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(EffectsTest, WaitingFadeGoesOnWhenTheCallersRoutineStops) {
    GameObject* root = w.CreateObject("Root");
    auto* image = root->AddComponent<ui::Image>();
    auto* fade = root->AddComponent<Fade>();
    GameObject* runnerObj = w.CreateObject("Runner");
    // The fade waits 0.25 s and then takes 0.5 s, so it should end at 0.75 s whatever becomes of
    // the runner.
    runnerObj->AddComponent<Runner>()->StartRoutine(fade->FadeAnimation(0.25f, 0.5f));
    const double t0 = eng.time().time();
    RunTo(t0, 0.5);  // the fade has started on the Fade itself
    // Halfway through the fade its caller goes. If the fade still ran on the caller, alpha would
    // stay near 0.5 instead of reaching 0.
    w.Destroy(runnerObj);
    RunTo(t0, 0.75);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(EffectsTest, BlinkWaitsWhileHiddenAndEndsQuietlyWithItsObject) {
    LogCapture log;
    GameObject* root = w.CreateObject("Pattern");
    auto* image = root->AddComponent<ui::Image>();
    image->color.a = 0.5f;
    auto* fade = root->AddComponent<Fade>();
    root->SetActive(false);
    auto* runner = w.CreateObject("Runner")->AddComponent<Runner>();
    eng.Step(dt);
    runner->StartRoutine(fade->Blink(0.75f, 0, 1, 0.25f));
    // 3 s would be ample for a pulse to show, yet the alpha set above must still be there.
    eng.RunSeconds(3, dt);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);  // no leg started while hidden

    root->SetActive(true);
    // Each starts at the opposite end of the range, so the first frame replaces it and the results
    // come only from what was seen.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 64; ++i) {  // 4 s: at least one full pulse
        eng.Step(dt);
        lowest = std::min(lowest, image->color.a);
        highest = std::max(highest, image->color.a);
    }
    EXPECT_FLOAT_EQ(lowest, 0.25f);
    EXPECT_FLOAT_EQ(highest, 1);

    // The pulse runs on the caller; once the faded object is gone it stops without an error.
    w.Destroy(root);
    eng.RunSeconds(2, dt);
    // Once the image's object is destroyed, the runner's routine must end by itself; the runner is
    // still alive and would otherwise keep it going.
    EXPECT_EQ(w.scheduler().Count(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- Shaker -----------------------------------------------------------------------------

struct ShakeStart {
    double at;     // seconds after the first shake is requested
    float time;    // shake length
    // An index into the two runners of the test, so 0 or 1.
    int runner;    // which runner runs it
};
struct ShakeCase {
    const char* name;
    std::vector<ShakeStart> shakes;
    std::optional<std::pair<int, double>> killRunner;  // (runner, at)
    // The latest end among the shakes. A 1 s shake begun at 0.25 would last until 1.25, but with
    // its runner destroyed at 0.625 it ends there.
    double endsAt;  // when the object is back at rest for good
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class ShakeCases : public EffectsTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeCases, ObjectReturnsExactlyToItsRestPosition) {
    const ShakeCase& c = GetParam();
    // Away from the origin, so that returning to zero or to a neighbouring value would be noticed.
    const Vec3 rest{1.5f, -2, 0.25f};
    GameObject* button = w.CreateObject("Button");
    button->transform().SetPosition(rest);
    auto* shaker = button->AddComponent<Shaker>();
    // Two runners, so that one shake can be cut off while another belongs to an object that lives
    // on.
    GameObject* runners[2] = {w.CreateObject("Runner0"), w.CreateObject("Runner1")};
    for (auto* r : runners) r->AddComponent<Runner>();

    const double t0 = eng.time().time();
    float furthest = 0;
    size_t next = 0;
    bool killed = false;
    // A shake starts on the first fixed step after its request, so it ends one frame late.
    const double end = c.endsAt + dt;
    while (eng.time().time() < t0 + end - 1e-9) {
        const double now = eng.time().time() - t0;
        // Starts what is due before the step. `next` only moves forward, so the shakes must be
        // listed by start time; the small margin absorbs rounding.
        while (next < c.shakes.size() && c.shakes[next].at <= now + 1e-9) {
            auto& s = c.shakes[next++];
            runners[s.runner]->GetComponent<Runner>()->StartRoutine(shaker->Shake(s.time));
        }
        if (c.killRunner && !killed && c.killRunner->second <= now + 1e-9) {
            // The pointer is dead after this, so a case must not start a later shake on the same
            // runner.
            w.Destroy(runners[c.killRunner->first]);
            killed = true;
        }
        eng.Step(dt);
        furthest = std::max(furthest, std::abs(button->transform().position().x - rest.x));
        // Up to the last frame at least one shake must count as active, even where two overlap or
        // one has ended. The final frame is left out because the count drops to 0 there.
        if (eng.time().time() < t0 + end - 1e-9) { EXPECT_GT(shaker->activeShakes(), 0) << "at " << now; }
    }
    SCOPED_TRACE(c.name);
    EXPECT_GT(furthest, 0.001f);  // it did shake
    EXPECT_EQ(shaker->activeShakes(), 0);
    // Exact equality: overlapping shakes must not take a displaced position for the rest position,
    // nor leave small remainders.
    EXPECT_EQ(button->transform().position(), rest);
    // Half a second more shows that no leftover routine moves the object again.
    eng.RunSeconds(0.5, dt);
    EXPECT_EQ(button->transform().position(), rest);
}

INSTANTIATE_TEST_SUITE_P(
    Shakes, ShakeCases,
    ::testing::Values(ShakeCase{"one", {{0, 0.5f, 0}}, std::nullopt, 0.5},
                      ShakeCase{"second ends later", {{0, 0.5f, 0}, {0.25, 0.5f, 1}}, std::nullopt, 0.75},
                      ShakeCase{"second inside the first", {{0, 1, 0}, {0.25, 0.25f, 1}}, std::nullopt, 1},
                      ShakeCase{"last shake cut short by its runner", {{0, 0.5f, 0}, {0.25, 1, 1}},
                                std::make_pair(1, 0.625), 0.625}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(EffectsTest, EternalShakeStartsWithAutoShakeAndNeverRestores) {
    GameObject* o = w.CreateObject("Wobbly");
    // Added while inactive, so autoShake and amount can be set before the component wakes;
    // activating the object then starts the shake.
    o->SetActive(false);
    auto* shaker = o->AddComponent<Shaker>();
    shaker->autoShake = true;
    shaker->amount = 0.05f;
    o->SetActive(true);
    float furthest = 0;
    for (int i = 0; i < 40; ++i) {
        eng.Step(dt);
        furthest = std::max(furthest, std::abs(o->transform().position().x));
    }
    EXPECT_GT(furthest, 0.01f);
    // After 40 frames, or 2.5 s, the one routine is still scheduled, so the shake has no end of
    // its own.
    EXPECT_EQ(w.scheduler().Count(), 1u);
}

}  // namespace
