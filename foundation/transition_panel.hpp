// The full-screen panel that fades the screen to opaque before a scene switch and back to
// clear after it. It lives under the persistent "GameManager" so it survives the load.
#pragma once
#include <string>

#include "engine/ui/canvas.hpp"
#include "foundation/singleton.hpp"

namespace foundation {

class TransitionInOutPanel : public Singleton<TransitionInOutPanel> {
public:
    float _Duration = 0.5f;   // one fade, unscaled seconds
    float _Counter = 0;       // unscaled seconds since the current fade started
    bool _FadeIn = true;      // true: opaque to clear; false: clear to opaque
    std::string triggerName = "Ready";
    engine::Handle<engine::ui::CanvasGroup> _MyCanvasGroup;
    // Called with triggerName when a fade-in starts (the panel's animator, when it has one).
    std::function<void(const std::string&)> onTrigger;

    void SetFade(bool inOut) {
        _FadeIn = inOut;
        StartFade();
    }
    void StartFade();
    void InheritedAwake() override;
    void Update() override;
};

}  // namespace foundation
