/*
 * Looks up a category's icon and colour in one grade's data asset, and loads that asset through
 * the current engine's resources. Loading first makes sure the learners layer's asset types are
 * registered there; the getters then share one linear search, and a failed search logs a warning
 * and yields a neutral value.
 */
#include "learners/category_icons.hpp"

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resource_field.hpp"
#include "engine/resources.hpp"
#include "learners/costumes.hpp"

namespace learners {
namespace {

// One per engine: its construction installs the loaders on that engine's resources.
struct AssetsInstalled {
    explicit AssetsInstalled(engine::Engine& eng) { InstallLearnersAssets(eng.resources()); }
};

void MissingIcon(Category category) {
    engine::Log::Warning("Category " + std::string(CategoryName(category)) + " does not have an assigned icon.");
}

}  // namespace

void CategoryIcon::Describe(engine::FieldList<CategoryIcon>& f) {
    f.Field("category", &CategoryIcon::category).Field("icon", &CategoryIcon::icon).Field("color", &CategoryIcon::color);
}

void CategoryIcons::Describe(engine::FieldList<CategoryIcons>& f) { f.Field("icons", &CategoryIcons::icons); }

// The pointer refers into icons, so it must not be kept across a change to that vector or beyond
// the asset's life.
const CategoryIcon* CategoryIcons::Find(Category category) const {
    for (const CategoryIcon& entry : icons)
        if (entry.category == category) return &entry;
    return nullptr;
}

std::shared_ptr<engine::render::Sprite> CategoryIcons::GetIcon(Category category) const {
    // An entry whose icon is null returns null without the warning; the message is only for a
    // category with no entry.
    if (const CategoryIcon* entry = Find(category)) return entry->icon;
    MissingIcon(category);
    return nullptr;
}

engine::Color CategoryIcons::GetColor(Category category) const {
    if (const CategoryIcon* entry = Find(category)) return entry->color;
    MissingIcon(category);
    return engine::Color::White();
}

std::string CategoryIcons::PathFor(Grade grade) {
    return GradeFolder(grade) + "/CategoryIcons/" + std::string(GradeName(grade)) + "_CategoryIcons";
}

std::shared_ptr<CategoryIcons> CategoryIcons::Load(Grade grade) {
    // Must come before the load, which needs the CategoryIcons loader registered on these
    // resources.
    EnsureLearnersAssets();
    std::string path = PathFor(grade);
    auto asset = engine::Engine::Current().resources().Load<CategoryIcons>(path);
    if (!asset) engine::Log::Error("CategoryIcons: no category icons for " + std::string(GradeName(grade)) + " at \"" +
                                   path + "\"; the mission path shows its slots without icons");
    return asset;
}

void InstallLearnersAssets(engine::Resources& resources) {
    engine::RegisterDataAsset<CategoryIcons>(resources);
    engine::RegisterDataAsset<Costumes>(resources);
}

void EnsureLearnersAssets() {
    // With no current engine this does nothing. Otherwise asking for the extension constructs
    // AssetsInstalled on first use, and that constructor does the registering.
    if (engine::Engine* eng = engine::Engine::CurrentOrNull()) eng->Extension<AssetsInstalled>();
}

}  // namespace learners
