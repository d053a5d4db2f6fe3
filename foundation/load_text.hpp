// LoadText: the component of a label object that shows a localised text. With autoSetText it
// shows its text id whenever it is enabled and again on every language change; the sentence
// composer and the minigames also write composed texts through it. It writes into the object's
// rich-text label, or its plain label when there is no rich-text one (see LabelKinds).
#pragma once
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "foundation/label_target.hpp"

namespace foundation {

class LoadText : public engine::Component {
public:
    int textId = 0;
    bool autoSetText = true;

    // Enabled: finds its labels (once); with autoSetText, listens to the language change and
    // shows textId now. Disabled: stops listening.
    void OnEnable() override;
    void OnDisable() override;

    // Writes the text into the label. Throws std::logic_error when the object has no label.
    void SetText(const std::string& text);
    // textId = id, then shows that text.
    void SetText(int id);
    // Shows text `id` with its first "#" replaced by text `variableId` and any other "#"
    // removed (with no "#" the variable text is appended). textId is unchanged.
    void SetText(int id, int variableId);

    // The composition rule of SetText(id, variableId).
    static std::string InsertVariable(std::string_view text, std::string_view variable);

    bool listening() const { return subscription_ != 0; }

private:
    void Inicialization();
    void Refresh();

    LabelTarget objectRichText;
    LabelTarget objectText;
    bool inicializationDone = false;
    int subscription_ = 0;
};

}  // namespace foundation
