// Registration of the minigame kit's component types; called once at start-up, after the
// engine's and the foundation's types.
#pragma once
#include <string>
#include <vector>

namespace kit {
void RegisterKitTypes();

// The kit's scenes in build-index order: the build list of `earlymaths --kit`.
const std::vector<std::string>& KitBuildList();

// What `--kit` does once before its first scene: the kit's GameManager with its player record
// and settings.
void StartKit();
}  // namespace kit
