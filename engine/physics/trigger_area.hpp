// 2D trigger areas: boxes that tell the components on their objects when another area starts to
// overlap them, goes on overlapping, and stops, once per fixed step. Each area hears only about
// areas whose object's layer is in its `contactLayers` mask, so a drop target can listen to the
// pieces' layer alone. Areas of UI elements take their box from the element's rectangle.
//
// Timing: the engine checks every pair of enabled areas after each fixed step's FixedUpdate and
// before the routines waiting for a fixed step. A new overlap gives enter on that step and stay
// on every later step; the end of an overlap gives exit. An area that is disabled, deactivated
// or destroyed takes part in nothing from that moment on: no exit is sent for its overlaps, and
// a handler that disables an area stops the events still due to it in the same step. Enabled
// again over the same area, it gets a fresh enter.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {
class Engine;
}

namespace engine::physics {

class TriggerArea2D;

// Implemented by components that want to hear about the overlaps of the areas on their object.
// Handlers run inside the fixed step; they may move, disable and destroy objects and areas.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(TriggerArea2D& other) {}
    virtual void OnTriggerStay2D(TriggerArea2D& other) {}
    virtual void OnTriggerExit2D(TriggerArea2D& other) {}
};

// The mask of one layer, for contactLayers.
constexpr int LayerBit(int layer) { return layer >= 0 && layer < 31 ? (1 << layer) : 0; }
constexpr int kAllLayers = -1;

class TriggerArea2D : public Component {
public:
    // The box in the object's local units around `offset`. With fitRect (the default) a UI
    // element's own rectangle is the box and `size` is not read; an object without a rect
    // transform always uses `size`.
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool fitRect = true;
    // Layers (bits) of the areas this one hears about; every layer by default.
    int contactLayers = kAllLayers;

    // The box's corners in world units, in order around it.
    std::array<Vec2, 4> WorldCorners() const;
    // The same, worked out once per frame unless the object moves meanwhile (the several fixed
    // steps of one frame share it; a box resized by fixed-step code counts from the next frame).
    const std::array<Vec2, 4>& CachedWorldCorners() const;
    // Whether the two boxes share more than an edge (rotation and scale included).
    bool Overlaps(const TriggerArea2D& other) const;
    // Whether this area hears about areas on `layer`.
    bool Hears(int layer) const { return (contactLayers & LayerBit(layer)) != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable std::array<Vec2, 4> corners_{};
    mutable int64_t cornersFrame_ = -1;
    mutable uint64_t cornersStamp_ = 0;
};

// The areas of one engine and their overlaps; made on first use (Engine::Extension).
class TriggerSystem {
public:
    explicit TriggerSystem(Engine& engine);
    ~TriggerSystem();
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;

    static TriggerSystem& Current();

    void Add(TriggerArea2D& area);
    void Remove(TriggerArea2D& area);
    // One fixed step's checks and events; the engine runs it after each fixed step.
    void Step();

    size_t areaCount() const;
    size_t contactCount() const { return contacts_.size(); }

private:
    struct Contact {
        Handle<TriggerArea2D> a, b;
    };
    static uint64_t Key(ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
    static std::pair<uint64_t, uint64_t> PairKey(const TriggerArea2D& a, const TriggerArea2D& b);

    Engine& engine_;
    int service_ = 0;
    std::vector<Handle<TriggerArea2D>> areas_;
    std::map<std::pair<uint64_t, uint64_t>, Contact> contacts_;
};

// Registers TriggerArea2D with the type registry.
void RegisterPhysicsTypes();

}  // namespace engine::physics
