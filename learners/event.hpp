// A list of handlers raised together, for the store's change notifications. Handlers belong to
// the object that holds the event: copying a record gives the copy no handlers, and assigning
// one record to another keeps the target's handlers.
#pragma once
#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/handle.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"

namespace learners {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept {}
    Event& operator=(Event&&) noexcept { return *this; }

    // Returns an id for Remove (never 0). With an owner (the subscribing component), the handler
    // is dropped once the owner is destroyed, even if it never unsubscribed.
    int Add(Handler handler, engine::Handle<engine::Object> owner = {}) {
        bool owned = owner.Get() != nullptr;
        handlers_.push_back({++lastId_, std::move(handler), owner, owned});
        return lastId_;
    }
    void Remove(int id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.id == id; }),
                        handlers_.end());
    }
    bool HasHandlers() const {
        return std::any_of(handlers_.begin(), handlers_.end(), [](auto& h) { return Live(h); });
    }

    // Calls every live handler in the order added. A handler may add or remove handlers; one
    // removed during the call is not called afterwards, one added is called from the next raise
    // on. A handler that throws is logged and the others still run.
    void Invoke(Args... args) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](auto& h) { return !Live(h); }),
                        handlers_.end());
        auto snapshot = handlers_;
        for (auto& entry : snapshot) {
            auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.id == entry.id; });
            if (it == handlers_.end() || !Live(*it) || !entry.handler) continue;
            try {
                entry.handler(args...);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("a change handler failed: ") + e.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
        engine::Handle<engine::Object> owner;
        bool owned;
    };
    static bool Live(const Entry& e) { return !e.owned || e.owner.Get() != nullptr; }

    std::vector<Entry> handlers_;
    int lastId_ = 0;
};

}  // namespace learners
