/*
 * Hooks a click on the object's own button to a new reading of the sentence the audio controller
 * holds at the moment of the click.
 */
#include "foundation/audio/read_again_button.hpp"

#include "engine/log.hpp"
#include "foundation/audio/audio_controller.hpp"

namespace foundation {

void ReadAgainButton::Start() {
    if (!button) button = engine::Handle<engine::ui::Button>(GetComponent<engine::ui::Button>());
    if (!button) {
        engine::Log::Warning("ReadAgainButton on '" + gameObject().path() +
                             "': no Button on the object; add one so a click reads the sentence again");
        return;
    }
    // The listener holds a handle instead of a raw pointer, so a click that comes after this
    // component is gone finds null and does nothing.
    engine::Handle<ReadAgainButton> self(this);
    button->onClick.AddListener(
        [self] {
            if (ReadAgainButton* b = self.Get()) b->ReadAgain();
        },
        this);
}

void ReadAgainButton::ReadAgain() {
    AudioController::PlayListAudioClip(AudioController::AudioTypes::TapGame);
    StartRoutine(AudioController::ReadText(AudioController::lastSentenceRead));
}

}  // namespace foundation
