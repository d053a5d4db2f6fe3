#include "minigames/space_shape/shapes/shape_rules.hpp"

#include "engine/document.hpp"
#include "engine/ui/layout.hpp"
#include "learners/grade_level_controller.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/objects_container.hpp"

namespace minigames::shapes {

std::string KindOf(std::string_view name) {
    std::string base = lesson::BaseName(name);
    auto cut = base.find('_');
    return cut == std::string::npos ? base : base.substr(0, cut);
}

std::string KeyOf(std::string_view name) {
    std::string base = lesson::BaseName(name);
    auto cut = base.find('_');
    return cut == std::string::npos ? std::string() : base.substr(cut + 1);
}

std::string KindOf(const engine::GameObject& object) { return KindOf(object.name()); }
std::string KeyOf(const engine::GameObject& object) { return KeyOf(object.name()); }

std::string NameOf(const lesson::TemplateRef& t) { return t && t->root ? t->root->name() : std::string(); }

void CentreInParent(engine::GameObject& obj) {
    engine::Vec3 p = obj.transform().localPosition();
    obj.transform().SetLocalPosition({0, 0, p.z});
}

void FreezeLayout(engine::GameObject& area) {
    for (auto* group : area.GetComponents<engine::ui::LayoutGroup>()) {
        if (!group->enabled()) continue;
        group->ApplyLayout();
        group->SetEnabled(false);
    }
}

Pools PoolsOf(const engine::Template& layout) {
    Pools pools;
    const auto* c = layout.root ? layout.root->GetComponent<lesson::ObjectsContainer>() : nullptr;
    if (!c) return pools;
    return {c->tapElements, c->dragElements, c->dropElements, c->matrixElements, c->auxiliarElements};
}

LayoutProblems::LayoutProblems(const engine::Template& layout) : path_(layout.path) {}

void LayoutProblems::Row(const lesson::GameParams& row, std::string_view column, const std::string& what) {
    learners::Grade grade = int(row.gameKey()) >= 100 ? learners::Grade::K : learners::Grade::PreK;
    problems_.push_back(path_ + ": level row " + std::string(learners::GameKeyName(row.gameKey())) + " StarLevel " +
                        row.starLevel() + " of " + learners::GradeLevelController::LevelsPath(grade) + ": column '" +
                        std::string(column) + "': " + what);
}

void LayoutProblems::Field(std::string_view field, const std::string& what) {
    problems_.push_back(path_ + ": field '" + std::string(field) + "': " + what);
}

bool ReadRow(const lesson::GameParams& row, lesson::GameRoundParams& out) { return out.Clone(row); }

}  // namespace minigames::shapes
