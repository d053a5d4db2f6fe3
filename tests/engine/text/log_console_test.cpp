// The log console keeps the latest lines and draws them headless, over everything else.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/text/log_console.hpp"

namespace engine::text {
namespace {

TEST(LogConsole, KeepsTheLatestLinesAndDrawsOnlyWhileVisible) {
    Engine eng;
    render::RenderSystem rs(eng, 800, 600);
    LogConsole console(rs, 3);
    for (int i = 0; i < 5; ++i) Log::Info("line " + std::to_string(i));
    Log::Error("¿qué pasó?");
    auto lines = console.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().message, "line 3");
    EXPECT_EQ(lines.back().level, LogLevel::Error);

    eng.Step(1.0 / 60);
    EXPECT_TRUE(rs.lastFrame().empty());  // hidden by default

    eng.input().InjectKeyDown("F1");
    eng.Step(1.0 / 60);
    eng.input().InjectKeyUp("F1");
    ASSERT_TRUE(console.visible());
    const auto& frame = rs.lastFrame();
    ASSERT_FALSE(frame.empty());
    for (const auto& v : frame.vertices()) {  // inside the screen, y up
        EXPECT_GE(v.position.y, -1.0f);
        EXPECT_LE(v.position.y, 601.0f);
    }
    EXPECT_NE(frame.commands().back().texture, nullptr);  // the console's font atlas
    EXPECT_TRUE(frame.commands().back().clipped);

    console.Clear();
    EXPECT_TRUE(console.Lines().empty());
}

}  // namespace
}  // namespace engine::text
