// AddWithCubesDragAndDropGame: a sum or a difference built with cubes on the robot's chest, a
// grid of `maxCubes` cells. Addition: the chest holds the first group; the child drags cubes one
// by one from the source cube onto the chest (they come in the second group's colour) until it
// holds the total. Subtraction (`substract`): the chest holds the minuend, of which the cubes to
// take away are in the second colour; the child drags them off one by one and each stays faded
// and crossed out beside the robot. When the chest holds the answer the number sentence is asked
// and the number buttons appear; a right button makes the robot dance.
//
// Layout template: the root carries this component and an ObjectsContainer whose tap pool holds
// the cubes (each a ColorObject with colour variants and a LoadText naming it) and whose answer
// button is a ResponseButton; "GameAreas" with the six areas; the robot
// (Templates/Lesson/Robot/Robot) under "DropArea"; the source cube is placed in "DragArea".
#pragma once
#include <optional>

#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace engine {
class Animator;
}

namespace minigames {

class AddWithCubesDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    // ---- Template data ----
    float objectScale = 1;           // the source cube's scale factor and every chest cube's scale
    int maxCubes = 10;               // cells of the chest
    bool substract = false;          // the round takes away
    lesson::TemplateRef substractionX;  // the cross put on a cube taken away

    // ---- The round ----
    lesson::ObjectList draggeableObjects;  // one entry: the source cube
    int answer = 0;                        // the total first, then the expected answer
    int userAnswer = 0;                    // the number on the last pressed button
    int cont = 0;                          // cubes that count as on the chest
    int n1 = 0, n2 = 0;                    // first and second operand
    bool deleteWhenDragging = true;        // arming flag of the per-frame watch
    lesson::ObjectRef emptyCube;           // the chest's "cubo_hueco", the next free cell
    lesson::ObjectRef grid;                // the chest "Cuerpo_GRID", the round's drop area
    engine::Handle<engine::Animator> robotAnimator;  // the body "cuerpo"
    engine::Color color1, color2;          // the first and the second group's colour
    bool questionAsked = false;            // the chest has held the answer at least once

    // First frame: the common start (log, resets, SetUpGame).
    void Start() override;
    // Each frame: a cube dragged out of a cell of a "FrameObjectsContainer" is lifted out of it
    // (once per drag, 0.25 s after the drag began).
    void Update() override;

    void ResetVariables() override;
    void SetUpGame() override;
    // Instruction: the two groups with their numbers in their colours; Question: the chest's
    // count asked, with the sum or difference written below.
    void SetGameText(GameTextType gameTextType) override;
    // A source cube dropped on the chest, or a cube of the chest dragged off it.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, int value) override;
    // Only the pressed button stays.
    void ShowResponse() override;
    // The layout lookup: the areas, the robot's animator, the chest and its empty cell.
    bool GetVariables();

    // The count range must fit the chest and give two groups (two parts of at least one, a
    // minuend of at least two).
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    // The cross for the cubes taken away, and cubes with two colours and a name.
    std::vector<std::string> CheckLayout() const override;

    // The source cube (or null).
    engine::GameObject* SourceCube() const;

private:
    // A new cube of the source's kind in the chest (first child, or just before the empty cell).
    engine::GameObject* PlaceCube(bool first);
    // The source cube's kind takes a colour other than the first group's.
    void GiveSourceTheSecondColour();
    // Whether a cube taken off the chest was let go over the chest.
    bool OverChest(const engine::GameObject& cube) const;
    // The chest holds the answer: the source rests, the buttons come, the question is asked.
    void AskQuestion(bool lockTheChest);
    [[nodiscard]] engine::Routine UpdateContainer(lesson::ObjectRef obj);
};

}  // namespace minigames
