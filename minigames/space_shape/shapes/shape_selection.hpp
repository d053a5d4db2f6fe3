// Picking out shapes by kind (the kind is the part of a shape's name before its first "_", so
// "Circulo_grande" and "Circulo_1" are both circles):
//  - ShapeSelectionTapGame: shapes of the asked kind lie among shapes of other kinds in the tap
//    area; the child taps every shape of the asked kind. The first wrong tap loses the round,
//    the `answer`-th right tap wins it.
//  - ShapeSelectionMatrixGame: the same with the shapes set into random cells of a grid
//    ("MatrixArea"/"container", cells "0", "1", ...).
//  - ShapeSelectionDragAndDropGame: a row of zones, each showing a kind, and loose shapes; the
//    child drags each shape onto the zone of its kind. With asked templates, the asked shapes
//    (and any dealt shape of a zone's kind) must be placed; without them every dealt shape has
//    a zone and is sorted. The first wrong drop loses; the drop after which no loose shape has
//    a zone's kind wins.
//
// Layout template: this component on the root with `correctObjectsToInstantiate` (the asked
// kind's templates, each with a ColorObject and a LoadText naming the kind), an ObjectsContainer
// (tap deck: the other shapes; matrix deck for the grid game; drop deck: the zones; drag deck:
// the loose shapes), "GameAreas" with the six areas, a mascot.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class ShapeSelectionTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;            // the shapes placed this round, in placing order
    int answer = 0;                                // asked-kind positions; the right taps that win
    float objectScale = 1;                         // template data: local scale of every shape
    int cont = 0;                                  // right taps so far
    lesson::TemplateList correctObjectsToInstantiate;  // template data: the asked kind's templates

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // A tap, from the shape's ResponseObject while the round is open.
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    // The asked kind's noun, plural when more than one is asked.
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

protected:
    // The deck the other shapes are dealt from.
    virtual TypeOfElement DistractorDeck() const { return TypeOfElement::Tapeable; }
    // Puts a new copy of `t` where the game shows its shapes; null when it cannot.
    virtual engine::GameObject* PlaceShape(const lesson::TemplateRef& t);
    // The kind of the first asked template ("" when none).
    std::string AskedKind() const;
    const char* ClassName() const;
    // The cells of the grid game's "MatrixArea"/"container" (0 for the tap game).
    int GridCells() const;
};

class ShapeSelectionMatrixGame : public ShapeSelectionTapGame {
protected:
    TypeOfElement DistractorDeck() const override { return TypeOfElement::Matrix; }
    // A random free cell of "MatrixArea"'s "container", through the area's Container.
    engine::GameObject* PlaceShape(const lesson::TemplateRef& t) override;
};

class ShapeSelectionDragAndDropGame : public lesson::Game {
public:
    lesson::ObjectList dropeableObjects;  // the zones placed this round
    lesson::ObjectList drageableObjects;  // loose shapes not yet dropped onto their zone
    int answer = 0;                       // asked shapes added to the loose ones
    float objectScale = 1;                // template data: factor on each loose shape's scale
    float dropObjectScale = 1;            // template data: factor on each zone's scale
    lesson::TemplateList correctObjectsToInstantiate;  // template data; empty: sort every shape

    void Start() override;
    void SetUpGame() override;
    // A shape released over a zone (Draggable::underObject).
    void ObjectEffect(engine::GameObject* obj) override;
    // With asked templates, their noun in the plural; without, no noun.
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // Whether a loose shape still has the kind of a zone (the round is not won yet).
    bool AnyShapeLeftForAZone() const;
};

}  // namespace minigames
