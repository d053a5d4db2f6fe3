#include "app/startup.hpp"

#include <filesystem>
#include <iostream>
#include <random>
#include <system_error>

#include "app/demo.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/text/log_console.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/types.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/menus/splash.hpp"
#include "foundation/registry.hpp"
#include "foundation/services/external_links.hpp"
#include "kit/registry.hpp"
#include "learners/profile_manager.hpp"
#include "learners/parents/parental_gate.hpp"
#include "learners/parents/parents_types.hpp"
#include "learners/registry.hpp"
#include "lesson/progress/developer_options.hpp"
#include "lesson/registry.hpp"
#include "minigames/arithmetic/registry.hpp"
#include "minigames/counting/registry.hpp"
#include "minigames/space_shape/measurement/registry.hpp"
#include "minigames/space_shape/patterns/registry.hpp"
#include "minigames/space_shape/positions/registry.hpp"
#include "minigames/space_shape/shapes/registry.hpp"

namespace app {
namespace fs = std::filesystem;

namespace {
// Scenes of the build, in build-index order. The first is the one the game starts with.
const std::vector<std::string> kBuildList = {
    "Scenes/Splash",  "Scenes/MainMenu", "Scenes/ProfileCreation", "Scenes/ExerciseSelection",
    "Scenes/ParentsMenu", "Scenes/Lesson", "Scenes/Mission", "Scenes/Loading", "Scenes/GDPR", "Scenes/Demo"};

bool CheckDataDir(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "earlymaths: the data folder \"" << dir << "\" does not exist or is not a folder\n";
        return false;
    }
    fs::directory_iterator it(dir, ec);
    if (ec) {
        std::cerr << "earlymaths: the data folder \"" << dir << "\" cannot be read: " << ec.message() << "\n";
        return false;
    }
    return true;
}
}  // namespace

namespace {
// The layers above connect themselves to the foundation: the language lives in the learner
// profile, the splash loads it, and external links wait at the parental gate.
void BindLanguageToProfile() {
    foundation::LanguageController::SetProfileBinding(
        {&learners::ProfileManager::ProfileLanguage, &learners::ProfileManager::SetLanguage});
    learners::ProfileManager::SetDefaultLanguageProvider(&foundation::LanguageController::GetDefaultLanguage);
    // The splash asks the profile store for the saved profile before it chooses where to go.
    foundation::SplashManager::SetProfileLoader([] {
        learners::ProfileManager::LoadProfile();
        return learners::ProfileManager::myProfile() != nullptr;
    });
    // Every address opened outside the app waits for a grown-up at the parental gate.
    foundation::ExternalLinks::SetGuard([](const std::string& address, engine::Component& from) {
        learners::ParentalGateOpenLink::ShowFor(address, from);
    });
}
}  // namespace

void RegisterAllTypes() {
    BindLanguageToProfile();
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    learners::RegisterLearnersTypes();
    learners::RegisterParentsTypes();
    lesson::RegisterLessonTypes();
    minigames::RegisterCountingTypes();
    minigames::RegisterArithmeticTypes();
    minigames::RegisterPositionTypes();
    minigames::RegisterShapeTypes();
    minigames::RegisterPatternTypes();
    minigames::RegisterMeasurementTypes();
    kit::RegisterKitTypes();
    RegisterDemoTypes();
}

int Run(const Options& options) {
    engine::Log::SetEcho(true);
    lesson::DeveloperOptions::keysEnabled = options.developer;
    engine::EngineOptions eo;
    if (!options.dataDir.empty()) {
        if (!CheckDataDir(options.dataDir)) return 3;
        eo.dataRoots = {options.dataDir, EM_SOURCE_DATA, EM_GENERATED_DATA};
    }
    eo.prefsPath = options.prefsPath;
    eo.seed = options.seed.value_or(unsigned(std::random_device{}()));
    eo.headless = options.headless;
    // Headless runs choose every frame's delta; the calendar starts at today's date.
    if (options.headless)
        eo.clock = std::make_unique<engine::ManualClock>(engine::SystemClock().Now());
    else
        eo.clock = std::make_unique<engine::SystemClock>();
    engine::Engine eng(std::move(eo));
    RegisterAllTypes();

    engine::World& world = eng.world();
    const std::vector<std::string>& buildList = options.kit ? kit::KitBuildList() : kBuildList;
    world.SetBuildList(buildList);
    if (options.kit) {
        // The kit speaks and shows its texts in the learner profile's language.
        learners::ProfileManager::LoadProfile();
        kit::StartKit();
    }
    std::string first = options.scene.empty() ? buildList.front() : options.scene;
    if (!world.LoadSceneNow(first)) {
        std::cerr << "earlymaths: the scene \"" << first << "\" could not be loaded (see the log above)\n";
        return 4;
    }

    const double dt = 1.0 / 60;
    if (options.headless) {
        // Frames are drawn only when a picture is asked for.
        std::unique_ptr<engine::render::RenderSystem> offscreen;
        if (!options.screenshot.empty()) offscreen = engine::render::MakeOffscreenRenderer(eng, options.width, options.height);
        double limit = options.seconds.value_or(options.screenshot.empty() ? 10.0 : options.screenshotAt);
        eng.RunSeconds(limit, dt);
        if (!options.screenshot.empty()) {
            if (!offscreen || !offscreen->WriteScreenshot(options.screenshot)) {
                std::cerr << "earlymaths: could not write the screenshot \"" << options.screenshot << "\"\n";
                return 5;
            }
            engine::Log::Info("screenshot written to " + options.screenshot);
        }
        offscreen.reset();
        world.CollectGarbage();
        return 0;
    }
    // Windowed play: the frame loop runs until the window closes or --seconds passes.
    engine::render::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    auto window = engine::render::OpenWindowRenderer(eng, windowOptions);
    if (!window) {
        std::cerr << "earlymaths: no window could be opened (is there a display?); try --headless\n";
        return 6;
    }
    engine::text::LogConsole console(*window);  // F1 shows the log on screen
    double delta = dt;
    while (!eng.quitRequested()) {
        if (window->PollEvents()) break;
        eng.Step(delta);
        if (options.seconds && eng.time().time() >= *options.seconds) break;
        int fps = eng.time().targetFrameRate();
        delta = window->Present(fps > 0 ? fps : 60);
    }
    return 0;
}

}  // namespace app
