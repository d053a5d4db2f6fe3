/*
 * Ties the classes of the position games to string names in the engine's type registry, and their
 * settable members to field names. RegisterPositionTypes does this in one pass, with one Register
 * call per class whose lambda fills in that class's builder. Field sets that several games share
 * come from three small templates, each applied to the builder of the class being registered; the
 * other entries list their fields in place. A member that is not listed keeps the default its
 * class gives it, unless the game's code changes it.
 */
#include "minigames/space_shape/positions/registry.hpp"

#include "engine/registry.hpp"
#include "minigames/space_shape/positions/above_below/above_below_games.hpp"
#include "minigames/space_shape/positions/beside_next_to/beside_next_to_games.hpp"
#include "minigames/space_shape/positions/inside_outside/inside_outside_games.hpp"
#include "minigames/space_shape/positions/left_middle_right/left_middle_right_drag_and_drop_game.hpp"
#include "minigames/space_shape/positions/left_middle_right/left_middle_right_tap_games.hpp"
#include "minigames/space_shape/positions/left_middle_right/places_games.hpp"
#include "minigames/space_shape/positions/top_middle_bottom/shelf_to_character_game.hpp"
#include "minigames/space_shape/positions/top_middle_bottom/top_middle_bottom_drag_and_drop_game.hpp"
#include "minigames/space_shape/positions/top_middle_bottom/top_middle_bottom_tap_games.hpp"

namespace minigames {

namespace {
// Fits a class that has both scales under these exact names. The pointers are taken through G, so
// a class without one of them fails to compile here instead of failing when a layout is read.
template <class G>
void Board(engine::TypeBuilder<G>& b) {
    b.Base("Game").Field("objectScale", &G::objectScale).Field("containerObjectScale", &G::containerObjectScale);
}
// TopMiddleBottomTapGameNEW declares none of these three members itself, so &G::buttonObj and the
// others are found in its base classes. Renaming one there breaks this template for each game that
// uses it.
template <class G>
void FramedLine(engine::TypeBuilder<G>& b) {
    b.Base("Game")
        .Field("buttonObj", &G::buttonObj)
        .Field("objectScale", &G::objectScale)
        .Field("useButtonObj", &G::useButtonObj);
}
// For games that add no settable field of their own. TopMiddleBottomDragAndDropGame, for one,
// passes its settings to its base in the constructor, so changing them means changing code, not a
// layout.
template <class G>
void GameOnly(engine::TypeBuilder<G>& b) {
    b.Base("Game");
}
}  // namespace

// The name string and the class are given separately, so renaming a class does not rename its
// entry. Data that uses the string keeps matching until the string itself is changed.
void RegisterPositionTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<AboveBelowDragAndDropGame>("AboveBelowDragAndDropGame", [](auto& b) {
        Board(b);
        b.Field("useTable", &AboveBelowDragAndDropGame::useTable);
    });
    reg.Register<AboveBelowTapGame>("AboveBelowTapGame", [](auto& b) {
        Board(b);
        b.Field("useTable", &AboveBelowTapGame::useTable);
    });
    reg.Register<BesideNextToDragAndDropGame>("BesideNextToDragAndDropGame", [](auto& b) { Board(b); });
    reg.Register<BesideNextToTapGame>("BesideNextToTapGame", [](auto& b) { Board(b); });
    reg.Register<DraggableWithInstantiate>("DraggableWithInstantiate", [](auto& b) {
        b.Field("objToInstantiate", &DraggableWithInstantiate::objToInstantiate);
    });
    reg.Register<InsideOutsideDragAndDropGame>("InsideOutsideDragAndDropGame", [](auto& b) {
        b.Base("Game")
            .Field("hideElementsOnDropArea", &InsideOutsideDragAndDropGame::hideElementsOnDropArea)
            .Field("dropZoneScale", &InsideOutsideDragAndDropGame::dropZoneScale);
    });
    reg.Register<InsideOutsideTapGame>("InsideOutsideTapGame", [](auto& b) {
        b.Base("Game").Field("tapScale", &InsideOutsideTapGame::tapScale);
    });
    reg.Register<LeftMiddleRightDragAndDropGame>("LeftMiddleRightDragAndDropGame", [](auto& b) { GameOnly(b); });
    // Round state such as gameCase, dropeableTextIndex and the two object lists is not listed, so
    // it cannot be preset by field name.
    reg.Register<LeftMiddleRightDragAndDropGameNEW>("LeftMiddleRightDragAndDropGameNEW", [](auto& b) {
        using G = LeftMiddleRightDragAndDropGameNEW;
        b.Base("Game")
            .Field("objectScale", &G::objectScale)
            .Field("dropObjectScale", &G::dropObjectScale)
            .Field("dropAreas", &G::dropAreas)
            .Field("numberElements", &G::numberElements)
            .Field("manyStates", &G::manyStates)
            .Field("hideElementsOnDrop", &G::hideElementsOnDrop)
            .Field("activateDropObjectsRaycaster", &G::activateDropObjectsRaycaster)
            .Field("monochromaticControl", &G::monochromaticControl);
    });
    reg.Register<LeftMiddleRightMatrixGameNEW>("LeftMiddleRightMatrixGameNEW", [](auto& b) {
        using G = LeftMiddleRightMatrixGameNEW;
        b.Base("Game")
            .Field("objectScale", &G::objectScale)
            .Field("dropObjectScale", &G::dropObjectScale)
            .Field("dropAreas", &G::dropAreas)
            .Field("manyStates", &G::manyStates)
            .Field("monochromaticControl", &G::monochromaticControl)
            .Field("shelves", &G::shelves)
            .Field("window", &G::window)
            .Field("isTopMiddleBottom", &G::isTopMiddleBottom);
    });
    reg.Register<LeftMiddleRightTapGame>("LeftMiddleRightTapGame", [](auto& b) {
        b.Base("Game").Field("objectScale", &LeftMiddleRightTapGame::objectScale);
    });
    reg.Register<LeftMiddleRightTapGameNEW>("LeftMiddleRightTapGameNEW", [](auto& b) { FramedLine(b); });
    reg.Register<TopMiddleBottomDragAndDropGame>("TopMiddleBottomDragAndDropGame", [](auto& b) { GameOnly(b); });
    reg.Register<TopMiddleBottomTapGame>("TopMiddleBottomTapGame", [](auto& b) { GameOnly(b); });
    reg.Register<TopMiddleBottomTapGameNEW>("TopMiddleBottomTapGameNEW", [](auto& b) { FramedLine(b); });
    // The class starts numberElements at 1, but its CheckLayout accepts 3 alone, so a layout has
    // to set this field. characterScale multiplies the scale the character already has.
    reg.Register<TopMiddleDownDragAndDropGameV2>("TopMiddleDownDragAndDropGameV2", [](auto& b) {
        using G = TopMiddleDownDragAndDropGameV2;
        b.Base("Game")
            .Field("objectScale", &G::objectScale)
            .Field("dropObjectScale", &G::dropObjectScale)
            .Field("dropAreas", &G::dropAreas)
            .Field("numberElements", &G::numberElements)
            .Field("hideElementsOnDrop", &G::hideElementsOnDrop)
            .Field("characterScale", &G::characterScale);
    });
}

}  // namespace minigames
