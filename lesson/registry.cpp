/*
 * Registers the lesson framework's component types in one call by running each area's own
 * registration function in turn.
 */
#include "lesson/registry.hpp"

#include "lesson/game.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/registry.hpp"

namespace lesson {

void RegisterLessonTypes() {
    RegisterGameType();
    RegisterInteractionTypes();
    RegisterPoolTypes();
    RegisterLayoutTypes();
    RegisterProgressTypes();
}

}  // namespace lesson
