/*
 * Registers the effect, splash and menu components by name, along with the members that are
 * exposed as fields.
 */
#include "foundation/menus/effects_and_menus.hpp"

#include "engine/registry.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/effects/shaker.hpp"
#include "foundation/menus/main_menu.hpp"
#include "foundation/menus/splash.hpp"

namespace foundation {

void RegisterEffectsAndMenuTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<Fade>("Fade");
    reg.Register<Shaker>("Shaker", [](engine::TypeBuilder<Shaker>& b) {
        b.Field("speed", &Shaker::speed).Field("amount", &Shaker::amount).Field("autoShake", &Shaker::autoShake);
    });
    reg.Register<SplashScreen>("SplashScreen");
    reg.Register<SplashManager>("SplashManager", [](engine::TypeBuilder<SplashManager>& b) {
        b.Field("splashDuration", &SplashManager::splashDuration);
    });
    // myState is an enum; its value names come from EM_ENUM_NAMES in main_menu.hpp, so a new state
    // needs an entry there too.
    reg.Register<MainMenu>("MainMenu", [](engine::TypeBuilder<MainMenu>& b) { b.Field("myState", &MainMenu::myState); });
    // firstTime is left out because it is static and belongs to the process, not to one component.
    reg.Register<MainMenuFadeController>("MainMenuFadeController", [](engine::TypeBuilder<MainMenuFadeController>& b) {
        b.Field("overBackground", &MainMenuFadeController::overBackground);
    });
}

}  // namespace foundation
