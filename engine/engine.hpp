// The runtime: owns the world, time, clock, resources and preferences, and runs frames.
// One Engine is current at a time; game code reaches it through Engine::Current() or the
// free functions below, the way components reach their engine's static services.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/input.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"

namespace engine {

class Resources;
class Preferences;

struct EngineOptions {
    std::vector<std::filesystem::path> dataRoots{};  // empty: the source and generated data
    std::filesystem::path prefsPath{};              // empty: Preferences::DefaultPath()
    uint32_t seed = 0;
    std::unique_ptr<Clock> clock{};                  // null: a ManualClock (headless, tests)
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // throws std::logic_error when there is none
    static Engine* CurrentOrNull();

    World& world() { return *world_; }
    Time& time() { return time_; }
    Clock& clock() { return *clock_; }
    Input& input() { return input_; }
    Resources& resources() { return *resources_; }
    Preferences& prefs();  // opened on first use
    bool headless() const { return headless_; }

    // One frame with `realDelta` seconds since the previous one. With a ManualClock the
    // clock advances by the same amount, so real and game time agree (time scale aside).
    void Step(double realDelta);
    void RunFrames(int frames, double delta = 1.0 / 60);
    void RunSeconds(double seconds, double delta = 1.0 / 60);
    // Runs frames until the condition holds or the game-time limit passes; true if it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double delta = 1.0 / 60);

    // Hooks for the layers above the core: the input/UI dispatch at the start of a frame and
    // the renderer between late update and end of frame.
    void SetInputPhase(std::function<void()> fn) { inputPhase_ = std::move(fn); }
    void SetRenderPhase(std::function<void()> fn) { renderPhase_ = std::move(fn); }
    // Extra per-frame services (tweens, audio, ...) run after routines, before late update.
    int AddFrameService(std::function<void()> fn);
    void RemoveFrameService(int id);
    // Services of each fixed step (2D triggers), run after its FixedUpdate and before the
    // routines waiting for a fixed step.
    int AddFixedStepService(std::function<void()> fn);
    void RemoveFixedStepService(int id);
    // Per-engine state of the layers above the core (the tween manager, ...): one T per
    // engine, made on first use as T(Engine&) and destroyed with the engine, after its world.
    template <class T>
    T& Extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }

    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    EngineOptions options_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    Input input_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<World> world_;
    std::function<void()> inputPhase_, renderPhase_;
    std::vector<std::pair<int, std::function<void()>>> services_;
    std::vector<std::pair<int, std::function<void()>>> fixedServices_;
    int nextService_ = 1;
    bool headless_ = true;
    bool quit_ = false;
    Engine* previous_ = nullptr;
    std::map<std::type_index, std::shared_ptr<void>> extensions_;  // last: destroyed first
};

// Shorthands for game code.
inline World& GetWorld() { return Engine::Current().world(); }
inline Time& GetTime() { return Engine::Current().time(); }
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
void Destroy(GameObject* object);
void Destroy(Component* component);
GameObject* FindObject(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType() { return GetWorld().FindObjectOfType<T>(); }

}  // namespace engine
