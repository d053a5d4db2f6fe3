// A lesson test bench: a headless engine over the test fixtures and the game's data, the
// persistent "GameManager" (scene loader, level controller, the decks' keeper, event system)
// built the way the splash scene builds it, a profile with one learner, a small text table in
// English and Spanish, and helpers that open the lesson scene for an exercise and step frames.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/registry.hpp"
#include "engine/types.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/csv_reader.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "foundation/registry.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/profile_manager.hpp"
#include "learners/registry.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/registry.hpp"

namespace lesson::testing {

namespace fs = std::filesystem;

// Text ids of the test table (row = id). Spanish texts carry the gender and plural markup.
inline constexpr const char* kTestTexts =
    "English,Spanish\n"
    "M_apple|apples,F_manzana|manzanas\n"          // 0: a noun
    "How many,¿Cuánto|¿Cuántos$¿Cuánta|¿Cuántas\n"  // 1
    "are there,hay\n"                               // 2
    "?,?\n"                                         // 3
    "Tap,Toca\n"                                    // 4
    "%VARIABLE%,%VARIABLE%\n"                       // 5
    "M_tree|trees,M_árbol|árboles\n"                // 6
    "the,el$la\n"                                   // 7
    "Drag,Arrastra\n"                               // 8
    "into the box,a la caja\n"                      // 9
    "Cat,Gato\n"                                    // 10: a noun without markup
    "X_ball_red,X_pelota_roja\n"                    // 11: two "_"
    "M_|,M_|\n"                                     // 12: an empty word
    "M_fruit|fruit,F_fruta|frutas\n"               // 13: nouns of the test minigames
    "M_toy|toys,M_juguete|juguetes\n"              // 14
    "M_cube|cubes,M_cubo|cubos\n";                 // 15

// A minigame that only sets its round up the common way (areas, mascot, pools) and counts its
// rounds; the tests then drive the set-up operations themselves.
class ProbeGame : public Game {
public:
    static inline int roundsStarted = 0;
    void Start() override { StartRound(); }
    void SetUpGame() override {
        FindAreas();
        ++roundsStarted;
    }
};

class LessonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lesson_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::EngineOptions options;
        options.dataRoots = {EM_TEST_FIXTURES "/lesson", EM_SOURCE_DATA, EM_GENERATED_DATA};
        options.prefsPath = dir_ / "prefs.sqlite";
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        learners::RegisterLearnersTypes();
        RegisterLessonTypes();
        engine::TypeRegistry::Get().Register<ProbeGame>("ProbeGame",
                                                        [](engine::TypeBuilder<ProbeGame>& b) { b.Base("Game"); });
        ProbeGame::roundsStarted = 0;
        RegisterTestTypes();
        foundation::LanguageController::SetProfileBinding(
            {&learners::ProfileManager::ProfileLanguage, &learners::ProfileManager::SetLanguage});
        foundation::LanguageController::UseTable(
            foundation::LanguageTable::FromCsv(foundation::CSVReader::Parse(kTestTexts, "test-texts")));
        learners::Profile profile;
        profile.AddStudent().name = "Ana";
        learners::ProfileManager::SetProfile(profile);
        ObjectsContainer::lastLayout.clear();
        BuildGameManager();
    }
    void TearDown() override {
        eng_.reset();
        foundation::AudioController::ResetState();
        foundation::LanguageController::UnloadTable();
        fs::remove_all(dir_);
    }

    // Test minigames and other test-only types.
    virtual void RegisterTestTypes() {}

    void BuildGameManager() {
        engine::World& w = world();
        gameManager_ = w.CreateObject("GameManager");
        w.DontDestroyOnLoad(gameManager_);
        auto* loader = gameManager_->AddComponent<foundation::SceneLoader>();
        loader->lessonReference.scenePath = "Scenes/Lesson";
        loader->exerciseSelection.scenePath = "LessonTest/Selection";
        levels_ = gameManager_->AddComponent<learners::GradeLevelController>();
        levels_->grade = learners::Grade::PreK;
        w.CreateObject("ObjectsContainer", &gameManager_->transform())->AddComponent<ObjectsContainer>();
        w.CreateObject("EventSystem", &gameManager_->transform())->AddComponent<engine::ui::EventSystem>();
    }

    // One level row of an exercise: star levels, objects, correct objects, kinds, buttons,
    // special case.
    void AddRow(learners::GameKey key, const char* stars, const char* objects, const char* special,
                const char* buttons = "3", const char* kinds = "1", bool hide = false) {
        levels_->games.emplace_back(key, stars, objects, "1", kinds, false, buttons, hide, "1", special);
    }
    void SetStars(learners::GameKey key, int stars) {
        auto& results = learners::ProfileManager::CurrentStudent()->exerciseResults;
        learners::ProfileManager::CreateGradeDictionary(results, learners::Grade::PreK, key);
        results[learners::Grade::PreK][key].starLevel = stars;
    }
    // Opens the lesson scene for the exercise through the scene loader, as the exercise menu
    // does, and runs its first frames.
    void OpenLesson(learners::GameKey key) {
        levels_->actualGameKey = key;
        foundation::SceneLoader::Ref()->GoToLesson(false);
        ASSERT_TRUE(eng_->RunUntil([this] { return world().activeScene().path == "Scenes/Lesson"; }, 2));
        Frames(2);
    }
    bool InScene(const std::string& path, double seconds) {
        return eng_->RunUntil([&] { return world().activeScene().path == path; }, seconds);
    }
    void Frames(int n) { eng_->RunFrames(n); }
    void SetLanguage(engine::SystemLanguage language) { learners::ProfileManager::myProfile()->language = language; }

    // The round's layout now: the first child of "GameLayoutContainer" not being destroyed.
    engine::GameObject* CurrentLayout() {
        engine::GameObject* holder = world().Find(Game::kLayoutContainerName);
        if (!holder) return nullptr;
        for (auto& ch : holder->children())
            if (!ch->destroyPending()) return ch.get();
        return nullptr;
    }
    LayoutContainer* Container() { return world().FindObjectOfType<LayoutContainer>(); }

    engine::World& world() { return eng_->world(); }
    engine::Engine& eng() { return *eng_; }

    fs::path dir_;
    std::unique_ptr<engine::Engine> eng_;
    engine::GameObject* gameManager_ = nullptr;
    learners::GradeLevelController* levels_ = nullptr;
};

}  // namespace lesson::testing
