// A bench for the progress bar and the mascot: a headless engine over the game's data with its
// own preferences file, a profile with one learner, the persistent "GameManager" with the level
// controller (playing PreK_1b_LearnToCount5) and the costume manager, and helpers that build
// "Canvas_Game" with the shipped progress template, place a mascot, and end rounds.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/prefs.hpp"
#include "engine/resources.hpp"
#include "engine/types.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/registry.hpp"
#include "learners/costumes.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/mission_keys.hpp"
#include "learners/profile_manager.hpp"
#include "learners/registry.hpp"
#include "lesson/game.hpp"
#include "lesson/progress/developer_options.hpp"
#include "lesson/progress/game_progress_ui.hpp"
#include "lesson/progress/mascot.hpp"
#include "lesson/progress/registry.hpp"
#include "lesson/progress/star.hpp"
#include "lesson/registry.hpp"

namespace lesson::testing {

namespace fs = std::filesystem;

// A round that only remembers how it was ended and hands the result to the progress bar, the
// way the round life cycle does.
class EndProbeGame : public Game {
public:
    using Game::GameEnd;
    std::vector<std::pair<bool, float>> ends;
    void Awake() override {}
    void GameEnd(bool success, float time) override {
        ends.emplace_back(success, time);
        auto* progress = engine::FindObject(kCanvasGameName)->GetComponent<GameProgressUI>();
        success ? progress->Success() : progress->Fail();
    }
};

class ProgressUiFixture : public ::testing::Test {
protected:
    static constexpr learners::GameKey kExercise = learners::GameKey::PreK_1b_LearnToCount5;

    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("progress_ui_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::EngineOptions options;
        options.dataRoots = {EM_SOURCE_DATA, EM_GENERATED_DATA};
        options.prefsPath = prefsPath();
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        learners::RegisterLearnersTypes();
        RegisterLessonTypes();
        RegisterProgressTypes();
        foundation::LanguageController::LoadTable(eng_->resources());
        learners::Profile profile;
        profile.AddStudent().name = "Ana";
        learners::ProfileManager::SetProfile(profile);

        engine::World& w = eng_->world();
        gameManager_ = w.CreateObject(Game::kGameManagerName);
        w.DontDestroyOnLoad(gameManager_);
        levels_ = gameManager_->AddComponent<learners::GradeLevelController>();
        levels_->grade = learners::Grade::PreK;
        levels_->actualGameKey = kExercise;
        costumes_ = gameManager_->AddComponent<learners::StudentCostumeManager>();
        eng_->Step(1.0 / 60);
    }
    void TearDown() override {
        DeveloperOptions::keysEnabled = false;
        eng_.reset();
        foundation::AudioController::ResetState();
        foundation::LanguageController::UnloadTable();
        fs::remove_all(dir_);
    }

    fs::path prefsPath() const { return dir_ / "prefs.sqlite"; }

    // Stored stars of the exercise without recording a round.
    void SetStars(int stars) {
        learners::ProfileManager::GetLevelStar(learners::Grade::PreK, kExercise);
        learners::ProfileManager::CurrentStudent()->exerciseResults.at(learners::Grade::PreK).at(kExercise).starLevel =
            stars;
    }
    int StoredStars() { return learners::ProfileManager::GetLevelStar(learners::Grade::PreK, kExercise); }

    // "Canvas_Game" as the lesson scene has it, with the progress template and the component;
    // runs the first frame.
    GameProgressUI* OpenProgress() {
        engine::World& w = eng_->world();
        engine::GameObject* canvas = w.CreateObject(Game::kCanvasGameName);
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
        scaler->uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        auto layout = eng_->resources().Load<engine::Template>("Templates/Lesson/Progress/ProgressUI");
        EXPECT_TRUE(layout);
        if (layout) w.Instantiate(*layout->root, &canvas->transform());
        progress_ = canvas->AddComponent<GameProgressUI>();
        eng_->Step(1.0 / 60);
        return progress_;
    }

    // A round's layout under "GameLayoutContainer" with the shipped mascot; runs a frame.
    Mascot* PlaceMascot(EndProbeGame** game = nullptr) {
        engine::World& w = eng_->world();
        engine::GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* container = w.CreateObject(Game::kLayoutContainerName, &canvas->transform());
        container->AddComponent<engine::ui::RectTransform>();
        engine::GameObject* layout = w.CreateObject("Layout", &container->transform());
        layout->AddComponent<engine::ui::RectTransform>();
        auto* probe = layout->AddComponent<EndProbeGame>();
        if (game) *game = probe;
        auto mascot = eng_->resources().Load<engine::Template>("Templates/Lesson/Progress/Mascot");
        EXPECT_TRUE(mascot);
        engine::GameObject* m = w.Instantiate(*mascot->root, &layout->transform());
        eng_->Step(1.0 / 60);
        return m->GetComponent<Mascot>();
    }

    // Rounds ended one after another, each followed by enough frames for the bar to settle.
    void Win(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            progress_->Success();
            Settle();
        }
    }
    void Settle() { eng_->RunSeconds(0.7); }

    float Fraction() const { return progress_->ShownBarWidth() / RowWidth(); }
    float RowWidth() const { return progress_->rectTransform->rect().width; }
    int LitIcons() const {
        int lit = 0;
        for (auto& icon : progress_->stars)
            if (icon && icon->GetComponent<Star>()->isOn()) ++lit;
        return lit;
    }

    fs::path dir_;
    std::unique_ptr<engine::Engine> eng_;
    engine::GameObject* gameManager_ = nullptr;
    learners::GradeLevelController* levels_ = nullptr;
    learners::StudentCostumeManager* costumes_ = nullptr;
    GameProgressUI* progress_ = nullptr;
};

}  // namespace lesson::testing
