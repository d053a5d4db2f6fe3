// A list of handlers raised together: button clicks, value changes, a learner's change, the
// language change. Handlers run in the order added; one added during a raise waits for the next
// raise, one removed during a raise is not called any more. A handler tied to an owner is
// dropped once the owner is destroyed, so it never calls into a dead object. One that throws is
// logged (with its owner's path) and the others still run.
// Handlers belong to the object that holds the event: copying gives the copy no handlers, and
// assigning keeps the target's own.
#pragma once
#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.hpp"

namespace engine {

namespace detail {
// Logs a failed handler: "<what> failed (on '<owner path>'): <message>".
void LogHandlerFailure(const char* what, const Handle<Object>& owner, const char* message);
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    explicit Event(const char* what = "an event handler") : what_(what) {}
    Event(const Event& o) : what_(o.what_) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&& o) noexcept : what_(o.what_) {}
    Event& operator=(Event&&) noexcept { return *this; }

    // Returns an id for Remove (never 0). With an owner, the handler lives as long as it.
    int Add(Handler handler, Handle<Object> owner = {}) {
        bool owned = owner.Get() != nullptr;
        entries_.push_back({++lastId_, std::move(handler), owner, owned});
        return lastId_;
    }
    bool Remove(int id) { return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0; }
    void Clear() { entries_.clear(); }
    // Handlers whose owners are alive (or that have none).
    size_t count() const { return size_t(std::count_if(entries_.begin(), entries_.end(), Live)); }
    bool HasHandlers() const { return count() > 0; }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
        std::vector<int> ids;
        ids.reserve(entries_.size());
        for (auto& e : entries_) ids.push_back(e.id);
        for (int id : ids) {
            auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries_.end() || !Live(*it) || !it->handler) continue;
            Handler handler = it->handler;  // the entry may move while the handler runs
            Handle<Object> owner = it->owner;
            try {
                handler(args...);
            } catch (const std::exception& ex) {
                detail::LogHandlerFailure(what_, owner, ex.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
        Handle<Object> owner;
        bool owned;
    };
    static bool Live(const Entry& e) { return !e.owned || e.owner.Get() != nullptr; }

    std::vector<Entry> entries_;
    int lastId_ = 0;
    const char* what_;
};

}  // namespace engine
