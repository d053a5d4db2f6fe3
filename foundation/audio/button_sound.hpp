// The click sound of a menu button: a click on the button of the same object restarts the
// sound set on SoundEffect.
#pragma once
#include "engine/audio/audio_source.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace foundation::Menus {

class ButtonSound : public engine::Component {
public:
    engine::Handle<engine::AudioSource> SoundEffect;

    // Creation: listens to the clicks of the object's button (a warning when there is none).
    void Awake() override;
};

}  // namespace foundation::Menus
