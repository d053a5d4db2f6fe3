// Light and heavy. The layout's tap pool holds light things, its auxiliary pool heavy ones; a
// thing's class is read from its name (heavy: a capital "P" in the part before the first "_"),
// and a heavy thing is shown at heavyObjectScale of its template, a light one at
// lightObjectScale.
//  - LightHeavyTapGame: a row of things of one class holds one of the other class; the child
//    taps the odd one (case 0, the Instruction list: the odd one is heavy; case 1, the Auxiliar
//    list: it is light).
//  - LightHeavyDragAndDropGame: one thing lies on the left plate of the balance, two wait below
//    it; the child drags the one of the other class onto the right plate. A right answer tips the
//    balance (the light side up) and shows the tick; a wrong one leaves it level and the thing on
//    the plate. Case 0 (Instruction) puts a light thing on the left, case 1 (Auxiliar) a heavy one.
//
// Layout templates: the game and an ObjectsContainer, "GameAreas" with the six areas, a mascot.
// The drag layout holds the balance (Templates/Lesson/Elements/Balanza, named "Balanza") under
// its "DropArea"; the game adds Balanza to it and takes drops on its right plate's
// "dropAreaDerecha". The things of the tap pool carry a LoadText (the sentence names the one
// on the left plate).
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class LightHeavyTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the row, in order
    float lightObjectScale = 0.75f;
    float heavyObjectScale = 1;
    int gameCase = 0;                    // 0: light row, heavy odd one; 1: the other way

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject*) override {}
    void ObjectEffect(engine::GameObject* obj) override { CheckHideResponse(obj); }
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

private:
    engine::Routine LateStart();
};

class LightHeavyDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList drageableObjects;  // the two things below the balance, in order
    float lightObjectScale = 0.75f;
    float heavyObjectScale = 1;
    lesson::ObjectRef balanza;            // "DropArea/Balanza"
    lesson::ObjectRef leftArea;           // its left plate's "dropAreaIzquierda", holding the fixed thing
    lesson::ObjectRef leftObject;         // the thing on the left plate
    int gameCase = 0;                     // 0: light on the left, 1: heavy on the left
    int leftObjectTextIndex = -1;

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject*) override {}
    // A thing released over the right plate: it rides on the plate, then it is judged.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams&) const override { return {}; }

private:
    engine::Routine LateStart();
};

// Whether the balance of a layout has the parts the drag game moves; the problems found.
std::vector<std::string> CheckBalance(const engine::GameObject& dropArea);

}  // namespace minigames
