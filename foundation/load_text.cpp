/*
 * Puts a localised or ready-made string into the label on its own object. The paths by id fetch
 * the text from LanguageController and end in SetText(const std::string&), which picks the label.
 * While enabled with autoSetText, a subscription repeats this on language changes.
 */
#include "foundation/load_text.hpp"

#include "engine/log.hpp"

#include <stdexcept>

#include "foundation/language_controller.hpp"

namespace foundation {

// Runs once, and SetText calls it too because a text may be written before the first OnEnable.
// Labels added afterwards are not searched for.
void LoadText::Inicialization() {
    if (inicializationDone) return;
    objectRichText = LabelKinds::Find(gameObject(), LabelKinds::Group::Rich);
    objectText = LabelKinds::Find(gameObject(), LabelKinds::Group::Plain);
    inicializationDone = true;
}

void LoadText::OnEnable() {
    Inicialization();
    if (!autoSetText) return;
    if (!subscription_)
        subscription_ = LanguageController::LanguageUpdatedEvent().Subscribe(
            [this] { Refresh(); }, engine::Handle<engine::Object>(this));
    Refresh();
}

void LoadText::OnDisable() {
    if (subscription_) LanguageController::LanguageUpdatedEvent().Unsubscribe(subscription_);
    // Zero lets the next OnEnable subscribe again; its Refresh catches up on language changes
    // missed meanwhile.
    subscription_ = 0;
}

void LoadText::Refresh() { SetText(LanguageController::GetText(textId)); }

void LoadText::SetText(const std::string& text) {
    Inicialization();
    if (objectRichText)
        objectRichText.Write(text);
    else if (objectText)
        objectText.Write(text);
    else
        engine::Log::Error("LoadText on '" + gameObject().path() + "' has no text label to show text " +
                           std::to_string(textId) + " in; add a RichTextLabel or a Text");
}

void LoadText::SetText(int id) {
    // Remembered so that a later Refresh shows this text instead of the earlier one.
    textId = id;
    SetText(LanguageController::GetText(id));
}

void LoadText::SetText(int id, int variableId) {
    SetText(InsertVariable(LanguageController::GetText(id), LanguageController::GetText(variableId)));
}

std::string LoadText::InsertVariable(std::string_view text, std::string_view variable) {
    size_t hash = text.find('#');
    if (hash == std::string_view::npos) return std::string(text) + std::string(variable);
    std::string out(text.substr(0, hash));
    out += variable;
    for (char c : text.substr(hash + 1))
        if (c != '#') out.push_back(c);
    return out;
}

}  // namespace foundation
