#include "learners/registry.hpp"

namespace learners {

void RegisterLearnersTypes() {}

}  // namespace learners
