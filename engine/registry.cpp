/*
 * Holds the type table's lookups and the JSON conversions that need no template. Add files each
 * TypeInfo under its name, which owns it, and under its C++ type, which only points to it; both
 * Find overloads and IsA read those maps. The loaders report a bad value through the LoadContext
 * and return, so one document can collect several errors.
 */
#include "engine/registry.hpp"

#include <limits>

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    // Replacing a name drops the old entry's type link first, as its TypeInfo is destroyed two
    // lines below. Pointers handed out earlier for that name end with it.
    if (auto it = byName_.find(raw->name); it != byName_.end()) byType_.erase(it->second->type);
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(owned);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

bool TypeRegistry::IsA(std::string_view name, std::string_view base) const {
    // Equal names match even when the name is not registered.
    if (name == base) return true;
    const TypeInfo* t = Find(name);
    if (!t) return false;
    // One pass is enough, because bases already holds the more distant ancestors too.
    for (auto& b : t->bases)
        if (b == base) return true;
    return false;
}

namespace detail {
std::string JsonType(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

std::optional<int> Int32Of(const Json& j) {
    // Unsigned comes first because the library also counts it as an integer, and reading a huge
    // one as int64_t would wrap. 4294967295 gives nullopt here, not -1.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return int(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return int(i);
}

bool LoadVec(const Json& j, float* out, int n, LoadContext& ctx, std::string_view what) {
    // Fewer than n numbers are allowed, but at least two; the remaining places of out keep what
    // the caller put there. After a failure out may be partly written, so callers use it only on
    // true.
    if (!j.is_array() || j.size() < 2 || int(j.size()) > n) {
        ctx.Error("expected " + std::string(what) + ", found " + JsonType(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error("expected numbers in " + std::string(what));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

void FieldTraits<Color>::Load(const Json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>(), v)) ctx.Error("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [r, g, b] gives an opaque colour. v is assigned only after all the
        // numbers have been read.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Error("expected numbers from 0 to 1 in a colour");
            c[i] = j[i].get<float>();
        }
        v = {c[0], c[1], c[2], c[3]};
        return;
    }
    ctx.Error("expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), found " + detail::JsonType(j));
}

}  // namespace engine
