// Minigame kit figures: a kit round from its scene load to the round dealt and set up (each kit
// round is a scene load), one frame of a sorting round with every piece and target, and one fixed
// step of the 2D trigger areas. Run on demand: build/release/bench/kit_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/startup.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/physics/trigger_area.hpp"
#include "engine/types.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/language_controller.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/registry.hpp"
#include "kit/minigames/sorting_games.hpp"
#include "kit/minigames/touch_games.hpp"

namespace fs = std::filesystem;

namespace {

fs::path BenchFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("kit_bench_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Device::SetDataFolderOverride(dir / "files");
    return dir;
}

struct KitEngine {
    explicit KitEngine(const fs::path& dir) {
        engine::EngineOptions options;
        options.prefsPath = dir / "prefs.sqlite";
        eng = std::make_unique<engine::Engine>(std::move(options));
        app::RegisterAllTypes();
        eng->world().SetBuildList(kit::KitBuildList());
        kit::StartKit();
    }
    ~KitEngine() {
        eng.reset();
        foundation::AudioController::ResetState();
        foundation::LanguageController::UnloadTable();
    }
    std::unique_ptr<engine::Engine> eng;
};

// The scene of a kit game loaded at a star level and its first frame: the round is dealt, its
// cards or pieces made, the instruction composed; arg 0 is the build index, arg 1 the stars.
void KitRoundSetUp(benchmark::State& state) {
    fs::path dir = BenchFolder("round");
    {
        KitEngine k(dir);
        const int scene = int(state.range(0));
        const int stars = int(state.range(1));
        const char* keys[] = {"", "", "", "", "PK_ClickElements", "PK_PositionsVertical", "", "PK_PositionsHorizontal",
                              "PK_PositionsAboveBelow", "PK_CookiesColors", "PK_CookiesSizes", "PK_FruitsColors",
                              "PK_InsectsColors"};
        kit::core::KitPrefs::SetInt(kit::core::ProgressKeys::MaxDifficulty(keys[scene]), 4);
        kit::core::KitPrefs::SetInt(kit::core::ProgressKeys::StarLevel(keys[scene], 4), stars);
        const std::string path = kit::KitBuildList()[size_t(scene)];
        for (auto _ : state) {
            k.eng->world().LoadSceneNow(path);
            k.eng->Step(1.0 / 60);
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(KitRoundSetUp)
    ->ArgNames({"scene", "stars"})
    ->Args({4, 0})
    ->Args({4, 8})
    ->Args({5, 8})
    ->Args({8, 7})
    ->Args({9, 9})
    ->Args({12, 9})
    ->Unit(benchmark::kMillisecond);

// One frame of a sorting round at 9 stars: three targets and six to eight pieces, each with its
// trigger area, laid out and checked for overlaps.
void KitSortingFrame(benchmark::State& state) {
    fs::path dir = BenchFolder("frame");
    {
        KitEngine k(dir);
        kit::core::KitPrefs::SetInt(kit::core::ProgressKeys::MaxDifficulty("PK_CookiesColors"), 1);
        kit::core::KitPrefs::SetInt(kit::core::ProgressKeys::StarLevel("PK_CookiesColors", 1), 9);
        k.eng->world().LoadSceneNow(kit::KitBuildList()[9]);
        k.eng->RunSeconds(2, 1.0 / 60);
        for (auto _ : state) k.eng->Step(1.0 / 60);
        state.counters["areas"] = double(k.eng->Extension<engine::physics::TriggerSystem>().areaCount());
    }
    fs::remove_all(dir);
}
BENCHMARK(KitSortingFrame)->Unit(benchmark::kMicrosecond);

// One fixed step of N trigger areas lying in a row, each overlapping its neighbours, with the
// boxes moved every step (so none of them is cached).
void TriggerStep(benchmark::State& state) {
    engine::Engine eng;
    engine::RegisterEngineTypes();
    const int n = int(state.range(0));
    std::vector<engine::GameObject*> boxes;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = eng.world().CreateObject("Box");
        o->SetLayer(8);
        o->transform().SetLocalPosition({float(i) * 0.8f, 0, 0});
        o->AddComponent<engine::physics::TriggerArea2D>();
        boxes.push_back(o);
    }
    auto& system = eng.Extension<engine::physics::TriggerSystem>();
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 0 ? 0 : 0.01f;
        for (auto* o : boxes) {
            engine::Vec3 p = o->transform().localPosition();
            o->transform().SetLocalPosition({p.x, shift, 0});
        }
        system.Step();
    }
    state.counters["contacts"] = double(system.contactCount());
}
BENCHMARK(TriggerStep)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
