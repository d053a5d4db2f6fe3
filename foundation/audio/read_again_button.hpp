// A button that speaks the last sentence again: a click plays the tap sound and starts a new
// reading of AudioController::lastSentenceRead on this component.
#pragma once
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/ui/selectable.hpp"

namespace foundation {

class ReadAgainButton : public engine::Component {
public:
    engine::Handle<engine::ui::Button> button;

    // First frame: takes the object's button and listens to its clicks.
    void Start() override;
    // What a click does.
    void ReadAgain();
};

}  // namespace foundation
