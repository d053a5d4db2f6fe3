#include "foundation/utilities/console_to_gui.hpp"

#include <mutex>
#include <vector>

#include "engine/render/render_system.hpp"
#include "engine/text/log_console.hpp"
#include "engine/text/utf8.hpp"

namespace foundation {
namespace {

struct ConsoleState {
    std::mutex mutex;
    std::string log;
    std::string output;
    int listeners = 0;  // enabled consoles
    int subscription = 0;
};

ConsoleState& C() {
    static ConsoleState s;
    return s;
}

}  // namespace

void ConsoleToGUI::HandleLog(const engine::LogEntry& entry) {
    std::string line = entry.level == engine::LogLevel::Log
                           ? entry.message
                           : std::string(engine::LogLevelName(entry.level)) + ": " + entry.message;
    auto& s = C();
    std::lock_guard lock(s.mutex);
    s.output = entry.message;
    s.log = line + "\n" + s.log;
    if (engine::text::Utf8Length(s.log) > kMaxCharacters)
        s.log.resize(engine::text::Utf8Offset(s.log, kKeptCharacters));
}

ConsoleToGUI::ConsoleToGUI() = default;

ConsoleToGUI::~ConsoleToGUI() {
    // A world torn down without hooks still frees its components: let go of the log too.
    OnDisable();
}

void ConsoleToGUI::OnEnable() {
    if (!window_)
        if (auto* renderer = engine::render::RenderSystem::CurrentOrNull()) {
            window_ = std::make_unique<engine::text::LogConsole>(*renderer);
            window_->SetVisible(true);
            windowRenderer_ = renderer;
        }
    if (listening_) return;
    listening_ = true;
    auto& s = C();
    std::lock_guard lock(s.mutex);
    if (s.listeners++ == 0) s.subscription = engine::Log::Subscribe(&ConsoleToGUI::HandleLog);
}

void ConsoleToGUI::CloseWindow() {
    if (!window_) return;
    if (engine::render::RenderSystem::CurrentOrNull() == windowRenderer_) {
        window_.reset();
    } else {
        // Its renderer is gone (the app destroys it before the world): the window cannot unhook
        // its draw source from it any more, so it is kept, unused, until the process ends.
        static auto* orphans = new std::vector<engine::text::LogConsole*>();
        orphans->push_back(window_.release());
    }
    windowRenderer_ = nullptr;
}

void ConsoleToGUI::OnDisable() {
    CloseWindow();
    if (!listening_) return;
    listening_ = false;
    int id = 0;
    {
        auto& s = C();
        std::lock_guard lock(s.mutex);
        if (--s.listeners == 0) std::swap(id, s.subscription);
    }
    // Outside the lock: the log may be delivering to HandleLog on another thread.
    if (id) engine::Log::Unsubscribe(id);
}

std::string ConsoleToGUI::myLog() {
    std::lock_guard lock(C().mutex);
    return C().log;
}

void ConsoleToGUI::SetLog(std::string text) {
    std::lock_guard lock(C().mutex);
    C().log = std::move(text);
}

std::string ConsoleToGUI::output() {
    std::lock_guard lock(C().mutex);
    return C().output;
}

void ConsoleToGUI::Clear() {
    std::lock_guard lock(C().mutex);
    C().log.clear();
    C().output.clear();
}

}  // namespace foundation
