/*
 * Splits template names into kind and key, places and arranges objects, and gathers the texts of
 * layout problems. Every split works on what BaseName leaves of the name, so a placed copy and its
 * template give the same kind, and comparing kinds as plain strings is enough to match them.
 */
#include "minigames/space_shape/shapes/shape_rules.hpp"

#include "engine/document.hpp"
#include "engine/ui/layout.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/objects_container.hpp"

namespace minigames::shapes {

std::string KindOf(std::string_view name) {
    std::string base = lesson::BaseName(name);
    auto cut = base.find('_');
    return cut == std::string::npos ? base : base.substr(0, cut);
}

// Only the first "_" cuts: "Circulo_rojo_2" has the kind "Circulo" and the key "rojo_2".
std::string KeyOf(std::string_view name) {
    std::string base = lesson::BaseName(name);
    auto cut = base.find('_');
    return cut == std::string::npos ? std::string() : base.substr(cut + 1);
}

std::string KindOf(const engine::GameObject& object) { return KindOf(object.name()); }
std::string KeyOf(const engine::GameObject& object) { return KeyOf(object.name()); }

std::string NameOf(const lesson::TemplateRef& t) { return t && t->root ? t->root->name() : std::string(); }

// The depth is kept, so the drawing order set by z survives the move.
void CentreInParent(engine::GameObject& obj) {
    engine::Vec3 p = obj.transform().localPosition();
    obj.transform().SetLocalPosition({0, 0, p.z});
}

void FreezeLayout(engine::GameObject& area) {
    for (auto* group : area.GetComponents<engine::ui::LayoutGroup>()) {
        // Groups already switched off are skipped, so a second call moves nothing. ApplyLayout
        // must come before SetEnabled, or the children would be frozen unarranged.
        if (!group->enabled()) continue;
        group->ApplyLayout();
        group->SetEnabled(false);
    }
}

Pools PoolsOf(const engine::GameObject& layoutRoot) {
    const auto* c = layoutRoot.GetComponent<lesson::ObjectsContainer>();
    if (!c) return {};
    return {c->tapElements, c->dragElements, c->dropElements, c->matrixElements, c->auxiliarElements};
}

void Problems::Field(std::string_view field, const std::string& what) {
    problems_.push_back("field '" + std::string(field) + "': " + what);
}

void Problems::Column(std::string_view column, const std::string& what) {
    problems_.push_back("column '" + std::string(column) + "': " + what);
}

}  // namespace minigames::shapes
