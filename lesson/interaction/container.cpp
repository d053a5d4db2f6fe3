/*
 * Reparents an object to a numbered slot, looked up by name under a holder. A random draw or a
 * search from `index` picks the slot, and the holder itself is the fallback. Only the in-order
 * search uses `index`, which persists between calls.
 */
#include "lesson/interaction/container.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "lesson/interaction/element_name.hpp"

namespace lesson {

using engine::GameObject;

namespace {
GameObject* Slot(const GameObject& holder, int i) { return DirectChild(holder, std::to_string(i)); }
bool IsFree(const GameObject& slot) {
    // Destroyed children may still be listed, so only live ones occupy a slot.
    for (auto& ch : slot.children())
        if (ch->Alive()) return false;
    return true;
}
void Keep(GameObject& obj, GameObject& parent) { obj.transform().SetParent(&parent.transform(), true); }
}  // namespace

void Container::SetNextObjectParent(GameObject& obj, bool randomPosition) {
    GameObject* holder = nullptr;
    if (selfContainer)
        holder = &gameObject();
    else
        holder = DirectChild(gameObject(), "container");
    if (!holder) {
        Keep(obj, gameObject());
        return;
    }
    containerObj = engine::Handle<GameObject>(holder);

    if (randomPosition) {
        for (int t = 0; t < kMaxTries; ++t) {
            int p = engine::Random::Shared().Range(0, int(holder->children().size()));
            GameObject* slot = Slot(*holder, p);
            if (!slot) break;  // the draw named a child that is not a slot
            if (IsFree(*slot)) {
                Keep(obj, *slot);
                return;
            }
        }
        Keep(obj, *holder);
        return;
    }

    for (int t = 0; t < kMaxTries; ++t) {
        GameObject* slot = Slot(*holder, index);
        if (!slot) {
            // Wraps within the same step: with slots 0 to 2, index 3 tests slot 0.
            index = 0;
            slot = Slot(*holder, 0);
        }
        if (slot && (ignoreOtherChildren || IsFree(*slot))) {
            Keep(obj, *slot);
            // Otherwise index stays on the filled slot, which the next call skips, or reuses if
            // emptied.
            if (ignoreOtherChildren) ++index;
            return;
        }
        if (!slot && ignoreOtherChildren) {
            engine::Log::Error("Container on '" + gameObject().path() + "': the holder '" + holder->name() +
                               "' has no slot \"0\"; the object goes into the holder itself");
            break;
        }
        ++index;
    }
    Keep(obj, *holder);
    // Unlike the random fallback, this moves the object onto the holder instead of keeping its
    // world position.
    obj.transform().SetPosition(holder->transform().position());
}

}  // namespace lesson
