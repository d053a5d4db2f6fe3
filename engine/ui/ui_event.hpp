// A list of listeners a UI component calls when something happens (a click, a value change).
// Listeners run in the order they were added. One that throws is logged and the others still
// run. A listener added during a call waits for the next call; one removed during a call is not
// called any more. A listener tied to an owner (a component, an object) is skipped and dropped
// once the owner is destroyed, so a listener never calls into a dead object.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/log.hpp"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn, const Object* owner = nullptr) {
        int id = nextId_++;
        Entry e{id, std::move(fn), {}, owner != nullptr};
        if (owner) e.owner = Handle<Object>(const_cast<Object*>(owner));
        entries_.push_back(std::move(e));
        return id;
    }
    bool RemoveListener(int id) {
        auto n = std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
        return n > 0;
    }
    void RemoveAllListeners() { entries_.clear(); }
    int listenerCount() const { return int(entries_.size()); }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.hasOwner && !e.owner; });
        std::vector<int> ids;
        ids.reserve(entries_.size());
        for (auto& e : entries_) ids.push_back(e.id);
        for (int id : ids) {
            auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries_.end() || (it->hasOwner && !it->owner)) continue;
            Listener fn = it->fn;  // the listener may remove itself
            try {
                fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("UI event listener failed: ") + ex.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        Handle<Object> owner;
        bool hasOwner;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine::ui
