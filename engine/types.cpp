#include "engine/types.hpp"

#include "engine/registry.hpp"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Get().Register<Transform>("Transform");
}

}  // namespace engine
