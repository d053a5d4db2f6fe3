// Loading of resource fields (sprites, clips, data assets...) from data files: the field
// names a resource path, loaded through the engine's Resources when the document loads.
#pragma once
#include "engine/registry.hpp"
#include "engine/resources.hpp"

namespace engine {

template <class T>
void FieldTraits<std::shared_ptr<T>>::Load(const Json& j, std::shared_ptr<T>& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) return ctx.Error("expected a resource path, found " + detail::JsonType(j));
    if (!ctx.resources) return ctx.Error("no resources to load from");
    v = ctx.resources->Load<T>(j.get<std::string>());
    if (!v) ctx.Error("no resource \"" + j.get<std::string>() + "\" of the expected kind");
}

}  // namespace engine
