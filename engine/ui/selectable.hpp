// Interactive controls: the Selectable base (interactable flag, colour tint transition on its
// target graphic), Button, Toggle and ToggleGroup.
#pragma once
#include <vector>

#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/ui/events.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

// Tints of the target graphic per state; they multiply its colour (see Graphic::tint).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // real seconds
    static void Describe(FieldList<ColorBlock>& f);
};

enum class Transition { None, ColorTint };

// A control that reacts to the pointer: it is highlighted while hovered, pressed while held,
// and dimmed when not interactable (its own flag or a canvas group above it). The tint fades
// in real time, so it works while the game is paused.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by the transition; defaults to the graphic on the same object.
    Handle<Graphic> targetGraphic;

    // The own flag and every canvas group above allow interaction.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

private:
    void ApplyTint(bool instant);
    bool pointerInside_ = false, pointerDown_ = false;
    Color from_{1, 1, 1, 1}, to_{1, 1, 1, 1};
    double fadeStart_ = 0;
    bool fading_ = false;
    State shown_ = State::Normal;
    bool shownValid_ = false;
};

// Calls its click listeners, in order, when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // What a click does; also for code and keyboard shortcuts. Ignored when not interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

// An on/off control. `graphic` (a check mark) is shown while on. In a group, turning one toggle
// on turns the others off; unless the group allows switching off, clicking the toggle that is on
// leaves it on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Handle<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    Handle<ToggleGroup> group() const { return group_; }
    void SetGroup(ToggleGroup* g);
    // Sets the value; listeners hear about a change unless notify is false.
    void SetIsOn(bool on, bool notify = true);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    friend void RegisterUiTypes();
    friend class ToggleGroup;
    void ShowGraphic();
    Handle<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // the toggles that are on
    void SetAllTogglesOff(bool notify = true);   // even without allowSwitchOff
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& t, bool notify);
    // Without allowSwitchOff exactly one toggle is on: the first when none is.
    void EnsureValidState();
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
