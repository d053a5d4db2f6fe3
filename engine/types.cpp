/*
 * Fills the type registry with the engine's components, one area after another.
 */
#include "engine/types.hpp"

#include "engine/audio/audio_service.hpp"
#include "engine/motion/motion.hpp"
#include "engine/physics/trigger_area.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Get().Register<Transform>("Transform");
    render::RegisterRenderTypes();
    RegisterAudioTypes();
    // Comes before RegisterTextTypes, which looks up Graphic to choose the base of Text.
    ui::RegisterUiTypes();
    ui::RegisterTextTypes();
    RegisterMotionTypes();
    physics::RegisterPhysicsTypes();
}

}  // namespace engine
