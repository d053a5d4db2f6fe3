/*
 * Makes the progress display's component types known to the engine's type registry by name, each
 * with a callback that binds field names to the members that loaded data may fill. Members found
 * at set-up, such as the mascot's bubble objects, are not bound.
 */
#include "lesson/progress/registry.hpp"

#include "engine/document.hpp"
#include "engine/motion/sprite_animation.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resource_field.hpp"
#include "lesson/progress/game_progress_ui.hpp"
#include "lesson/progress/mascot.hpp"
#include "lesson/progress/skeleton_graphic.hpp"
#include "lesson/progress/star.hpp"

namespace lesson {

void RegisterProgressTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<Star>("Star", [](engine::TypeBuilder<Star>& b) {
        b.Field("starOff", &Star::starOff).Field("starOn", &Star::starOn);
    });
    reg.Register<GameProgressUI>("GameProgressUI", [](engine::TypeBuilder<GameProgressUI>& b) {
        b.Field("starUI", &GameProgressUI::starUI).Field("defaultPresentSprite", &GameProgressUI::defaultPresentSprite);
    });
    reg.Register<Mascot>("Mascot", [](engine::TypeBuilder<Mascot>& b) {
        b.Field("skeletonAnimation", &Mascot::skeletonAnimation);
    });
    // The base is given as a string, which is why the engine's own types have to be registered
    // before this call.
    reg.Register<SkeletonGraphic>("SkeletonGraphic", [](engine::TypeBuilder<SkeletonGraphic>& b) {
        b.Base("Graphic").Field("artScale", &SkeletonGraphic::artScale).Field("artOrigin", &SkeletonGraphic::artOrigin);
    });
}

}  // namespace lesson
