// A single-line text input: a click focuses (selects) it, typed text (Input::textThisFrame) is
// appended while it is focused, the backspace key removes the last character, the return key (or
// the keypad's enter) confirms the value and ends the edit, and a press outside the field (the
// event system deselects it) ends the edit without confirming. The value is UTF-8; the limit
// counts characters (code points) and a cut never splits a multi-byte sequence. The value shows
// in `textComponent`; `placeholder` shows while the value is empty.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/events.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

class InputField : public Component, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    // Fields (data files set them by these names).
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;

    // onValueChanged: after every change of the value (typing, backspace, SetText).
    // onEndEdit: when a focused field loses focus, with the final value.
    // onSubmit: the return key confirmed the value (before onEndEdit).
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    const std::string& text() const { return value_; }
    // Sets the value (invalid UTF-8 bytes become U+FFFD, then the limit applies); notifies
    // onValueChanged when it changed.
    void SetText(std::string value);
    // Sets the value without notifying anyone (a screen filling in a stored name).
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    // Focuses the field and makes it the event system's selected object.
    void ActivateInputField();
    // Ends the edit (onEndEdit) and gives up the selection.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;

    // Appends typed text to `value` up to `limit` characters (0: no limit), dropping control
    // characters; returns whether anything was added. Shared with tests and tools.
    static bool AppendTyped(std::string& value, std::string_view typed, int limit);
    // The first `limit` characters of a sanitised value (0: all).
    static std::string Clamp(std::string_view value, int limit);

private:
    void Changed();
    void Refresh();
    bool PointerOverField() const;

    std::string value_;
    bool focused_ = false;
};

}  // namespace engine::ui
