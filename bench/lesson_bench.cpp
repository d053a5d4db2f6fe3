// Lesson figures: from the end of a round to the next round being ready to play, and the profile
// save that follows every round: the frame's share of it ("heavy": four learners with three
// years of results), the time until the round is on disk, and how both and the load at start
// grow with learners and with days of history.
// Run on demand: build/release/bench/lesson_bench (--benchmark_filter=heavy for the main figures)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/startup.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/prefs.hpp"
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

// A profile of `learners` learners with results in both grades: every learner played five
// exercises of each grade every day for `days` days (three years: about 11 000 day entries per
// learner, 2.5 MB of document for four learners).
learners::Profile HeavyProfile(const engine::DateTime& today, int learnerCount, int days = 3 * 365) {
    learners::Profile profile;
    for (int s = 0; s < learnerCount; ++s) {
        learners::Student& st = profile.AddStudent();
        st.name = "Learner" + std::to_string(s);
        for (Grade grade : {Grade::PreK, Grade::K}) {
            const int first = grade == Grade::PreK ? 0 : 100;
            const int count = grade == Grade::PreK ? 71 : 86;
            auto& exercises = st.exerciseResults[grade];
            for (int day = 0; day < days; ++day) {
                std::string key = learners::DayKey(today.AddSeconds(-86400.0 * day));
                for (int k = 0; k < 5; ++k) {
                    auto& result = exercises[GameKey(first + (day * 5 + k) % count)];
                    result.starLevel = std::min(10, 1 + day % 11);
                    result.history[key] = {8, 6, result.starLevel};
                }
            }
        }
    }
    return profile;
}

// One learner who played one exercise on each of `days` days.
learners::Profile OneExerciseOnManyDays(const engine::DateTime& today, int days) {
    learners::Profile profile;
    learners::Student& st = profile.AddStudent();
    st.name = "Ana";
    auto& result = st.exerciseResults[Grade::PreK][GameKey::PreK_1b_LearnToCount5];
    for (int day = days; day > 0; --day) result.history[learners::DayKey(today.AddSeconds(-86400.0 * day))] = {8, 6, 3};
    return profile;
}

// An engine on a fresh preferences file holding `profile` as the live, saved profile.
struct SaveBench {
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;

    SaveBench(const char* name, std::function<learners::Profile(const engine::DateTime&)> make) : dir(BenchFolder(name)) {
        engine::EngineOptions options;
        options.prefsPath = dir / "prefs.sqlite";
        eng = std::make_unique<engine::Engine>(std::move(options));
        learners::ProfileManager::SetProfile(make(eng->clock().Now()));
        learners::ProfileManager::SaveProfile();
        learners::ProfileManager::WaitForSaves();
    }
    ~SaveBench() {
        eng.reset();
        engine::Device::SetDataFolderOverride(std::nullopt);
        fs::remove_all(dir);
    }
    double DocumentBytes() const { return double(learners::WriteProfileText(*learners::ProfileManager::myProfile()).size()); }
};

void RecordARound() { learners::ProfileManager::SendResult(GameKey::PreK_1b_LearnToCount5, Grade::PreK, true, 3); }

// What the frame that records a round pays for its save: the round recorded and the profile
// handed to the writer thread, for four learners with three years of results. Rounds are
// recorded back to back, faster than any child plays, so the writer runs all the while.
void RoundSaveOnTheMainThread_heavy(benchmark::State& state) {
    SaveBench bench("heavy", [](const engine::DateTime& today) { return HeavyProfile(today, 4); });
    for (auto _ : state) RecordARound();
    learners::ProfileManager::WaitForSaves();  // after the timed loop
    state.counters["document_bytes"] = bench.DocumentBytes();
}
BENCHMARK(RoundSaveOnTheMainThread_heavy)->Unit(benchmark::kMillisecond);

// From the round recorded until its document is committed to disk, for the same profile: the
// time in which a kill could still lose the round.
void RoundInTheStore_heavy(benchmark::State& state) {
    SaveBench bench("heavy_store", [](const engine::DateTime& today) { return HeavyProfile(today, 4); });
    engine::Preferences& prefs = bench.eng->prefs();
    for (auto _ : state) {
        RecordARound();
        prefs.WaitForSaves();
    }
    state.counters["document_bytes"] = bench.DocumentBytes();
}
BENCHMARK(RoundInTheStore_heavy)->Unit(benchmark::kMillisecond);

// The frame's share of a save as learners are added (three years each).
void RoundSaveOnTheMainThread_learners(benchmark::State& state) {
    const int count = int(state.range(0));
    SaveBench bench("learners", [count](const engine::DateTime& today) { return HeavyProfile(today, count); });
    for (auto _ : state) RecordARound();
    learners::ProfileManager::WaitForSaves();  // after the timed loop
    state.SetComplexityN(count);
    state.counters["document_bytes"] = bench.DocumentBytes();
}
BENCHMARK(RoundSaveOnTheMainThread_learners)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();

// One exercise played on N days: the frame's share of a save, the whole save until it is on
// disk, and reading the document back at start. Each grows in proportion to N.
void RoundSaveOnTheMainThread_days(benchmark::State& state) {
    const int days = int(state.range(0));
    SaveBench bench("days", [days](const engine::DateTime& today) { return OneExerciseOnManyDays(today, days); });
    for (auto _ : state) RecordARound();
    learners::ProfileManager::WaitForSaves();  // after the timed loop
    state.SetComplexityN(days);
}
BENCHMARK(RoundSaveOnTheMainThread_days)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMicrosecond)->Complexity();

void RoundInTheStore_days(benchmark::State& state) {
    const int days = int(state.range(0));
    SaveBench bench("days_store", [days](const engine::DateTime& today) { return OneExerciseOnManyDays(today, days); });
    engine::Preferences& prefs = bench.eng->prefs();
    for (auto _ : state) {
        RecordARound();
        prefs.WaitForSaves();
    }
    state.SetComplexityN(days);
}
BENCHMARK(RoundInTheStore_days)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMillisecond)->Complexity();

void ProfileLoad_days(benchmark::State& state) {
    const int days = int(state.range(0));
    const std::string text = learners::WriteProfileText(OneExerciseOnManyDays(engine::DateTime{2026, 1, 5}, days));
    for (auto _ : state) {
        learners::ProfileReadResult r = learners::ReadProfileText(text);
        if (!r) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.profile);
    }
    state.SetComplexityN(days);
    state.counters["document_bytes"] = double(text.size());
}
BENCHMARK(ProfileLoad_days)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
