// The components that carry the child's answer to the minigame's CheckAnswer hooks:
//  - ResponseButton: a number button of the round's row; a press passes the number on its
//    "ValueTag" label to Game::CheckAnswer(obj, answer). Its "buttonImage" shows the round's
//    button colour, drawn once per round from seven.
//  - ResponseObject: makes any element an answer to pick; a press passes its mark to
//    Game::CheckAnswer(obj, correctAnswer), while the round is open, and shows and locks the
//    element's chosen state.
//  - SendButton: the "check" button of the games where the child builds an answer first; a
//    press calls Game::CheckAnswer(obj).
// Each takes one press in its life (the next round builds new ones), and none once the round has
// ended (Game::canPlay false); a press plays the tap sound and
// gives press feedback: the image a shade darker for 0.2 s and a brief swell that ends at
// exactly the former scale. While the pointer rests over one not yet pressed, its image is a
// lighter shade of that darkening.
#pragma once
#include <array>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/events.hpp"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace lesson {

class Game;

// Press feedback shared by the three components.
namespace press_feedback {
// The channel strictly greater than both others keeps its value and the other two lose
// `difference`; with a tie, red and green lose it and blue keeps it. Alpha 1; no clamping.
engine::Color Darker(engine::Color original, float difference);
// The image darker by 0.2 for `time` seconds, then `original` again.
[[nodiscard]] engine::Routine TapColor(engine::Handle<engine::ui::Image> image, engine::Color original, float time);
// The swell: during the first half the scale moves towards `scaleMult` times its current
// value, during the second back; at `animationTime` it is exactly the scale it started from.
[[nodiscard]] engine::Routine TapScale(engine::Handle<engine::Transform> t, float scaleMult, float animationTime);
}  // namespace press_feedback

class ResponseButton : public engine::Component,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler {
public:
    bool buttonPressed = false;
    engine::Handle<Game> game;  // set by Game::InstantiateResponseButtonsWithAnswers
    engine::Handle<engine::ui::Button> button;
    engine::Color originalColor;  // the round colour given to "buttonImage"

    // The colour of every answer button of the current round; transparent black until a round
    // draws one.
    static inline engine::Color buttonColor = engine::Color::Clear();
    static const std::array<engine::Color, 7> randomColorPool;
    // Draws the round's button colour from the pool (every round's reset, before its buttons).
    static void SetRandomButtonsColor();

    void Start() override;
    void Inicialization();
    void SelectAnswer();
    engine::Color GetDarkerColor(float difference) const;
    [[nodiscard]] engine::Routine TapButtonColor(float time);
    [[nodiscard]] engine::Routine TapButtonScale(float scaleMult, float animationTime);
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

    // The "buttonImage" child's image, or nullptr.
    engine::ui::Image* FeedbackImage() const;
    // The number on the "ValueTag" label; false when there is no label or it holds no integer.
    bool ReadValue(int& value) const;

private:
    bool initialized_ = false;
};

class ResponseObject : public engine::Component,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler {
public:
    bool isCorrectAnswer = false;  // picking this element is a right answer
    bool buttonPressed = false;    // picked; a minigame may set it to make the element ignore presses
    int state = 1;                 // the ColorObject state shown and locked when picked
    engine::Handle<Game> game;
    engine::Handle<engine::ui::Button> button;
    bool isButton = false;  // hover and press feedback on the image of the first child
    engine::Color originalColor;

    void Start() override;
    // Adds a button (without tint of its own) when the object has none.
    void Inicialization();
    void SelectAnswer();
    engine::Color GetDarkerColor(float difference) const;
    [[nodiscard]] engine::Routine TapButtonColor(float time);
    [[nodiscard]] engine::Routine TapButtonScale(float scaleMult, float animationTime);
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

    // The first child's image, or nullptr.
    engine::ui::Image* FeedbackImage() const;

private:
    bool initialized_ = false;
};

class SendButton : public engine::Component,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler {
public:
    bool buttonPressed = false;
    engine::Handle<Game> game;
    engine::Handle<engine::ui::Button> button;
    engine::Color originalColor;
    engine::Handle<engine::ui::Image> image;  // the first child's image, else the object's own

    void Start() override;
    void Inicialization();
    void SendAnswer();
    engine::Color GetDarkerColor(float difference) const;
    [[nodiscard]] engine::Routine TapButtonColor(float time);
    [[nodiscard]] engine::Routine TapButtonScale(float scaleMult, float animationTime);
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

private:
    bool initialized_ = false;
};

}  // namespace lesson
