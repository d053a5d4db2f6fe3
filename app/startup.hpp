// Start-up of the game: engine, data roots, build list, first scene, frame loop.
#pragma once
#include <string>
#include <vector>

#include "app/options.hpp"

namespace app {
// Runs the game to its end; returns the process exit code.
int Run(const Options& options);
// The allocator settings of the game's process, made before anything is allocated in bulk:
// large blocks (pictures, sounds) come straight from the system and go back to it when freed,
// so a scene's pictures do not keep their memory after it goes.
void ConfigureAllocator();
// Registers every component type of the game (engine and game layers).
void RegisterAllTypes();
// The scenes of the build, in build-index order; the first is the one the game starts with.
const std::vector<std::string>& BuildList();
}  // namespace app
