// The demo scene, played headless through the real pointer path.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/demo.hpp"
#include "app/startup.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/motion/particles.hpp"
#include "engine/motion/sprite_animation.hpp"
#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

class DemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        ASSERT_TRUE(eng.world().LoadSceneNow("Scenes/Demo"));
        eng.RunFrames(3);
        // The scene loads and runs without a complaint (missing art, bad fields, unknown names).
        for (auto& e : log.Entries())
            EXPECT_EQ(e.level, engine::LogLevel::Log) << e.message;
    }
    template <class T>
    T& Get(const char* path) {
        engine::GameObject* o = eng.world().Find(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        T* t = o->GetComponent<T>();
        if (!t) throw std::runtime_error(std::string("no component on ") + path);
        return *t;
    }
    engine::LogCapture log;
    engine::Engine eng;
    engine::TestPlayer player{eng};
};

TEST_F(DemoScene, TappingPlayCelebrates) {
    auto& jingle = Get<engine::AudioSource>("Canvas/Play Button");
    auto& sparkles = Get<engine::ParticleEmitter>("Canvas/Counter/Sparkles");
    auto& sun = Get<engine::Animator>("Backdrop/Sun");
    auto& mascot = Get<engine::SpriteAnimation>("Mascot");
    auto& count = Get<engine::ui::Text>("Canvas/Counter/Count");
    ASSERT_TRUE(jingle.clip) << "the generated jingle is missing";
    EXPECT_FALSE(jingle.isPlaying());
    EXPECT_FALSE(sparkles.IsPlaying());

    ASSERT_TRUE(player.Tap("Canvas/Play Button"));
    eng.Step(1.0 / 60);
    EXPECT_TRUE(jingle.isPlaying());
    EXPECT_GT(sparkles.particleCount(), 0u);
    EXPECT_TRUE(sun.IsInState("Spin"));
    EXPECT_EQ(mascot.AnimationName(), "victoria");
    EXPECT_EQ(count.GetText(), "1");

    // The jingle ends on the game clock, the sun and the mascot go back to their loops.
    eng.RunSeconds(jingle.clip->length() + 0.5);
    EXPECT_FALSE(jingle.isPlaying());
    EXPECT_TRUE(sun.IsInState("Shine"));
    EXPECT_EQ(mascot.AnimationName(), "reposo");

    // The transparent corner of the button's picture lets the touch through.
    engine::Rect r = engine::ui::RectOf(*eng.world().Find("Canvas/Play Button"))->ScreenRect();
    player.TapAt({r.x + 4, r.y + r.height - 4});
    EXPECT_EQ(count.GetText(), "1");
    ASSERT_TRUE(player.Tap("Canvas/Play Button"));
    EXPECT_EQ(count.GetText(), "2");
}

TEST_F(DemoScene, DraggedAppleFollowsThePointerAndSpringsBack) {
    engine::GameObject& apple = *eng.world().Find("Canvas/Apple");
    auto* rt = engine::ui::RectOf(apple);
    auto& count = Get<engine::ui::Text>("Canvas/Counter/Count");
    const engine::Vec2 home = rt->anchoredPosition();
    const engine::Vec2 from = player.ScreenCenterOf(apple);
    const engine::Vec2 to = from + engine::Vec2{300, 150};

    ASSERT_TRUE(player.DragBetween(from, to, 12));
    // Just let go: still where the finger left it, grabbed at its centre.
    engine::Vec2 dropped = player.ScreenCenterOf(apple);
    EXPECT_NEAR(dropped.x, to.x, 30);
    EXPECT_NEAR(dropped.y, to.y, 30);

    eng.RunSeconds(1);
    EXPECT_NEAR(rt->anchoredPosition().x, home.x, 0.01);
    EXPECT_NEAR(rt->anchoredPosition().y, home.y, 0.01);
    EXPECT_NEAR(apple.transform().localScale().x, 1, 1e-4);
    EXPECT_EQ(count.GetText(), "0");  // a drag is no tap on anything
}

}  // namespace
