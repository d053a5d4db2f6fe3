// The lessons as the game runs them: a headless engine over the game's own data (the real
// scenes, level tables, texts, templates and generated voice clips) with its own preferences
// file, every component type registered the way the executable does it, a stored profile with
// one learner, the splash that loads it, and the robot child, who knows every minigame.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/startup.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "engine/test_player.hpp"
#include "engine/types.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/menus/splash.hpp"
#include "foundation/registry.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/mission_keys.hpp"
#include "learners/parents/parents_types.hpp"
#include "learners/profile_document.hpp"
#include "learners/profile_manager.hpp"
#include "learners/registry.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/game_progress_ui.hpp"
#include "lesson/progress/mascot.hpp"
#include "lesson/registry.hpp"
#include "support/robot_child.hpp"

namespace learners {
// Names an exercise by its key in test listings.
inline void PrintTo(GameKey key, std::ostream* os) { *os << GameKeyName(key); }
}  // namespace learners

namespace robot {

namespace fs = std::filesystem;
using learners::GameKey;
using learners::Grade;

inline Grade GradeOf(GameKey key) { return int(key) >= 100 ? Grade::K : Grade::PreK; }

class PlayedLesson : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("lesson_test_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Device::SetDataFolderOverride(dir_ / "files");  // never the user's own files
        engine::Device::SetLocaleCountryOverride("");  // outside the consent list, whatever the machine says
        StartEngine();
    }
    void TearDown() override {
        // The game's own data plays without a single error.
        for (auto& e : log_.Entries())
            if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.message;
        StopEngine();
        engine::Device::SetDataFolderOverride(std::nullopt);
        engine::Device::SetLocaleCountryOverride(std::nullopt);
        fs::remove_all(dir_);
    }

    fs::path prefsPath() const { return dir_ / "prefs.sqlite"; }

    // An engine on the test's preferences file, with every type of the game registered and the
    // language and the splash bound to the profile store, as the executable does.
    void StartEngine() {
        engine::EngineOptions options;
        options.prefsPath = prefsPath();
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        app::RegisterAllTypes();
        // Tests speak English whatever the machine's language.
        learners::ProfileManager::SetDefaultLanguageProvider([] { return engine::SystemLanguage::English; });
        LearnEveryMinigame();
        lesson::ObjectsContainer::lastLayout.clear();
        screen_ = std::make_unique<engine::render::RenderSystem>(*eng_, 1280, 720);
        player_ = std::make_unique<engine::TestPlayer>(*eng_);
        player_->frameDelta = 1.0 / 30;
        robot_ = std::make_unique<RobotChild>(*eng_, *player_);
    }
    void StopEngine() {
        robot_.reset();
        player_.reset();
        screen_.reset();
        eng_.reset();
        foundation::SplashManager::SetProfileLoader(nullptr);
        learners::ProfileManager::SetDefaultLanguageProvider(nullptr);
        foundation::AudioController::ResetState();
        foundation::LanguageController::UnloadTable();
    }

    // A stored profile with one learner (of the exercise's grade), then the splash, which loads
    // it and goes on to the main menu.
    void StartFromTheSplash(int storedStars = 0, GameKey key = GameKey::PreK_1b_LearnToCount5) {
        learners::Profile profile;
        learners::Student& ana = profile.AddStudent();
        ana.name = "Ana";
        ana.grade = GradeOf(key);
        learners::ProfileManager::SetProfile(profile);
        if (storedStars > 0) {
            learners::ProfileManager::GetLevelStar(GradeOf(key), key);
            learners::ProfileManager::CurrentStudent()->exerciseResults.at(GradeOf(key)).at(key).starLevel = storedStars;
        }
        ASSERT_TRUE(learners::ProfileManager::SaveProfile());
        learners::ProfileManager::SetProfile(std::nullopt);  // only the stored copy is left
        ASSERT_TRUE(eng_->world().LoadSceneNow("Scenes/Splash"));
        ASSERT_TRUE(ArriveIn("Scenes/MainMenu", 15));
        ASSERT_NE(learners::ProfileManager::myProfile(), nullptr) << "the splash loaded the stored profile";
    }

    // The lesson of an exercise, started the way the exercise selection starts it.
    void OpenLesson(GameKey key, bool fromMission = false) {
        learners::GradeLevelController* levels = Levels();
        ASSERT_NE(levels, nullptr);
        levels->SetGrade(GradeOf(key));
        levels->StartLesson(key, fromMission);
        foundation::SceneLoader::Ref()->GoToLesson(false);
        ASSERT_TRUE(ArriveIn("Scenes/Lesson", 5));
    }

    // Frames until the scene is shown and the switch's curtain has gone.
    bool ArriveIn(const std::string& scene, double seconds) {
        bool arrived = eng_->RunUntil(
            [&] {
                auto* loader = foundation::SceneLoader::Ref();
                return eng_->world().activeScene().path == scene && loader && !loader->inTransition;
            },
            seconds, 1.0 / 30);
        return arrived && eng_->RunUntil([&] { return !eng_->world().Find("GameManager/TransitionInOutPanel"); }, 2,
                                         1.0 / 30);
    }
    const std::string& Scene() { return eng_->world().activeScene().path; }

    learners::GradeLevelController* Levels() { return learners::GradeLevelController::OnGameManager(); }
    lesson::GameProgressUI* Progress() {
        engine::GameObject* canvas = eng_->world().Find(lesson::Game::kCanvasGameName);
        return canvas ? canvas->GetComponent<lesson::GameProgressUI>() : nullptr;
    }

    // The profile as stored on disk now, read through a store of its own.
    learners::Profile StoredProfile() {
        engine::Preferences disk(prefsPath());
        learners::ProfileReadResult read = learners::ReadProfileText(disk.GetString("profile"));
        EXPECT_TRUE(read) << read.error;
        return read ? *read.profile : learners::Profile{};
    }
    static const learners::ExerciseResult* Result(const learners::Profile& p, GameKey key) {
        if (p.students.empty()) return nullptr;
        const auto& results = p.students.front().exerciseResults;
        auto grade = results.find(GradeOf(key));
        if (grade == results.end()) return nullptr;
        auto exercise = grade->second.find(key);
        return exercise == grade->second.end() ? nullptr : &exercise->second;
    }
    // Attempts and successes of every day of an exercise's history.
    static std::pair<int, int> Rounds(const learners::ExerciseResult* r) {
        std::pair<int, int> total{0, 0};
        if (!r) return total;
        for (const auto& [day, d] : r->history) {
            total.first += d.attempts;
            total.second += d.successes;
        }
        return total;
    }

    engine::LogCapture log_;
    fs::path dir_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<engine::render::RenderSystem> screen_;
    std::unique_ptr<engine::TestPlayer> player_;
    std::unique_ptr<RobotChild> robot_;
};

}  // namespace robot
