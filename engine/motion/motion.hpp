// Registration of the motion layer: its component types (Animator, SpriteAnimation,
// ParticleEmitter, CameraVignette), its resource loaders (animator controllers and sprite
// skeletons, both JSON) and the alpha/sprite adapters for the engine's graphics.
#pragma once

namespace engine {
class Resources;

// Registers the component types and adapters, and installs the loaders on the current engine's
// resources (when there is one). Called from RegisterEngineTypes.
void RegisterMotionTypes();
// Installs the animator-controller and sprite-skeleton loaders. Idempotent.
void InstallMotionLoaders(Resources& resources);
}  // namespace engine
