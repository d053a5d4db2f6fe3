#include "lesson/registry.hpp"

#include "lesson/game.hpp"

namespace lesson {

void RegisterLessonTypes() {
    RegisterGameType();
}

}  // namespace lesson
