// Lesson figures: from the end of a round to the next round being ready to play, and the profile
// save that follows every round for a heavy profile. Run on demand: build/release/bench/lesson_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/startup.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/types.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/menus/splash.hpp"
#include "foundation/registry.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/day_key.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/parents/parents_types.hpp"
#include "learners/profile_document.hpp"
#include "learners/profile_manager.hpp"
#include "learners/registry.hpp"
#include "lesson/registry.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_tap_game.hpp"
#include "minigames/counting/registry.hpp"

namespace fs = std::filesystem;
using learners::GameKey;
using learners::Grade;

namespace {

fs::path BenchFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("lesson_bench_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Device::SetDataFolderOverride(dir / "files");
    return dir;
}


minigames::LearnToCountTapGame* CurrentRound(engine::World& world) {
    engine::GameObject* holder = world.Find(lesson::Game::kLayoutContainerName);
    if (!holder) return nullptr;
    for (auto& ch : holder->children())
        if (!ch->destroyPending()) return ch->GetComponent<minigames::LearnToCountTapGame>();
    return nullptr;
}

// GameEnd with no delay of its own, then frames until the next round's layout has dealt its
// things: recording the round (profile save included), the decks kept, the old layout destroyed,
// the new one instantiated and set up. Four won rounds and a lost one, over and over, so the
// exercise never completes.
void FromGameEndToTheNextRoundReady(benchmark::State& state) {
    fs::path dir = BenchFolder("round");
    {
        engine::EngineOptions options;
        options.prefsPath = dir / "prefs.sqlite";
        engine::Engine eng(std::move(options));
        app::RegisterAllTypes();  // as the executable does
        learners::Profile profile;
        profile.AddStudent().name = "Ana";
        learners::ProfileManager::SetProfile(profile);
        learners::ProfileManager::SaveProfile();
        eng.world().LoadSceneNow("Scenes/Splash");
        bool ready = eng.RunUntil([&] { return eng.world().activeScene().path == "Scenes/MainMenu"; }, 20);
        if (ready) {
            learners::GradeLevelController::OnGameManager()->StartLesson(GameKey::PreK_1b_LearnToCount5, false);
            foundation::SceneLoader::Ref()->GoToLesson(false);
            ready = eng.RunUntil(
                [&] { return CurrentRound(eng.world()) && !CurrentRound(eng.world())->tapeableObjects.empty(); }, 5);
        }
        if (!ready) state.SkipWithError("the lesson did not open");
        int round = 0;
        for (auto _ : state) {
            minigames::LearnToCountTapGame* game = CurrentRound(eng.world());
            if (!game) {
                state.SkipWithError("no round on screen");
                break;
            }
            game->GameEnd(++round % 5 != 0, 0);
            eng.RunUntil(
                [&] {
                    auto* next = CurrentRound(eng.world());
                    return next && next != game && !next->tapeableObjects.empty();
                },
                5);
        }
        foundation::AudioController::ResetState();
    }
    foundation::LanguageController::UnloadTable();
    engine::Device::SetDataFolderOverride(std::nullopt);
    fs::remove_all(dir);
}
BENCHMARK(FromGameEndToTheNextRoundReady)->Unit(benchmark::kMillisecond);

// Four learners with results in both grades: every learner played five exercises of each grade
// every day for three years (about 11 000 day entries per learner), then one more round is
// recorded and the whole document saved and committed, as after every round of a lesson.
void ProfileSaveAfterARoundOfAHeavyProfile(benchmark::State& state) {
    fs::path dir = BenchFolder("save");
    {
        engine::EngineOptions options;
        options.prefsPath = dir / "prefs.sqlite";
        engine::Engine eng(std::move(options));
        app::RegisterAllTypes();  // as the executable does
        learners::Profile profile;
        const engine::DateTime today = eng.clock().Now();
        for (int s = 0; s < 4; ++s) {
            learners::Student& st = profile.AddStudent();
            st.name = "Learner" + std::to_string(s);
            for (Grade grade : {Grade::PreK, Grade::K}) {
                const int first = grade == Grade::PreK ? 0 : 100;
                const int count = grade == Grade::PreK ? 71 : 86;
                auto& exercises = st.exerciseResults[grade];
                for (int day = 0; day < 3 * 365; ++day) {
                    std::string key = learners::DayKey(today.AddSeconds(-86400.0 * day));
                    for (int k = 0; k < 5; ++k) {
                        auto& result = exercises[GameKey(first + (day * 5 + k) % count)];
                        result.starLevel = std::min(10, 1 + day % 11);
                        result.history[key] = {8, 6, result.starLevel};
                    }
                }
            }
        }
        learners::ProfileManager::SetProfile(profile);
        state.counters["document_bytes"] = double(learners::WriteProfileText(profile).size());
        for (auto _ : state) learners::ProfileManager::SendResult(GameKey::PreK_1b_LearnToCount5, Grade::PreK, true, 3);
    }
    foundation::LanguageController::UnloadTable();
    engine::Device::SetDataFolderOverride(std::nullopt);
    fs::remove_all(dir);
}
BENCHMARK(ProfileSaveAfterARoundOfAHeavyProfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
