// Big and small: copies of one thing, one of them a different size (one big copy among small
// ones, or one small copy among big ones); the child finds the odd copy.
//  - BigSmallCubesTapGame: the child taps it.
//  - BigSmallCubesDragAndDropGame: the child drags it onto the drop target (a friend who asks
//    for it); a plain tap on a copy answers too, and a right tap sparkles on the tapped copy,
//    since no target is involved.
// Case 0 (the Instruction list) asks for the big copy among small ones, case 1 (the Auxiliar
// list) for the small one among big ones. In Spanish the sentence adds the word that agrees
// with the copy's noun (ids 162 and 543 or 544), in English the drag sentence adds the gap 162
// after the target.
//
// Layout templates: the game and an ObjectsContainer on the root, "GameAreas" with the six
// areas, a mascot. The tap pool holds the copy templates (each with a LoadText), the drag game's
// drop pool the targets (each with a LoadText and an image that takes drops). The drag game
// draws its number of copies with the level row's maximum left out.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class BigSmallCubesTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the copies, in random order: the first is the odd one
    float smallObjectScale = 0.75f;
    float bigObjectScale = 1;
    int gameCase = 0;                    // 0: the odd copy is big, 1: it is small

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

class BigSmallCubesDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList drageableObjects;   // the copies, in random order: the first is the odd one
    lesson::ObjectList droppeableObjects;  // the drop target
    float smallObjectScale = 0.75f;
    float bigObjectScale = 1;
    float dropObjectScale = 1;
    bool hideElementsOnDropArea = false;   // the right copy disappears into the target
    int gameCase = 0;

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject*) override {}
    // A copy released over the target.
    void ObjectEffect(engine::GameObject* obj) override;
    // A copy dropped on the target (from ObjectEffect) or tapped.
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

private:
    engine::Routine LateStart();
    lesson::ObjectRef dropTarget_;  // the target of the drop being judged; null for a tap
};

}  // namespace minigames
