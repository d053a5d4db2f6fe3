// Inside and outside: objects are put into containers or taken out of them, or the child taps
// the pictures that show an object inside (or outside) its container; a number question may
// follow, answered with the round's number buttons.
//
//  - InsideOutsideDragAndDropGame: gameCase 0 (put in, the Instruction list): the child drags
//    the loose objects onto the containers, any container taking any object. gameCase 1 (take
//    out, the Help list): each container shows what it holds; the child pulls one copy out of
//    each (DraggableWithInstantiate). Every move counts and sparkles; the mascot shows the count.
//  - InsideOutsideTapGame: copies of one picture show its object inside (state 1) or outside
//    (state 2) its container; the child taps every picture in the asked position. A wrong tap
//    loses the round at once and shakes the picture; a right one sparkles and lights its aura.
//
// The moves come first. Without number buttons the last move wins the round. With number buttons
// the last move opens the question: the buttons (hidden with the level row's HideResponse, or
// shown dimmed and deaf until then) light up, the Question list asks how many, and the button
// pressed ends the round, won when it shows `answer`. A button never answers before the moves
// are done.
//
// Layout templates: the game and an ObjectsContainer, "GameAreas" with the six areas, a mascot.
// Drag: drop pool of containers (ColorObject: state 0 empty, 1 full; LoadText; RelatedObject
// naming the template of what it holds), drag pool of loose objects (ColorObject, LoadText),
// "DropArea" lining the containers up with an optional "DropAreaObjectContainer" over it that
// keeps what is put in. Tap: tap pool of pictures (ColorObject with states 1 and 2 and an
// "aura", LoadText naming the container, RelatedObject naming what it holds). dropZoneScale and
// tapScale must be set on the layouts.
#pragma once
#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "engine/ui/events.hpp"
#include "lesson/game.hpp"

namespace minigames {

// The number question that follows the moves, shared by both games.
class InsideOutsideGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    int answer = 0;      // the right number
    int userAnswer = 0;  // the number of the button pressed

    // A number button: the round ends, won when it shows `answer`. Ignored before the moves
    // are done.
    void CheckAnswer(engine::GameObject* obj, int value) override;
    // Only the pressed button stays.
    void ShowResponse() override;
    // Whether the moves are done and the number buttons answer.
    bool numberQuestionOpen() const { return questionOpen_; }

protected:
    // After the set-up's buttons: dim and silence them until the moves are done.
    void HoldButtons();
    // The moves are done: without buttons the round is won; with buttons they light up and
    // the question is asked.
    void MovesDone();
    virtual void AskHowMany() = 0;

private:
    bool questionOpen_ = false;
};

class InsideOutsideDragAndDropGame : public InsideOutsideGame {
public:
    bool hideElementsOnDropArea = false;  // a put-in object disappears into its container
    float dropZoneScale = 0;              // template data, must be set: the containers' scale
    lesson::ObjectList draggableObjects;  // loose objects still to be put in
    lesson::ObjectList dropZoneObjects;   // the containers
    int cont = 0;                         // objects moved so far
    int dropAreas = 0;                    // containers this round
    lesson::ObjectRef dropAreaObjectContainer;  // "DropArea/DropAreaObjectContainer", if any
    int gameCase = 0;                     // 0 put in, 1 take out

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject* obj) override;
    // A loose object dropped onto a container, or a container whose object was pulled out.
    void ObjectEffect(engine::GameObject* obj) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

protected:
    void AskHowMany() override;

private:
    int HeldNoun() const;  // what the first container holds
    lesson::ObjectList moved_;
};

class InsideOutsideTapGame : public InsideOutsideGame {
public:
    float tapScale = 0;                  // template data, must be set: the pictures' scale
    lesson::ObjectList tapeableObjects;  // the pictures
    int correctAnswersTapped = 0;
    int gameCase = 0;                    // 0: state 1 is asked, 1: state 2 is asked

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

protected:
    void AskHowMany() override;

private:
    int HeldNoun() const;
};

// Pulls a copy of what a container holds out of it: the drag moves a fresh copy of
// objToInstantiate (in the container's colour), the container shows its empty state and takes
// no more drags, and the release (anywhere) reports the container to the game. Once per
// container, and only while the round is open.
class DraggableWithInstantiate : public engine::Component,
                                 public engine::ui::IBeginDragHandler,
                                 public engine::ui::IDragHandler,
                                 public engine::ui::IEndDragHandler,
                                 public engine::ui::IPointerEnterHandler,
                                 public engine::ui::IPointerExitHandler {
public:
    lesson::ObjectRef draggedObject;  // the copy following the pointer
    engine::Vec3 screenPoint;         // the container on screen when the drag began
    engine::Vec3 offset;              // object minus pointer (world) when the drag began
    engine::Handle<lesson::Game> game;
    lesson::TemplateRef objToInstantiate;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData&) override {}
    void OnPointerExit(engine::ui::PointerEventData&) override {}

    // Whether the container's object has been pulled out.
    bool used() const { return used_; }

private:
    engine::Vec3 ToWorld(engine::Vec2 screen) const;
    bool used_ = false;
    bool dragging_ = false;
};

}  // namespace minigames
