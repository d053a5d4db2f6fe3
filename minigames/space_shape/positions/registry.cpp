#include "minigames/space_shape/positions/registry.hpp"

#include "engine/registry.hpp"

namespace minigames {

void RegisterPositionTypes() {}

}  // namespace minigames
