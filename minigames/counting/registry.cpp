#include "minigames/counting/registry.hpp"

#include "engine/registry.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_tap_game.hpp"

namespace minigames {

void RegisterCountingTypes() {
    engine::TypeRegistry::Get().Register<LearnToCountTapGame>(
        "LearnToCountTapGame", [](engine::TypeBuilder<LearnToCountTapGame>& b) {
            b.Base("Game").Field("objectScale", &LearnToCountTapGame::objectScale);
        });
}

}  // namespace minigames
