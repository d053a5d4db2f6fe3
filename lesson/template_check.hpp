// Checks of the lesson's templates against the names the framework looks up at run time, so a
// template with a missing area or pool is reported when the lesson loads, with the template's
// path, rather than failing in the middle of a round. Each problem is one line
// "<template path>: <object>: <what is missing and what to add>".
#pragma once
#include <string>
#include <vector>

#include "engine/document.hpp"
#include "learners/game_key.hpp"

namespace learners {
class GradeLevelController;
}

namespace lesson {

// A round's layout: a Game and an ObjectsContainer on the root, the six areas under
// "GameAreas", an object tagged "Mascot", consistent pools (related drag and drop pools with
// enough drop templates, an answer button with its "ValueTag" label).
std::vector<std::string> CheckLayoutTemplate(const engine::Template& layout);

// An exercise's loader: a LayoutContainer on the root and every layout it lists. With a level
// controller, also that every family the exercise's level rows select holds a layout.
std::vector<std::string> CheckLoaderTemplate(const engine::Template& loader,
                                             const learners::GradeLevelController* levels = nullptr,
                                             learners::GameKey key = learners::GameKey(0));

}  // namespace lesson
