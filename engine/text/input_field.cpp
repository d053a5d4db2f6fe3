/*
 * Edits one UTF-8 string from each frame's input and mirrors it, with a blinking caret, into a
 * label. Click and selection both lead to ActivateInputField, deselection to DeactivateInputField.
 * These two also change the event system's selection, so its callbacks may re-enter them; focused_
 * is the guard. A notified change updates value_, then the label, then the listeners.
 */
#include "engine/text/input_field.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/world.hpp"

namespace engine::ui {
namespace {

// The caret shows in the first half of a one-second cycle: drawn at 1.3 s (remainder 0.3), hidden
// at 1.7 s.
constexpr double kCaretBlinkSeconds = 0.5;

}  // namespace

bool InputField::AppendTyped(std::string& value, std::string_view typed, int limit) {
    size_t length = text::Utf8Length(value);
    bool added = false;
    for (size_t pos = 0; pos < typed.size();) {
        // With limit 5 and "abcd" already there, typing "xy" adds only the x and still returns
        // true.
        if (limit > 0 && length >= size_t(limit)) break;
        size_t start = pos;
        char32_t c = text::DecodeUtf8(typed, pos);
        // A single-line field takes no line breaks, tabs or other controls.
        if (c < 0x20 || c == 0x7F) continue;
        // A real U+FFFD takes three bytes in UTF-8, so one decoded from a single byte marks a
        // malformed byte. It is written out encoded, since copying the raw byte would leave the
        // value invalid.
        if (c == text::kReplacementChar && pos - start == 1)
            text::AppendUtf8(value, c);
        else
            value.append(typed.substr(start, pos - start));
        ++length;
        added = true;
    }
    return added;
}

std::string InputField::Clamp(std::string_view value, int limit) {
    std::string clean = text::SanitizeUtf8(value);
    if (limit > 0) clean.resize(text::Utf8Prefix(clean, size_t(limit)).size());
    return clean;
}

void InputField::SetText(std::string value) {
    std::string clamped = Clamp(value, characterLimit);
    // Compared after clamping: with limit 3 and "abc" held, setting "abcdef" raises no event.
    if (clamped == value_) return;
    value_ = std::move(clamped);
    Changed();
}

void InputField::SetTextWithoutNotify(std::string value) {
    value_ = Clamp(value, characterLimit);
    Refresh();
}

void InputField::ActivateInputField() {
    if (!interactable || focused_ || !isActiveAndEnabled()) return;
    // Set before the selection below, which may call OnSelect and so this method again; the check
    // above then returns.
    focused_ = true;
    Refresh();
    // Selected, so that a press anywhere else deselects it and ends the edit.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != &gameObject())
        es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so an OnDeselect caused by dropping the selection returns at once and does
    // not raise onEndEdit a second time.
    focused_ = false;
    Refresh();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
        es->SetSelectedGameObject(nullptr);
    const std::string value = value_;
    onEndEdit.Invoke(value);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(BaseEventData&) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::OnDisable() {
    // Leaving the screen ends the edit quietly; the value stays.
    focused_ = false;
    Refresh();
    // With focused_ already false, a resulting OnDeselect does nothing and onEndEdit stays silent.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
        es->SetSelectedGameObject(nullptr);
}

bool InputField::PointerOverField() const {
    const RectTransform* rt = RectOf(gameObject());
    return rt && rt->canvas() && rt->ContainsScreenPoint(Engine::Current().input().pointerPosition());
}

void InputField::Update() {
    if (!focused_) return;
    if (!interactable) {
        DeactivateInputField();
        return;
    }
    Input& input = Engine::Current().input();
    // Without an event system nothing deselects the field: a press outside it ends the edit.
    if (!EventSystem::current() && input.primaryDownThisFrame() && !PointerOverField()) {
        DeactivateInputField();
        return;
    }
    bool changed = AppendTyped(value_, input.textThisFrame(), characterLimit);
    // Backspace acts after the typed text of the same frame. The pop stands left of || so that it
    // runs even when typing already changed the value.
    if (input.GetKeyDown("backspace")) changed = text::Utf8PopBack(value_) || changed;
    if (changed) Changed();
    if (input.GetKeyDown("return") || input.GetKeyDown("enter") || input.GetKeyDown("keypad enter")) {
        const std::string value = value_;  // a listener may change the text or close the screen
        onSubmit.Invoke(value);
        DeactivateInputField();
        return;
    }
    Refresh();  // the caret blinks
}

void InputField::Changed() {
    Refresh();
    const std::string value = value_;  // a listener may set the text again
    onValueChanged.Invoke(value);
}

void InputField::Refresh() {
    if (Text* label = textComponent.Get()) {
        std::string shown = value_;
        if (focused_) {
            Engine* e = Engine::CurrentOrNull();
            double t = e ? e->time().unscaledTime() : 0;
            if (std::fmod(t, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds) shown += "|";
        }
        // Update calls this while the field is focused, so the label is set only when its string
        // differs.
        if (label->text != shown) label->SetText(std::move(shown));
    }
    if (Graphic* p = placeholder.Get()) {
        bool show = value_.empty() && !focused_;
        if (p->enabled() != show) p->SetEnabled(show);
    }
}

}  // namespace engine::ui
