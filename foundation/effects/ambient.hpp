// Small components that animate what is on screen by themselves once a scene or template places
// them: constant-speed travel (Move, which the number minigames add to the objects they set
// loose), an idle animator trigger at random intervals (IdleAnimation, the bounces of menu
// items), a squash-and-stretch pulse (BoingAnim, the send button's bounce when a minigame sets
// doBoing), an endless alpha pulse of a label (Effects::TextAlphaPump), an endless swing of an
// icon (IconOscillation), a scroll-in hint for a scroll view (ScrollAnimation) and a start-up log
// line (HelloWorld). The camera vignette is in vignette_script.hpp.
//
// Every timing here follows the scaled game clock and the frame's scaled duration, so pausing
// the game pauses them.
#pragma once
#include "engine/math.hpp"
#include "engine/motion/curve.hpp"
#include "engine/motion/tween.hpp"
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/routine.hpp"

namespace engine {
class Animator;
namespace ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

namespace foundation {

// Travels at a constant speed along one of the four screen directions, after an optional wait.
// Its first frame takes the clock; the first frame on which more than timeToWait has passed
// only sets `start`, so with no wait it moves from its third frame on.
class Move : public engine::Component {
public:
    enum class Direction { North = 0, East = 1, South = 2, West = 3 };  // +y, +x, -y, -x

    Direction direction = Direction::North;
    float speed = 1;       // world units a second
    float timeToWait = 0;  // seconds after the first frame before moving starts
    double timeStart = 0;  // game clock at the first frame
    bool start = false;    // moving has started

    void Start() override;
    void Update() override;
};

// Sets the animator trigger "initAnimation" again and again, waiting a random time between
// triggers; before the first trigger it sets the animator float "speedMultiplier" once, to a
// random value of its range, so items placed side by side do not bounce in step.
class IdleAnimation : public engine::Component {
public:
    bool changeWaitTimeEverytime = false;  // false: every wait is the first drawn one
    float waitTimeToRepeatMin = 1, waitTimeToRepeatMax = 1;
    float animationSpeedMultiplierMin = 1, animationSpeedMultiplierMax = 1;
    bool updatedSpeed = false;
    engine::Handle<engine::Animator> animator;  // the object's animator, taken on the first frame

    void Start() override;

private:
    engine::Routine Animate(float waitTime);
};

// One squash-and-stretch pulse of the local scale each time doBoing is set: 0.35 s of game clock
// in which x and z follow curveFase and y follows five times curve (both clamped to 0..1), as
// fractions of the way from the scale at the start of the pulse to that scale plus `distance`.
// The pulse ends exactly on the scale it started from, ready for the next one.
class BoingAnim : public engine::Component {
public:
    static constexpr double kPulseSeconds = 0.35;

    engine::AnimationCurve curve;      // y; evaluated at elapsed seconds / speed
    engine::AnimationCurve curveFase;  // x and z
    engine::Vec3 distance{0.15f, 0.15f, 0};
    float speed = 2;
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec3 toPos{1, 1, 1};
    double timeStart = 0;
    bool doBoing = false;  // set it to start a pulse; cleared when the pulse ends
    bool first = true;     // the next frame begins a new pulse

    BoingAnim();
    void Awake() override;
    void Update() override;

private:
    void BoingEffect();
};

// Swings its element's local x between MinX and MaxX for ever (1.1 s each way, in-out cubic).
class IconOscillation : public engine::Component {
public:
    static constexpr double kSwingSeconds = 1.1;

    engine::Handle<engine::Transform> IconRect;  // the object's own transform, taken at creation
    float MinX = 0, MaxX = 0;

    void Awake() override;
    void OscillateL();
    void OscillateR();
};

// On its first frame shows a scroll view's content out of place (local y = startPosY) and, after
// a tenth of a second, lets the scroll view's elastic return pull it in five times slower than
// usual, so the child sees that the list moves. After two seconds the elasticity is back to its
// own value; it also goes back, and the scroll view is enabled again, when the hint is cut short
// (its object hidden or destroyed).
class ScrollAnimation : public engine::Component {
public:
    static constexpr float kElasticitySlowdown = 5;

    engine::Handle<engine::ui::ScrollRect> scrollRect;
    float startPosY = -200;

    void Start() override;
    bool running() const { return running_; }

private:
    struct Hint;
    engine::Routine ScrollAnim(float time);
    void PlaceContent();
    bool running_ = false;
};

// Logs "Hello World!" on its first frame: a sign of life in a scene being tried out.
class HelloWorld : public engine::Component {
public:
    void Start() override;
};

namespace Effects {

// Pulses its label's alpha for ever: up to 1, down to 0, 1.1 s each way, linear.
class TextAlphaPump : public engine::Component {
public:
    static constexpr double kPumpSeconds = 1.1;

    engine::Handle<engine::ui::Text> _textLabel;

    void Awake() override;
    void TextPump(bool fadeOut);
};

}  // namespace Effects

void RegisterAmbientTypes();

}  // namespace foundation

// Directions by name in data files (a minigame's travel direction is layout data too).
EM_ENUM_NAMES(foundation::Move::Direction, {"North", foundation::Move::Direction::North},
              {"East", foundation::Move::Direction::East}, {"South", foundation::Move::Direction::South},
              {"West", foundation::Move::Direction::West});
