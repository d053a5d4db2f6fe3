// Tapeable: makes a layout element something the child can tap. The round set-up adds it
// (Game::SetTypeScript) and sets `game`. A tap is the click of the Button on the element's
// object; it is accepted once per element and only while the round is open (Game::canPlay).
// An accepted tap may count the element aloud (Game::countOnTapElements: the n-th element of
// one kind shows and says n), plays the tap sound, shows and locks the element's "tapped"
// state (ColorObject), swells it, reports it to Game::ObjectEffect and makes it deaf to
// further touches.
//
// It also owns the appear animation the set-up plays when it reveals elements one by one, a
// touch swell used by the minigames, and a disappear animation for templates.
#pragma once
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace lesson {

class Game;
class ColorObject;

class Tapeable : public engine::Component {
public:
    bool tapped = false;  // a tap was accepted; set it to make the element inert
    int state = 1;        // the ColorObject state a tap shows and locks
    engine::Handle<engine::ui::Button> button;
    std::vector<engine::Handle<engine::Transform>> rectTransforms;  // the direct children, first frame
    engine::Handle<Game> game;
    engine::Handle<ColorObject> colorObject;
    bool useAura = false;                 // a tap also shows the aura
    bool callCheckObjectEffect = true;    // a tap is reported to Game::ObjectEffect
    bool playTouchAnimationOnTap = true;  // a tap plays the touch swell

    // The kinds (base names) counted in this round, in order of their first counted tap, and
    // how many elements of each have been counted. Each round's reset empties them.
    static inline std::vector<std::string> nameCount;
    static inline std::vector<int> numberCount;

    // First frame: Inicialization.
    void Start() override;
    // Takes the button, the children and the ColorObject; listens to the button's clicks.
    void Inicialization();
    // Appends the direct children (it never clears the list).
    void GetRectTransforms();
    // The tap handler.
    void ObjectTap();

    // The swell: x and y scale grow linearly to goalScale times their start over
    // animationTime seconds and stay there. PlayTouchAnim() is PlayTouchAnim(0.4, 1.2).
    void PlayTouchAnim();
    void PlayTouchAnim(float animationTime, float goalScale);
    // Each collected child grows from three quarters of its size to its size in 0.2 s.
    void PlayAppearAnim();
    // Each collected child shrinks to nothing in 0.1 s; then the element is deactivated.
    void PlayDisappearAnim();

    // Timed routines behind the animations, on any transform (a rect transform for sizes).
    [[nodiscard]] static engine::Routine TouchAnim(engine::Handle<engine::Transform> rect, float animationTime,
                                                   float goalScale);
    [[nodiscard]] static engine::Routine ObjectAppearAnim(engine::Handle<engine::Transform> rect,
                                                          float animationTime, float originScale);

    // Empties the shared counts (every round's reset).
    static void ResetCount();
    // Counts one more element of the kind and returns its number (1 for the first).
    static int CountElement(const std::string& baseName);
};

}  // namespace lesson
