// Process-wide log: plain lines with a level. Every fault the engine contains ends up here,
// so tests capture lines through LogCapture and the on-screen console subscribes to them.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(std::string message) { Write(LogLevel::Log, std::move(message)); }
    static void Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
    static void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }
    static void Write(LogLevel level, std::string message);

    // Listeners run on the thread that logs; keep them short and do not log from them.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Standard output echo (on by default in the executable, off in tests).
    static void SetEcho(bool on);
};

// Collects every entry written while it lives. Used by tests to assert on lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int id_;
};

}  // namespace engine
