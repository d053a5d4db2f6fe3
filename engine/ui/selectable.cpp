/*
 * Tracks pointer and interactable state for controls, shows it as a tint on a graphic, and builds
 * click and on/off behaviour on top. Pointer events set flags, currentState ranks them, and
 * ApplyTint, called from those events and from Update, starts or advances a fade. Toggles register
 * with their group while enabled, and one that turns on has the group switch the others off. The
 * group writes isOn directly, so the rule in SetIsOn that keeps one toggle on does not block it.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

void ColorBlock::Describe(FieldList<ColorBlock>& f) {
    f.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

// ---- Selectable -------------------------------------------------------------------------------

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Climbs from the control's own object to the root. The first enabled group that forbids
    // interaction decides, unless a group nearer the control has ignoreParentGroups set and ends
    // the climb with true.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

// The order of the tests is the priority: a control that is not interactable shows Disabled even
// while held, and a held one stays Pressed when the pointer slides off it.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

// Instant, so a control that has just appeared does not fade in from an old tint.
void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
    // A disabled control forgets the pointer, so it does not come back highlighted or pressed.
    // Clearing shownValid_ makes the next OnEnable apply the tint afresh, and white leaves the
    // graphic's own colour unchanged.
    pointerInside_ = pointerDown_ = false;
    shownValid_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(Color::White());
}

void Selectable::ApplyTint(bool instant) {
    State s = currentState();
    // Nothing to do once the state is shown and its fade has ended, which keeps the call from
    // Update cheap.
    if (shownValid_ && s == shown_ && !fading_) return;
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) {
        shown_ = s;
        shownValid_ = true;
        return;
    }
    Engine* e = Engine::CurrentOrNull();
    double now = e ? e->time().unscaledTime() : 0;
    if (!shownValid_ || s != shown_) {
        Color target = s == State::Disabled      ? colors.disabledColor
                       : s == State::Pressed     ? colors.pressedColor
                       : s == State::Highlighted ? colors.highlightedColor
                                                 : colors.normalColor;
        target = target * Color(colors.colorMultiplier, colors.colorMultiplier, colors.colorMultiplier, colors.colorMultiplier);
        // A fade starts from the tint on screen, so a state change halfway through another fade
        // causes no jump.
        from_ = g->tint();
        to_ = target;
        fadeStart_ = now;
        fading_ = true;
        shown_ = s;
        shownValid_ = true;
    }
    // Progress of the fade: 0.025 s into a fade of 0.1 s gives 0.25. A duration of zero or less
    // counts as finished, which also avoids dividing by zero.
    float t = instant || colors.fadeDuration <= 0 ? 1.0f : float((now - fadeStart_) / colors.fadeDuration);
    if (t >= 1) {
        g->SetTint(to_);
        fading_ = false;
    } else {
        g->SetTint(Lerp(from_, to_, t));
    }
}

// Advances fades and picks up changes that come without a pointer event, such as a canvas group
// above being switched off.
void Selectable::Update() { ApplyTint(false); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyTint(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated by IsInteractable as OnPointerDown is: a control made non-interactable while held
    // must still drop its pressed flag.
    pointerDown_ = false;
    ApplyTint(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint(false);
}

// ---- Button -----------------------------------------------------------------------------------

void Button::Press() {
    // Checked here, so a call from code obeys the same conditions as a click.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---- Toggle -----------------------------------------------------------------------------------

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the old group first, so that group no longer switches this toggle. A disabled toggle
    // just stores the new group; OnEnable registers it.
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = Handle<ToggleGroup>(g);
    if (g && isActiveAndEnabled()) {
        g->Register(*this);
        if (isOn) g->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn) {
        ShowGraphic();
        return;
    }
    // A disabled toggle is treated as having no group: it can be switched off freely and does not
    // affect the others.
    ToggleGroup* g = isActiveAndEnabled() ? group_.Get() : nullptr;
    // The last toggle on in a group that must keep one stays on.
    if (!on && g && !g->allowSwitchOff && g->AnyTogglesOn()) {
        bool othersOn = false;
        for (auto* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    // Set before anyone is told, so listeners of the toggles switched off by the group already see
    // this one on. They are called before this toggle's own listeners.
    isOn = on;
    ShowGraphic();
    if (on && g) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.Get()) gr->SetEnabled(isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->Register(*this);
        // Joining while on switches the others off without telling their listeners, unlike
        // SetGroup, which notifies.
        if (isOn) g->NotifyToggleOn(*this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // Drops out of the group but keeps isOn, so it rejoins with the same value when enabled again.
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

// ---- ToggleGroup ------------------------------------------------------------------------------

void ToggleGroup::Register(Toggle& t) {
    Handle<Toggle> h(&t);
    // SetGroup and OnEnable can both register the same toggle; it is listed once, in order of
    // arrival.
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(toggles_, Handle<Toggle>(&t)); }

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    // Works on a copy because a listener may enable, disable or regroup toggles and so change
    // toggles_. Each handle is looked up again in the loop, as a listener may also have destroyed
    // a toggle.
    auto list = toggles_;
    for (auto& h : list) {
        Toggle* t = h.Get();
        if (!t || t == &on || !t->isOn) continue;
        t->isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto list = toggles_;
    for (auto& h : list) {
        Toggle* t = h.Get();
        if (!t || !t->isOn) continue;
        // Written directly, since SetIsOn would refuse to switch off the last toggle in a group
        // that must keep one.
        t->isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (allowSwitchOff) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        for (auto& h : toggles_)
            if (Toggle* t = h.Get(); t && t->isActiveAndEnabled()) {
                t->SetIsOn(true);
                // Must return at once: listeners called by SetIsOn may have changed toggles_,
                // which would invalidate this loop.
                return;
            }
        return;
    }
    // With several on, the earliest registered stays on and the others are switched off with
    // notification.
    NotifyToggleOn(*on.front(), true);
}

}  // namespace engine::ui
