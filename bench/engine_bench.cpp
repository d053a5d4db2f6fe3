// Core engine figures: a frame of many updating objects, template instantiation, and a frame
// of many waiting routines. Run on demand: build/release/bench/engine_bench
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/registry.hpp"
#include "engine/types.hpp"

using namespace engine;

namespace {
// Gives each object a small piece of real work per frame: at steps of 1/60 s the angle grows by
// 1.5.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 90 * GetTime().deltaTime(); }
};
// Has no Update of its own, so the routine benchmark's host adds little besides its routines.
struct Idle : Component {};

void FrameOf2000UpdatingObjects(benchmark::State& state) {
    Engine eng;
    RegisterEngineTypes();
    for (int i = 0; i < 2000; ++i) eng.world().CreateObject("o" + std::to_string(i))->AddComponent<Spinner>();
    // One step outside the timed loop keeps the first frame's work out of the figure.
    eng.Step(1.0 / 60);
    for (auto _ : state) eng.Step(1.0 / 60);
}
BENCHMARK(FrameOf2000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void InstantiateAndDestroy50ObjectTemplate(benchmark::State& state) {
    Engine eng;
    RegisterEngineTypes();
    TypeRegistry::Get().Register<Spinner>("BenchSpinner", [](auto& b) { b.Field("angle", &Spinner::angle); });
    GameObject tpl("Layout");
    // 49 children and the root make the 50 objects.
    for (int i = 0; i < 49; ++i) {
        auto child = std::make_unique<GameObject>("item" + std::to_string(i));
        child->AddComponentInert(std::make_unique<Spinner>());
        tpl.AdoptChildInert(std::move(child));
    }
    // Each timed pass covers the copy, its destruction and one frame.
    for (auto _ : state) {
        GameObject* copy = eng.world().Instantiate(tpl);
        eng.world().Destroy(copy);
        eng.Step(1.0 / 60);
    }
}
BENCHMARK(InstantiateAndDestroy50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void FrameWith1000WaitingRoutines(benchmark::State& state) {
    Engine eng;
    RegisterEngineTypes();
    auto* host = eng.world().CreateObject("host")->AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i)
        host->StartRoutine([]() -> Routine {
            // At 1/60 s a step, 1e9 seconds take 6e10 steps, so no routine wakes while timed. The
            // lambda captures nothing because its closure is gone before the routine ends.
            for (;;) co_await WaitSeconds(1e9);
        }());
    for (auto _ : state) eng.Step(1.0 / 60);
}
BENCHMARK(FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
