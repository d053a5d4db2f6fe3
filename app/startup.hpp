// Start-up of the game: engine, data roots, build list, first scene, frame loop.
#pragma once
#include "app/options.hpp"

namespace app {
// Runs the game to its end; returns the process exit code.
int Run(const Options& options);
// Registers every component type of the game (engine and game layers).
void RegisterAllTypes();
}  // namespace app
