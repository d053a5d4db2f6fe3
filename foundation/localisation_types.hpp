// Registration of the localisation and utility components (LanguageController, LoadText,
// LeftRightSelector, ConsoleToGUI) and the binding of the screen layer's labels as text targets.
#pragma once

namespace foundation {
void RegisterLocalisationTypes();
}
