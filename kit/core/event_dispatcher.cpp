/*
 * Builds the log line for a listener that threw; the owner shows as "?" if it is no longer alive,
 * for example after destroying itself before throwing.
 */
#include "kit/core/event_dispatcher.hpp"

#include "engine/object.hpp"

namespace kit::core::detail {

void LogListenerFailure(const char* event, const engine::Handle<engine::Object>& owner, const char* what) {
    std::string where = "?";
    if (auto* c = dynamic_cast<engine::Component*>(owner.Get())) where = c->TypeName() + " on '" + c->gameObject().path() + "'";
    engine::Log::Error(std::string("EventDispatcher.") + event + ": the listener of " + where + " failed: " + what);
}

}  // namespace kit::core::detail
