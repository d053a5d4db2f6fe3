#include "foundation/registry.hpp"

namespace foundation {

void RegisterFoundationTypes() {}

}  // namespace foundation
