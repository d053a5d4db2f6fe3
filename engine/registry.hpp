// The registry of component types by name, with the fields each type lets data files set.
// One table serves scene and template loading, AddComponent by name and Instantiate (which
// copies registered fields, like a data round trip, and remaps references inside the copy).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {

class Resources;
using Json = nlohmann::json;

// Names of an enumeration's values, for data files: specialise with EM_ENUM_NAMES.
template <class E>
struct EnumNames;

// When two names share a value, the first listed is returned. A value without a name gives an
// empty view.
template <class E>
std::string_view EnumToString(E value) {
    for (auto& [n, v] : EnumNames<E>::Values())
        if (v == value) return n;
    return {};
}
// An unknown name leaves out as it was, so a field keeps its previous value after a bad entry.
template <class E>
bool EnumFromString(std::string_view name, E& out) {
    for (auto& [n, v] : EnumNames<E>::Values())
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

// Old id -> object of the copy, used to point references inside a cloned subtree at the copy.
struct IdRemap {
    std::unordered_map<uint64_t, Object*> map;
    // Slot in the high 32 bits, generation in the low ones, so a reused slot gets another key.
    // Slot 2 with generation 5 gives 8589934597.
    static uint64_t Key(ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
    void Add(ObjectId from, Object* to) { map[Key(from)] = to; }
    // Null means that the object was not part of the copied subtree; the caller then leaves the
    // reference as it is.
    Object* Find(ObjectId id) const {
        auto it = map.find(Key(id));
        return it == map.end() ? nullptr : it->second;
    }
};

// State of one document load: where we are (for messages) and the work left for the end.
struct LoadContext {
    std::string file;
    std::string objectPath;
    // List and record loaders extend this while they go down and restore it afterwards, so an
    // error names the exact element.
    std::string field;
    Resources* resources = nullptr;
    std::vector<std::string> errors;
    std::vector<std::function<void()>> deferred;
    // Finds an object of the document by path ("Root/Child"); set by the loader.
    std::function<GameObject*(std::string_view)> resolve;

    // Reads, for example, "menu.json: object 'Root/Child': field 'items[2]'". It uses the current
    // state, so deferred work has to take the text beforehand.
    std::string Where() const {
        return file + ": object '" + objectPath + "': field '" + field + "'";
    }
    // Collects instead of throwing, so loading goes on with the next field. It returns nothing,
    // which lets loaders write "return ctx.Error(...)".
    void Error(std::string_view message) { errors.push_back(Where() + ": " + std::string(message)); }
};

// A list of member fields of an owner type (a component or a plain record).
template <class Owner>
struct MemberField {
    std::string name;
    std::string kind;
    // The three functions hide the member's own type, so fields of different types fit in one
    // list. Each gets the owner as an argument and stores no object.
    std::function<void(Owner&, const Json&, LoadContext&)> load;
    std::function<void(Owner&, const Owner&)> copy;
    std::function<void(Owner&, const IdRemap&)> remap;
};

// The second parameter lets whole families, such as enumerations and records, be matched by a
// condition. A member type with no matching specialisation does not compile.
template <class M, class = void>
struct FieldTraits;  // Kind(), Load(const Json&, M&, LoadContext&), Remap(M&, const IdRemap&)

template <class Owner>
class FieldList {
public:
    template <class M, class C>
    FieldList& Field(std::string name, M C::*member) {
        // The member may be declared in a base of Owner, so C is deduced separately and each
        // function converts the owner to C first.
        static_assert(std::is_base_of_v<C, Owner>, "member of another type");
        fields_.push_back(MemberField<Owner>{
            std::move(name), FieldTraits<M>::Kind(),
            [member](Owner& o, const Json& j, LoadContext& ctx) {
                FieldTraits<M>::Load(j, static_cast<C&>(o).*member, ctx);
            },
            [member](Owner& dst, const Owner& src) {
                static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
            },
            [member](Owner& o, const IdRemap& r) { FieldTraits<M>::Remap(static_cast<C&>(o).*member, r); }});
        return *this;
    }
    std::vector<MemberField<Owner>>& fields() { return fields_; }
    const std::vector<MemberField<Owner>>& fields() const { return fields_; }

protected:
    std::vector<MemberField<Owner>> fields_;
};

// What the registry knows of one component type. The fields take a plain Component, so callers can
// handle them without knowing the concrete type.
struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    // Empty for a type that is abstract or has no default constructor; test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<MemberField<Component>> fields;
    std::vector<std::string> bases;  // registered base type names, nearest first

    // Returns the first match. If a derived type repeats a name taken over by Base, whichever was
    // added first is the one found. The pointer is good while the list is unchanged.
    const MemberField<Component>* FindField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

// Collects the fields of T in a form that works on Component. Its own Field hides the inherited
// one, because the way from Component to the member leads down through T.
template <class T>
class TypeBuilder : public FieldList<Component> {
public:
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "member of another type");
        fields_.push_back(MemberField<Component>{
            std::move(name), FieldTraits<M>::Kind(),
            [member](Component& o, const Json& j, LoadContext& ctx) {
                // The downcast is not checked at run time: the object must really be a T or derive
                // from it. A field may therefore be used only with objects of the type it was
                // registered for.
                FieldTraits<M>::Load(j, static_cast<C&>(static_cast<T&>(o)).*member, ctx);
            },
            [member](Component& dst, const Component& src) {
                static_cast<C&>(static_cast<T&>(dst)).*member =
                    static_cast<const C&>(static_cast<const T&>(src)).*member;
            },
            [member](Component& o, const IdRemap& r) {
                FieldTraits<M>::Remap(static_cast<C&>(static_cast<T&>(o)).*member, r);
            }});
        return *this;
    }
    // Takes the fields of an already registered base type.
    TypeBuilder& Base(std::string_view baseName);
    // Moves the collected lists out, so a builder can be used for one Build only.
    TypeInfo Build(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = std::type_index(typeid(T));
        // Decided at compile time, since "new T()" would not compile for an abstract type; such a
        // type can still be registered as a base.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.fields = std::move(fields_);
        info.bases = std::move(bases_);
        return info;
    }

private:
    std::vector<std::string> bases_;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Registers T under a name; describe(builder) lists its fields. Re-registering a name
    // replaces the entry (tests register their own small types).
    template <class T>
    const TypeInfo& Register(std::string name, const std::function<void(TypeBuilder<T>&)>& describe = {}) {
        // Describe runs before Add, so any base it names has to be registered by then.
        TypeBuilder<T> b;
        if (describe) describe(b);
        return Add(b.Build(std::move(name)));
    }
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    std::vector<std::string> Names() const;  // sorted
    // true when the type named `name` is `base` or derives from it (by registered bases).
    bool IsA(std::string_view name, std::string_view base) const;

private:
    const TypeInfo& Add(TypeInfo info);
    // Owns the entries. Each sits in its own allocation, so its address stays the same while the
    // map grows and the raw pointers in byType_ remain good.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Base(std::string_view baseName) {
    // Fields are copied from the base as it is now; registering that base again later does not
    // change this type.
    const TypeInfo* base = TypeRegistry::Get().Find(baseName);
    if (!base) throw std::logic_error("base type '" + std::string(baseName) + "' is not registered");
    for (auto& f : base->fields) fields_.push_back(f);
    // The direct base comes first, then its own bases. If Leaf names Middle and Middle names Root,
    // Leaf gets {Middle, Root}, and IsA finds Root without a further lookup.
    bases_.push_back(base->name);
    for (auto& b : base->bases) bases_.push_back(b);
    return *this;
}

// ---- Field kinds -----------------------------------------------------------------------

namespace detail {
// Integers count as numbers, so 3 gives 3.0; text and booleans are refused and leave out
// unchanged.
inline bool NumberTo(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
std::string JsonType(const Json& j);
// A JSON integer that fits in 32 bits (never wrapped); nullopt for anything else.
std::optional<int> Int32Of(const Json& j);
bool LoadVec(const Json& j, float* out, int n, LoadContext& ctx, std::string_view what);
}  // namespace detail

template <>
struct FieldTraits<int> {
    static std::string Kind() { return "int"; }
    static void Load(const Json& j, int& v, LoadContext& ctx) {
        // A number written as 3.0 is a float to the JSON library and is refused. Testing the kind
        // apart from the range gives each fault its own message.
        if (!j.is_number_integer()) return ctx.Error("expected an integer, found " + detail::JsonType(j));
        if (auto i = detail::Int32Of(j)) {
            v = *i;
            return;
        }
        ctx.Error("the integer " + j.dump() + " is outside the range -2147483648 to 2147483647");
    }
    static void Remap(int&, const IdRemap&) {}
};
template <>
struct FieldTraits<float> {
    static std::string Kind() { return "float"; }
    static void Load(const Json& j, float& v, LoadContext& ctx) {
        double d;
        if (!detail::NumberTo(j, d)) return ctx.Error("expected a number, found " + detail::JsonType(j));
        v = float(d);
    }
    static void Remap(float&, const IdRemap&) {}
};
template <>
struct FieldTraits<double> {
    // Data files see one kind for both precisions.
    static std::string Kind() { return "float"; }
    static void Load(const Json& j, double& v, LoadContext& ctx) {
        if (!detail::NumberTo(j, v)) ctx.Error("expected a number, found " + detail::JsonType(j));
    }
    static void Remap(double&, const IdRemap&) {}
};
template <>
struct FieldTraits<bool> {
    static std::string Kind() { return "bool"; }
    static void Load(const Json& j, bool& v, LoadContext& ctx) {
        // 0 and 1 are not taken for false and true.
        if (!j.is_boolean()) return ctx.Error("expected true or false, found " + detail::JsonType(j));
        v = j.get<bool>();
    }
    static void Remap(bool&, const IdRemap&) {}
};
template <>
struct FieldTraits<std::string> {
    static std::string Kind() { return "string"; }
    static void Load(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a string, found " + detail::JsonType(j));
        v = j.get<std::string>();
    }
    static void Remap(std::string&, const IdRemap&) {}
};
template <>
struct FieldTraits<Vec2> {
    static std::string Kind() { return "vec2"; }
    static void Load(const Json& j, Vec2& v, LoadContext& ctx) {
        // Loaded into a temporary, so a list that fails at its second number does not leave v half
        // changed.
        float f[2] = {v.x, v.y};
        if (detail::LoadVec(j, f, 2, ctx, "[x, y]")) v = {f[0], f[1]};
    }
    static void Remap(Vec2&, const IdRemap&) {}
};
template <>
struct FieldTraits<Vec3> {
    static std::string Kind() { return "vec3"; }
    static void Load(const Json& j, Vec3& v, LoadContext& ctx) {
        // Starts from the current value, so a list of two keeps z: with v at (0, 0, 5), [1, 2]
        // gives (1, 2, 5).
        float f[3] = {v.x, v.y, v.z};
        if (detail::LoadVec(j, f, 3, ctx, "[x, y] or [x, y, z]")) v = {f[0], f[1], f[2]};
    }
    static void Remap(Vec3&, const IdRemap&) {}
};
template <>
struct FieldTraits<Color> {
    static std::string Kind() { return "color"; }
    static void Load(const Json& j, Color& v, LoadContext& ctx);
    static void Remap(Color&, const IdRemap&) {}
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Kind() { return "enum"; }
    static void Load(const Json& j, E& v, LoadContext& ctx) {
        // Values are written by name, never by number, so reordering the enumeration does not
        // change what a file means.
        if (!j.is_string()) return ctx.Error("expected a value name, found " + detail::JsonType(j));
        if (!EnumFromString(j.get<std::string>(), v)) {
            std::string names;
            for (auto& [n, _] : EnumNames<E>::Values()) names += (names.empty() ? "" : ", ") + std::string(n);
            ctx.Error("unknown value \"" + j.get<std::string>() + "\" (one of: " + names + ")");
        }
    }
    static void Remap(E&, const IdRemap&) {}
};
template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Kind() { return "list of " + FieldTraits<T>::Kind(); }
    static void Load(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected a list, found " + detail::JsonType(j));
        // The list in the file replaces the existing elements, defaults included; it does not add
        // to them.
        v.clear();
        // Needed for more than speed: a reference inside an element defers work that keeps the
        // element's address, and growing the vector later would move it.
        v.reserve(j.size());
        std::string base = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = base + "[" + std::to_string(i) + "]";
            // Added before loading, so an element that fails stays with its default and the
            // indices still match the file.
            v.emplace_back();
            FieldTraits<T>::Load(j[i], v.back(), ctx);
        }
        ctx.field = base;
    }
    static void Remap(std::vector<T>& v, const IdRemap& r) {
        for (auto& x : v) FieldTraits<T>::Remap(x, r);
    }
};

// A reference to an object (or a component on it) of the same scene or template, by path.
template <class T>
struct FieldTraits<Handle<T>> {
    static std::string Kind() { return "reference"; }
    static void Load(const Json& j, Handle<T>& v, LoadContext& ctx) {
        // Null clears the reference at once, so a file can undo a default.
        if (j.is_null()) {
            v.Reset();
            return;
        }
        if (!j.is_string()) return ctx.Error("expected an object path, found " + detail::JsonType(j));
        std::string path = j.get<std::string>();
        // Taken now, because ctx.field will name something else when the deferred step runs.
        std::string where = ctx.Where();
        auto* errors = &ctx.errors;
        auto* resolve = &ctx.resolve;
        // Waits because the target may come later in the document. The step keeps the address of v
        // and of two members of ctx, so both must stay in place, and resolve must be set, until it
        // has run.
        ctx.deferred.push_back([&v, path, where, errors, resolve] {
            GameObject* o = (*resolve)(path);
            if (!o) return errors->push_back(where + ": no object at path \"" + path + "\"");
            // A game object is the target itself and its transform is taken directly; any other
            // type is looked up among the object's components.
            if constexpr (std::is_same_v<T, GameObject>) {
                v = Handle<T>(o);
            } else if constexpr (std::is_same_v<T, Transform>) {
                v = Handle<T>(&o->transform());
            } else {
                T* c = o->GetComponent<T>();
                if (!c) return errors->push_back(where + ": object \"" + path + "\" has no component of the expected type");
                v = Handle<T>(c);
            }
        });
    }
    static void Remap(Handle<T>& v, const IdRemap& r) {
        // An id without an entry lies outside the copy and keeps its original target. The cast
        // relies on the map pairing each object with a copy of the same type.
        if (Object* o = r.Find(v.Id())) v = Handle<T>(static_cast<T*>(o));
    }
};

// A plain record configured as a JSON object: the record type lists its fields in
// `static void Describe(FieldList<R>&)`.
template <class R>
struct FieldTraits<R, std::void_t<decltype(R::Describe(std::declval<FieldList<R>&>()))>> {
    static const FieldList<R>& List() {
        // Describe runs once, on first use, and all records of this type share the list.
        static FieldList<R> list = [] {
            FieldList<R> l;
            R::Describe(l);
            return l;
        }();
        return list;
    }
    static std::string Kind() { return "record"; }
    static void Load(const Json& j, R& v, LoadContext& ctx) {
        if (!j.is_object()) return ctx.Error("expected an object, found " + detail::JsonType(j));
        std::string base = ctx.field;
        // Goes through the keys in the file, so a member it does not mention keeps its value.
        for (auto& [key, value] : j.items()) {
            // Gives nested positions such as "slots[1].size" in messages.
            ctx.field = base + "." + key;
            const MemberField<R>* f = nullptr;
            for (auto& mf : List().fields())
                if (mf.name == key) f = &mf;
            if (!f) {
                // A misspelt key is reported and skipped, and the other keys still load.
                ctx.Error("unknown field");
                continue;
            }
            f->load(v, value, ctx);
        }
        ctx.field = base;
    }
    static void Remap(R& v, const IdRemap& r) {
        // Passes on to each member, so references nested in records and lists are reached too.
        for (auto& f : List().fields()) f.remap(v, r);
    }
};

// Resource references (sprites, clips, data assets...) by path; loaded through Resources.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static std::string Kind() { return "resource"; }
    static void Load(const Json& j, std::shared_ptr<T>& v, LoadContext& ctx);
    // The copy shares the resource with the original, so there is nothing to point elsewhere.
    static void Remap(std::shared_ptr<T>&, const IdRemap&) {}
};

}  // namespace engine

// Use it outside any namespace, with E fully qualified and the pairs in braces:
// EM_ENUM_NAMES(ui::Side, {"left", ui::Side::Left}, {"right", ui::Side::Right}). The variable
// arguments put the commas inside the braces back together. The table is static, so the returned
// span stays valid.
#define EM_ENUM_NAMES(E, ...)                                                      \
    template <>                                                                    \
    struct engine::EnumNames<E> {                                                  \
        static std::span<const std::pair<std::string_view, E>> Values() {          \
            static const std::pair<std::string_view, E> values[] = {__VA_ARGS__}; \
            return values;                                                         \
        }                                                                          \
    }
