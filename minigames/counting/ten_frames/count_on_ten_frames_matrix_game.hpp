// CountOnTenFramesMatrixGame: counters on ten frames (cards of ten cells). Two modes, chosen on
// the layout template by `useButtons`:
//  - build mode (true): the frames start empty and the sentence names a number; the child drags
//    the 1-token (one counter) or the 5-token (five counters) onto a frame, may drag counters
//    out again, and presses the send button. Won when the frames hold the number asked.
//  - count mode (false): the frames start with counters in their first cells; the child presses
//    the number button that says how many.
// Counters always fill the cells from the first one on, frame after frame: a counter dragged out
// leaves no hole (the last counter moves into it). A token stops taking touches and dims while
// the frames have no room for all it brings.
//
// Layout template: the root carries this component and an ObjectsContainer whose matrix pool
// holds the frame templates (a child "FrameObjectsContainer" with ten cells in fill order, and
// a RelatedObject whose relatedObject is the counter template, itself with a LoadText naming
// the counter) and, in count mode, the number-button template. "GameAreas" holds the six areas
// (the frames stand in "MatrixArea", the buttons in "ResponseArea", the send button is the
// first child of "SendButtonArea", with a BoingAnim) and, in build mode, "OtherButtons" with
// "1_obj_container" → "1_obj" and "5_obj_container" → "5_obj", the tokens.
#pragma once
#include <vector>

#include "lesson/game.hpp"
#include "minigames/counting/ten_frames/send_bounce.hpp"

namespace engine::ui {
class Button;
}

namespace minigames {

class CountOnTenFramesMatrixGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    static constexpr int kCellsPerFrame = 10;
    static constexpr const char* kCellsName = "FrameObjectsContainer";

    int answer = 0;      // build mode: the number to build; count mode: the counters shown
    int userAnswer = 0;  // count mode: the number of the button pressed
    int cont = 0;        // counters standing in the cells
    float objectScale = 1;       // template data: scale factor of each counter in a cell
    float frameObjectScale = 1;  // template data: scale factor of each frame
    bool useButtons = false;     // template data: build mode when true
    lesson::ObjectList frameAreasList;  // the round's frames, in creation order
    lesson::ObjectRef drag1Obj;         // build mode: the 1-token
    lesson::ObjectRef drag5Obj;         // build mode: the 5-token
    bool deleteWhenDragging = true;     // the drag watch counts a counter off once per drag
    lesson::ObjectRef sendButton;       // build mode: the send button

    // First frame: the common start. Each frame: the drag watch (build mode).
    void Start() override;
    void Update() override;

    void SetUpGame() override;
    void ResetVariables() override;
    // A token dropped on a frame (or tapped, on a layout that makes it a button), or a counter
    // released anywhere after being dragged out of its cell.
    void ObjectEffect(engine::GameObject* obj) override;
    // The send button: won when the frames hold the number asked.
    void CheckAnswer(engine::GameObject* obj) override;
    // A number button.
    void CheckAnswer(engine::GameObject* obj, int userAnswer) override;
    void ShowResponse() override;
    // The counter's name (plural, but singular when one counter is to be built) and the answer.
    void SetGameText(GameTextType gameTextType) override;

    // number > 0 places that many counters in the first free cells (as many as fit), number < 0
    // removes that many from the end of the fill order; each placed counter sparkles with
    // `sparkle`.
    void AddElementsToMatrix(int number, bool sparkle);

    // Cells of all the round's frames.
    int Capacity() const { return kCellsPerFrame * int(frameAreasList.size()); }
    const SendBounce& sendBounce() const { return bounce_; }

protected:
    // The first frame's counter template; null (logged) without one.
    lesson::TemplateRef CounterTemplate() const;
    // Finds the areas and, in build mode, the tokens; false (logged) when the layout lacks one.
    bool GetVariables();
    // The frames of the round, as drop zones.
    void PlaceFrames();
    // Build mode: tokens, their counters, the send button; count mode: the send button hidden.
    void SetUpTokens();

private:
    // The cells of every frame, in fill order.
    std::vector<engine::GameObject*> Cells() const;
    void RemoveLastCounter();
    // A counter that left its cell: counted off now, its cell refilled after `delay` seconds.
    void CountOff(engine::GameObject& counter, float delay);
    engine::Routine UpdateMatrix(lesson::ObjectRef counter, float delay);
    void UpdateTokens();
    void FadeToken(const lesson::ObjectRef& token, bool available);

    lesson::ObjectList countedOff_;  // counters dragged out, counted off already
    SendBounce bounce_;
};

// A button of a ten-frame layout that forwards its click to the game (Game::CheckObjectEffect
// with its own object) and shows `addNumber` on its child "Number". Named "1_obj" or "5_obj"
// (with a Draggable as well), a tap adds counters like dropping that token.
class AddElementsToMatrix : public engine::Component {
public:
    int addNumber = 1;
    engine::Handle<lesson::Game> game;
    engine::Handle<engine::ui::Button> button;  // the button on the same object, taken on the first frame

    void Start() override;
};

}  // namespace minigames
