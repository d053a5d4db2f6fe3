// The kit's process-wide message hub. The kit's pieces (cards, targets, answer buttons,
// minigames, randomizers, the scene shuffler, the progression) never hold each other for these
// notifications: whoever notices something raises an event here, and every piece that cares has
// subscribed a member function of its component. A component subscribes when it is created and
// unsubscribes the same function when it is destroyed.
//
// Rules of every event: a subscription is appended (the same function twice runs twice); an
// unsubscription removes the most recent matching one, or nothing. A raise works on the list as
// it was when the raise began, in subscription order, synchronously: changes made by listeners
// count from the next raise. A listener whose component has been destroyed is never called, even
// when it never unsubscribed. A listener that throws is logged; the others still run.
//
// Main thread in practice; subscribing is safe from any thread all the same: the list is never
// changed in place, a new one is built and swapped in with compare-and-swap.
#pragma once
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/handle.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"

namespace kit::core {

namespace detail {
void LogListenerFailure(const char* event, const engine::Handle<engine::Object>& owner, const char* what);
}

template <class... Args>
class HubEvent {
public:
    explicit HubEvent(const char* name) : name_(name) {}
    HubEvent(const HubEvent&) = delete;
    HubEvent& operator=(const HubEvent&) = delete;

    template <class C>
    void Subscribe(C* object, void (C::*fn)(Args...)) {
        if (!object) return;
        Listener l = Make(object, fn);
        Update([&](List& list) { list.push_back(l); });
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*fn)(Args...)) {
        if (!object) return;
        Listener key = Make(object, fn);
        Update([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (it->Same(key)) {
                    list.erase(std::next(it).base());
                    return;
                }
        });
    }
    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load();
        if (!snapshot || snapshot->empty()) return;
        for (const Listener& l : *snapshot) {
            if (!l.owner.Get()) continue;  // destroyed without unsubscribing
            try {
                l.call(args...);
            } catch (const std::exception& e) {
                detail::LogListenerFailure(name_, l.owner, e.what());
            }
        }
    }
    // Listeners whose components are alive.
    size_t ListenerCount() const {
        std::shared_ptr<const List> snapshot = list_.load();
        size_t n = 0;
        if (snapshot)
            for (auto& l : *snapshot) n += l.owner.Get() ? 1 : 0;
        return n;
    }
    // Tests: every listener gone.
    void Clear() { list_.store(std::make_shared<const List>()); }

private:
    struct Listener {
        engine::Handle<engine::Object> owner;
        std::type_index type{typeid(void)};
        std::array<unsigned char, 16> fn{};
        std::function<void(Args...)> call;
        bool Same(const Listener& o) const { return owner.Id() == o.owner.Id() && type == o.type && fn == o.fn; }
    };
    using List = std::vector<Listener>;

    template <class C>
    static Listener Make(C* object, void (C::*fn)(Args...)) {
        static_assert(sizeof(fn) <= 16, "member function pointers of this ABI are at most 16 bytes");
        Listener l;
        l.owner = engine::Handle<engine::Object>(object);
        l.type = std::type_index(typeid(fn));
        std::memcpy(l.fn.data(), &fn, sizeof(fn));
        engine::Handle<C> h(object);
        l.call = [h, fn](Args... a) {
            if (C* c = h.Get()) (c->*fn)(a...);
        };
        return l;
    }
    // Builds the next list from the current one and swaps it in, again if another thread won;
    // listeners of destroyed components are dropped on the way.
    template <class Edit>
    void Update(Edit edit) {
        std::shared_ptr<const List> current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>();
            if (current)
                for (auto& l : *current)
                    if (l.owner.Get()) next->push_back(l);
            edit(*next);
            std::shared_ptr<const List> frozen = std::move(next);
            if (list_.compare_exchange_weak(current, frozen)) return;
        }
    }

    const char* name_;
    std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
};

// The hub: nine events, each with its listener signature and its raise operation.
class EventDispatcher {
public:
    using ItemTouched = void(int index);
    using ItemsAppeared = void();
    using ItemSelected = void(bool correct);
    using SolutionSelected = void();
    using GameReset = void();
    using GamePaused = void(bool pause);
    using SceneLoad = void();
    using MinigameEnded = void();
    using LocalizeTexts = void();

    static inline HubEvent<int> ItemTouchedEvent{"ItemTouchedEvent"};
    static inline HubEvent<> ItemsAppearedEvent{"ItemsAppearedEvent"};
    static inline HubEvent<bool> ItemSelectedEvent{"ItemSelectedEvent"};
    static inline HubEvent<> SolutionSelectedEvent{"SolutionSelectedEvent"};
    static inline HubEvent<> GameResetEvent{"GameResetEvent"};
    static inline HubEvent<bool> GamePausedEvent{"GamePausedEvent"};
    static inline HubEvent<> SceneLoadEvent{"SceneLoadEvent"};
    static inline HubEvent<> MinigameEndedEvent{"MinigameEndedEvent"};
    static inline HubEvent<> LocalizeTextsEvent{"LocalizeTextsEvent"};

    static void OnItemTouched(int index) { ItemTouchedEvent.Raise(index); }
    static void OnItemsAppeared() { ItemsAppearedEvent.Raise(); }
    static void OnItemSelected(bool correct) { ItemSelectedEvent.Raise(correct); }
    static void OnSolutionSelected() { SolutionSelectedEvent.Raise(); }
    static void OnGameReset() { GameResetEvent.Raise(); }
    static void OnGamePaused(bool pause) { GamePausedEvent.Raise(pause); }
    static void OnSceneLoad() { SceneLoadEvent.Raise(); }
    static void OnMinigameEnded() { MinigameEndedEvent.Raise(); }
    static void OnLocalizeTexts() { LocalizeTextsEvent.Raise(); }
};

}  // namespace kit::core
