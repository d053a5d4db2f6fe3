// CountWithCubesDragAndDropGame: build a number with cubes on the robot. The sentence names a
// number; the child drags cubes from one source cube onto the robot's chest, where they stack
// in a grid of at most ten (the empty-cube marker shows where the next one goes), may drag a
// stacked cube off again, and presses the robot's button. A right answer makes the robot dance.
//
// Layout template: the root carries this component and an ObjectsContainer whose tap pool holds
// the cube templates (each with a LoadText naming the cube and a ColorObject); "DragArea" holds
// the source cube; under "DropArea" the shared robot (Templates/Lesson/Robot/Robot), whose
// "Cuerpo_GRID" takes the cubes and whose "bg_boton"/"boton" is the send button (with a
// BoingAnim merged in by the layout).
#pragma once
#include "engine/motion/animator.hpp"
#include "lesson/game.hpp"
#include "minigames/counting/ten_frames/send_bounce.hpp"

namespace minigames {

class CountWithCubesDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    static constexpr float kFirstBounceWait = 1.5f;
    static constexpr float kWonDelay = 4;  // the robot dances a little longer

    lesson::ObjectList draggeableObjects;  // the one source cube
    int answer = 0;                        // the number to build
    int cont = 0;                          // cubes on the robot
    float objectScale = 0;                 // template data: the source cube's scale factor, each stacked cube's scale
    int maxCubes = 10;                     // template data: room on the robot
    lesson::ObjectRef emptyCube;           // the grid's "cubo_hueco", the next free place
    engine::Handle<engine::Animator> robotAnimator;
    lesson::ObjectRef sendButton;  // the robot's button

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // The source cube dropped on the robot (a cube more), or a stacked cube released anywhere
    // (a cube less).
    void ObjectEffect(engine::GameObject* obj) override;
    // The robot's button: won when the robot holds the number asked.
    void CheckAnswer(engine::GameObject* obj) override;
    // The cube's name (singular for one) and the number asked.
    void SetGameText(GameTextType gameTextType) override;

    engine::GameObject* sourceCube() const { return draggeableObjects.empty() ? nullptr : draggeableObjects.front().Get(); }
    const SendBounce& sendBounce() const { return bounce_; }

private:
    bool GetVariables();
    void SetFinalStates();
    SendBounce bounce_;
};

}  // namespace minigames
