// The main menu of the game's own scenes, reached from the splash with a stored profile: every
// button in it does something, and the player button shows the current player's costume and,
// behind the parental gate, opens the grown-ups' player screens. With EM_SCREENS_DIR set, the
// pictures of that way for the documentation are drawn offscreen and written there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.hpp"
#include "engine/render/render_system.hpp"
#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/menus/main_menu.hpp"
#include "foundation/menus/splash.hpp"
#include "learners/parents/parents_types.hpp"
#include "menus_fixture.hpp"

namespace learners {
namespace {

// Each test begins on the main menu after a start through the splash, with two learners stored:
// Ana, who is current and wears costume 1, and Bo. SetUp registers the types and installs the
// profile loader before it loads the splash, because the splash needs both to get any further.
// From there a test player taps real buttons, and ArriveIn waits out each change of scene so that
// the next tap meets the new screen. The profile loader and the first-visit flag are static, so
// TearDown puts them back for the tests that follow in the same process.
class MainMenuTest : public testing::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        RegisterParentsTypes();
        foundation::MainMenuFadeController::firstTime = false;  // no cover to wait for
        // The result tells the splash whether there is a profile. With true it goes on to the main
        // menu, which SetUp waits for at its end.
        foundation::SplashManager::SetProfileLoader([] {
            ProfileManager::LoadProfile();
            return ProfileManager::myProfile() != nullptr;
        });
        Profile profile;
        // The reference is finished with before the second AddStudent, so it need not outlast a
        // change in the list of learners.
        Student& ana = profile.AddStudent();
        ana.name = "Ana";
        ana.costumeIndex = 1;
        profile.AddStudent().name = "Bo";
        ProfileManager::SetProfile(std::move(profile));
        // The save must come before the profile is cleared below, or the splash would find nothing
        // to load.
        ASSERT_TRUE(ProfileManager::SaveProfile());
        ProfileManager::SetProfile(std::nullopt);  // the splash loads it, as at a start of the app
        ASSERT_TRUE(eng_->world().LoadSceneNow("Scenes/Splash"));
        player_ = std::make_unique<engine::TestPlayer>(*eng_);
        ASSERT_TRUE(ArriveIn("Scenes/MainMenu"));
    }
    void TearDown() override {
        // The player was made from the engine, so it goes before the base fixture takes that
        // engine down.
        player_.reset();
        foundation::SplashManager::SetProfileLoader(nullptr);
        foundation::MainMenuFadeController::firstTime = true;
        ProgressFixture::TearDown();
    }
    // True once the scene is active, the loader is done and the transition panel is gone. False if
    // that has not happened when the limit of 10 runs out.
    bool ArriveIn(const std::string& scene) {
        return eng_->RunUntil(
            [&] {
                auto* loader = foundation::SceneLoader::Ref();
                return eng_->world().activeScene().path == scene && loader && !loader->inTransition &&
                       !eng_->world().Find("GameManager/TransitionInOutPanel");
            },
            10);
    }
    // Throwing names the missing path in the test's failure, where a null pointer would only
    // crash.
    engine::GameObject& Get(const std::string& path) {
        engine::GameObject* o = eng_->world().Find(path);
        if (!o) throw std::logic_error("no active object at " + path);
        return *o;
    }
    // Sound objects playing the menu click.
    int Clicks() {
        int n = 0;
        for (auto* s : eng_->world().FindObjectsOfType<engine::AudioSource>())
            if (s->isPlaying() && s->clip && s->clip->name() == "BotonMenu") ++n;
        return n;
    }

    std::unique_ptr<engine::TestPlayer> player_;
};

TEST_F(MainMenuTest, EveryButtonOfTheMenuDoesSomething) {
    eng_->Step(1.0 / 60);
    int buttons = 0;
    for (auto* button : eng_->world().FindObjectsOfType<engine::ui::Button>()) {
        // Hidden or disabled buttons cannot be tapped and so need no listener.
        if (!button->isActiveAndEnabled() || !button->interactable) continue;
        ++buttons;
        EXPECT_GT(button->onClick.listenerCount(), 0) << button->gameObject().path() << " does nothing when tapped";
    }
    // The exact count guards the loop above, which would also pass if no button were found. Adding
    // or removing a menu button means changing this number.
    EXPECT_EQ(buttons, 6) << "play, missions, the player, the grown-ups, our other games and the rating";
}

TEST_F(MainMenuTest, ThePlayerButtonShowsThePlayerAndOpensThePlayerScreensBehindTheGate) {
    StudentCostumeManager* costumes = StudentCostumeManager::Ref();
    ASSERT_NE(costumes, nullptr);
    auto& avatar = *Get("Canvas/Profile/Avatar").GetComponent<engine::ui::Image>();
    EXPECT_TRUE(avatar.enabled());
    EXPECT_EQ(avatar.sprite, costumes->GetAvatar(1)) << "the current player's costume, not a generic face";
    EXPECT_EQ(Get("Canvas/Profile/Name").GetComponent<engine::ui::Text>()->GetText(), "Ana");

    // Taken right before the tap, so a click that is already playing does not count as the tap's
    // own.
    const int before = Clicks();
    ASSERT_TRUE(player_->Tap("Canvas/Profile"));
    EXPECT_EQ(Clicks(), before + 1) << "a tap sounds like every menu button";
    ASSERT_NE(eng_->world().Find("Canvas/ParentalGate(Clone)"), nullptr) << "the player screens change data: the gate first";
    // The keys go in one at a time and in this order. No confirming tap follows: the fourth key is
    // enough to start the switch to the grown-ups' area.
    for (const char* key : {"Key2", "Key0", "Key0", "Key0"})
        ASSERT_TRUE(player_->Tap("Canvas/ParentalGate(Clone)/Card/Keypad/" + std::string(key)));
    ASSERT_TRUE(ArriveIn("Scenes/ParentsMenu"));
    eng_->Step(1.0 / 60);

    // The lookup finds active objects only, so a null result for the other panel means it is
    // hidden, not that it is absent from the scene.
    EXPECT_NE(eng_->world().Find("Canvas/Panels/Players"), nullptr) << "opened on the player screens";
    EXPECT_EQ(eng_->world().Find("Canvas/Panels/Activity"), nullptr);
    EXPECT_TRUE(Get("Canvas/Tabs/Players").GetComponent<engine::ui::Toggle>()->isOn);
    EXPECT_FALSE(Get("Canvas/Tabs/Activity").GetComponent<engine::ui::Toggle>()->isOn);
    EXPECT_EQ(Get("Canvas/Panels/Players/Current/Name").GetComponent<engine::ui::Text>()->GetText(), "Ana");

    // The grown-ups' own button still opens the reports.
    ASSERT_TRUE(player_->Tap("Canvas/TopBar/Back"));
    ASSERT_TRUE(ArriveIn("Scenes/MainMenu"));
    // The same gate and the same keys, but another way in, so the panels must come out the other
    // way round. This also shows that the choice of the first visit does not stick.
    ASSERT_TRUE(player_->Tap("Canvas/Parents"));
    for (const char* key : {"Key2", "Key0", "Key0", "Key0"})
        ASSERT_TRUE(player_->Tap("Canvas/ParentalGate(Clone)/Card/Keypad/" + std::string(key)));
    ASSERT_TRUE(ArriveIn("Scenes/ParentsMenu"));
    eng_->Step(1.0 / 60);
    EXPECT_NE(eng_->world().Find("Canvas/Panels/Activity"), nullptr);
    EXPECT_EQ(eng_->world().Find("Canvas/Panels/Players"), nullptr);
}

TEST_F(MainMenuTest, PicturesOfThePlayerButtonAndThePlayerScreensInSpanish) {
    const char* dir = std::getenv("EM_SCREENS_DIR");
    if (!dir) GTEST_SKIP() << "set EM_SCREENS_DIR to write the pictures";
    // Ties the language to the profile, so that the language switch used further down works on it.
    // The binding is static and is cleared again at the end of the test.
    foundation::LanguageController::SetProfileBinding({&ProfileManager::ProfileLanguage, &ProfileManager::SetLanguage});
    auto screen = engine::render::MakeOffscreenRenderer(*eng_, 1280, 720);
    ASSERT_NE(screen, nullptr);
    // Gives the menu time to settle before it is drawn; the other pictures get the same pause.
    eng_->RunSeconds(0.5);
    EXPECT_TRUE(screen->WriteScreenshot(std::filesystem::path(dir) / "main-menu-player-button.png"));

    ASSERT_TRUE(player_->Tap("Canvas/Profile"));
    for (const char* key : {"Key2", "Key0", "Key0", "Key0"})
        ASSERT_TRUE(player_->Tap("Canvas/ParentalGate(Clone)/Card/Keypad/" + std::string(key)));
    ASSERT_TRUE(ArriveIn("Scenes/ParentsMenu"));
    eng_->RunSeconds(0.5);
    EXPECT_TRUE(screen->WriteScreenshot(std::filesystem::path(dir) / "parents-players-from-the-player-button.png"));

    ASSERT_TRUE(player_->Tap("Canvas/Tabs/Language/Next"));  // English, then Español
    eng_->RunSeconds(0.5);
    // Checked before the picture is taken, so that none is written in the wrong language. Ana is
    // current and Bo fills slot 0, which leaves slot 1 with the text for an empty place.
    ASSERT_EQ(Get("Canvas/Panels/Players/Others/Slot1/Name").GetComponent<engine::ui::Text>()->GetText(), "Nuevo jugador");
    EXPECT_TRUE(screen->WriteScreenshot(std::filesystem::path(dir) / "parents-players-spanish.png"));
    foundation::LanguageController::SetProfileBinding({});
}

}  // namespace
}  // namespace learners
