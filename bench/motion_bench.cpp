// Motion figures: one frame of 1,000 concurrent tweens (a mix of moves, scales, full turns and
// float values, each on its own object), through the whole engine frame and through the tween
// manager alone. Run on demand: build/release/bench/motion_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.hpp"
#include "engine/motion/tween.hpp"
#include "engine/types.hpp"

using namespace engine;

namespace {

struct Tweens1000 {
    Engine eng;
    std::vector<float> values;

    Tweens1000() : values(1000, 0.f) {
        RegisterEngineTypes();
        for (int i = 0; i < 1000; ++i) {
            GameObject* o = eng.world().CreateObject("t" + std::to_string(i));
            Transform& t = o->transform();
            // Long, ever-looping tweens, so every one is live on every measured frame.
            switch (i % 4) {
                case 0: tween::LocalMove(t, {5, 3, 0}, 2).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo); break;
                case 1: tween::Scale(t, 3, 0.5).SetEase(Ease::InQuad).SetLoops(-1, LoopType::Yoyo); break;
                case 2: tween::LocalRotate(t, {0, 0, -360}, 1, RotateMode::FullTurn).SetEase(Ease::OutQuad).SetLoops(-1); break;
                case 3: {
                    float* v = &values[size_t(i)];
                    tween::Float(t, [v] { return *v; }, [v](float x) { *v = x; }, 1, 1.1)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo);
                    break;
                }
            }
        }
        eng.Step(1.0 / 60);  // every tween has started
    }
};

void BM_Tweens1000_EngineFrame(benchmark::State& state) {
    Tweens1000 s;
    for (auto _ : state) s.eng.Step(1.0 / 60);
    state.counters["tweens"] = double(TweenManager::Current().ActiveCount());
}
BENCHMARK(BM_Tweens1000_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_Tweens1000_ManagerStep(benchmark::State& state) {
    Tweens1000 s;
    TweenManager& m = s.eng.Extension<TweenManager>();
    for (auto _ : state) m.Advance(1.0 / 60, 1.0 / 60);
    state.counters["tweens"] = double(m.ActiveCount());
}
BENCHMARK(BM_Tweens1000_ManagerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
