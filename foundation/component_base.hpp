// Common component base with a handful of component helpers for subclasses.
#pragma once
#include <exception>
#include <string_view>
#include <vector>

#include "engine/object.hpp"

namespace foundation::core {

class MonoBehaviourBase : public engine::Component {
protected:
    // The T on this object, or a new one added to it.
    template <class T>
    T* AddComponent() {
        return AddOrGetComponent<T>(&gameObject());
    }
    // A new component on gameObj by registered type name; null (logged) when the name is unknown.
    engine::Component* AddComponent(engine::GameObject* gameObj, std::string_view componentName) {
        return gameObj ? gameObj->AddComponent(componentName) : nullptr;
    }
    // True when go or any of its active descendants carries a T.
    template <class T>
    static bool HasComponent(const engine::GameObject* go) {
        return go && go->GetComponentInChildren<T>(false) != nullptr;
    }
    template <class T>
    static T* AddOrGetComponent(engine::GameObject* gameObj) {
        if (!gameObj) return nullptr;
        if (T* t = gameObj->GetComponent<T>()) return t;
        return gameObj->AddComponent<T>();
    }
    // Every T on tr's object and its active descendants, in hierarchy order.
    template <class T>
    static std::vector<T*> GetComponentFromChildren(const engine::Transform* tr) {
        return tr ? tr->gameObject().GetComponentsInChildren<T>(false) : std::vector<T*>{};
    }
    // The nearest ancestor (never the object itself) with the tag / the exact name.
    static engine::GameObject* FindParentWithTag(const engine::GameObject* child, std::string_view tag) {
        for (auto* p = child ? child->parent() : nullptr; p; p = p->parent())
            if (p->tag() == tag) return p;
        return nullptr;
    }
    static engine::GameObject* FindParentByName(const engine::GameObject* child, std::string_view name) {
        for (auto* p = child ? child->parent() : nullptr; p; p = p->parent())
            if (p->name() == name) return p;
        return nullptr;
    }
    void ReviewException(const std::exception&) {}
};

}  // namespace foundation::core
