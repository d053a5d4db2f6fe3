/*
 * Gathers the registration calls of the foundation's areas behind one function, so start-up has a
 * single place to call and a new area is added here.
 */
#include "foundation/registry.hpp"

#include "foundation/audio/audio_controller.hpp"
#include "foundation/consent/gdpr.hpp"
#include "foundation/consent/hyperlinks.hpp"
#include "foundation/effects/ambient.hpp"
#include "foundation/effects/vignette_script.hpp"
#include "foundation/localisation_types.hpp"
#include "foundation/menus/effects_and_menus.hpp"
#include "foundation/scene_loader.hpp"
#include "foundation/screen/screen_adaptation.hpp"
#include "foundation/services/analytics_manager.hpp"
#include "foundation/services/remote_config.hpp"

namespace foundation {

// Each call hands its area's component types to the engine. A component whose registration
// function is not reached from here has to be registered somewhere else.
void RegisterFoundationTypes() {
    RegisterSceneTypes();
    RegisterLocalisationTypes();
    RegisterAudioComponentTypes();
    RegisterEffectsAndMenuTypes();
    RegisterAmbientTypes();
    Effects::RegisterVignetteScriptType();
    RegisterScreenAdaptationTypes();
    RegisterConsentTypes();
    RegisterHyperlinkTypes();
    RegisterAnalyticsTypes();
    RegisterRemoteConfigTypes();
}

}  // namespace foundation
