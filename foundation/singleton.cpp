/*
 * Keeps the first manager object across scene loads and destroys the whole object of a later one,
 * leaving the recorded handle unchanged.
 */
#include "foundation/singleton.hpp"

namespace foundation {

void GameManagerSingletonController::Awake() {
    engine::World* w = gameObject().world();
    GameManagerSingletonController* current = gameManagerInstance.Get();
    w->DontDestroyOnLoad(&gameObject());
    if (current && current != this) {
        w->DestroyImmediate(&gameObject());
        return;
    }
    gameManagerInstance = engine::Handle<GameManagerSingletonController>(this);
}

}  // namespace foundation
