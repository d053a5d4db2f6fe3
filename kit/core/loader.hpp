// Scene loading of the kit, by build index: at once, or after the waits the end panel and the
// mission flow use. The waits are timed routines that the asking component runs (so they count
// scaled game time, stand still while the game is paused, and end without loading when that
// component's object goes first):
//     StartRoutine(Loader::WaitAndLaunchNext());
// Loading a menu (Scenes::Order::IsMenu) ends the minigame first: the hub's MinigameEndedEvent
// and SceneLoadEvent drop the decks and the scene pack that the rounds kept across loads.
// Also the bookkeeping of scene numbers in the preferences (ScenesHelper).
#pragma once
#include <string_view>

#include "engine/routine.hpp"
#include "engine/world.hpp"

namespace kit::core {

class Loader {
public:
    // The build index the random next-exercise routine loads, chosen by the scene shuffler for
    // the answer just given (ChooseNextScene); -1 when none was chosen since the last load.
    static inline int nextScene = -1;
    // The scene (its handle) the choice was made in: a choice made elsewhere is not this one's.
    static inline int nextSceneFor = 0;
    // The shuffler's choice for the scene on screen.
    static void ChooseNextScene(int buildIndex);
    // A scene asked for through the loading scene (GoToScene), or -1.
    static inline int requestedScene = -1;

    // Stores the index under "CurrentScene" and loads that scene in place of the current one.
    static void GoToSceneDirectly(int nextScene);
    // Stores the index under "CurrentScene" and loads the loading scene (build index 0), which
    // goes on to it.
    static void GoToScene(int nextScene);
    // 0.5 s, then the active scene again.
    [[nodiscard]] static engine::Routine WaitAndLaunchNext();
    // 0.5 s, then the scene the shuffler chose for this scene, or the active scene again when it
    // chose none.
    [[nodiscard]] static engine::Routine WaitAndLaunchNextRandom();
    // 2.5 s, then the given scene.
    [[nodiscard]] static engine::Routine WaitAndReturn(int previousScene);
    // Loads the named scene beside the current ones / unloads it, at the end of the frame.
    static void AddSceneToCurrent(std::string_view sceneName);
    static void UnloadAddedScene(std::string_view sceneName);
};

class ScenesHelper {
public:
    static void StoreNextScene(int nextScene);
    static void StorePreviousScene(int prevScene);
    static const engine::Scene& GetCurrentScene();
};

}  // namespace kit::core
