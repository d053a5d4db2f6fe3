// Where localised text goes: the label components of an object. The screen layer's labels are
// bound here once (RegisterFoundationTypes binds the engine's rich-text and plain labels), so
// the text components of this layer write into any label kind without knowing its header.
// Rich-text kinds are preferred to plain ones, and within each group the first bound wins.
#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace foundation {

// One label found on an object, kept by handle: writing to a destroyed label throws
// engine::DeadHandleError, which the hook guard logs.
class LabelTarget {
public:
    LabelTarget() = default;
    explicit operator bool() const { return static_cast<bool>(label_); }
    engine::Component* component() const { return label_.Get(); }
    void Write(const std::string& text) const;
    std::string Read() const;

private:
    friend class LabelKinds;
    engine::Handle<engine::Component> label_;
    int kind_ = -1;
};

class LabelKinds {
public:
    enum class Group { Rich, Plain };

    // Binds a label component type with its text accessors; binding a type again replaces it.
    template <class T>
    static void Bind(Group group, std::function<void(T&, const std::string&)> write,
                     std::function<std::string(const T&)> read) {
        Add(group, typeid(T),
            [](engine::GameObject& o) -> engine::Component* { return o.GetComponent<T>(); },
            [write](engine::Component& c, const std::string& s) { write(static_cast<T&>(c), s); },
            [read](const engine::Component& c) { return read(static_cast<const T&>(c)); });
    }

    // The preferred label of the object in a group (null handle when it has none).
    static LabelTarget Find(engine::GameObject& object, Group group);
    // A rich-text label, else a plain one.
    static LabelTarget FindAny(engine::GameObject& object);
    // Writes into the object's preferred label; false when it has none.
    static bool Write(engine::GameObject& object, const std::string& text);
    static size_t count();

private:
    friend class LabelTarget;
    struct Kind {
        Group group;
        std::type_index type;
        std::function<engine::Component*(engine::GameObject&)> find;
        std::function<void(engine::Component&, const std::string&)> write;
        std::function<std::string(const engine::Component&)> read;
    };
    static void Add(Group group, std::type_index type, std::function<engine::Component*(engine::GameObject&)> find,
                    std::function<void(engine::Component&, const std::string&)> write,
                    std::function<std::string(const engine::Component&)> read);
    static std::vector<Kind>& Kinds();
};

}  // namespace foundation
