// Same and different: a row of objects in which one differs from the others (or several are
// alike among different ones), by kind, by colour or by size, the mode drawn each round:
//  - mode 0, kind: with one right answer, one object of a first kind among objects of a second
//    kind; with more, that many of the first kind among objects of as many other kinds;
//  - mode 1, colour: objects of one kind; with one right answer the odd one has a colour none
//    of the others has; with more, the alike ones share a colour and every other object has a
//    colour of its own;
//  - mode 2, size: objects of one kind, one of them smaller (or larger) than all the others.
// SameDifferentTapGame is played by tapping the answers; SameDifferentDragAndDropGame by
// dragging them into its one zone (a tap there answers nothing: the child drags). The first
// wrong answer loses the round; `correctObjects` right answers win it.
//
// Layout template: this component on the root, an ObjectsContainer whose tap deck holds the
// objects (each with a ColorObject of at least two colours and a LoadText) and, for the drag
// game, whose drop deck holds the zone (with a LoadText naming it), "GameAreas" with the six
// areas, a mascot. The level rows set Monochromatic, so that objects of one kind start in one
// colour.
#pragma once
#include "lesson/game.hpp"
#include "minigames/space_shape/shapes/shape_rules.hpp"

namespace minigames {

class SameDifferentTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;
    static constexpr int kDifferentTextId = 546;

    lesson::ObjectList tapeableObjects;  // the objects of the row, shuffled once set-up is done
    float objectScale = 1;               // template data: factor on each object's scale
    int cont = 0;                        // right answers so far
    int mode = 0;                        // 0 kind, 1 colour, 2 size

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    // 546, plural when more than one answer is right ("Instruction" for one, "Auxiliar" else).
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

protected:
    // Where the objects go and what the child does with them.
    virtual engine::GameObject* ObjectArea() const { return tapNormalArea.Get(); }
    virtual TypeOfElement ObjectType() const { return TypeOfElement::Tapeable; }
    // The drag game's zone, before the objects.
    virtual void PlaceZone() {}
    // Draws, deals and marks the row.
    void BuildRow();
    const char* ClassName() const;
    // The fewest colour variants of a tap-deck object (-1 without any); problems of the
    // objects' looks go to `problems` when given.
    int FewestColours(shapes::Problems* problems) const;
};

class SameDifferentDragAndDropGame : public SameDifferentTapGame {
public:
    lesson::ObjectList droppeableObjects;  // the one drop zone
    float dropObjectScale = 1;             // template data
    bool hideElementsOnDropArea = false;   // template data: a rightly dropped object is hidden

    void ResetVariables() override;
    // An object dropped on the zone: judged.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    // The zone's noun (singular), then 546.
    void SetGameText(GameTextType gameTextType) override;

protected:
    engine::GameObject* ObjectArea() const override { return dragArea.Get(); }
    TypeOfElement ObjectType() const override { return TypeOfElement::Draggable; }
    void PlaceZone() override;
};

}  // namespace minigames
