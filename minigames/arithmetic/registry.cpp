#include "minigames/arithmetic/registry.hpp"

#include "engine/registry.hpp"

namespace minigames {

void RegisterArithmeticTypes() {}

}  // namespace minigames
