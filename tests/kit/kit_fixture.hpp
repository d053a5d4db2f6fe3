// The minigame kit as `earlymaths --kit` runs it: a headless engine over the game's own data
// (the kit's scenes, templates, texts and generated clips) with its own preferences file, every
// component type registered the way the executable does it, the kit's build list and its
// GameManager started, and the test player.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/startup.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include <nlohmann/json.hpp>
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "engine/test_player.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/menus/splash.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/game_manager.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/core/loader.hpp"
#include "kit/registry.hpp"
#include "learners/profile_manager.hpp"

namespace kit::testing {

namespace fs = std::filesystem;

class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kit_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Device::SetDataFolderOverride(dir_ / "files");
        StartEngine();
    }
    void TearDown() override {
        for (auto& e : log_.Entries())
            if (e.level == engine::LogLevel::Error && !ExpectedError(e.message)) ADD_FAILURE() << e.message;
        StopEngine();
        engine::Device::SetDataFolderOverride(std::nullopt);
        fs::remove_all(dir_);
    }
    // Errors a test provokes on purpose.
    virtual bool ExpectedError(const std::string&) const { return false; }

    fs::path prefsPath() const { return dir_ / "prefs.sqlite"; }
    fs::path overrides() const { return dir_ / "data"; }

    // A copy of a data file of the game, changed by `edit`, that the next engine reads instead.
    void Override(const std::string& path, const std::function<void(nlohmann::json&)>& edit) {
        std::ifstream in(fs::path(EM_SOURCE_DATA) / (path + ".json"));
        nlohmann::json doc = nlohmann::json::parse(in);
        edit(doc);
        fs::create_directories((overrides() / path).parent_path());
        std::ofstream(overrides() / (path + ".json")) << doc.dump(1);
    }

    void StartEngine() {
        engine::EngineOptions options;
        options.prefsPath = prefsPath();
        // Data a test changes comes first; the game's own data after it.
        if (fs::exists(overrides())) options.dataRoots = {overrides(), EM_SOURCE_DATA, EM_GENERATED_DATA};
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        app::RegisterAllTypes();
        learners::ProfileManager::SetDefaultLanguageProvider([] { return engine::SystemLanguage::English; });
        eng_->world().SetBuildList(kit::KitBuildList());
        // No render system: nothing is drawn (the screen is 1280 x 720) unless a test asks for pictures.
        player_ = std::make_unique<engine::TestPlayer>(*eng_);
        player_->frameDelta = 1.0 / 30;
        kit::core::Loader::nextScene = -1;
        kit::core::Loader::nextSceneFor = 0;
        kit::core::Loader::requestedScene = -1;
    }
    void StopEngine() {
        player_.reset();
        screen_.reset();
        learners::ProfileManager::SetProfile(std::nullopt);
        eng_.reset();
        learners::ProfileManager::SetDefaultLanguageProvider(nullptr);
        foundation::AudioController::ResetState();
        foundation::LanguageController::UnloadTable();
    }

    // A stored learner profile in a language, loaded the way --kit loads it.
    void UseLanguage(engine::SystemLanguage language) {
        learners::Profile profile;
        profile.AddStudent().name = "Ana";
        profile.language = language;
        learners::ProfileManager::SetProfile(profile);
        ASSERT_TRUE(learners::ProfileManager::SaveProfile());
    }

    // What --kit does before its first scene, then the scene with that build index.
    void StartKit(int buildIndex = 0) {
        kit::StartKit();
        ASSERT_TRUE(eng_->world().LoadSceneNow(kit::KitBuildList()[size_t(buildIndex)]));
    }
    // Frames until the scene with that build index is shown.
    bool ArriveIn(int buildIndex, double seconds = 5) {
        return eng_->RunUntil([&] { return eng_->world().activeScene().buildIndex == buildIndex; }, seconds, 1.0 / 30);
    }
    int Scene() const { return eng_->world().activeScene().buildIndex; }

    // The skill tile of a game and difficulty pressed in the skill menu (the difficulty before
    // stored complete so that the tile is open); true once the game's scene is shown.
    bool OpenSkill(const std::string& key, int difficulty, int scene) {
        if (difficulty > 1) kit::core::KitPrefs::SetInt(kit::core::ProgressKeys::StarLevel(key, difficulty - 1), 10);
        StartKit(3);
        eng_->RunFrames(2);
        engine::GameObject* tile = nullptr;
        for (const char* column : {"Canvas/Column0/", "Canvas/Column1/"})
            if (!tile) tile = eng_->world().Find(column + key + std::to_string(difficulty));
        return tile && player_->Tap(*tile) && ArriveIn(scene);
    }
    // A game's scene opened straight away at a difficulty with stored stars and bar steps.
    void OpenGame(const std::string& key, int difficulty, int scene, int stars, int bar = 0) {
        using K = kit::core::ProgressKeys;
        kit::core::KitPrefs::SetInt(K::MaxDifficulty(key), difficulty);
        kit::core::KitPrefs::SetInt(K::StarLevel(key, difficulty), stars);
        kit::core::KitPrefs::SetInt(K::Level(key, difficulty), stars);
        kit::core::KitPrefs::SetInt(K::BarLevel(key, difficulty), bar);
        StartKit(scene);
    }
    kit::core::GameManager* Manager() { return kit::core::GameManager::Instance(); }

    int Stored(const std::string& kitKey) { return kit::core::KitPrefs::GetInt(kitKey, -1); }

    engine::LogCapture log_;
    fs::path dir_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<engine::render::RenderSystem> screen_;
    std::unique_ptr<engine::TestPlayer> player_;
};

}  // namespace kit::testing
