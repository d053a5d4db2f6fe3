/*
 * Makes the arithmetic minigames known to the engine's type registry. Each registration ties a
 * class to a type name and a callback, which names the base type and pairs field names with member
 * pointers. The names are plain strings beside the C++ identifiers, so the compiler checks the
 * member but not its spelling in the string. The sentence games share one field list; the other
 * types spell out their own.
 */
#include "minigames/arithmetic/registry.hpp"

#include "engine/document.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resource_field.hpp"
#include "minigames/arithmetic/add_with_cubes/add_with_cubes_drag_and_drop_game.hpp"
#include "minigames/arithmetic/add_with_cubes/add_with_cubes_tap_game.hpp"
#include "minigames/arithmetic/add_with_pictures/add_with_pictures_drag_and_drop_game.hpp"
#include "minigames/arithmetic/add_with_pictures/add_with_pictures_tap_game.hpp"
#include "minigames/arithmetic/add_with_sentences/add_with_sentences_games.hpp"
#include "minigames/arithmetic/compare_numbers/compare_numbers_games.hpp"
#include "minigames/arithmetic/enough/enough_drag_and_drop_game.hpp"
#include "minigames/arithmetic/fewer_more_same/fewer_more_same_games.hpp"
#include "minigames/arithmetic/problems_with_pictures/addition_problems_with_pictures_tap_game.hpp"

namespace minigames {

// Adding a minigame takes its header above and a registration here. State that a round works out
// for itself, such as the answer or the operands of AdditionProblemsWithPicturesTapGame, is not
// listed as a field.
void RegisterArithmeticTypes() {
    auto& r = engine::TypeRegistry::Get();
    // The strings are the keys by which the type and its fields are known to the registry.
    // Renaming a C++ member leaves its key unchanged, whereas changing a string changes the key.
    r.Register<AddWithCubesDragAndDropGame>(
        "AddWithCubesDragAndDropGame", [](engine::TypeBuilder<AddWithCubesDragAndDropGame>& b) {
            b.Base("Game")
                .Field("objectScale", &AddWithCubesDragAndDropGame::objectScale)
                .Field("maxCubes", &AddWithCubesDragAndDropGame::maxCubes)
                .Field("substract", &AddWithCubesDragAndDropGame::substract)
                .Field("substractionX", &AddWithCubesDragAndDropGame::substractionX);
        });
    // Lists its fields separately from the drag-and-drop variant, which also has maxCubes; a field
    // wanted in both has to be added twice.
    r.Register<AddWithCubesTapGame>("AddWithCubesTapGame", [](engine::TypeBuilder<AddWithCubesTapGame>& b) {
        b.Base("Game")
            .Field("objectScale", &AddWithCubesTapGame::objectScale)
            .Field("substract", &AddWithCubesTapGame::substract)
            .Field("substractionX", &AddWithCubesTapGame::substractionX);
    });
    // No substractionX here, unlike the cube games: a field that is not listed is not part of the
    // type's registered data.
    r.Register<AddWithPicturesDragAndDropGame>(
        "AddWithPicturesDragAndDropGame", [](engine::TypeBuilder<AddWithPicturesDragAndDropGame>& b) {
            b.Base("Game")
                .Field("objectScale", &AddWithPicturesDragAndDropGame::objectScale)
                .Field("substract", &AddWithPicturesDragAndDropGame::substract);
        });
    r.Register<AddWithPicturesTapGame>("AddWithPicturesTapGame", [](engine::TypeBuilder<AddWithPicturesTapGame>& b) {
        b.Base("Game")
            .Field("objectScale", &AddWithPicturesTapGame::objectScale)
            .Field("substract", &AddWithPicturesTapGame::substract);
    });
    // The generic parameter lets one list serve two different builder types. It works because the
    // member pointers belong to AddWithSentencesGame, so a field added here reaches both sentence
    // games at once.
    auto sentences = [](auto& b) {
        b.Base("Game")
            .Field("objectScale", &AddWithSentencesGame::objectScale)
            .Field("substract", &AddWithSentencesGame::substract)
            .Field("containerObject", &AddWithSentencesGame::containerObject)
            .Field("substractionX", &AddWithSentencesGame::substractionX);
    };
    // The callback holds the shared list by reference, so it can be used only while this function
    // is running.
    engine::TypeRegistry::Get().Register<AddWithSentencesTap2Game>(
        "AddWithSentencesTap2Game", [&](engine::TypeBuilder<AddWithSentencesTap2Game>& b) { sentences(b); });
    // Same fields as the type above; only the registered name and the class differ.
    engine::TypeRegistry::Get().Register<AddWithSentencesTapGame>(
        "AddWithSentencesTapGame", [&](engine::TypeBuilder<AddWithSentencesTapGame>& b) { sentences(b); });
    // The substract field lets one class serve both addition and subtraction: the flag comes from
    // the template, and SetUpGame branches on it.
    engine::TypeRegistry::Get().Register<AdditionProblemsWithPicturesTapGame>(
        "AdditionProblemsWithPicturesTapGame", [](engine::TypeBuilder<AdditionProblemsWithPicturesTapGame>& b) {
            b.Base("Game")
                .Field("objectScale", &AdditionProblemsWithPicturesTapGame::objectScale)
                .Field("substract", &AdditionProblemsWithPicturesTapGame::substract);
        });
    // Has a scale for the dragged objects' targets beside objectScale, each under its own key.
    engine::TypeRegistry::Get().Register<CompareNumbersDragAndDropGame>(
        "CompareNumbersDragAndDropGame", [](engine::TypeBuilder<CompareNumbersDragAndDropGame>& b) {
            b.Base("Game")
                .Field("objectScale", &CompareNumbersDragAndDropGame::objectScale)
                .Field("dropObjectScale", &CompareNumbersDragAndDropGame::dropObjectScale)
                .Field("hideElementsOnDrop", &CompareNumbersDragAndDropGame::hideElementsOnDrop);
        });
    // Has objectScale alone; the two drop fields of the drag-and-drop variant are not registered
    // for it.
    engine::TypeRegistry::Get().Register<CompareNumbersTapGame>(
        "CompareNumbersTapGame", [](engine::TypeBuilder<CompareNumbersTapGame>& b) {
            b.Base("Game").Field("objectScale", &CompareNumbersTapGame::objectScale);
        });
    // Uses dragObjectScale where the other games have objectScale, so data written for one key
    // does not fit the other.
    engine::TypeRegistry::Get().Register<EnoughDragAndDropGame>(
        "EnoughDragAndDropGame", [](engine::TypeBuilder<EnoughDragAndDropGame>& b) {
            b.Base("Game")
                .Field("dragObjectScale", &EnoughDragAndDropGame::dragObjectScale)
                .Field("dropObjectScale", &EnoughDragAndDropGame::dropObjectScale)
                .Field("hideElementsOnDropArea", &EnoughDragAndDropGame::hideElementsOnDropArea)
                .Field("dropMultipleStates", &EnoughDragAndDropGame::dropMultipleStates)
                .Field("goodButton", &EnoughDragAndDropGame::goodButton)
                .Field("badButton", &EnoughDragAndDropGame::badButton);
        });
    // goodButton and badButton repeat names from EnoughDragAndDropGame, but each type binds them
    // to its own members.
    engine::TypeRegistry::Get().Register<FewerMoreSameMatrixGame>(
        "FewerMoreSameMatrixGame", [](engine::TypeBuilder<FewerMoreSameMatrixGame>& b) {
            b.Base("Game")
                .Field("objectScale", &FewerMoreSameMatrixGame::objectScale)
                .Field("goodButton", &FewerMoreSameMatrixGame::goodButton)
                .Field("badButton", &FewerMoreSameMatrixGame::badButton);
        });
    // The key is generalTextId here and generalTextIndex in FewerMoreSameTapGame; the two are not
    // interchangeable.
    engine::TypeRegistry::Get().Register<FewerMoreSameTap2Game>(
        "FewerMoreSameTap2Game", [](engine::TypeBuilder<FewerMoreSameTap2Game>& b) {
            b.Base("Game")
                .Field("objectScale", &FewerMoreSameTap2Game::objectScale)
                .Field("generalTextId", &FewerMoreSameTap2Game::generalTextId)
                .Field("objButton", &FewerMoreSameTap2Game::objButton);
        });
    // newNumberObjectsMin and newNumberObjectsMax are separate fields, and nothing here checks one
    // against the other.
    engine::TypeRegistry::Get().Register<FewerMoreSameTapGame>(
        "FewerMoreSameTapGame", [](engine::TypeBuilder<FewerMoreSameTapGame>& b) {
            b.Base("Game")
                .Field("objectScale", &FewerMoreSameTapGame::objectScale)
                .Field("randomPosition", &FewerMoreSameTapGame::randomPosition)
                .Field("generalTextIndex", &FewerMoreSameTapGame::generalTextIndex)
                .Field("useAllObjectTypesForChildren", &FewerMoreSameTapGame::useAllObjectTypesForChildren)
                .Field("randomRotation", &FewerMoreSameTapGame::randomRotation)
                .Field("newNumberObjectsMin", &FewerMoreSameTapGame::newNumberObjectsMin)
                .Field("newNumberObjectsMax", &FewerMoreSameTapGame::newNumberObjectsMax)
                .Field("hasTwoContainers", &FewerMoreSameTapGame::hasTwoContainers)
                .Field("spritesToChangeInsteadInstantiateObjects",
                       &FewerMoreSameTapGame::spritesToChangeInsteadInstantiateObjects);
        });
}

}  // namespace minigames
