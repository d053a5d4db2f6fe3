// Scene-placed single instances reached through a static accessor, and the component that
// keeps the one persistent "GameManager" object alive across scene loads.
#pragma once
#include "engine/engine.hpp"
#include "engine/object.hpp"

namespace foundation {

// Base of every scene-placed manager. The first live instance wins; a later duplicate destroys
// only its own component at creation, before its InheritedAwake could run. Subclasses set
// themselves up in InheritedAwake, which may run twice for an instance first reached through
// Ref() before its own creation (another object's Awake during the same load).
template <class T>
class Singleton : public engine::Component {
public:
    // The recorded live instance, else the first active instance in the loaded scenes (whose
    // InheritedAwake then runs), else null (nothing recorded).
    static T* Ref() {
        if (T* t = reference_.Get()) return t;
        engine::Engine* eng = engine::Engine::CurrentOrNull();
        T* found = eng ? eng->world().FindObjectOfType<T>() : nullptr;
        reference_ = engine::Handle<T>(found);
        if (found) found->InheritedAwake();
        return found;
    }
    static void SetRef(T* value) { reference_ = engine::Handle<T>(value); }

    void Awake() final {
        T* recorded = reference_.Get();
        if (recorded && recorded != static_cast<T*>(this)) {
            gameObject().world()->DestroyImmediate(this);
            return;
        }
        reference_ = engine::Handle<T>(static_cast<T*>(this));
        InheritedAwake();
    }

    virtual void InheritedAwake() {}

private:
    static inline engine::Handle<T> reference_;
};

// Keeps exactly one "GameManager" object for the life of the process: the first one created
// wins and survives every load; a later scene's copy is destroyed whole at creation.
class GameManagerSingletonController : public engine::Component {
public:
    static inline engine::Handle<GameManagerSingletonController> gameManagerInstance;
    void Awake() override;
};

}  // namespace foundation
