// Left, middle and right on places made from the layout's drop pool (places listed in making
// order: the first is the leftmost, or on a holder the spots "0", "1", "2" of its "container").
// Position 0 (first) is worded by the Instruction list, 1 (middle) by Question, 2 (last) by Help.
//
// LeftMiddleRightDragAndDropGameNEW: either one loose object is dragged onto the asked place
// (three places, or the three spots of one holder), or three loose objects stand in a row and
// the asked one of them is dragged onto a place. The first drop onto a place decides the round;
// a right drop shows the sparkle where the object landed, a wrong one shakes it. With manyStates
// the place shows its "done" state in the dropped object's colour.
//
// LeftMiddleRightMatrixGameNEW: three objects stand on three places (or on a holder's spots), or
// with manyStates the places themselves are the answers; the child taps the one at the asked
// position. The flags shelves, window and isTopMiddleBottom choose the sentence's variables, so
// the same game serves rows, shelves, windows and columns (spot 0 at the top).
//
// Both set up on their first frame. Layout template: the game and an ObjectsContainer (drop
// pool: places or holders, each with a LoadText naming it; tap pool: the things, each with a
// LoadText), "GameAreas" with "DropArea" (the places' parent) and "DragArea" (the loose objects'
// parent, lined up by its layout group), a mascot.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class LeftMiddleRightDragAndDropGameNEW : public lesson::Game {
public:
    using Game::CheckAnswer;

    int userAnswer = 0;                   // never set; read by ShowResponse
    lesson::ObjectList drageableObjects;  // the loose objects, in the drag area's order
    lesson::ObjectList dropeableObjects;  // the places (or a holder's spots)
    float objectScale = 1;
    float dropObjectScale = 1;
    int dropAreas = 1;                    // place templates made
    int numberElements = 1;               // loose objects made: 1 or 3
    bool manyStates = false;              // a place shows its "done" state when an object lands
    int gameCase = 0;                     // the asked position: 0 first, 1 middle, 2 last
    bool hideElementsOnDrop = false;
    bool activateDropObjectsRaycaster = true;
    bool monochromaticControl = false;    // the places draw their colours at set-up
    int dropeableTextIndex = -1;          // the holder's noun when its spots are the places

    void Start() override;
    void SetUpGame() override;
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    // The judged drop: the sparkle on a right one, the shake on a wrong one.
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void ShowResponse() override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // Places or loose objects get a ResponseObject that ignores presses.
    void SetResponseObjects(const lesson::ObjectList& objectListContainer);
    // Whether a drop of `dropped` onto `place` answers the round right.
    bool IsRightDrop(const engine::GameObject* dropped, const engine::GameObject* place) const;
};

class LeftMiddleRightMatrixGameNEW : public lesson::Game {
public:
    using Game::CheckAnswer;

    int userAnswer = 0;                   // never set; read by ShowResponse
    lesson::ObjectList tapeableObjects;   // the three placed objects
    lesson::ObjectList dropeableObjects;  // the places
    float objectScale = 1;
    float dropObjectScale = 1;
    int dropAreas = 1;
    bool manyStates = false;              // the places themselves are the answers
    bool monochromaticControl = false;
    bool shelves = false;
    bool window = false;
    bool isTopMiddleBottom = false;

    lesson::ObjectList answers;           // what the child taps, spot 0 first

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
};

}  // namespace minigames
