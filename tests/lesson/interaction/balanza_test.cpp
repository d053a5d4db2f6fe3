// The balance: which plate rises for each call, the heights measured from the left plate, the
// glide over time, the needle, the tick, and the template's parts.
#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "interaction_fixture.hpp"

namespace lesson::testing {
namespace {

class BalanzaTest : public InteractionTest {
public:
    void SetUp() override {
        auto t = eng.resources().Load<engine::Template>("Templates/Lesson/Elements/Balanza");
        ASSERT_TRUE(t && t->root);
        scale = eng.world().Instantiate(*t->root, &canvas->transform());
        balanza = scale->AddComponent<Balanza>();
    }
    GameObject* Part(const char* name) const { return DirectChild(*scale, name); }
    float Height(const char* plate) const { return Part(plate)->transform().localPosition().y; }
    float Needle() const { return Part("aguja")->transform().eulerAngles().z; }
    bool Tick() const { return Part("bien")->activeSelf(); }
    void SetHeights(float left, float right) {
        for (auto [name, y] : {std::pair{"izquierda", left}, std::pair{"derecha", right}}) {
            Vec3 p = Part(name)->transform().localPosition();
            Part(name)->transform().SetLocalPosition({p.x, y, p.z});
        }
    }

    GameObject* scale = nullptr;
    Balanza* balanza = nullptr;
};

// One call on the balance (or a wait) and what it shows once `after` seconds have passed (0: in
// the very call, before any frame). Heights are local y; the template's plates rest at 40.
struct Step {
    enum Op { WeighLeft, WeighRight, Middle, Wait } op;
    float animTime;
    bool isCorrect;
    double after;
    float left, right, needle;
    bool tick;
};
struct Case {
    const char* name;
    float startLeft, startRight;
    std::vector<Step> steps;
};

TEST_F(BalanzaTest, WeighingTipsLevelsAndTicksAsEachCallSays) {
    const Case cases[] = {
        {"leftHeavier raises the left plate at once", 40, 40,
         {{Step::WeighLeft, 0, false, 0, 90, -10, -30, false}}},
        {"leftHeavier false raises the right plate at once", 40, 40,
         {{Step::WeighRight, 0, false, 0, -10, 90, 30, false}}},
        {"heights are measured from the left plate: the right one jumps to it", 40, 0,
         {{Step::WeighLeft, 2, false, 0, 40, 40, 0, false}, {Step::Wait, 0, false, 2.5, 90, -10, -30, false}}},
        {"a tip glides over its time and ticks at the end", 40, 40,
         {{Step::WeighRight, 2, true, 1, 15, 65, 15, false}, {Step::Wait, 0, false, 1.2, -10, 90, 30, true}}},
        {"two zero-length tips in a row start from the raised plate", 40, 40,
         {{Step::WeighLeft, 0, false, 0, 90, -10, -30, false}, {Step::WeighLeft, 0, false, 0, 140, 40, -30, false}}},
        {"levelling glides to the mean, the needle upright from the first step", 40, 40,
         {{Step::WeighRight, 0, false, 0, -10, 90, 30, false},
          {Step::Middle, 2, false, 0, -10, 90, 0, false},
          {Step::Wait, 0, false, 1, 15, 65, 0, false},
          {Step::Wait, 0, false, 1.2, 40, 40, 0, true}}},
        {"a zero-length level acts at once and ticks", 90, -10, {{Step::Middle, 0, false, 0, 40, 40, 0, true}}},
        {"levelling a level balance only ticks", 40, 40, {{Step::Middle, 0, false, 0, 40, 40, 0, true}}},
        {"the tick stays when the balance tips again", 40, 40,
         {{Step::Middle, 0, false, 0, 40, 40, 0, true}, {Step::WeighLeft, 0, false, 0, 90, -10, -30, true}}},
    };
    auto t = eng.resources().Load<engine::Template>("Templates/Lesson/Elements/Balanza");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scale = eng.world().Instantiate(*t->root, &canvas->transform());
        balanza = scale->AddComponent<Balanza>();
        Frames(1);
        EXPECT_FALSE(Tick());  // the tick hides when the balance sets itself up
        SetHeights(c.startLeft, c.startRight);
        const float leftX = Part("izquierda")->transform().localPosition().x;
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Step::WeighLeft: game->StartRoutine(balanza->Weigh(true, s.animTime, s.isCorrect)); break;
            case Step::WeighRight: game->StartRoutine(balanza->Weigh(false, s.animTime, s.isCorrect)); break;
            case Step::Middle: game->StartRoutine(balanza->WeighMiddle(s.animTime)); break;
            case Step::Wait: break;
            }
            if (s.after > 0) Seconds(s.after);
            // Within a frame of the expected pose (50 units over 2 s is under 0.5 a frame).
            EXPECT_NEAR(Height("izquierda"), s.left, 0.6);
            EXPECT_NEAR(Height("derecha"), s.right, 0.6);
            EXPECT_NEAR(Needle(), s.needle, 0.3);
            EXPECT_EQ(Tick(), s.tick);
        }
        EXPECT_FLOAT_EQ(Part("izquierda")->transform().localPosition().x, leftX);  // plates move only up and down
        eng.world().DestroyImmediate(scale);
    }
}

TEST_F(BalanzaTest, AWeighingBeforeTheFirstFrameSetsItselfUpFromThePlatesResting) {
    // The minigames add the balance and tip it in the same call, before the balance's first
    // frame and before the canvas has laid the plates out.
    game->StartRoutine(balanza->Weigh(false, 0, false));
    EXPECT_TRUE(balanza->inicializationDone);
    EXPECT_FLOAT_EQ(Height("izquierda"), -10);
    EXPECT_FLOAT_EQ(Height("derecha"), 90);
    EXPECT_FALSE(Tick());
    Frames(2);
    EXPECT_FLOAT_EQ(Height("derecha"), 90);  // the layout keeps the pose
    EXPECT_FALSE(Tick());
}

TEST_F(BalanzaTest, ABalanceDestroyedMidGlideEndsTheRoutine) {
    game->StartRoutine(balanza->Weigh(true, 2, true));
    Seconds(0.5);
    eng.world().DestroyImmediate(scale);
    engine::LogCapture logs;
    Seconds(2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(BalanzaTest, AMissingPartIsNamedAndTheRestStillMoves) {
    eng.world().DestroyImmediate(Part("bien"));
    engine::LogCapture logs;
    game->StartRoutine(balanza->WeighMiddle(0));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "no child \"bien\""));
    game->StartRoutine(balanza->Weigh(true, 0, true));
    EXPECT_FLOAT_EQ(Height("izquierda"), 90);
}

TEST_F(BalanzaTest, TheTemplatesPlatesHoldDropAreasThatTakeTouches) {
    Frames(1);
    for (auto [plate, area] : {std::pair{"izquierda", "dropAreaIzquierda"}, std::pair{"derecha", "dropAreaDerecha"}}) {
        GameObject* zone = DirectChild(*Part(plate), area);
        ASSERT_NE(zone, nullptr) << area;
        EXPECT_TRUE(Hits(zone, Center(zone))) << area;
        // A thing put at the area's position rests above the dish top (the plate's pivot).
        EXPECT_GT(zone->transform().position().y, Part(plate)->transform().position().y);
    }
    EXPECT_FALSE(Hits(Part("base"), Center(Part("base"))));
}

}  // namespace
}  // namespace lesson::testing
