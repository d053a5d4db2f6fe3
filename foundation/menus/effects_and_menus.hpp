// Registration of the effect components (Fade, Shaker) and of the splash and main-menu
// components with the type registry; called once at start-up by the foundation's registration.
#pragma once

namespace foundation {
void RegisterEffectsAndMenuTypes();
}
