/*
 * Fades the menu's cover away on the first visit and hides it at once on later ones.
 */
#include "foundation/menus/main_menu.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/image.hpp"
#include "foundation/effects/fade.hpp"

namespace foundation {

void MainMenuFadeController::Start() {
    engine::GameObject* cover = overBackground.Get();
    const bool first = firstTime;
    // Cleared before the cover is checked, so a visit without a cover also counts as the first.
    firstTime = false;
    if (!cover) {
        engine::Log::Error("MainMenuFadeController on '" + gameObject().path() +
                           "': overBackground names no object; set it to the menu's full-screen cover");
        return;
    }
    if (!first) {
        cover->SetActive(false);
        return;
    }
    Fade* fade = cover->GetComponent<Fade>();
    if (!fade) fade = cover->AddComponent<Fade>();
    StartRoutine(fade->FadeAnimationAlphaObjective(kFadeTime, 1.0f, 0.0f));
    // Runs alongside the fade, not after it, so touches are released before the fade ends.
    StartRoutine(ReleaseTouches());
}

engine::Routine MainMenuFadeController::ReleaseTouches() {
    co_await engine::WaitSeconds(kCatchTouches);
    // Looked up again because the cover may have gone during the wait.
    if (engine::GameObject* cover = overBackground.Get())
        if (auto* image = cover->GetComponent<engine::ui::Image>()) image->raycastTarget = false;
}

}  // namespace foundation
