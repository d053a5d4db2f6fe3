/*
 * Keeps the address behind each handle in a slot and compares generations on lookup, so an id can
 * outlive its object without dangling. Freed slots go on a list that registration drains before it
 * grows the table.
 */
#include "engine/handle.hpp"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> free;
    size_t live = 0;
};
Table& T() {
    static Table table;
    return table;
}
}  // namespace

ObjectId ObjectTable::Register(Object* object) {
    auto& t = T();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = uint32_t(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot].object = object;
    ++t.live;
    return {slot, t.slots[slot].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    auto& t = T();
    if (id.slot == 0 || id.slot >= t.slots.size()) return;
    Slot& s = t.slots[id.slot];
    if (s.generation != id.generation || !s.object) return;
    s.object = nullptr;
    // The bump makes ids already handed out mismatch: after {3, 1} is unregistered, the next
    // object in slot 3 gets {3, 2}. On wraparound 0 is skipped, because it marks the empty id.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(id.slot);
    --t.live;
}

Object* ObjectTable::Get(ObjectId id) {
    auto& t = T();
    if (id.generation == 0 || id.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectTable::LiveCount() { return T().live; }

}  // namespace engine
