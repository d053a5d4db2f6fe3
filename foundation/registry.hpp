// Registration of the app foundation's component types; called once at start-up.
#pragma once

namespace foundation {
void RegisterFoundationTypes();
}
