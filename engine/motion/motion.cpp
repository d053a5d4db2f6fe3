#include "engine/motion/motion.hpp"

#include "engine/engine.hpp"
#include "engine/motion/animator.hpp"
#include "engine/motion/graphic_target.hpp"
#include "engine/motion/sprite_animation.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
namespace {
void RegisterAdapters() {
    static bool done = false;
    if (done) return;
    done = true;
    GraphicAdapters::Register<render::SpriteRenderer>(
        [](render::SpriteRenderer& s) { return s.color.a; },
        [](render::SpriteRenderer& s, float a) { s.color.a = a; },
        [](render::SpriteRenderer& s, const std::string& path) {
            auto sprite = Engine::Current().resources().Load<render::Sprite>(path);
            if (!sprite) return false;
            s.sprite = std::move(sprite);
            return true;
        });
    GraphicAdapters::Register<ui::Graphic>([](ui::Graphic& g) { return g.color.a; },
                                           [](ui::Graphic& g, float a) { g.color.a = a; });
    GraphicAdapters::Register<ui::CanvasGroup>([](ui::CanvasGroup& g) { return g.alpha; },
                                               [](ui::CanvasGroup& g, float a) { g.alpha = a; });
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
    if (Engine* e = Engine::CurrentOrNull()) InstallMotionLoaders(e->resources());
}

}  // namespace engine
