#include "minigames/space_shape/measurement/registry.hpp"

#include "engine/registry.hpp"

namespace minigames {

void RegisterMeasurementTypes() {}

}  // namespace minigames
