/*
 * Drives one fade at a time: StartFade sets the starting alpha and resets the counter, then Update
 * moves the alpha each frame. A finished fade-in switches the panel and its children off; a
 * finished fade-out leaves them on, so the screen stays covered.
 */
#include "foundation/transition_panel.hpp"

#include "engine/engine.hpp"

namespace foundation {

void TransitionInOutPanel::InheritedAwake() {
    if (!_MyCanvasGroup) _MyCanvasGroup = engine::Handle<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
}

void TransitionInOutPanel::StartFade() {
    auto activateChildren = [this] {
        for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i).gameObject().SetActive(true);
    };
    activateChildren();
    if (auto* g = _MyCanvasGroup.Get()) {
        g->alpha = _FadeIn ? 1.0f : 0.0f;
        g->SetEnabled(true);
    }
    activateChildren();
    gameObject().SetActive(true);
    if (_FadeIn && onTrigger) onTrigger(triggerName);
    _Counter = 0;
}

void TransitionInOutPanel::Update() {
    if (_Counter >= _Duration) {
        if (_FadeIn) {
            if (auto* g = _MyCanvasGroup.Get()) g->SetEnabled(false);
            for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i).gameObject().SetActive(false);
            gameObject().SetActive(false);
        }
        return;
    }
    // The check above also keeps a zero _Duration from being divided by. With 0.25 of 0.5 seconds
    // elapsed, r is 0.5 and alpha 0.55 in either direction.
    float r = _Counter / _Duration;
    // Values above 1 show as opaque: the fade-out is fully opaque a little before its end.
    if (auto* g = _MyCanvasGroup.Get()) g->alpha = (_FadeIn ? 1 - r : r) * 1.1f;
    _Counter += engine::GetTime().unscaledDeltaTime();
}

}  // namespace foundation
