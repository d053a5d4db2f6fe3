/*
 * Moves the kit from scene to scene by build index. GoToScene and the timed routines all end in
 * GoToSceneDirectly, which checks the index, stores and saves it, ends the minigame when the
 * target is a menu, and then asks the world for the load. The shuffler's choice waits in static
 * fields between ChooseNextScene and the routine that uses it.
 */
#include "kit/core/loader.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/kit_prefs.hpp"

namespace kit::core {

void Loader::GoToSceneDirectly(int next) {
    engine::World& world = engine::GetWorld();
    // Checked before anything is stored, so a bad index leaves the saved scene and the shuffler's
    // choice as they were.
    if (next < 0 || next >= int(world.buildList().size())) {
        engine::Log::Error("Loader: build index " + std::to_string(next) + " names no scene of the build (" +
                           std::to_string(world.buildList().size()) + " scenes); staying here");
        return;
    }
    ScenesHelper::StoreNextScene(next);
    KitPrefs::Save();
    if (config::Scenes::Order::IsMenu(next)) {
        EventDispatcher::OnMinigameEnded();
        EventDispatcher::OnSceneLoad();
    }
    // A choice serves one load at most; left in place, it could be taken again later.
    nextScene = -1;
    world.LoadScene(next);
}

void Loader::GoToScene(int next) {
    // Keeps the target for the loading scene, since the call below writes Splash's own index under
    // the same "CurrentScene" key.
    requestedScene = next;
    ScenesHelper::StoreNextScene(next);
    GoToSceneDirectly(config::Scenes::Order::Splash);
}

engine::Routine Loader::WaitAndLaunchNext() {
    co_await engine::WaitSeconds(0.5);
    GoToSceneDirectly(engine::GetWorld().activeScene().buildIndex);
}

void Loader::ChooseNextScene(int buildIndex) {
    nextScene = buildIndex;
    nextSceneFor = engine::GetWorld().activeScene().handle;
}

engine::Routine Loader::WaitAndLaunchNextRandom() {
    co_await engine::WaitSeconds(0.5);
    const engine::Scene& here = engine::GetWorld().activeScene();
    // The active scene is read after the wait. A choice made under another scene handle is
    // ignored, and the active scene is loaded again.
    int next = nextScene >= 0 && nextSceneFor == here.handle ? nextScene : here.buildIndex;
    GoToSceneDirectly(next);
}

engine::Routine Loader::WaitAndReturn(int previousScene) {
    co_await engine::WaitSeconds(2.5);
    GoToSceneDirectly(previousScene);
}

void Loader::AddSceneToCurrent(std::string_view sceneName) {
    // A scene of the build by its name ("Overlay" for "Scenes/Kit/Overlay"), else a path.
    engine::World& world = engine::GetWorld();
    for (const std::string& path : world.buildList()) {
        size_t slash = path.find_last_of('/');
        if ((slash == std::string::npos ? path : path.substr(slash + 1)) == sceneName) {
            world.LoadSceneAdditive(path);
            return;
        }
    }
    world.LoadSceneAdditive(sceneName);
}

void Loader::UnloadAddedScene(std::string_view sceneName) { engine::GetWorld().UnloadScene(sceneName); }

void ScenesHelper::StoreNextScene(int next) { KitPrefs::SetInt(ProgressKeys::CurrentScene, next); }

void ScenesHelper::StorePreviousScene(int prev) { KitPrefs::SetInt(ProgressKeys::PreviousScene, prev); }

const engine::Scene& ScenesHelper::GetCurrentScene() { return engine::GetWorld().activeScene(); }

}  // namespace kit::core
