#include "minigames/arithmetic/registry.hpp"

#include "engine/registry.hpp"
#include "minigames/arithmetic/compare_numbers/compare_numbers_games.hpp"

namespace minigames {

void RegisterArithmeticTypes() {
    engine::TypeRegistry::Get().Register<CompareNumbersDragAndDropGame>(
        "CompareNumbersDragAndDropGame", [](engine::TypeBuilder<CompareNumbersDragAndDropGame>& b) {
            b.Base("Game")
                .Field("objectScale", &CompareNumbersDragAndDropGame::objectScale)
                .Field("dropObjectScale", &CompareNumbersDragAndDropGame::dropObjectScale)
                .Field("hideElementsOnDrop", &CompareNumbersDragAndDropGame::hideElementsOnDrop);
        });
    engine::TypeRegistry::Get().Register<CompareNumbersTapGame>(
        "CompareNumbersTapGame", [](engine::TypeBuilder<CompareNumbersTapGame>& b) {
            b.Base("Game").Field("objectScale", &CompareNumbersTapGame::objectScale);
        });
}

}  // namespace minigames
