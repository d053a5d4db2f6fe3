#include "foundation/registry.hpp"

#include "foundation/scene_loader.hpp"

namespace foundation {

void RegisterFoundationTypes() {
    RegisterSceneTypes();
}

}  // namespace foundation
