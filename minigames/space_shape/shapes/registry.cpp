#include "minigames/space_shape/shapes/registry.hpp"

#include "engine/registry.hpp"

namespace minigames {

void RegisterShapeTypes() {}

}  // namespace minigames
