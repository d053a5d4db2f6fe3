/*
 * Connects the motion layer to the rest of the engine. RegisterMotionTypes fills the adapter
 * table, registers the component types, and installs the resource loaders if an engine exists
 * already. The adapters are process-wide and go in once, while the loaders belong to one engine's
 * resources and are installed for whichever engine is current at the call. With no current engine,
 * InstallMotionLoaders has to be called for its resources later.
 */
#include "engine/motion/motion.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/motion/animator.hpp"
#include "engine/motion/graphic_target.hpp"
#include "engine/motion/particles.hpp"
#include "engine/motion/sprite_animation.hpp"
#include "engine/motion/vignette.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"

namespace engine {
namespace {
void RegisterAdapters() {
    // Register appends to a table without looking for duplicates, so a repeated call would make it
    // grow each time.
    static bool done = false;
    if (done) return;
    done = true;
    // The first two functions read and write the colour's alpha in place, so red, green and blue
    // are kept.
    GraphicAdapters::Register<render::SpriteRenderer>(
        [](render::SpriteRenderer& s) { return s.color.a; },
        [](render::SpriteRenderer& s, float a) { s.color.a = a; },
        [](render::SpriteRenderer& s, const std::string& path) {
            auto sprite = Engine::Current().resources().Load<render::Sprite>(path);
            // A failed load returns before the assignment, so the renderer goes on showing its old
            // sprite.
            if (!sprite) return false;
            s.sprite = std::move(sprite);
            return true;
        });
    // Images, labels and meshes: the alpha of their colour.
    GraphicAdapters::Register<ui::Graphic>([](ui::Graphic& g) { return g.color.a; },
                                           [](ui::Graphic& g, float a) { g.color.a = a; });
    // Has to come after ui::Graphic. An image matches both adapters and the search starts at the
    // newest, so it finds this one, which can set a sprite; in the other order images would lose
    // sprite changes.
    GraphicAdapters::Register<ui::Image>(
        [](ui::Image& g) { return g.color.a; }, [](ui::Image& g, float a) { g.color.a = a; },
        [](ui::Image& g, const std::string& path) {
            auto sprite = Engine::Current().resources().Load<render::Sprite>(path);
            if (!sprite) return false;
            g.sprite = std::move(sprite);
            return true;
        });
    // A group counts as visual like the graphics do. On an object with both a group and a graphic,
    // ForObject takes whichever component comes first, while AllOn returns both.
    GraphicAdapters::Register<ui::CanvasGroup>([](ui::CanvasGroup& g) { return g.alpha; },
                                               [](ui::CanvasGroup& g, float a) { g.alpha = a; });
    // Fading a sound: its volume.
    GraphicAdapters::Register<AudioSource>([](AudioSource& s) { return s.volume; },
                                           [](AudioSource& s, float v) { s.SetVolume(v); }, {}, false);
}
}  // namespace

void InstallMotionLoaders(Resources& resources) {
    AnimatorController::InstallLoader(resources);
    SpriteSkeleton::InstallLoader(resources);
}

void RegisterMotionTypes() {
    RegisterAdapters();
    RegisterAnimatorTypes();
    RegisterSpriteAnimationTypes();
    RegisterParticleTypes();
    RegisterVignetteTypes();
    if (Engine* e = Engine::CurrentOrNull()) InstallMotionLoaders(e->resources());
}

}  // namespace engine
