// The world: every loaded object, the scene list, instantiation and destruction, lookups,
// and the frame loop's per-phase passes. One world per Engine.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace engine {
struct IdRemap;

struct Scene {
    int handle = 0;          // 0: none; kPersistentScene for objects that survive loads
    std::string path;        // resource path of the scene document
    std::string name;        // last path component
    int buildIndex = -1;
    bool IsValid() const { return handle != 0; }
};
constexpr int kPersistentScene = -1;

// Builds the roots of a scene document (inert, not yet awake) or returns false and logs why.
using SceneBuilder =
    std::function<bool(const std::string& path, std::vector<std::unique_ptr<GameObject>>& roots)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Objects ----
    // A new, active, empty object (a root of the active scene when parent is null).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Clones a template or a live object with its subtree. The copy of "N" is "N(Clone)";
    // references inside the subtree point at the copy. Awake/OnEnable run at once for the
    // active parts. Without a parent the copy is a root of the active scene.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    // Adopts inert objects built by a loader (scene or template) as roots or under a parent,
    // and activates them (Awake, OnEnable) depth first in hierarchy order.
    GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent = nullptr);

    // Deferred to the end of the frame; the target stays findable until then. Twice is harmless.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // At once: hooks run now and handles read null on return.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // ---- Lookups (active objects only, loaded scenes in order) ----
    // By name, or by "Root/Child" path.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (auto* t : r->GetComponentsInChildren<T>(false)) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // ---- Scenes ----
    void SetBuildList(std::vector<std::string> scenePaths);
    const std::vector<std::string>& buildList() const { return buildList_; }
    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    // Requests a load; it takes effect at the end of the frame (ApplyPendingLoad).
    bool LoadScene(std::string_view path);
    bool LoadScene(int buildIndex);
    // Loads at once (start-up and tests).
    bool LoadSceneNow(std::string_view path);
    const Scene& activeScene() const { return active_; }
    // Loads a scene beside the loaded ones at the end of the frame: its objects become roots of
    // a scene of their own and the active scene stays active. A later single load replaces it too.
    bool LoadSceneAdditive(std::string_view path);
    // Destroys, at the end of the frame, the objects of the additive scene with that name or
    // path (the most recently added one when several share it). False when none is loaded or
    // pending; the active scene cannot be unloaded this way.
    bool UnloadScene(std::string_view nameOrPath);
    // The additive scenes loaded now, in load order.
    const std::vector<Scene>& additiveScenes() const { return additive_; }
    bool hasPendingLoad() const { return !pendingLoad_.empty(); }
    // Notified after the new scene's Awake/OnEnable, before its first frame.
    int SubscribeSceneLoaded(std::function<void(const Scene&)> handler);
    void UnsubscribeSceneLoaded(int id);

    // ---- Frame passes (called by Engine::Step) ----
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void ApplyPendingLoad();
    // Frees objects destroyed while hooks were running; safe only outside hooks.
    void CollectGarbage();
    // OnApplicationQuit on every component that woke, depth first in hierarchy order.
    void NotifyApplicationQuit();

    Scheduler& scheduler() { return scheduler_; }
    size_t objectCount() const;

    // Runs fn as the named hook of a component, logging an exception with the type and path.
    static void Guard(const Component* c, const char* hook, const std::function<void()>& fn);
    static int hookDepth();
    // Copies an object tree through the registered fields (inert: no hooks, no world).
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, IdRemap& remap,
                                                 std::vector<Component*>& made);

    // Internal: activation bookkeeping used by GameObject and Component.
    void Activate(GameObject& o);
    void Deactivate(GameObject& o);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Retire(std::unique_ptr<GameObject> o) { graveyard_.push_back(std::move(o)); }
    void Retire(std::unique_ptr<Component> c) { graveyardComponents_.push_back(std::move(c)); }
    void AddRoot(std::unique_ptr<GameObject> o, int scene);
    std::unique_ptr<GameObject> DetachRoot(GameObject* o);

private:
    void DoLoad(const std::string& path, int buildIndex);
    void OnDestroyRecursive(GameObject& o);
    void MarkDeadRecursive(GameObject& o);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Handle<Component>> updatables_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<GameObject>> pendingDestroy_;
    std::vector<Handle<Component>> pendingDestroyComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::vector<std::string> buildList_;
    SceneBuilder builder_;
    Scene active_;
    int nextScene_ = 1;
    std::string pendingLoad_;
    int pendingIndex_ = -1;
    std::vector<Scene> additive_;
    // Additive loads (true) and unloads (false) waiting for the end of the frame, in order.
    std::vector<std::pair<bool, std::string>> pendingAdditive_;
    std::map<int, std::function<void(const Scene&)>> sceneLoaded_;
    int nextSubscription_ = 1;
    Scheduler scheduler_;
};

}  // namespace engine
