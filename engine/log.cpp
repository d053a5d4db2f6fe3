/*
 * Delivers each log entry to standard output, if echo is on, and then to the subscribed listeners
 * on the calling thread. Two locks share the work: one guards the settings and the listener map
 * for short moments, the other is held for a whole delivery. Where both are needed, the dispatch
 * lock is taken first.
 */
#include "engine/log.hpp"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    // Held while listeners run, so an unsubscribed listener is never called afterwards, even by
    // a message from another thread (the preferences' writer); recursive for listeners that log.
    std::recursive_mutex dispatch;
    // Ordered by id, and ids count upwards, so listeners run in the order they subscribed.
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool echo = false;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "LOG";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "LOG";
}

void Log::Write(LogLevel level, std::string message) {
    LogEntry entry{level, std::move(message)};
    std::vector<Listener> listeners;
    bool echo;
    {
        std::lock_guard lock(State().mutex);
        echo = State().echo;
    }
    if (echo) {
        // The line is built whole and written in one call, since this runs outside both locks and
        // other threads may be echoing too.
        std::string line = std::string(LogLevelName(level)) + ": " + entry.message + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    std::lock_guard dispatching(State().dispatch);
    {
        // Listeners removed while this message waited for the dispatch are not called.
        std::lock_guard lock(State().mutex);
        // Copied so that the callbacks run without this mutex. It is not recursive, and a listener
        // that logs or subscribes would lock it again.
        for (auto& [id, l] : State().listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) l(entry);
}

int Log::Subscribe(Listener listener) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().listeners[id] = std::move(listener);
    return id;
}

void Log::Unsubscribe(int id) {
    // Waits for a delivery running on another thread to end. Taking the locks in the opposite
    // order to Write could deadlock.
    std::lock_guard dispatching(State().dispatch);
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

void Log::SetEcho(bool on) {
    std::lock_guard lock(State().mutex);
    State().echo = on;
}

LogCapture::LogCapture() {
    id_ = Log::Subscribe([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

// The listener holds a bare this, so it must be gone before the mutex and entries are destroyed.
LogCapture::~LogCapture() { Log::Unsubscribe(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
