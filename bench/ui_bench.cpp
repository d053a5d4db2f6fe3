// UI figures: a raycast over 500 graphics (the event system's hit test for one pointer event,
// including the walk of the canvas tree), and the input phase of a frame with a tap.
// Run on demand: build/release/bench/ui_bench
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/types.hpp"
#include "engine/ui/ui.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// 500 images in 25 rows of 20 panels, two levels deep, covering an 800x600 screen; the point
// lies under the last-drawn rows so the raycast tests every graphic before it finds the top.
struct Screen500 {
    Engine eng;
    render::RenderSystem rs{eng, 800, 600};
    EventSystem* events = nullptr;
    Screen500() {
        RegisterEngineTypes();
        GameObject* root = eng.world().CreateObject("Canvas");
        root->AddComponent<Canvas>();
        events = eng.world().CreateObject("EventSystem")->AddComponent<EventSystem>();
        for (int row = 0; row < 25; ++row) {
            GameObject* r = eng.world().CreateObject("row" + std::to_string(row), &root->transform());
            auto* rt = r->AddComponent<RectTransform>();
            rt->SetAnchors({0, 0}, {1, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({0, 24});
            rt->SetAnchoredPosition({0, float(row) * 24});
            for (int col = 0; col < 20; ++col) {
                GameObject* c = eng.world().CreateObject("cell", &r->transform());
                auto* crt = c->AddComponent<RectTransform>();
                crt->SetAnchors({0, 0}, {0, 0});
                crt->SetPivot({0, 0});
                crt->SetSizeDelta({40, 24});
                crt->SetAnchoredPosition({float(col) * 40, 0});
                c->AddComponent<Image>();
            }
        }
        eng.Step(1.0 / 60);
    }
};

void RaycastOver500Graphics(benchmark::State& state) {
    Screen500 s;
    Vec2 at{10, 5};  // the bottom row: every later row is tested and missed first
    for (auto _ : state) {
        auto hit = s.events->Raycast(at);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(RaycastOver500Graphics)->Unit(benchmark::kMicrosecond);

void TapFrameOver500Graphics(benchmark::State& state) {
    Screen500 s;
    bool down = true;
    for (auto _ : state) {
        s.eng.input().InjectPointer({down ? PointerAction::Down : PointerAction::Up, {410, 305}, 0});
        down = !down;
        s.eng.Step(1.0 / 60);
    }
}
BENCHMARK(TapFrameOver500Graphics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
