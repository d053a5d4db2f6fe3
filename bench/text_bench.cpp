// Text figures: parsing and laying out a 200-character rich-text sentence (instruction and
// consent texts are of that size), with the glyphs already in the atlas as after the first
// frame. Run on demand: build/release/bench/text_bench
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/layout.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/utf8.hpp"

using namespace engine::text;

namespace {

std::string Sentence200() {
    std::string s =
        "¿Cuántas <b>flores</b> hay en el jardín? Toca <color=#4D86D7><size=40>3</size></color> flores "
        "rojas y <color=orange>2</color> amarillas, y después cuenta las <i>mariposas</i> que vuelan sobre el río ahora.<br>"
        "Para continuar, por favor acepta ya nuestra "
        "<link=\"https://example.org/privacy\"><color=blue>Política de Uso de datos.</color></link>";
    return s;
}

void LayoutOf200CharacterRichSentence(benchmark::State& state) {
    const std::string markup = Sentence200();
    TextStyle base;
    base.size = 32;
    LayoutSettings settings;
    settings.area = {-300, -150, 600, 300};
    settings.horizontal = HorizontalAlign::Center;
    settings.vertical = VerticalAlign::Middle;
    LayoutText(ParseRichText(markup, base), settings);  // warm the glyph atlas
    for (auto _ : state) {
        TextLayout l = LayoutText(ParseRichText(markup, base), settings);
        benchmark::DoNotOptimize(l.quads.data());
    }
    state.counters["characters"] = double(ParseRichText(markup, base).characterCount);
}
BENCHMARK(LayoutOf200CharacterRichSentence)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
