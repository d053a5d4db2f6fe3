// On-screen log for testing on a device: every log line, newest first, in an editable text area
// over the whole screen. The history is process-wide (it survives scene loads) and capped: past
// 5000 characters only the newest 4000 are kept. Log lines may come from any thread.
#pragma once
#include <cstddef>
#include <string>

#include "engine/log.hpp"
#include "engine/object.hpp"

namespace foundation {

class ConsoleToGUI : public engine::Component {
public:
    static constexpr size_t kMaxCharacters = 5000;
    static constexpr size_t kKeptCharacters = 4000;

    int fontSize = 23;

    // Enabled: listens to the engine's log (one listener however many consoles are enabled).
    void OnEnable() override;
    void OnDisable() override;

    // The history, newest line first; characters are code points, never a cut UTF-8 sequence.
    static std::string myLog();
    // What the text area gives back after the user edited it.
    static void SetLog(std::string text);
    static std::string output();  // the last message
    static void Clear();

    // One log entry: "Warning: message" (plain lines without the level) on top of the history.
    static void HandleLog(const engine::LogEntry& entry);

private:
    bool listening_ = false;
};

}  // namespace foundation
