// Foundation figures: what the splash's camera effect costs. Decoding the film-grain picture
// (1024x1024 PNG, done once when the splash loads), and one offscreen 1280x720 frame of the
// splash, drawn again in full: with its vignette and grain, with the vignette alone, and without
// the camera effect. Run on demand: build/release/bench/foundation_bench
#include <benchmark/benchmark.h>

#include "app/startup.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources.hpp"
#include "engine/ui/image.hpp"
#include "foundation/effects/vignette_script.hpp"

using namespace engine;

namespace {

void DecodeTheFilmGrainPicture(benchmark::State& state) {
    Engine eng;
    auto file = eng.resources().Find("Sprites/Effects/noise", {".png"});
    if (!file) {
        state.SkipWithError("the film grain picture is not built");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(render::LoadSpriteFile(*file));
}
BENCHMARK(DecodeTheFilmGrainPicture)->Unit(benchmark::kMillisecond);

void OffscreenFrameOfTheSplash(benchmark::State& state) {
    Device::SetLocaleCountryOverride("");  // no consent window over it
    EngineOptions options;
    options.prefsPath = "/tmp/earlymaths_foundation_bench.sqlite";
    Engine eng(std::move(options));
    app::RegisterAllTypes();
    auto rs = render::MakeOffscreenRenderer(eng, 1280, 720);
    if (!eng.world().LoadSceneNow("Scenes/Splash")) {
        state.SkipWithError("the splash did not load");
        return;
    }
    const bool effect = state.range(0) != 0;
    if (state.range(0) == 2)
        if (auto* v = eng.world().FindObjectOfType<foundation::Effects::VignetteScript>()) v->enableNoise = false;
    if (!effect)
        if (auto* v = eng.world().FindObjectOfType<foundation::Effects::VignetteScript>()) {
            v->SetEnabled(false);
            if (auto* m = v->material()) m->SetEnabled(false);
        }
    eng.RunFrames(3);
    // The grain moves every frame, so every frame is drawn again; without it a still splash
    // would not be, so the background's alpha flickers to make the comparison fair.
    GameObject* bg = eng.world().Find("Canvas/Background");
    auto* image = bg ? bg->GetComponent<ui::Image>() : nullptr;
    bool odd = false;
    for (auto _ : state) {
        if (state.range(0) != 1 && image) image->color.a = (odd = !odd) ? 0.999f : 1.0f;
        eng.Step(1.0 / 60);
    }
    state.SetLabel(state.range(0) == 1 ? "vignette and grain" : state.range(0) == 2 ? "vignette without grain" : "without the camera effect");
    rs.reset();
    Device::SetLocaleCountryOverride(std::nullopt);
}
BENCHMARK(OffscreenFrameOfTheSplash)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
