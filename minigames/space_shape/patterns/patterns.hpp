// The pattern minigames.
//  - Patterns: a model row of 6 or 8 things following a repeating pattern of two (or three)
//    kinds is shown in "ExampleArea"; below it an empty row of the same length ("DropArea")
//    whose first slot holds the blinking hole "hueco". The same things, shuffled, lie loose in
//    "DragArea". The child drags them one by one into the row, which fills from the left where
//    the hole is; a placed piece can be dragged out again. When the row is full it is judged:
//    the model's kinds slot by slot win, anything else loses (colour plays no part).
//  - WhatComesNext: a row of nine slots ("DropArea") shows the first eight things of a pattern,
//    the ninth slot holds the hole, and one loose piece of each kind lies in "DragArea". The
//    child drags one piece onto the row: a copy fills the ninth slot and the piece goes back;
//    the kind that continues the pattern wins, any other loses. One try per round.
// The robot variant (`robot`) shows the rows in robots' chests ("<area>/robot/cuerpo/
// Cuerpo_GRID") and makes the receiving robot dance ("loadAnim") on a win, whose next round
// comes after 4 s instead of 3 s.
//
// Rows are slot holders: a child "container" with slots "0", "1", ... (8 for Patterns, 9 for
// WhatComesNext). The kinds are the drag deck's templates (each with a ColorObject); the third
// kind comes from the drag deck when it holds three or more, else from the auxiliary deck.
#pragma once
#include <string>

#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace engine {
class Animator;
}

namespace minigames {

class Patterns : public lesson::Game {
public:
    lesson::ObjectList draggeableObjects;  // the loose pieces, in creation order
    int answer = 0;                        // the row's length this round (6 or 8)
    int cont = 0;                          // pieces placed in the row now
    float objectScale = 1;                 // template data: factor on every piece and model thing
    bool dragging = true;                  // the current drag has started its lift
    lesson::ObjectRef empty;               // the hole "hueco" of the answer row
    engine::Handle<engine::Animator> robotAnimator;  // the receiving robot's body (robot variant)
    bool robot = false;                    // template data: robot variant
    lesson::ObjectRef exampleArea;         // the object holding the model row
    bool useThirdElement = false;          // template data: patterns of three kinds are allowed

    std::string pattern;          // this round's pattern
    lesson::TemplateList kinds;   // this round's kinds, digit d standing for kinds[d]

    void Start() override;
    // Each frame: the lift of a piece dragged out of a frame container.
    void Update() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // A piece released over the row (placed) or a placed piece released anywhere (taken out).
    void ObjectEffect(engine::GameObject* obj) override;
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // The areas, the rows (the robots' chests in the robot variant), the hole and the animator.
    bool GetVariables();
    // Every placed slot holds a thing of the model's kind for that slot.
    bool CheckCorrectPattern() const;
    // Timed routine: after 0.25 s the dragged thing is drawn above its former holder.
    [[nodiscard]] engine::Routine UpdateContainer(lesson::ObjectRef obj);

    engine::GameObject* answerRow() const { return answerRow_.Get(); }
    engine::GameObject* modelRow() const { return modelRow_.Get(); }

private:
    lesson::ObjectRef answerRow_, modelRow_;
};

class WhatComesNext : public lesson::Game {
public:
    lesson::ObjectList draggeableObjects;  // the loose pieces, one per kind
    float objectScale = 0.75f;             // template data
    bool deleteWhenDragging = true;        // no drag needs a lift yet
    lesson::ObjectRef empty;               // the hole "hueco"
    engine::Handle<engine::Animator> robotAnimator;
    bool robot = false;                    // template data: robot variant
    lesson::ObjectRef exampleArea;         // hidden in this game
    float dropAreaExtraY = 100;            // template data: the row moves up this much
    float dragAreaExtraY = 25;             // template data: the pieces move up this much
    lesson::TemplateList exampleObjectsToInstantiate;  // the round's nine things
    bool canChangeColorIfNotMonochromatic = false;     // template data: a dropped piece takes a new colour
    bool isMonochromatic = false;          // template data: replaces the level row's flag
    bool useThirdElement = false;          // template data

    int patternRow = 0;                    // this round's row of the table
    lesson::ObjectRef answerCopy;          // the copy put into the ninth slot

    void Start() override;
    void Update() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // A piece released over the row: its copy fills the ninth slot and is judged.
    void ObjectEffect(engine::GameObject* obj) override;
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    bool GetVariables();
    // The thing in the ninth slot is of the pattern's ninth kind.
    bool CheckCorrectPattern() const;
    [[nodiscard]] engine::Routine UpdateContainer(lesson::ObjectRef obj);

    engine::GameObject* row() const { return row_.Get(); }

private:
    lesson::ObjectRef row_;
};

}  // namespace minigames
