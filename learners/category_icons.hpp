// CategoryIcons: the icon and colour of each skill category of one grade, a data asset kept at
// "<grade folder>/CategoryIcons/<grade>_CategoryIcons" ({"version": 1, "fields": {"icons": [...]}}).
// The mission path shows the icons on the slots ahead; the menus and the parents' reports show
// icons and colours beside the category names.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/registry.hpp"
#include "learners/category.hpp"

namespace engine {
class Resources;
namespace render {
class Sprite;
}
}  // namespace engine

namespace learners {

struct CategoryIcon {
    Category category = Category::PreK_Numbers_and_counting_up_to_5;
    std::shared_ptr<engine::render::Sprite> icon;
    engine::Color color = engine::Color::White();
    static void Describe(engine::FieldList<CategoryIcon>& f);
};

struct CategoryIcons {
    std::vector<CategoryIcon> icons;
    static void Describe(engine::FieldList<CategoryIcons>& f);

    // The first entry's icon / colour for the category. Without an entry both log the warning
    // "Category <name> does not have an assigned icon." and answer no sprite / opaque white.
    std::shared_ptr<engine::render::Sprite> GetIcon(Category category) const;
    engine::Color GetColor(Category category) const;
    // The first entry for the category; null without one (no message).
    const CategoryIcon* Find(Category category) const;

    // "0_PreK/CategoryIcons/PreK_CategoryIcons".
    static std::string PathFor(Grade grade);
    // The grade's asset through the current engine's resources; null (logged) when it is missing
    // or does not load.
    static std::shared_ptr<CategoryIcons> Load(Grade grade);
};

// Makes the resources load the learners layer's data assets (category icons, costumes). Called
// for the current engine by RegisterLearnersTypes; the loaders above make sure of it themselves.
void InstallLearnersAssets(engine::Resources& resources);
// The same for the current engine, once per engine.
void EnsureLearnersAssets();

}  // namespace learners
