// Render figures: one offscreen 1280x720 frame of 300 sprites drawn by the software renderer.
// The turning and sliding cases rasterise every frame (turning sprites take the general triangle
// path, upright ones the faster rect path); the still case measures a frame whose picture has not
// changed (built, compared, not drawn again); the labelled case adds 20 text labels on an overlay
// canvas whose texts change every frame. Run on demand: build/release/bench/render_bench
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/types.hpp"

using namespace engine;

namespace {

struct Scene300 {
    Engine eng;
    std::unique_ptr<render::RenderSystem> rs;
    std::vector<Transform*> sprites;

    Scene300() {
        RegisterEngineTypes();
        rs = render::MakeOffscreenRenderer(eng, 1280, 720);
        GameObject* cam = eng.world().CreateObject("cam");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<render::Camera>();
        auto apple = eng.resources().Load<render::Sprite>("Sprites/Demo/apple");
        auto star = eng.resources().Load<render::Sprite>("Sprites/Demo/star");
        for (int i = 0; i < 300; ++i) {
            GameObject* o = eng.world().CreateObject("s" + std::to_string(i));
            o->transform().SetPosition({float(i % 20) * 0.85f - 8, float(i / 20) * 0.6f - 4.5f, 0});
            auto* r = o->AddComponent<render::SpriteRenderer>();
            r->sprite = i % 2 ? apple : star;
            r->sortingOrder = i % 3;
            sprites.push_back(&o->transform());
        }
        eng.Step(1.0 / 60);
    }
};

void OffscreenFrameOf300TurningSprites(benchmark::State& state) {
    Scene300 s;
    float angle = 0;
    for (auto _ : state) {
        angle += 3;
        for (Transform* t : s.sprites) t->SetLocalEulerAngles({0, 0, angle});
        s.eng.Step(1.0 / 60);
    }
}
BENCHMARK(OffscreenFrameOf300TurningSprites)->Unit(benchmark::kMillisecond);

void OffscreenFrameOf300SlidingSprites(benchmark::State& state) {
    Scene300 s;
    float dx = 0.01f;
    for (auto _ : state) {
        dx = -dx;
        for (Transform* t : s.sprites) t->SetLocalPosition(t->localPosition() + Vec3{dx, 0, 0});
        s.eng.Step(1.0 / 60);
    }
}
BENCHMARK(OffscreenFrameOf300SlidingSprites)->Unit(benchmark::kMillisecond);

void OffscreenFrameOf300StillSprites(benchmark::State& state) {
    Scene300 s;
    for (auto _ : state) s.eng.Step(1.0 / 60);
}
BENCHMARK(OffscreenFrameOf300StillSprites)->Unit(benchmark::kMicrosecond);

void OffscreenFrameOf300SpritesAnd20Labels(benchmark::State& state) {
    Scene300 s;
    GameObject* canvas = s.eng.world().CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    std::vector<ui::Text*> labels;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = s.eng.world().CreateObject("label" + std::to_string(i), &canvas->transform());
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->SetSizeDelta({300, 40});
        rt->SetAnchoredPosition({float(i % 4) * 300 - 450, float(i / 4) * 120 - 240});
        auto* t = o->AddComponent<ui::Text>();
        t->fontSize = 28;
        labels.push_back(t);
    }
    int n = 0;
    float dx = 0.01f;
    for (auto _ : state) {
        dx = -dx;
        for (Transform* t : s.sprites) t->SetLocalPosition(t->localPosition() + Vec3{dx, 0, 0});
        ++n;
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText("Count " + std::to_string(n + int(i)) + " apples");
        s.eng.Step(1.0 / 60);
    }
}
BENCHMARK(OffscreenFrameOf300SpritesAnd20Labels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
