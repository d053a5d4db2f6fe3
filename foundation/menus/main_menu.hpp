// The main menu: MainMenu records which panel is showing, and MainMenuFadeController fades a
// full-screen cover away on the first visit of the process only, so that the first arrival in
// the menu is gentle and later returns are instant.
#pragma once
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/routine.hpp"
#include "foundation/singleton.hpp"

namespace foundation {

enum class MainMenuState { main = 0, skills = 1, mission = 2, profile = 3, unloackables = 4, parents = 5 };

class MainMenu : public Singleton<MainMenu> {
public:
    MainMenuState myState = MainMenuState::main;
};

class MainMenuFadeController : public engine::Component {
public:
    static constexpr float kFadeTime = 1;        // seconds (scaled) for the cover to clear
    static constexpr float kCatchTouches = 0.5f;  // seconds the cover keeps catching touches

    // The full-screen cover image above the menu.
    engine::Handle<engine::GameObject> overBackground;
    // No main-menu visit yet in this process.
    static inline bool firstTime = true;

    // First frame. Later visits hide the cover at once. The first visit fades the cover's
    // graphics from alpha 1 to 0 over 1 s; the cover catches touches for the first 0.5 s,
    // then lets them through to the menu while it is still half visible.
    void Start() override;

private:
    engine::Routine ReleaseTouches();
};

}  // namespace foundation

EM_ENUM_NAMES(foundation::MainMenuState, {"main", foundation::MainMenuState::main},
              {"skills", foundation::MainMenuState::skills}, {"mission", foundation::MainMenuState::mission},
              {"profile", foundation::MainMenuState::profile},
              {"unloackables", foundation::MainMenuState::unloackables},
              {"parents", foundation::MainMenuState::parents});
