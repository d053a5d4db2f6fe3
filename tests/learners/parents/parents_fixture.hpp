// A fresh engine per test for the grown-ups' area: its own preferences file, a clock fixed to
// Wednesday 14 January 2026 at 10:00, a screen of 1280 x 720, a persistent "GameManager" with a
// small fixture catalogue, and a fixture learner whose record carries the awkward bits: an
// exercise the catalogue does not list, a day key that names no day, one day written in two
// shapes, a day with no attempt and missions over several weeks.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/types.hpp"
#include "foundation/csv_reader.hpp"
#include "foundation/registry.hpp"
#include "foundation/scene_loader.hpp"
#include "foundation/singleton.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/parents/parents_types.hpp"
#include "learners/profile_manager.hpp"
#include "learners/registry.hpp"
#include "learners/sandbox_fixture.hpp"
#include "lesson/registry.hpp"

namespace learners::testing {

inline constexpr engine::DateTime kToday{2026, 1, 14, 10, 0, 0, 0};  // a Wednesday

// Category 1: 1a, 1b; category 2: 2b; category 3: 3a, 3b, 3c. K: 1b.
inline const char* kPreKCatalogue =
    "GameKey,Category,TextIndex,Variant,MissionOrder,IconName\n"
    "PreK_1a_IdentifyNumbers5,1,723,Tap,1,\n"
    "PreK_1b_LearnToCount5,1,723,Tap,1,LearnToCount5\n"
    "PreK_2b_LearnToCount10,2,724,Tap,3,LearnToCount10\n"
    "PreK_3a_IdentifyNumbers20,3,725,Tap,8,\n"
    "PreK_3b_LearnToCount20,3,725,Tap,8,LearnToCount20\n"
    "PreK_3c_CountOnTenFrames20,3,725,Tap,8,\n";
inline const char* kKCatalogue =
    "GameKey,Category,TextIndex,Variant,MissionOrder,IconName\n"
    "K_1b_LearnToCount5,100,723,Tap,1,LearnToCount5\n";

inline ExerciseResult Result(int stars, std::initializer_list<std::pair<std::string, DailyResult>> days) {
    ExerciseResult r;
    r.starLevel = stars;
    for (auto& [key, day] : days) r.history.insert(key, day);
    return r;
}

// The fixture learner, "Ana".
inline Student FixtureStudent() {
    Student s;
    s.name = "Ana";
    auto& prek = s.exerciseResults[Grade::PreK];
    // Complete, played today (and an empty day of no attempt).
    prek.insert(GameKey::PreK_1b_LearnToCount5,
                Result(10, {{"01/14/2026", {10, 10, 10}}, {"01/11/2026", {0, 0, 0}}}));
    // 7 stars, 12 of 16 rounds won, last played two days ago.
    prek.insert(GameKey::PreK_2b_LearnToCount10, Result(7, {{"01/10/2026", {8, 5, 6}}, {"01/12/2026", {8, 7, 7}}}));
    // Read by a menu, never played.
    prek.insert(GameKey::PreK_3a_IdentifyNumbers20, Result(1, {}));
    prek.insert(GameKey::PreK_3b_LearnToCount20, Result(0, {}));
    // Played only on a day whose key names no day.
    prek.insert(GameKey::PreK_3c_CountOnTenFrames20, Result(0, {{"13/45/2026", {4, 4, 1}}}));
    // Not in the catalogue.
    prek.insert(GameKey::PreK_9a_Circles, Result(3, {{"01/13/2026", {5, 5, 3}}}));
    auto& k = s.exerciseResults[Grade::K];
    // 12 January written in another shape falls on the same day.
    k.insert(GameKey::K_1b_LearnToCount5, Result(2, {{"01/13/2026", {8, 6, 2}}, {"1/12/2026", {2, 2, 1}}}));
    s.completedMissions.insert("01/14/2026", 2);   // today
    s.completedMissions.insert("01/13/2026", 1);   // yesterday
    s.completedMissions.insert("01/07/2026", 4);   // 7 days ago
    s.completedMissions.insert("12/20/2025", 8);   // 25 days ago
    s.completedMissions.insert("12/01/2025", 16);  // 44 days ago
    s.completedMissions.insert("someday", 32);     // names no day
    return s;
}

class ParentsFixture : public SandboxFixture {
protected:
    ParentsFixture() : SandboxFixture("parents_test_") {}

    void SetUp() override {
        SandboxFixture::SetUp();
        engine::EngineOptions options = SandboxOptions();
        options.clock = std::make_unique<engine::ManualClock>(kToday);
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterLearnersTypes();
        RegisterParentsTypes();
        lesson::RegisterLessonTypes();  // the scenes' GameManager keeps the lesson's decks
        screen_ = std::make_unique<engine::render::RenderSystem>(*eng_, 1280, 720);
    }
    void TearDown() override {
        screen_.reset();
        SandboxFixture::TearDown();
    }

    // The persistent manager object with the fixture catalogue and a scene loader.
    engine::GameObject* MakeGameManager(Grade grade = Grade::PreK) {
        engine::World& world = eng_->world();
        engine::GameObject* gm = world.CreateObject("GameManager");
        gm->SetActive(false);
        world.DontDestroyOnLoad(gm);
        gm->AddComponent<foundation::GameManagerSingletonController>();
        loader_ = gm->AddComponent<foundation::SceneLoader>();
        loader_->parentsReference.scenePath = "Scenes/ParentsMenu";
        auto* controller = gm->AddComponent<GradeLevelController>();
        controller->grade = grade;
        catalogue_ = gm->AddComponent<GameDataManager>();
        gm->SetActive(true);
        catalogue_->exercisesData.clear();
        catalogue_->LoadExerciseData(Grade::PreK, foundation::CSVReader::Parse(kPreKCatalogue, "PreK fixture"));
        catalogue_->LoadExerciseData(Grade::K, foundation::CSVReader::Parse(kKCatalogue, "K fixture"));
        return gm;
    }

    // A profile holding the given learners, the first one current.
    static void UseProfile(std::initializer_list<Student> students) {
        Profile p;
        for (const Student& s : students) p.students.push_back(s);
        ProfileManager::SetProfile(std::move(p));
    }

    engine::GameObject* Find(std::string_view path) const { return eng_->world().Find(path); }

    std::unique_ptr<engine::render::RenderSystem> screen_;
    foundation::SceneLoader* loader_ = nullptr;
    GameDataManager* catalogue_ = nullptr;
};

// Warnings whose text holds a fragment.
inline int CountWarnings(const engine::LogCapture& log, std::string_view fragment) {
    int n = 0;
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Warning && e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace learners::testing
