/*
 * Turns a failed event handler into one log line that says where its owner sits, if that can still
 * be found.
 */
#include "engine/event.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"

namespace engine::detail {

void LogHandlerFailure(const char* what, const Handle<Object>& owner, const char* message) {
    std::string where;
    // The handler may have destroyed its owner before throwing; the message then goes out without
    // a location.
    if (Object* o = owner.Get()) {
        if (auto* go = dynamic_cast<GameObject*>(o))
            where = " (on '" + go->path() + "')";
        else if (auto* c = dynamic_cast<Component*>(o); c && c->Alive())
            where = " (" + c->TypeName() + " on '" + c->gameObject().path() + "')";
    }
    Log::Error(std::string(what) + " failed" + where + ": " + message);
}

}  // namespace engine::detail
