#include "foundation/localisation_types.hpp"

#include "engine/registry.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/language_picker.hpp"
#include "foundation/load_text.hpp"
#include "foundation/utilities/console_to_gui.hpp"

namespace foundation {

void RegisterLocalisationTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.Register<LanguageController>("LanguageController");
    r.Register<LoadText>("LoadText", [](engine::TypeBuilder<LoadText>& b) {
        b.Field("textId", &LoadText::textId).Field("autoSetText", &LoadText::autoSetText);
    });
    r.Register<LeftRightSelector>("LeftRightSelector", [](engine::TypeBuilder<LeftRightSelector>& b) {
        b.Field("languageLabel", &LeftRightSelector::languageLabel);
    });
    r.Register<ConsoleToGUI>("ConsoleToGUI", [](engine::TypeBuilder<ConsoleToGUI>& b) {
        b.Field("fontSize", &ConsoleToGUI::fontSize);
    });
}

}  // namespace foundation
