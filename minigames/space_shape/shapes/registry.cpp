/*
 * Describes the shape minigames to the engine's type registry, so that template data can address
 * their members by name. RegisterShapeTypes makes a Register call for each concrete class, passing
 * a name and a lambda; the lambda receives a TypeBuilder and gives it field names paired with
 * member pointers, after naming the base where there is one. The four sorting games take their
 * common part from SortingFields and then add what their own variant reads. Members that no lambda
 * lists, such as the sorting games' answer and cont, stay outside the description and belong to
 * the running round.
 */
#include "minigames/space_shape/shapes/registry.hpp"

#include "engine/registry.hpp"
#include "minigames/space_shape/shapes/classify.hpp"
#include "minigames/space_shape/shapes/same_different.hpp"
#include "minigames/space_shape/shapes/shape_selection.hpp"
#include "minigames/space_shape/shapes/sides_corners.hpp"
#include "minigames/space_shape/shapes/traced_solids.hpp"

namespace minigames {

namespace {
// The template data every sorting game reads.
template <class T>
void SortingFields(engine::TypeBuilder<T>& b) {
    // The base is named "Game" although T derives from SortingGame, which gets no registration of
    // its own here. That is why SortingGame's fields are spelled out for each T: a field added to
    // SortingGame for all variants belongs in this list.
    b.Base("Game")
        .Field("dragObjectScale", &T::dragObjectScale)
        .Field("dropObjectScale", &T::dropObjectScale)
        .Field("dragObjectsRandomRotation", &T::dragObjectsRandomRotation)
        .Field("hideElementsOnDropArea", &T::hideElementsOnDropArea)
        .Field("fixedDropPositions", &T::fixedDropPositions)
        .Field("randomFixedDropPositions", &T::randomFixedDropPositions);
}
}  // namespace

// The strings are separate from the C++ identifiers: renaming a member leaves its registered name
// as it was, while changing a string changes the name that data has to use.
void RegisterShapeTypes() {
    auto& r = engine::TypeRegistry::Get();
    // Sorted by name.
    r.Register<ClassifyByColorDragAndDrop2Game>(
        "ClassifyByColorDragAndDrop2Game", [](engine::TypeBuilder<ClassifyByColorDragAndDrop2Game>& b) {
            SortingFields(b);
            // fixedStartPositions is inherited from ClassifyByColorDragAndDropGame, but with
            // "Game" as the registered base it has to be listed again. The catch-all template is
            // added because this variant's WithCatchAll is true.
            b.Field("fixedStartPositions", &ClassifyByColorDragAndDrop2Game::fixedStartPositions)
                .Field("dropObjectForAllDragObjects", &ClassifyByColorDragAndDrop2Game::dropObjectForAllDragObjects);
        });
    r.Register<ClassifyByColorDragAndDropGame>(
        "ClassifyByColorDragAndDropGame", [](engine::TypeBuilder<ClassifyByColorDragAndDropGame>& b) {
            SortingFields(b);
            // dropObjectForAllDragObjects exists in this class too, through SortingGame, but
            // WithCatchAll is false here, so it is not offered as a field.
            b.Field("fixedStartPositions", &ClassifyByColorDragAndDropGame::fixedStartPositions);
        });
    r.Register<ClassifyByShapeDragAndDrop2Game>(
        "ClassifyByShapeDragAndDrop2Game", [](engine::TypeBuilder<ClassifyByShapeDragAndDrop2Game>& b) {
            SortingFields(b);
            // dropObjectTextId is left out: it is the slot handed out by FirstZoneTextId for the
            // noun of the first zone created, so it is round state and not template data.
            b.Field("dropObjectScaleCopyDragObjectScale", &ClassifyByShapeDragAndDrop2Game::dropObjectScaleCopyDragObjectScale)
                .Field("fadeObjects", &ClassifyByShapeDragAndDrop2Game::fadeObjects)
                .Field("repeatDropObjectImage", &ClassifyByShapeDragAndDrop2Game::repeatDropObjectImage)
                .Field("dropObjectForAllDragObjects", &ClassifyByShapeDragAndDrop2Game::dropObjectForAllDragObjects);
        });
    r.Register<ClassifyByShapeDragAndDropGame>(
        "ClassifyByShapeDragAndDropGame", [](engine::TypeBuilder<ClassifyByShapeDragAndDropGame>& b) {
            SortingFields(b);
            // Before data is applied, repeatDropObjectImage is true, the other two are false, and
            // the constructor has raised dropObjectScale from SortingGame's 1 to 1.5.
            b.Field("dropObjectScaleCopyDragObjectScale", &ClassifyByShapeDragAndDropGame::dropObjectScaleCopyDragObjectScale)
                .Field("fadeObjects", &ClassifyByShapeDragAndDropGame::fadeObjects)
                .Field("repeatDropObjectImage", &ClassifyByShapeDragAndDropGame::repeatDropObjectImage);
        });
    r.Register<CountSidesCornersTapGame>("CountSidesCornersTapGame", [](engine::TypeBuilder<CountSidesCornersTapGame>& b) {
        b.Base("Game").Field("objectScale", &CountSidesCornersTapGame::objectScale);
    });
    r.Register<IdentifyShapesTracedFromSolidTap2Game>(
        "IdentifyShapesTracedFromSolidTap2Game", [](engine::TypeBuilder<IdentifyShapesTracedFromSolidTap2Game>& b) {
            b.Base("Game")
                .Field("objectScale", &IdentifyShapesTracedFromSolidTap2Game::objectScale)
                .Field("correctTextId", &IdentifyShapesTracedFromSolidTap2Game::correctTextId);
        });
    r.Register<IdentifyShapesTracedFromSolidTapGame>(
        "IdentifyShapesTracedFromSolidTapGame", [](engine::TypeBuilder<IdentifyShapesTracedFromSolidTapGame>& b) {
            // No helper is shared with IdentifyShapesTracedFromSolidTap2Game, so a change to a
            // field both have, such as objectScale or correctTextId, must be made in both lambdas.
            b.Base("Game")
                .Field("objectScale", &IdentifyShapesTracedFromSolidTapGame::objectScale)
                .Field("goodButton", &IdentifyShapesTracedFromSolidTapGame::goodButton)
                .Field("badButton", &IdentifyShapesTracedFromSolidTapGame::badButton)
                .Field("correctTextId", &IdentifyShapesTracedFromSolidTapGame::correctTextId)
                .Field("incorrectTextIds", &IdentifyShapesTracedFromSolidTapGame::incorrectTextIds);
        });
    r.Register<SameDifferentDragAndDropGame>(
        "SameDifferentDragAndDropGame", [](engine::TypeBuilder<SameDifferentDragAndDropGame>& b) {
            // objectScale sizes the objects of the row in BuildRow, dropObjectScale the zone in
            // PlaceZone, and hideElementsOnDropArea makes CheckAnswer hide an object dropped
            // rightly.
            b.Base("Game")
                .Field("objectScale", &SameDifferentDragAndDropGame::objectScale)
                .Field("dropObjectScale", &SameDifferentDragAndDropGame::dropObjectScale)
                .Field("hideElementsOnDropArea", &SameDifferentDragAndDropGame::hideElementsOnDropArea);
        });
    r.Register<SameDifferentTapGame>("SameDifferentTapGame", [](engine::TypeBuilder<SameDifferentTapGame>& b) {
        b.Base("Game").Field("objectScale", &SameDifferentTapGame::objectScale);
    });
    r.Register<ShapeSelectionDragAndDropGame>(
        "ShapeSelectionDragAndDropGame", [](engine::TypeBuilder<ShapeSelectionDragAndDropGame>& b) {
            b.Base("Game")
                .Field("objectScale", &ShapeSelectionDragAndDropGame::objectScale)
                .Field("dropObjectScale", &ShapeSelectionDragAndDropGame::dropObjectScale)
                .Field("correctObjectsToInstantiate", &ShapeSelectionDragAndDropGame::correctObjectsToInstantiate);
        });
    r.Register<ShapeSelectionMatrixGame>("ShapeSelectionMatrixGame", [](engine::TypeBuilder<ShapeSelectionMatrixGame>& b) {
        b.Base("Game")
            .Field("objectScale", &ShapeSelectionMatrixGame::objectScale)
            .Field("correctObjectsToInstantiate", &ShapeSelectionMatrixGame::correctObjectsToInstantiate);
    });
    r.Register<ShapeSelectionTapGame>("ShapeSelectionTapGame", [](engine::TypeBuilder<ShapeSelectionTapGame>& b) {
        b.Base("Game")
            .Field("objectScale", &ShapeSelectionTapGame::objectScale)
            .Field("correctObjectsToInstantiate", &ShapeSelectionTapGame::correctObjectsToInstantiate);
    });
    r.Register<SidesAndCorners>("SidesAndCorners", [](engine::TypeBuilder<SidesAndCorners>& b) {
        // No base is named for this type, unlike the games above; it is described by its two
        // values alone.
        b.Field("sides", &SidesAndCorners::sides).Field("corners", &SidesAndCorners::corners);
    });
}

}  // namespace minigames
