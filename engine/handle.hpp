// Handles to engine objects (game objects and components). A handle is a slot index plus a
// generation: once its target is destroyed it reads as null, even when the slot is reused.
// Anything kept beyond one call (routines, tweens, listeners, "the dragged object") is a handle.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code uses a handle whose target is gone; the callback guard logs it.
class DeadHandleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class Object;

// Process-wide table of live objects. Main thread only.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Get(ObjectId id);
    static size_t LiveCount();
};

// Base of every object a handle can name. Registration and unregistration are done by the
// engine: an object is "alive" from construction until it is destroyed (not until its memory
// is freed, which may happen later at a safe point of the frame).
class Object {
public:
    Object() : id_(ObjectTable::Register(this)) {}
    virtual ~Object() { MarkDead(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    bool Alive() const { return alive_; }

protected:
    // Called by the engine when the object is destroyed; handles read null from here on.
    void MarkDead() {
        if (alive_) {
            alive_ = false;
            ObjectTable::Unregister(id_);
        }
    }

private:
    ObjectId id_;
    bool alive_ = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? target->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const {
        Object* o = ObjectTable::Get(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    // The target; throws DeadHandleError when it is gone (the guard around callbacks logs it).
    T& Ref() const {
        T* t = Get();
        if (!t) throw DeadHandleError("use of a destroyed or missing object");
        return *t;
    }
    T* operator->() const { return &Ref(); }
    T& operator*() const { return Ref(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_{};
};

// Live-instance test for raw pointers and handles alike.
template <class T>
bool IsAlive(const Handle<T>& h) { return static_cast<bool>(h); }

}  // namespace engine
