#include "minigames/arithmetic/registry.hpp"

#include "engine/document.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"
#include "minigames/arithmetic/add_with_cubes/add_with_cubes_drag_and_drop_game.hpp"
#include "minigames/arithmetic/add_with_cubes/add_with_cubes_tap_game.hpp"
#include "minigames/arithmetic/add_with_pictures/add_with_pictures_drag_and_drop_game.hpp"
#include "minigames/arithmetic/add_with_pictures/add_with_pictures_tap_game.hpp"

namespace minigames {

void RegisterArithmeticTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.Register<AddWithCubesDragAndDropGame>(
        "AddWithCubesDragAndDropGame", [](engine::TypeBuilder<AddWithCubesDragAndDropGame>& b) {
            b.Base("Game")
                .Field("objectScale", &AddWithCubesDragAndDropGame::objectScale)
                .Field("maxCubes", &AddWithCubesDragAndDropGame::maxCubes)
                .Field("substract", &AddWithCubesDragAndDropGame::substract)
                .Field("substractionX", &AddWithCubesDragAndDropGame::substractionX);
        });
    r.Register<AddWithCubesTapGame>("AddWithCubesTapGame", [](engine::TypeBuilder<AddWithCubesTapGame>& b) {
        b.Base("Game")
            .Field("objectScale", &AddWithCubesTapGame::objectScale)
            .Field("substract", &AddWithCubesTapGame::substract)
            .Field("substractionX", &AddWithCubesTapGame::substractionX);
    });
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
}

}  // namespace minigames
