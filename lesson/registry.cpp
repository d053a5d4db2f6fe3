#include "lesson/registry.hpp"

#include "lesson/game.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"

namespace lesson {

void RegisterLessonTypes() {
    RegisterGameType();
    RegisterInteractionTypes();
    RegisterPoolTypes();
    RegisterLayoutTypes();
}

}  // namespace lesson
