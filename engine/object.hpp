// The scene graph: game objects own their children and their components; components are the
// behaviour. The engine drives every hook in a fixed order (see docs/architecture.md); the
// bookkeeping lives in non-virtual engine code, so an override never has to call a base hook.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;

// Base of all behaviour. Hooks, in the order the engine calls them:
//  Awake      once, when the object is first active in the hierarchy (instantiation, scene
//             load or first activation). Other objects of the same load may not be awake yet.
//  OnEnable   after Awake and on every later enable or activation.
//  Start      once, before the first Update, on the frame after the component was enabled.
//  FixedUpdate, Update, LateUpdate   every frame (fixed rate for FixedUpdate) while enabled.
//  OnDisable  on disable, deactivation and before OnDestroy.
//  OnDestroy  once, when destroyed, if Awake ran.
//  OnApplicationQuit  once, when the engine shuts down, on every component that woke, before
//             the objects go (no OnDisable or OnDestroy follows then).
// A hook that throws is logged with the component's type and object path; the frame goes on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const;
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return enabledCalled_; }
    // Loader use on inert objects: sets the flag without running hooks.
    void SetEnabledInert(bool on) { enabled_ = on; }

    // Registered type name (or the C++ type name for unregistered test types).
    std::string TypeName() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    // Spare bits a subsystem may cache facts of this component's type in (the canvas walk keeps
    // which canvas roles the type plays); 0xFF until set.
    mutable uint8_t typeFacts = 0xFF;

    template <class T>
    T* GetComponent() const;
    template <class T>
    Handle<T> handle() {
        return Handle<T>(static_cast<T*>(this));
    }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool destroyPending_ = false;
    bool inUpdateList_ = false;
};

// Position, rotation and scale relative to the parent. World values compose as a 2D affine
// transform (rotation about z); z positions add up and are kept for ordering and cameras.
class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; Changed(); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; Changed(); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; Changed(); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;  // world rotation: the sum of the chain's rotations
    void SetEulerAngles(Vec3 world);
    float rotationZ() const { return eulerAngles().z; }
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Reparents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;  // throws std::out_of_range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a "a/b/c" path below this transform; nullptr when absent.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform& other) const;

    // A monotonically increasing stamp bumped whenever this or an ancestor moves; lets
    // layout and rendering caches know when to recompute.
    uint64_t changeStamp() const { return stamp_; }

protected:
    // Hook for derived transforms (the UI rect transform) when the parent changes.
    virtual void OnTransformParentChanged() {}
    void Changed();

private:
    friend class GameObject;
    friend class World;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t stamp_ = 0;
};

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // "Root/Child/Grandchild"
    std::string path() const;
    // The world this object lives in; nullptr for templates (inert assets).
    World* world() const { return world_; }
    bool isTemplate() const { return world_ == nullptr; }
    bool destroyPending() const { return destroyPending_; }
    int sceneHandle() const;

    // Adds a component. On an object active in the hierarchy, Awake and OnEnable run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component by its registered type name; nullptr (and an error) if unknown.
    Component* AddComponent(std::string_view typeName);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    Handle<GameObject> handle() { return Handle<GameObject>(this); }

    // Loader use, on inert objects (templates and scenes being built): no hooks run.
    void AddComponentInert(std::unique_ptr<Component> c);
    void SetActiveInert(bool on) { activeSelf_ = on; }
    void AdoptChildInert(std::unique_ptr<GameObject> child);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void SetWorldRecursive(World* w);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    int scene_ = 0;  // scene handle of the root this object hangs from
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

}  // namespace engine
