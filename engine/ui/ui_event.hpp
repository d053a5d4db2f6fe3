// A list of listeners a UI component calls when something happens (a click, a value change),
// with the engine's event rules (engine/event.hpp): order kept, owners checked, failures logged.
#pragma once
#include "engine/event.hpp"

namespace engine::ui {

template <class... Args>
class UiEvent : public Event<Args...> {
public:
    using Listener = typename Event<Args...>::Handler;
    UiEvent() : Event<Args...>("a UI event listener") {}

    int AddListener(Listener fn, const Object* owner = nullptr) {
        return this->Add(std::move(fn), Handle<Object>(const_cast<Object*>(owner)));
    }
    bool RemoveListener(int id) { return this->Remove(id); }
    void RemoveAllListeners() { this->Clear(); }
    int listenerCount() const { return int(this->count()); }
};

}  // namespace engine::ui
