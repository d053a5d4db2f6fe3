// Pictures of the screens for the documentation, drawn offscreen at the window shapes the game
// must keep its layout on: with EM_SCREENS_DIR set it writes <dir>/<screen>-<width>x<height>.png
// (otherwise the tests are skipped). Each run resizes its screen once, from landscape to
// portrait, so the pictures also show that every screen adapts to a resized window.
#include <cstdlib>

#include "engine/motion/animator.hpp"
#include "minigames/counting/counting_fixture.hpp"

namespace minigames::testing {
namespace {

class Screens : public CountingLesson {
protected:
    const char* dir_ = nullptr;
    void Resize(int w, int h) {
        screen_.reset();
        screen_ = engine::render::MakeOffscreenRenderer(*eng_, w, h);
        ASSERT_NE(screen_, nullptr);
        eng_->RunFrames(2, 1.0 / 30);
    }
    void Shot(const std::string& name) {
        eng_->RunFrames(2, 1.0 / 30);
        auto file = std::filesystem::path(dir_) /
                    (name + "-" + std::to_string(screen_->width()) + "x" + std::to_string(screen_->height()) + ".png");
        EXPECT_TRUE(screen_->WriteScreenshot(file)) << file;
    }
};

TEST_F(Screens, MainMenuLessonAndGrownUpsAreaOnATabletAndAPortraitPhone) {
    dir_ = std::getenv("EM_SCREENS_DIR");
    if (!dir_) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{800, 1280}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        Resize(w, h);
        if (Scene() != "Scenes/MainMenu") {
            StartFromTheSplash(/*storedStars=*/3);
            eng_->RunSeconds(1.5, 1.0 / 30);  // the first visit's cover has faded
        }
        Shot("main-menu");

        OpenLesson(GameKey::PreK_1b_LearnToCount5);
        LearnToCountTapGame* game = dynamic_cast<LearnToCountTapGame*>(robot_->WaitForRound());
        ASSERT_NE(game, nullptr) << robot_->problem;
        ASSERT_TRUE(eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 8));
        ASSERT_TRUE(player_->Tap(*game->tapeableObjects[0]));
        eng_->RunSeconds(0.6, 1.0 / 30);
        Shot("lesson");

        foundation::SceneLoader::Ref()->GoToParents(false);
        ASSERT_TRUE(ArriveIn("Scenes/ParentsMenu", 5));
        Shot("parents");
        ASSERT_TRUE(player_->Tap("Canvas/Tabs/Players"));
        eng_->RunSeconds(0.5, 1.0 / 30);
        Shot("parents-players");

        foundation::SceneLoader::Ref()->GoToMenu(false);
        ASSERT_TRUE(ArriveIn("Scenes/MainMenu", 5));
    }
}

TEST_F(Screens, TheConsentWindowOnAFirstStartInTwoLanguages) {
    dir_ = std::getenv("EM_SCREENS_DIR");
    if (!dir_) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
    struct Case {
        const char* country;
        engine::SystemLanguage language;
        const char* name;
    } cases[] = {{"FR", engine::SystemLanguage::Italian, "consent-italian"},
                 {"BE", engine::SystemLanguage::French, "consent-french"}};
    for (const auto& c : cases) {
        StopEngine();
        std::filesystem::remove(prefsPath());
        engine::Device::SetLocaleCountryOverride(std::string(c.country));
        engine::Device::SetLanguageOverride(c.language);
        StartEngine();
        Resize(1280, 720);
        ASSERT_TRUE(eng_->world().LoadSceneNow("Scenes/Splash"));
        // The splash goes on to profile creation; the unanswered window stays over it.
        ASSERT_TRUE(ArriveIn("Scenes/ProfileCreation", 15));
        ASSERT_NE(eng_->world().Find("ConsentWindow/Window"), nullptr);
        Shot(c.name);
        engine::Device::SetLanguageOverride(std::nullopt);
    }
}

TEST_F(Screens, TheMainMenuWithItsButtonsBouncing) {
    dir_ = std::getenv("EM_SCREENS_DIR");
    if (!dir_) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
    Resize(1280, 720);
    StartFromTheSplash();
    auto* bounce = eng_->world().Find("Canvas/Play/Icon")->GetComponent<engine::Animator>();
    ASSERT_NE(bounce, nullptr);
    ASSERT_TRUE(eng_->RunUntil([&] { return bounce->IsInState("Bounce") && bounce->normalizedTime() > 0.2f; }, 10,
                               1.0 / 60));
    EXPECT_TRUE(screen_->WriteScreenshot(std::filesystem::path(dir_) / "main-menu-bounce-1280x720.png"));
}

}  // namespace
}  // namespace minigames::testing
