// Star: one star icon of the lesson's progress bar, lit or unlit.
#pragma once
#include <memory>

#include "engine/object.hpp"

namespace engine::render {
class Sprite;
}

namespace lesson {

class Star : public engine::Component {
public:
    std::shared_ptr<engine::render::Sprite> starOff;
    std::shared_ptr<engine::render::Sprite> starOn;

    // The picture of the object's image becomes starOn / starOff. Throws (logged by the guard
    // of the calling hook) when the object has no image.
    void SetStarOn();
    void SetStarOff();
    bool isOn() const;
};

}  // namespace lesson
