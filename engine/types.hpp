// Registration of the engine's own component types in the type registry. Each area of the
// engine adds one line to RegisterEngineTypes; the app and the tests call it once at start.
#pragma once

namespace engine {
void RegisterEngineTypes();
}
