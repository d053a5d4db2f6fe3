#include "engine/types.hpp"

#include "engine/audio/audio_service.hpp"
#include "engine/motion/motion.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Get().Register<Transform>("Transform");
    render::RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterMotionTypes();
}

}  // namespace engine
