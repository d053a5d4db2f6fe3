/*
 * Registers the audio components with the engine's type registry under string names, along with
 * the fields that can be set by name. AudioController's fields come from the EM_AUDIO_TYPES list,
 * so a kind added there is registered here too.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/audio/button_sound.hpp"
#include "foundation/audio/music.hpp"
#include "foundation/audio/read_again_button.hpp"

namespace foundation {

void RegisterAudioComponentTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<AudioController>("AudioController", [](engine::TypeBuilder<AudioController>& b) {
// Each kind yields two fields: MusicaMenu gives "MusicaMenu" for its clips and "MusicaMenuVolumen"
// for its volume.
#define EM_AUDIO_FIELD(name) b.Field(#name, &AudioController::name).Field(#name "Volumen", &AudioController::name##Volumen);
        EM_AUDIO_TYPES(EM_AUDIO_FIELD)
#undef EM_AUDIO_FIELD
    });
    reg.Register<MenuMusic>("MenuMusic");
    reg.Register<MissionMusic>("MissionMusic");
    reg.Register<StartMenuMusic>("StartMenuMusic");
    reg.Register<Menus::ButtonSound>("ButtonSound", [](engine::TypeBuilder<Menus::ButtonSound>& b) {
        b.Field("SoundEffect", &Menus::ButtonSound::SoundEffect);
    });
    reg.Register<ReadAgainButton>("ReadAgainButton", [](engine::TypeBuilder<ReadAgainButton>& b) {
        b.Field("button", &ReadAgainButton::button);
    });
}

}  // namespace foundation
