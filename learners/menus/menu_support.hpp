// Small pieces the menu screens share: a subscription to a learner's event that can be ended
// without touching the learner record, one to the language change, the rule for a typed learner
// name, the list rebuild of a container and the way a panel is closed.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "learners/event.hpp"

namespace engine {
struct Template;
}

namespace learners {

// One handler on a learners::Event, alive exactly as long as this subscription. Ending it never
// reaches into the event's owner, so a screen can drop its handler on a learner that may since
// have been replaced by a profile load (the handler is then simply never called again, and the
// event forgets it at its next raise). Destroying the subscription ends it too.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() = default;

    // Ends any previous subscription, then adds the handler to the event.
    template <class... Args>
    void Subscribe(Event<Args...>& event, std::function<void(Args...)> handler) {
        Reset();
        token_ = std::make_unique<engine::Object>();
        event.Add(std::move(handler), engine::Handle<engine::Object>(token_.get()));
    }
    void Reset() { token_.reset(); }
    bool active() const { return token_ != nullptr; }

private:
    std::unique_ptr<engine::Object> token_;
};

// A screen's handler on the language change, so that the texts it wrote itself follow the
// language like every LoadText label. Subscribe while the texts are shown (when enabled), Reset
// when hidden; destroying the subscription ends it too.
class LanguageSubscription {
public:
    LanguageSubscription() = default;
    LanguageSubscription(const LanguageSubscription&) = delete;
    LanguageSubscription& operator=(const LanguageSubscription&) = delete;
    ~LanguageSubscription() { Reset(); }

    // Ends any previous subscription; `owner` bounds the handler's life as well.
    void Subscribe(engine::Component& owner, std::function<void()> refresh);
    void Reset();
    bool active() const { return id_ != 0; }

private:
    int id_ = 0;
};

namespace menus {

// The name as typed without the blanks (spaces, tabs, line breaks, no-break and ideographic
// spaces) around it.
std::string TrimBlanks(std::string_view typed);
// Characters (code points) of the trimmed name.
size_t NameLength(std::string_view typed);

// Destroys every child of the container at the end of the frame and takes them out of its
// layout at once, so rows made in the same frame are the only ones laid out and found.
void ClearChildren(engine::Transform& container);
// A copy of a template under the container; throws std::logic_error naming the component and
// the field when the template is missing (the hook guard logs it).
engine::GameObject& MakeChild(const std::shared_ptr<engine::Template>& rowTemplate, engine::Transform& container,
                              const engine::Component& owner, const char* field);

// Hides a panel: with a closing animation when the panel has a PopupAnimated, else at once.
void ClosePanel(engine::GameObject& panel);
// Shows a panel (a PopupAnimated on it plays its opening).
void OpenPanel(engine::GameObject& panel);

}  // namespace menus
}  // namespace learners
