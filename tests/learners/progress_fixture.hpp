// A fresh engine per test for the level table, catalogue, costume and mission tests: its own
// preferences file and files folder in a temporary folder, a fixture data root in front of the
// game's data (so a test's tables replace the real ones while sprites and texts stay real), a
// clock fixed to one day, and a persistent "GameManager" carrying the scene loader and the
// learners layer's managers.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/types.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/registry.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/costumes.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/profile_manager.hpp"
#include "learners/registry.hpp"
#include "learners/sandbox_fixture.hpp"
#include "lesson/registry.hpp"

namespace learners::testing {

class ProgressFixture : public SandboxFixture {
protected:
    ProgressFixture() : SandboxFixture("progress_test_") {}

    void SetUp() override {
        SandboxFixture::SetUp();
        fs::create_directories(dir_ / "data");
        StartEngine();
    }

    // (Re)starts the engine on the same preferences file, as a relaunch of the app does.
    void StartEngine() {
        eng_.reset();
        engine::EngineOptions options = SandboxOptions();
        options.clock = std::make_unique<engine::ManualClock>(engine::DateTime{2026, 1, 5, 9, 0, 0, 0});
        options.dataRoots = {dir_ / "data", EM_SOURCE_DATA, EM_GENERATED_DATA};
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterLearnersTypes();
        lesson::RegisterLessonTypes();  // the scenes' GameManager keeps the lesson's decks
        engine::Random::Shared().InitState(7);
    }

    // A fixture file under the test's data root ("0_PreK/Levels/PreK_Levels.csv").
    void WriteData(const std::string& relative, const std::string& text) {
        fs::path p = dir_ / "data" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // The persistent manager object of the app: scene loader (with scene references that exist),
    // level controller, catalogue and costumes. Scenes under the fixture root are "Scenes/<Name>".
    engine::GameObject* MakeGameManager(Grade grade = Grade::PreK) {
        engine::World& world = eng_->world();
        engine::GameObject* gm = world.CreateObject("GameManager");
        gm->SetActive(false);
        world.DontDestroyOnLoad(gm);
        loader_ = gm->AddComponent<foundation::SceneLoader>();
        for (auto [ref, name] : {std::pair{&loader_->menuReference, "MainMenu"},
                                 {&loader_->exerciseSelection, "ExerciseSelection"},
                                 {&loader_->lessonReference, "Lesson"},
                                 {&loader_->missionReference, "Mission"},
                                 {&loader_->parentsReference, "ParentsMenu"}}) {
            ref->scenePath = std::string("Scenes/") + name;
        }
        controller_ = gm->AddComponent<GradeLevelController>();
        controller_->grade = grade;
        catalogue_ = gm->AddComponent<GameDataManager>();
        costumes_ = gm->AddComponent<StudentCostumeManager>();
        gm->SetActive(true);
        eng_->Step(1.0 / 60);  // first frame: the level table of the grade is read
        return gm;
    }

    // The profile document as stored in the preferences.
    nlohmann::json StoredDocument() {
        return nlohmann::json::parse(eng_->prefs().GetString(ProfileManager::PROFILE, "null"));
    }
    // The stored result of one exercise of the current learner (null when absent).
    nlohmann::json StoredResult(Grade grade, GameKey key) {
        nlohmann::json doc = StoredDocument();
        const nlohmann::json& student = doc["students"][size_t(std::stoi(doc["studentIndex"].get<std::string>()))];
        const nlohmann::json& grades = student["exerciseResults"];
        std::string g(GradeName(grade)), k(GameKeyName(key));
        if (!grades.contains(g) || !grades[g].contains(k)) return nullptr;
        return grades[g][k];
    }
    // Sets the stored stars of an exercise of the current learner without recording a round.
    void SetStars(Grade grade, GameKey key, int stars) {
        ProfileManager::GetLevelStar(grade, key);
        ProfileManager::CurrentStudent()->exerciseResults.at(grade).at(key).starLevel = stars;
        ProfileManager::SaveProfile();
    }
    // Minimal scenes under the fixture root, one root object each named after the scene.
    void WriteScenes(std::initializer_list<const char*> names) {
        for (const char* name : names)
            WriteData(std::string("Scenes/") + name + ".json",
                      std::string(R"({"version": 1, "objects": [{"name": ")") + name + R"(Root"}]})");
    }
    // Runs frames until the scene loader is idle again.
    void FinishSwitch() {
        eng_->RunUntil([&] { return !loader_->inTransition; }, 5);
    }

    foundation::SceneLoader* loader_ = nullptr;
    GradeLevelController* controller_ = nullptr;
    GameDataManager* catalogue_ = nullptr;
    StudentCostumeManager* costumes_ = nullptr;
};

}  // namespace learners::testing
