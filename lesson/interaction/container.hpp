// Container: a holder (a basket, a tray, a frame) with numbered slot children "0", "1", ...
// that takes dropped or dealt objects into its next free slot, in order or at random. The
// slots live under the holder's child "container", or directly under the holder with
// selfContainer. A slot is free when it has no children; the holder may have other children
// besides its slots. Every search gives up after 100 steps and then places the object in the
// holder itself, so an object is always placed.
#pragma once
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace lesson {

class Container : public engine::Component {
public:
    int index = 0;  // the slot at which the next in-order search starts; callers may preset it
    engine::Handle<engine::GameObject> containerObj;  // the holder the last call used
    bool selfContainer = false;        // the slots are this object's own children
    bool ignoreOtherChildren = false;  // in order: take the slot at `index` even when occupied

    // Parents obj to the next slot (keeping its world position). Without a "container" child
    // and without selfContainer, obj simply becomes this object's child.
    void SetNextObjectParent(engine::GameObject& obj, bool randomPosition);

    static constexpr int kMaxTries = 100;
};

}  // namespace lesson
