// AddWithPicturesTapGame: two groups of pictures side by side, each with its number written
// above it; the child answers the sum or the difference (`substract`) with a number button.
// At the press the groups merge into one group in the middle, labelled with the result (for a
// difference the pictures taken away disappear); then the round ends, won or lost. The pictures
// keep their templates' own colours and take no input, so the buttons are always shown.
//
// Layout template: the root carries this component and an ObjectsContainer whose tap pool holds
// the pictures (each with a LoadText naming it) and whose answer button is a ResponseButton;
// "GameAreas" with the six areas; in "TapNormalArea" the holders "LeftPart" and "RightPart"
// (layout groups that arrange the pictures they hold); under "GameAreas" the number labels
// "n1Text" and "n2Text" (LoadText) and the groups' backgrounds "Back1" and "Back2".
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class AddWithPicturesTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    // ---- Template data ----
    float objectScale = 1;    // multiplies every picture's scale
    bool substract = false;  // the round takes away

    // ---- The round ----
    lesson::ObjectList tapeableObjects;  // the left group's pictures, then the right group's
    int answer = 0;
    int userAnswer = 0;
    int n1 = 0, n2 = 0;
    lesson::ObjectRef leftPart, rightPart;
    bool merged = false;  // the groups have been put together

    // First frame: the common start (log, resets, SetUpGame).
    void Start() override;
    void ResetVariables() override;
    void SetUpGame() override;
    // The pictures named in the plural, around the gap between the groups.
    void SetGameText(GameTextType gameTextType) override;
    // Reached only from a Tapeable a picture template brings with it.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckHideResponse(engine::GameObject* obj) override;
    // Merges the groups, then judges.
    void CheckAnswer(engine::GameObject* obj, int value) override;
    void ShowResponse() override;

    // The buttons are the only input; a difference needs a minuend of two or more.
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    // The holders, labels and backgrounds the merge moves.
    std::vector<std::string> CheckLayout() const override;

private:
    // The two groups put together in the middle, showing the result.
    void MergeGroups();
    engine::GameObject* Area(const char* name) const;
};

}  // namespace minigames
