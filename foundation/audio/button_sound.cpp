/*
 * Hooks the click event of the button on the same object at creation, so that each click restarts
 * the sound through AudioHelper.
 */
#include "foundation/audio/button_sound.hpp"

#include "engine/log.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_helper.hpp"

namespace foundation::Menus {

void ButtonSound::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Warning("ButtonSound on '" + gameObject().path() +
                             "': no Button on the object, so no click sound; add a Button next to it");
        return;
    }
    engine::Handle<ButtonSound> self(this);
    button->onClick.AddListener(
        [self] {
            // SoundEffect is looked up at click time, so a later change takes effect; PlayAudio
            // ignores null.
            if (ButtonSound* s = self.Get()) core::utilities::AudioHelper::PlayAudio(s->SoundEffect.Get());
        },
        this);
}

}  // namespace foundation::Menus
