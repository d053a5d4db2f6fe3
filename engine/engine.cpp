/*
 * Runs the game loop and tracks which engine is current. Construction sets up the clock, resources
 * and world and installs the loaders for templates, render resources and audio clips. Step drives
 * one frame through its phases, and the Run functions repeat it until a count, a time limit, a
 * condition or a quit request stops them. The constructor, the destructor and Step point g_current
 * at this engine, and the free functions at the end reach the world through it.
 */
#include "engine/engine.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_clip.hpp"
#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources.hpp"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    clock_ = options_.clock ? std::move(options_.clock) : std::make_unique<ManualClock>();
    headless_ = options_.headless;
    std::vector<std::filesystem::path> roots = options_.dataRoots;
    if (roots.empty()) roots = {EM_SOURCE_DATA, EM_GENERATED_DATA};
    resources_ = std::make_unique<Resources>(roots);
    previous_ = g_current;
    // Set before the world is built, so code that runs from here on can already reach this engine.
    g_current = this;
    Random::Shared().InitState(options_.seed);
    world_ = std::make_unique<World>();
    DocumentLoader::Install(*resources_);
    render::InstallRenderResources(*resources_);
    AudioClip::Install(*resources_);
    Resources* res = resources_.get();
    world_->SetSceneBuilder([res](const std::string& path, std::vector<std::unique_ptr<GameObject>>& roots) {
        return DocumentLoader(*res).BuildScene(path, roots);
    });
}

Engine::~Engine() {
    {
        Engine* saved = g_current;
        g_current = this;
        world_->NotifyApplicationQuit();
        g_current = saved;
    }
    // Reset by hand, because member order alone would destroy extensions_ before the world.
    // Preferences are saved afterwards, so changes made during teardown are kept; if they were
    // never opened, nothing is saved.
    world_.reset();
    if (prefs_) prefs_->Save();
    // Engines nest like a stack, so they must be destroyed in reverse order of creation for this
    // pointer to stay valid.
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

Preferences& Engine::prefs() {
    if (!prefs_) {
        auto path = options_.prefsPath.empty() ? Preferences::DefaultPath() : options_.prefsPath;
        prefs_ = std::make_unique<Preferences>(path);
    }
    return *prefs_;
}

int Engine::AddFrameService(std::function<void()> fn) {
    // Both kinds of service draw on one counter, so the two lists do not share an id.
    int id = nextService_++;
    services_.emplace_back(id, std::move(fn));
    return id;
}

void Engine::RemoveFrameService(int id) {
    std::erase_if(services_, [id](auto& s) { return s.first == id; });
}

int Engine::AddFixedStepService(std::function<void()> fn) {
    int id = nextService_++;
    fixedServices_.emplace_back(id, std::move(fn));
    return id;
}

void Engine::RemoveFixedStepService(int id) {
    std::erase_if(fixedServices_, [id](auto& s) { return s.first == id; });
}

void Engine::Step(double realDelta) {
    Engine* saved = g_current;
    g_current = this;
    // Advanced before RealSeconds is read below, so the clock already includes this frame.
    if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) manual->Advance(realDelta);
    time_.BeginFrame(realDelta, clock_->RealSeconds());
    World& w = *world_;

    // 1. Input and work handed over from other threads.
    MainThreadQueue::Shared().Drain();
    input_.BeginFrame();
    if (inputPhase_) World::Guard(nullptr, "input", inputPhase_);
    // 2. Fixed steps, each followed by the routines waiting for one.
    while (time_.NextFixedStep()) {
        w.RunFixedUpdate();
        // The loop uses a copy, since a service may add or remove services while it runs; such a
        // change shows at the next fixed step.
        auto fixedServices = fixedServices_;
        for (auto& [id, fn] : fixedServices) World::Guard(nullptr, "fixed-step service", fn);
        w.scheduler().ResumeAfterFixedStep();
    }
    // 3. Start, then Update.
    w.RunStartAndUpdate();
    // 4. Routines waiting for a frame, for seconds or for a condition.
    w.scheduler().ResumeAfterUpdate();
    auto services = services_;
    for (auto& [id, fn] : services) World::Guard(nullptr, "frame service", fn);
    // 5. Late update, then render.
    w.RunLateUpdate();
    if (renderPhase_) World::Guard(nullptr, "render", renderPhase_);
    // 6. End of frame.
    w.scheduler().ResumeEndOfFrame();
    w.FlushDestroyed();
    w.ApplyPendingLoad();
    w.CollectGarbage();
    g_current = saved;
}

void Engine::RunFrames(int frames, double delta) {
    for (int i = 0; i < frames && !quit_; ++i) Step(delta);
}

void Engine::RunSeconds(double seconds, double delta) {
    if (delta <= 0) delta = 1.0 / 60;
    // Rounds up to whole frames: 0.25 s at 0.1 gives 3. The 1e-6 keeps a rounding error such as
    // 60.0000000001 from adding a 61st frame.
    auto frames = int64_t(std::ceil(seconds / delta - 1e-6));
    for (int64_t i = 0; i < frames && !quit_; ++i) Step(delta);
}

// The limit counts unscaled time. The last test after the loop sees the effect of the final frame,
// and gives a limit of zero one test.
bool Engine::RunUntil(const std::function<bool()>& condition, double maxSeconds, double delta) {
    double end = time_.unscaledTime() + maxSeconds;
    while (time_.unscaledTime() < end && !quit_) {
        if (condition()) return true;
        Step(delta);
    }
    return condition();
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return GetWorld().Instantiate(original, parent, worldPositionStays);
}
void Destroy(GameObject* object) { GetWorld().Destroy(object); }
void Destroy(Component* component) { GetWorld().Destroy(component); }
GameObject* FindObject(std::string_view nameOrPath) { return GetWorld().Find(nameOrPath); }
GameObject* FindWithTag(std::string_view tag) { return GetWorld().FindWithTag(tag); }

}  // namespace engine
