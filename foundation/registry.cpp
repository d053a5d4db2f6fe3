#include "foundation/registry.hpp"

#include "foundation/audio/audio_controller.hpp"
#include "foundation/effects/ambient.hpp"
#include "foundation/effects/vignette_script.hpp"
#include "foundation/localisation_types.hpp"
#include "foundation/menus/effects_and_menus.hpp"
#include "foundation/scene_loader.hpp"

namespace foundation {

void RegisterFoundationTypes() {
    RegisterSceneTypes();
    RegisterLocalisationTypes();
    RegisterAudioComponentTypes();
    RegisterEffectsAndMenuTypes();
    RegisterAmbientTypes();
    Effects::RegisterVignetteScriptType();
}

}  // namespace foundation
