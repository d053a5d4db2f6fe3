// Start-up through the splash, and the main menu's cover, with small scenes in a temporary data
// root (plus the generated sounds) stepped with exact frame times (1/16 s).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/test_player.hpp"
#include "engine/types.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/menus/main_menu.hpp"
#include "foundation/menus/splash.hpp"
#include "foundation/registry.hpp"
#include "foundation/scene_loader.hpp"

using namespace engine;
using namespace foundation;
namespace fs = std::filesystem;

namespace {
// A power of two, so adding frames up gives exact doubles and the tests can compare times for
// equality.
constexpr double dt = 1.0 / 16;

// The splash scene. The manager object carries the loader, its two destinations and the fade panel
// as a child; a splashDuration of 4 sets the wait before the profile is checked.
const char* kSplash = R"({"version": 1, "objects": [
  {"name": "GameManager", "components": [
    {"type": "GameManagerSingletonController"},
    {"type": "SceneLoader", "fields": {
      "createProfileReference": {"scenePath": "Scenes/ProfileCreation"},
      "menuReference": {"scenePath": "Scenes/MainMenu"}}}],
   "children": [{"name": "TransitionInOutPanel",
     "components": [{"type": "CanvasGroup"}, {"type": "TransitionInOutPanel"}]}]},
  {"name": "Splash", "components": [
    {"type": "SplashManager", "fields": {"splashDuration": 4}}, {"type": "SplashScreen"}]}
]})";

// A button under a full-screen cover image, and the controller that fades the cover.
const char* kMenu = R"({"version": 1, "objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.25, 0.25], "anchorMax": [0.75, 0.75]}},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Cover", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
      {"type": "Image", "fields": {"color": "#FFF4D6"}}]}]},
  {"name": "Menu", "components": [
    {"type": "MainMenu"}, {"type": "MainMenuFadeController", "fields": {"overBackground": "Canvas/Cover"}}]}
]})";

// Fixture that writes three small scenes to a temporary root and starts an engine on them. Tests
// load a scene, step by dt and read the result from the active scene, the log and the components.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        RegisterFoundationTypes();
        AudioController::ResetState();
        // Static, and changed by the first menu visit, so without this reset the cover test would
        // depend on which tests ran before it.
        MainMenuFadeController::firstTime = true;
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("splash_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Scenes");
        std::ofstream(dir / "Scenes/Splash.json") << kSplash;
        std::ofstream(dir / "Scenes/MainMenu.json") << kMenu;
        std::ofstream(dir / "Scenes/ProfileCreation.json") << R"({"version": 1, "objects": [{"name": "Creation"}]})";
        // Scenes come from the temporary root and sounds from the generated data.
        eng = std::make_unique<Engine>(EngineOptions{.dataRoots = {dir, EM_GENERATED_DATA}});
        rs = std::make_unique<render::RenderSystem>(*eng, 800, 600);
    }
    void TearDown() override {
        // The installed loader captures a test's local variables by reference, so it must not
        // outlast the test.
        SplashManager::SetProfileLoader(nullptr);
        AudioController::ResetState();
        // The render system was built on the engine and goes first; the folder is removed last,
        // when nothing reads from it.
        rs.reset();
        eng.reset();
        fs::remove_all(dir);
    }
    // The path of the active scene, which is how the tests notice a switch.
    const std::string& Scene() { return eng->world().activeScene().path; }

    fs::path dir;
    std::unique_ptr<Engine> eng;
    std::unique_ptr<render::RenderSystem> rs;
};

// One start-up route: whether a profile is stored, the scene that must follow and the log line
// that announces it.
struct SplashCase {
    const char* name;
    bool storedProfile;
    const char* scene;
    const char* line;
};

// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes.
void PrintTo(const SplashCase& c, std::ostream* os) { *os << c.name; }

class SplashRoutes : public StartUpTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashRoutes, LoadsTheProfileAfterTheSplashAndSwitchesByIt) {
    const SplashCase& c = GetParam();
    LogCapture log;
    // Negative until the loader is called, so a call that never came can't pass for a valid time.
    double loadedAt = -1;
    SplashManager::SetProfileLoader([&] {
        loadedAt = eng->time().time();
        return c.storedProfile;
    });
    // The enum value is the index into the clips and its name is also the sound's file name, which
    // the map of heard sounds uses as key.
    for (auto kind : {AudioController::AudioTypes::MusicaSplash, AudioController::AudioTypes::BoingArdillaSplash,
                      AudioController::AudioTypes::RisaArdillaSplash})
        AudioController::clipsStatic[size_t(kind)] = {AudioClip::Load(std::string("Audios/Sounds/") +
                                                                      std::string(EnumToString(kind)))};
    ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Splash"));

    // When each splash sound first plays.
    std::map<std::string, double> heard;
    // The 10 s limit ends the loop if the splash never switches; the scene check below then fails.
    while (Scene() == "Scenes/Splash" && eng->time().time() < 10) {
        eng->Step(dt);
        // emplace keeps an existing entry, so later frames of the same sound don't overwrite its
        // start time.
        for (auto* s : eng->world().FindObjectsOfType<AudioSource>())
            if (s->clip && s->isPlaying()) heard.emplace(s->clip->name(), eng->time().time());
    }
    // First frame at 1/16 s: the profile is checked 4 s later; the music plays on the next fixed
    // step, the jingles 2 s and 3 s after it.
    EXPECT_DOUBLE_EQ(loadedAt, dt + 4);
    // In seconds: the music at 0.125, the jingles at 2.125 and 3.125. The profile check comes at
    // 4.0625.
    EXPECT_EQ(heard, (std::map<std::string, double>{
                         {"MusicaSplash", 2 * dt}, {"BoingArdillaSplash", 2 * dt + 2}, {"RisaArdillaSplash", 2 * dt + 3}}));
    EXPECT_EQ(Scene(), c.scene);
    // Expected at 4.5625 s, with one frame of leeway because the loop sees the switch after a
    // whole step.
    EXPECT_NEAR(eng->time().time(), loadedAt + 0.5, dt + 1e-9);  // the switch's half second
    EXPECT_TRUE(log.Contains(LogLevel::Log, c.line));
    EXPECT_EQ(log.Contains("SPLASHMANAGER - localProfile = Profile"), c.storedProfile);
    // Neither destination scene contains a GameManager, so finding one shows that it survived the
    // load.
    EXPECT_NE(eng->world().Find("GameManager"), nullptr);
}

// The last argument names the instances after the case, such as FirstStart, instead of by index.
// GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Splash, SplashRoutes,
                         ::testing::Values(SplashCase{"FirstStart", false, "Scenes/ProfileCreation", "GO TO PROFILE CREATION"},
                                           SplashCase{"StoredProfile", true, "Scenes/MainMenu", "GO TO MENU"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, WithoutAProfileStoreTheSplashStaysAndSaysWhy) {
    LogCapture log;
    ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Splash"));
    // Past the 4 s splash and the half-second switch, so a switch would have shown by now.
    eng->RunSeconds(6, dt);
    EXPECT_EQ(Scene(), "Scenes/Splash");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no profile store is connected"));
}

TEST_F(StartUpTest, CoverFadesAndCatchesTouchesOnlyOnTheFirstVisit) {
    TestPlayer player(*eng);
    // Taps step the engine themselves, so they must use the same frame length for the timings
    // below to hold.
    player.frameDelta = dt;
    auto load = [&] {
        eng->world().LoadScene("Scenes/MainMenu");
        eng->Step(dt);  // loads at the end of this frame
        eng->Step(dt);  // the menu's first frame
    };
    int clicks = 0;
    auto listen = [&] {
        // Loading the scene again creates a new button, so the listener has to be added after each
        // load.
        eng->world().Find("Canvas/Play")->GetComponent<ui::Button>()->onClick.AddListener([&] { ++clicks; });
    };

    load();
    listen();
    auto* cover = eng->world().Find("Canvas/Cover")->GetComponent<ui::Image>();
    // The fade is measured from the menu's first frame, which load() has just run.
    const double t0 = eng->time().time();
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    EXPECT_FLOAT_EQ(cover->color.r, 1);  // only the alpha changes
    // Two taps take four frames, 0.25 s, and so end before the cover lets touches through. Tap
    // succeeds although the cover takes the touch, so the click count is what proves the block.
    ASSERT_TRUE(player.Tap("Canvas/Play"));  // 2 frames: down and up before 0.5 s
    ASSERT_TRUE(player.Tap("Canvas/Play"));
    EXPECT_EQ(clicks, 0);
    while (eng->time().time() < t0 + 0.5 - 1e-9) eng->Step(dt);
    // Half the alpha after half a second and none after one: a linear fade over 1 s.
    EXPECT_FLOAT_EQ(cover->color.a, 0.5f);
    ASSERT_TRUE(player.Tap("Canvas/Play"));  // through the half-visible cover
    EXPECT_EQ(clicks, 1);
    while (eng->time().time() < t0 + 1 - 1e-9) eng->Step(dt);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
    // The faded cover stays active, so touches pass because it stopped catching them, not because
    // it was hidden.
    EXPECT_TRUE(cover->gameObject().activeSelf());

    // The second visit of the process: no cover at all, touches reach the menu at once.
    load();
    listen();
    // Drops the click from the first visit, so the count below belongs to the new button.
    clicks = 0;
    EXPECT_FALSE(eng->world().Find("Menu")->GetComponent<MainMenuFadeController>()->overBackground->activeSelf());
    ASSERT_TRUE(player.Tap("Canvas/Play"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
