#include "minigames/space_shape/patterns/registry.hpp"

#include "engine/registry.hpp"

namespace minigames {

void RegisterPatternTypes() {}

}  // namespace minigames
