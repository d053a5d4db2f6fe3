// A list of handlers raised together, for the store's change notifications. Handlers belong to
// the object that holds the event: copying a record gives the copy no handlers, and assigning
// one record to another keeps the target's handlers.
#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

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

    // Returns an id for Remove.
    int Add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.first == id; }),
                        handlers_.end());
    }
    bool HasHandlers() const { return !handlers_.empty(); }
    int HandlerCount() const { return int(handlers_.size()); }

    // Calls every handler in the order added. A handler may add or remove handlers; one removed
    // during the call is not called afterwards, one added is called from the next raise on.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& [id, fn] : snapshot) {
            bool present = std::any_of(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.first == id; });
            if (present && fn) fn(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace learners
