/*
 * Tells the engine's type registry about the counting games: the name of each type, its base, and
 * the members exposed as named fields. Names and bases are given as strings, while fields are
 * bound through member pointers. A derived game lists only what it adds and names its base for the
 * rest.
 */
#include "minigames/counting/registry.hpp"

#include "engine/document.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resource_field.hpp"
#include "minigames/counting/count_with_cubes/count_with_cubes_tap_game.hpp"
#include "minigames/counting/identify_numbers/identify_numbers_tap_game.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_drag_and_drop_game.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_matrix_game.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_tap_game.hpp"
#include "minigames/counting/ordinal_numbers/ordinal_numbers_tap_game.hpp"
#include "minigames/counting/represent_numbers/represent_numbers_tap_game.hpp"

namespace minigames {

// A new game needs its own Register call here, and a new template value needs a Field entry beside
// its member. The compiler checks the member pointers but not the strings, so a misspelt name or
// base still builds.
void RegisterCountingTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<CountWithCubesTapGame>("CountWithCubesTapGame", [](engine::TypeBuilder<CountWithCubesTapGame>& b) {
        b.Base("Game").Field("objectScale", &CountWithCubesTapGame::objectScale);
    });
    // Adds no fields of its own; objectScale is declared on the base it names.
    reg.Register<CountWithCubesTap2Game>("CountWithCubesTap2Game", [](engine::TypeBuilder<CountWithCubesTap2Game>& b) {
        b.Base("CountWithCubesTapGame");
    });
    // The name is registered with the same spelling as the class, "Numers", and the derived type
    // below refers to it by that string. Changing it means changing both places.
    reg.Register<IdentifyNumersTapGame>("IdentifyNumersTapGame", [](engine::TypeBuilder<IdentifyNumersTapGame>& b) {
        b.Base("Game")
            .Field("numberMinValue", &IdentifyNumersTapGame::numberMinValue)
            .Field("numberMaxValue", &IdentifyNumersTapGame::numberMaxValue)
            .Field("objectScale", &IdentifyNumersTapGame::objectScale);
    });
    // These fields come on top of the number range and the scale declared by
    // IdentifyNumersTapGame, which is registered just above.
    reg.Register<IdentifyNumersTap2Game>("IdentifyNumersTap2Game", [](engine::TypeBuilder<IdentifyNumersTap2Game>& b) {
        b.Base("IdentifyNumersTapGame")
            .Field("direction", &IdentifyNumersTap2Game::direction)
            .Field("timeToWaitBetweenObjects", &IdentifyNumersTap2Game::timeToWaitBetweenObjects)
            .Field("minSpeed", &IdentifyNumersTap2Game::minSpeed)
            .Field("maxSpeed", &IdentifyNumersTap2Game::maxSpeed)
            .Field("randomRail", &IdentifyNumersTap2Game::randomRail);
    });
    reg.Register<LearnToCountDragAndDropGame>(
        "LearnToCountDragAndDropGame", [](engine::TypeBuilder<LearnToCountDragAndDropGame>& b) {
            b.Base("Game")
                .Field("hideElementsOnDropArea", &LearnToCountDragAndDropGame::hideElementsOnDropArea)
                .Field("dropZoneScale", &LearnToCountDragAndDropGame::dropZoneScale)
                .Field("objectScale", &LearnToCountDragAndDropGame::objectScale);
        });
    reg.Register<LearnToCountMatrixGame>("LearnToCountMatrixGame", [](engine::TypeBuilder<LearnToCountMatrixGame>& b) {
        b.Base("Game").Field("manyRounds", &LearnToCountMatrixGame::manyRounds);
    });
    engine::TypeRegistry::Get().Register<LearnToCountTapGame>(
        "LearnToCountTapGame", [](engine::TypeBuilder<LearnToCountTapGame>& b) {
            b.Base("Game").Field("objectScale", &LearnToCountTapGame::objectScale);
        });
    // Only the members set in the template are exposed. The round's own state, such as answer,
    // mirrored and origin, is left out because SetUpGame works it out each time.
    reg.Register<OrdinalNumbersTapGame>("OrdinalNumbersTapGame", [](engine::TypeBuilder<OrdinalNumbersTapGame>& b) {
        b.Base("Game")
            .Field("objectScale", &OrdinalNumbersTapGame::objectScale)
            .Field("originObj", &OrdinalNumbersTapGame::originObj)
            .Field("originObjScale", &OrdinalNumbersTapGame::originObjScale)
            .Field("generalTextID", &OrdinalNumbersTapGame::generalTextID)
            .Field("leftExtraXOriginObject", &OrdinalNumbersTapGame::leftExtraXOriginObject);
    });
    // Each string repeats its member's name exactly, so a renamed member needs a decision about
    // its string too: the compiler catches only the pointer.
    reg.Register<RepresentNumbersTapGame>(
        "RepresentNumbersTapGame", [](engine::TypeBuilder<RepresentNumbersTapGame>& b) {
            b.Base("Game")
                .Field("objectScale", &RepresentNumbersTapGame::objectScale)
                .Field("randomPosition", &RepresentNumbersTapGame::randomPosition)
                .Field("generalTextIndex", &RepresentNumbersTapGame::generalTextIndex)
                .Field("useSelectionButton", &RepresentNumbersTapGame::useSelectionButton)
                .Field("useAllObjectTypesForChildren", &RepresentNumbersTapGame::useAllObjectTypesForChildren)
                .Field("randomRotation", &RepresentNumbersTapGame::randomRotation)
                .Field("spritesToChangeInsteadInstantiateObjects",
                       &RepresentNumbersTapGame::spritesToChangeInsteadInstantiateObjects);
        });
}

}  // namespace minigames
