// TopMiddleDownDragAndDropGameV2: three objects stand on a shelf, one on each of its spots (spot
// 0 at the top), and a character stands in the drag area; the sentence names a spot and the
// child drags the object standing there onto the character. The first drop onto the character
// decides the round: right shows a sparkle where the object landed (it stays in sight when the
// object is hidden), wrong shakes the object. Spot 0 is worded by the Instruction list, spot 1 by
// Question, spot 2 by Help; the sentence names the character, 157 and the shelf.
//
// Layout template: the game and an ObjectsContainer (drop pool: shelves with "container"/"0" to
// "2" and a LoadText; tap pool: the things; auxiliary pool: characters with a LoadText and a
// "container" to take what they are given), "GameAreas" with "DropArea" (the shelf) and
// "DragArea" (the character), a mascot. numberElements must be 3.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class TopMiddleDownDragAndDropGameV2 : public lesson::Game {
public:
    using Game::CheckAnswer;

    int userAnswer = 0;                   // never set; read by ShowResponse
    lesson::ObjectList drageableObjects;  // the objects on the shelf, spot 0 first
    lesson::ObjectList dropeableObjects;  // the shelf, then (set up) the character alone
    float objectScale = 1;
    float dropObjectScale = 1;
    int dropAreas = 1;                    // shelves made; the first is used
    int numberElements = 1;               // objects made: the layouts set 3
    int gameCase = 0;                     // the asked spot
    bool hideElementsOnDrop = false;
    float characterScale = 1;
    int dropeableTextIndex = -1;          // the shelf's noun

    void Start() override;
    void SetUpGame() override;
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void ShowResponse() override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    void SetResponseObjects(const lesson::ObjectList& objectListContainer);
    engine::GameObject* Character() const { return dropeableObjects.empty() ? nullptr : dropeableObjects.front().Get(); }
};

}  // namespace minigames
