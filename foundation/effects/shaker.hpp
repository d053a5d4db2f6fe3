// Shakes an object from side to side: every wrong answer in the minigames shakes the chosen
// object for half a second (`Shake(0.5)`). Callers often add a Shaker at run time; it then has
// the defaults below.
//
// Each frame of a shake adds amount × sin(game clock × speed) to the world x position, so the
// offsets add up from frame to frame; when the shake ends the object goes back exactly to its
// rest position. Shakes may overlap (two wrong taps in a row): the rest position is the one the
// object had when the first of the overlapping shakes began, and the object returns to it when
// the last of them ends, also when a shake is cut short because the component running it died.
#pragma once
#include <optional>

#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace foundation {

class Shaker : public engine::Component {
public:
    float speed = 100;        // angular speed of the sine, radians per second of game clock
    float amount = 0.005f;    // world units added per frame at the sine's peak
    bool autoShake = false;   // shake for ever from the first frame (EternalShake)
    // The rest position: the world position when the first of the running shakes began.
    engine::Vec3 originalPosition{};

    // A shake of `time` seconds (scaled) that the caller runs on its own component. It starts
    // on the next fixed step; `speed` and `amount` are read at every step.
    engine::Routine Shake(float time);
    // The same with the given speed and amount in place of the fields.
    engine::Routine Shake(float time, float speed, float amount);
    // Shakes without end and without restoring; started on the Shaker itself when autoShake.
    engine::Routine EternalShake();

    // Shakes under way (started and not yet ended).
    int activeShakes() const { return activeShakes_; }

    // First frame: starts EternalShake on itself when autoShake is set.
    void Start() override;

private:
    struct Turn;
    static engine::Routine ShakeFor(engine::Handle<Shaker> self, float time, std::optional<float> speed,
                                    std::optional<float> amount);
    static engine::Routine ShakeForever(engine::Handle<Shaker> self);
    void Nudge(float speed, float amount);
    int activeShakes_ = 0;
};

}  // namespace foundation
