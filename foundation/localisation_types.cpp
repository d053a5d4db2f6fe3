/*
 * Makes the localisation and utility components known to the type registry under fixed names, then
 * tells LabelKinds how to write and read the two screen label types. LoadText and the language
 * picker depend on those bindings to reach a label.
 */
#include "foundation/localisation_types.hpp"

#include "engine/registry.hpp"
#include "engine/text/text_label.hpp"
#include "foundation/label_target.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/language_picker.hpp"
#include "foundation/load_text.hpp"
#include "foundation/utilities/console_to_gui.hpp"
#include "foundation/utilities/destroy_particle_on_end.hpp"

namespace foundation {

void RegisterLocalisationTypes() {
    auto& r = engine::TypeRegistry::Get();
    // Registered without fields because its state is process-wide and not kept in the component.
    r.Register<LanguageController>("LanguageController");
    // The strings are independent of the C++ identifiers: renaming a member leaves its registered
    // name as it was.
    r.Register<LoadText>("LoadText", [](engine::TypeBuilder<LoadText>& b) {
        b.Field("textId", &LoadText::textId).Field("autoSetText", &LoadText::autoSetText);
    });
    // Only the label is a field; the language list, selection and subscription are set up again in
    // OnEnable.
    r.Register<LeftRightSelector>("LeftRightSelector", [](engine::TypeBuilder<LeftRightSelector>& b) {
        b.Field("languageLabel", &LeftRightSelector::languageLabel);
    });
    r.Register<LanguageArrowButton>("LanguageArrowButton", [](engine::TypeBuilder<LanguageArrowButton>& b) {
        b.Field("selector", &LanguageArrowButton::selector).Field("next", &LanguageArrowButton::next);
    });
    r.Register<ConsoleToGUI>("ConsoleToGUI");
    r.Register<DestroyParticleOnEnd>("DestroyParticleOnEnd", [](engine::TypeBuilder<DestroyParticleOnEnd>& b) {
        b.Field("ParticleContainer", &DestroyParticleOnEnd::ParticleContainer);
    });

    // Localised texts go to the screen layer's labels: the rich-text label first.
    LabelKinds::Bind<engine::ui::RichTextLabel>(
        LabelKinds::Group::Rich, [](engine::ui::RichTextLabel& l, const std::string& s) { l.SetText(s); },
        [](const engine::ui::RichTextLabel& l) { return l.GetText(); });
    // LoadText asks for this group separately and writes to it only when the object has no label
    // of the rich group.
    LabelKinds::Bind<engine::ui::Text>(
        LabelKinds::Group::Plain, [](engine::ui::Text& l, const std::string& s) { l.SetText(s); },
        [](const engine::ui::Text& l) { return l.GetText(); });
}

}  // namespace foundation
