#include "learners/registry.hpp"

#include "engine/registry.hpp"
#include "learners/profile_manager.hpp"

namespace learners {

void RegisterLearnersTypes() {
    engine::TypeRegistry::Get().Register<ProfileManager>("ProfileManager");
}

}  // namespace learners
