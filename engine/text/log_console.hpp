// The on-screen log console: the latest log lines in a small scrollable window over the game,
// for testers on a device without a terminal. Dear ImGui (Debian's libimgui-dev, core only)
// builds the window; its triangles go through the render system's draw list like everything
// else, so the console also shows in headless frames and screenshots.
// The console reads the pointer from engine::Input; a press on it also reaches the game UI
// below, which is acceptable for a tool that is hidden in normal play.
#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/render/render_system.hpp"

struct ImGuiContext;

namespace engine::text {

class LogConsole {
public:
    // Drawn above every canvas.
    static constexpr int kDrawOrder = render::kOverlayOrder + 1'000'000;

    // Subscribes to the log at once (lines before that are not shown) and adds a draw source
    // to `renderSystem`, which must outlive the console.
    explicit LogConsole(render::RenderSystem& renderSystem, size_t maxLines = 500);
    ~LogConsole();
    LogConsole(const LogConsole&) = delete;
    LogConsole& operator=(const LogConsole&) = delete;

    bool visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    void Toggle() { visible_ = !visible_; }
    // A key (engine::Input name) that toggles the console each time it goes down; empty for none.
    std::string toggleKey = "F1";

    // The kept lines, oldest first (at most maxLines).
    std::vector<LogEntry> Lines() const;
    void Clear();

private:
    void Draw(render::DrawList& list);
    void EnsureContext();
    void BuildWindow(float width, float height);

    render::RenderSystem& renderSystem_;
    size_t maxLines_;
    int logSubscription_ = 0;
    int drawSource_ = 0;
    bool visible_ = false;
    bool autoScroll_ = true;

    mutable std::mutex mutex_;  // the log may be written from worker threads
    std::deque<LogEntry> lines_;

    ImGuiContext* imgui_ = nullptr;
    std::shared_ptr<render::Texture> fontTexture_;
};

}  // namespace engine::text
