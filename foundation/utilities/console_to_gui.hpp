// On-screen log for testing on a device. While enabled it keeps every log line, newest first, in
// a process-wide history (it survives scene loads) capped at 5000 characters: past that only the
// newest 4000 are kept. Log lines may come from any thread. When a renderer exists it also shows
// the engine's log console window over the game for as long as it is enabled.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/log.hpp"
#include "engine/object.hpp"

namespace engine::render {
class RenderSystem;
}
namespace engine::text {
class LogConsole;
}

namespace foundation {

class ConsoleToGUI : public engine::Component {
public:
    static constexpr size_t kMaxCharacters = 5000;
    static constexpr size_t kKeptCharacters = 4000;

    ConsoleToGUI();
    ~ConsoleToGUI() override;

    // Enabled: listens to the engine's log (one listener however many consoles are enabled) and
    // opens the console window on the current renderer. Disabled: stops both.
    void OnEnable() override;
    void OnDisable() override;
    bool windowShown() const { return window_ != nullptr; }

    // The history, newest line first; characters are code points, never a cut UTF-8 sequence.
    static std::string myLog();
    // What the text area gives back after the user edited it.
    static void SetLog(std::string text);
    static std::string output();  // the last message
    static void Clear();

    // One log entry: "Warning: message" (plain lines without the level) on top of the history.
    static void HandleLog(const engine::LogEntry& entry);

private:
    void CloseWindow();

    bool listening_ = false;
    std::unique_ptr<engine::text::LogConsole> window_;
    engine::render::RenderSystem* windowRenderer_ = nullptr;
};

}  // namespace foundation
