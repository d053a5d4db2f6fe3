/*
 * Owns the tree of game objects and drives each component through Awake, OnEnable, Start, the
 * update hooks, OnDisable and OnDestroy. Objects enter through Adopt or a scene load and become
 * active through Activate and EnableComponent, which fill the lists that the frame passes walk.
 * Component hooks run inside Guard, whose depth counter tells DestroyImmediate whether memory may
 * be freed now or must wait in a graveyard. Since a hook can destroy, disable or move nearly
 * anything, the passes walk copies of handles and test them again after each call. Scene changes
 * and ordinary destruction are queued, then carried out by ApplyPendingLoad and FlushDestroyed.
 */
#include "engine/world.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/registry.hpp"

namespace engine {
namespace {
// Number of guarded calls now on the stack, shared by all worlds. A hook that triggers another
// hook raises it to 2, and garbage is freed only at 0.
int g_hookDepth = 0;

template <class H>
void EraseDead(std::vector<H>& v) {
    // A handle whose target died tests false, so this drops dead entries and keeps the order of
    // the rest.
    v.erase(std::remove_if(v.begin(), v.end(), [](const H& h) { return !h; }), v.end());
}
}  // namespace

World::World() = default;

World::~World() {
    // Routines go first, while the objects they belong to still exist. All objects are then marked
    // dead before any is freed, so a destructor that looks through a handle at another object
    // finds null instead of half-freed memory.
    scheduler_.Clear();
    // Tear down without running hooks: the process (or test) is ending this world.
    for (auto& r : roots_) MarkDeadRecursive(*r);
    roots_.clear();
    graveyard_.clear();
    graveyardComponents_.clear();
}

// Exceptions stop here, so one failing hook does not end the pass that called it. c may be null
// for callbacks that belong to no component, and the log then shows "component" and the path "?".
void World::Guard(const Component* c, const char* hook, const std::function<void()>& fn) {
    ++g_hookDepth;
    try {
        fn();
    } catch (const std::exception& e) {
        std::string where = c && c->Alive() ? c->TypeName() : std::string("component");
        std::string path = "?";
        // Building the path can itself throw, for instance on allocation. The inner try keeps such
        // an error from replacing the one being reported, and the path stays "?".
        try {
            if (c && c->Alive()) path = c->gameObject().path();
        } catch (...) {
        }
        Log::Error(std::string("Exception in ") + where + "." + hook + " on '" + path + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hook);
    }
    // Lowered only after the handlers have read c. A component that destroyed itself and then
    // threw is still in the graveyard at that point, so calling Alive() on it reads valid memory.
    --g_hookDepth;
}

int World::hookDepth() { return g_hookDepth; }

// Walks the whole tree from the roots, so inactive and persistent objects count too, while those
// waiting in the graveyard do not.
size_t World::objectCount() const {
    size_t n = 0;
    std::function<void(const GameObject&)> count = [&](const GameObject& o) {
        ++n;
        for (auto& c : o.children()) count(*c);
    };
    for (auto& r : roots_) count(*r);
    return n;
}

// ---- Roots --------------------------------------------------------------------------------

void World::AddRoot(std::unique_ptr<GameObject> o, int scene) {
    o->parent_ = nullptr;
    o->scene_ = scene;
    o->SetWorldRecursive(this);
    roots_.push_back(std::move(o));
}

// Hands ownership to the caller and keeps the order of the other roots. Returns null when the
// object is not a root, in which case nothing changes.
std::unique_ptr<GameObject> World::DetachRoot(GameObject* o) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == o) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    // A parent counts only if it lives in this world. With a null parent, or one from a template
    // or another world, the object becomes a root of the active scene instead.
    if (parent && parent->gameObject().world_ == this) {
        GameObject& p = parent->gameObject();
        raw->parent_ = &p;
        raw->scene_ = p.scene_;
        raw->SetWorldRecursive(this);
        p.children_.push_back(std::move(object));
    } else {
        AddRoot(std::move(object), active_.handle);
    }
    // Runs before activation, so that Awake and OnEnable already see the result of the new parent.
    raw->transform_->OnTransformParentChanged();  // a rect transform measures its new parent
    if (raw->activeInHierarchy()) Activate(*raw);
    return raw;
}

// ---- Activation ---------------------------------------------------------------------------

void World::EnableComponent(Component& c) {
    Handle<Component> h(&c);
    if (!c.awoken_) {
        // Set before the call, so that an Awake which re-enters activation does not run a second
        // time.
        c.awoken_ = true;
        Guard(&c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have destroyed or disabled the component, or enabled it through a nested call, so
    // everything is tested again. enabledCalled_ means that OnEnable has run without a matching
    // OnDisable, which keeps the two hooks paired.
    if (!h || !c.enabled_ || c.enabledCalled_ || c.destroyPending_) return;
    if (!c.owner_ || !c.owner_->activeInHierarchy()) return;
    c.enabledCalled_ = true;
    // A component stays in the list while disabled and the passes skip it. The flag therefore
    // stops a second entry, and a second Update per frame, when it is enabled again. Transforms
    // are left out of the update passes.
    if (!c.inUpdateList_ && !dynamic_cast<Transform*>(&c)) {
        c.inUpdateList_ = true;
        updatables_.push_back(h);
    }
    Guard(&c, "OnEnable", [&] { c.OnEnable(); });
    // Queued after OnEnable, which may have destroyed the component. Enabling, disabling and
    // enabling again before the first Start queues two entries; the started_ test in
    // RunStartAndUpdate makes the second one do nothing.
    if (h && !c.started_) pendingStart_.push_back(h);
}

// Does nothing unless OnEnable has run. The flag is cleared before the hook, so disabling again
// from inside OnDisable returns at once.
void World::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

// Wakes an object's own components first and its children afterwards, so a parent's Awake comes
// before those of its children. The caller must have checked that the object is active in the
// hierarchy.
void World::Activate(GameObject& o) {
    Handle<GameObject> self(&o);
    // Components added by a hook during this pass are handled by Attach itself.
    std::vector<Handle<Component>> comps;
    for (auto& c : o.components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        // A hook may have destroyed or deactivated this object. Going on would enable components
        // that the nested Deactivate has just disabled.
        if (!self || !o.activeInHierarchy()) return;
        if (Component* c = h.Get()) {
            // A disabled component still gets through while it has not woken, because Awake does
            // not depend on enabled_.
            if (!c->awoken_ || (c->enabled_ && !c->enabledCalled_)) EnableComponent(*c);
        }
    }
    std::vector<Handle<GameObject>> kids;
    for (auto& ch : o.children_) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        if (!self || !o.activeInHierarchy()) return;
        // A child that a hook moved to another parent is skipped here, since it no longer belongs
        // to this subtree.
        if (GameObject* ch = k.Get(); ch && ch->parent_ == &o && ch->activeSelf_) Activate(*ch);
    }
}

// Stops the object's routines, then disables its components, then descends. Children that are
// inactive themselves are skipped, because they were not active in the hierarchy to begin with.
void World::Deactivate(GameObject& o) {
    Handle<GameObject> self(&o);
    scheduler_.StopAllOnObject(o);
    std::vector<Handle<Component>> comps;
    for (auto& c : o.components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.Get()) DisableComponent(*c);
    if (!self) return;
    std::vector<Handle<GameObject>> kids;
    for (auto& ch : o.children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* ch = k.Get(); ch && ch->activeSelf_) Deactivate(*ch);
}

// ---- Instantiate ----------------------------------------------------------------------------

std::unique_ptr<GameObject> World::CloneTree(const GameObject& src, IdRemap& remap, std::vector<Component*>& made) {
    auto dst = std::make_unique<GameObject>(src.name_);
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    remap.Add(src.Id(), dst.get());
    for (auto& c : src.components_) {
        if (!c->Alive()) continue;
        const TypeInfo* info = TypeRegistry::Get().Find(typeid(*c));
        std::unique_ptr<Component> copy;
        // A new GameObject already has a plain Transform, so only the three local values are
        // copied into it. A derived transform type that is not registered also takes this path and
        // ends up as a plain Transform.
        if (dynamic_cast<const Transform*>(c.get()) && (!info || typeid(*c) == typeid(Transform))) {
            auto* t = dst->transform_;
            auto* st = static_cast<const Transform*>(c.get());
            t->localPosition_ = st->localPosition_;
            t->localEuler_ = st->localEuler_;
            t->localScale_ = st->localScale_;
            remap.Add(c->Id(), t);
            continue;
        }
        if (!info || !info->create) {
            Log::Error("Instantiate: component type '" + c->TypeName() + "' on '" + src.path() +
                       "' is not registered and was not copied");
            continue;
        }
        copy = info->create();
        for (auto& f : info->fields) f.copy(*copy, *c);
        copy->enabled_ = c->enabled_;
        remap.Add(c->Id(), copy.get());
        made.push_back(copy.get());
        copy->owner_ = dst.get();
        if (auto* t = dynamic_cast<Transform*>(copy.get())) {
            auto* st = static_cast<const Transform*>(c.get());
            t->localPosition_ = st->localPosition_;
            t->localEuler_ = st->localEuler_;
            t->localScale_ = st->localScale_;
            // A registered transform subtype takes over slot 0 from the default one. The old
            // transform is moved out, marked dead and detached from its owner before the slot is
            // overwritten, and is freed at the end of this block.
            std::unique_ptr<Component> old = std::move(dst->components_[0]);
            old->MarkDead();
            old->owner_ = nullptr;
            dst->transform_ = t;
            dst->components_[0] = std::move(copy);
        } else {
            dst->components_.push_back(std::move(copy));
        }
    }
    for (auto& ch : src.children_) {
        if (!ch->Alive()) continue;
        auto cc = CloneTree(*ch, remap, made);
        cc->parent_ = dst.get();
        dst->children_.push_back(std::move(cc));
    }
    return dst;
}

// Clones first, redirects references next, then places the copy, and activates it last. Throws
// DeadHandleError for a destroyed original.
GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    if (!original.Alive()) throw DeadHandleError("Instantiate of a destroyed object");
    IdRemap remap;
    std::vector<Component*> made;
    auto copy = CloneTree(original, remap, made);
    copy->name_ = original.name_ + "(Clone)";
    // Needs the finished map: a field on the first child may refer to the last one, which had no
    // copy yet while the first was being cloned.
    for (Component* c : made)
        if (const TypeInfo* info = TypeRegistry::Get().Find(typeid(*c)))
            for (auto& f : info->fields) f.remap(*c, remap);
    // Read before the copy is adopted. A template outside any world has no world position to keep,
    // so its local position stands in.
    Vec3 wp = original.world_ ? original.transform().position() : original.transform().localPosition();
    GameObject* raw = copy.get();
    // Build the copy inactive so its hooks wait until it sits at its final place.
    bool wasActive = raw->activeSelf_;
    raw->activeSelf_ = false;
    Adopt(std::move(copy), parent);
    if (worldPositionStays) raw->transform().SetPosition(wp);
    if (wasActive) raw->SetActive(true);
    return raw;
}

// ---- Destruction ----------------------------------------------------------------------------

void World::Destroy(GameObject* o) {
    if (!o || !o->Alive() || o->destroyPending_) return;
    o->destroyPending_ = true;
    pendingDestroy_.emplace_back(o);
}

void World::Destroy(Component* c) {
    if (!c || !c->Alive() || c->destroyPending_) return;
    // Refused because an object cannot exist without its transform. DestroyImmediate differs here:
    // given the transform, it destroys the whole object.
    if (dynamic_cast<Transform*>(c) && c->owner_ && c == c->owner_->transform_) {
        Log::Error("Destroy: a transform cannot be destroyed on its own; destroy the object ('" +
                   c->owner_->path() + "')");
        return;
    }
    c->destroyPending_ = true;
    pendingDestroyComponents_.emplace_back(c);
}

// Children get OnDestroy before their parent, and a component that never woke gets none.
void World::OnDestroyRecursive(GameObject& o) {
    for (auto& ch : o.children_) OnDestroyRecursive(*ch);
    for (auto& c : o.components_)
        if (c->Alive() && c->awoken_) {
            Component* raw = c.get();
            Guard(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        }
}

void World::MarkDeadRecursive(GameObject& o) {
    for (auto& ch : o.children_) MarkDeadRecursive(*ch);
    for (auto& c : o.components_) c->MarkDead();
    o.MarkDead();
}

// The order matters: OnDisable, then stopping routines, then OnDestroy, all while handles still
// work; only then is the subtree marked dead and unlinked. Each stage that runs hooks is followed
// by a handle test, because a hook may already have destroyed the same object.
void World::DestroyImmediate(GameObject* o) {
    if (!o || !o->Alive()) return;
    Handle<GameObject> h(o);
    if (o->activeInHierarchy()) Deactivate(*o);
    if (!h) return;
    // Deactivate skips inactive children, and is not called at all for an inactive object, so
    // routines are stopped here across the full subtree. This also catches any that OnDisable
    // started.
    std::function<void(GameObject&)> stop = [&](GameObject& g) {
        scheduler_.StopAllOnObject(g);
        for (auto& ch : g.children_) stop(*ch);
    };
    stop(*o);
    OnDestroyRecursive(*o);
    if (!h) return;
    MarkDeadRecursive(*o);
    std::unique_ptr<GameObject> owned;
    if (o->parent_) {
        auto& sib = o->parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == o) {
                owned = std::move(*it);
                sib.erase(it);
                break;
            }
    } else {
        owned = DetachRoot(o);
    }
    // Unlinked but not freed: when called from a hook, the object may be the very one whose method
    // is still running. Its memory is released only when no hook is on the stack.
    if (owned) graveyard_.push_back(std::move(owned));
    if (g_hookDepth == 0) CollectGarbage();
}

void World::DestroyImmediate(Component* c) {
    if (!c || !c->Alive()) return;
    GameObject* o = c->owner_;
    if (o && c == o->transform_) {
        DestroyImmediate(o);
        return;
    }
    Handle<Component> h(c);
    DisableComponent(*c);
    if (h && c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (!h) return;
    scheduler_.StopAll(*c);
    c->MarkDead();
    if (o) {
        auto& comps = o->components_;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == c) {
                graveyardComponents_.push_back(std::move(*it));
                comps.erase(it);
                break;
            }
    }
    if (g_hookDepth == 0) CollectGarbage();
}

void World::FlushDestroyed() {
    // Destruction may queue more destruction (OnDestroy destroying others): loop until empty.
    while (!pendingDestroyComponents_.empty() || !pendingDestroy_.empty()) {
        // Each round takes the current batch, so requests made by hooks go into the next round.
        // Components go before objects, and an entry already destroyed by an earlier one reads
        // null and is skipped.
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& h : comps)
            if (Component* c = h.Get()) DestroyImmediate(c);
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& h : objs)
            if (GameObject* o = h.Get()) DestroyImmediate(o);
    }
}

void World::CollectGarbage() {
    if (g_hookDepth != 0) return;
    // Freeing may run destructors that retire more; swap out first.
    while (!graveyard_.empty() || !graveyardComponents_.empty()) {
        // The batch is freed when g and gc leave scope at the end of the loop body. Anything
        // retired meanwhile lands in the member lists and is picked up by the next round.
        auto g = std::move(graveyard_);
        auto gc = std::move(graveyardComponents_);
        graveyard_.clear();
        graveyardComponents_.clear();
    }
}

void World::DontDestroyOnLoad(GameObject* o) {
    if (!o || !o->Alive()) return;
    GameObject* root = o;
    while (root->parent_) root = root->parent_;
    if (root != o) Log::Warning("DontDestroyOnLoad applies to root objects; keeping the root of '" + o->path() + "'");
    // LoadSceneNow spares roots with this marker, and unloading an additive scene matches on
    // handle, so the object outlives both. Scene handles count up from 1 and do not collide with
    // -1.
    root->scene_ = kPersistentScene;
    root->SetWorldRecursive(this);
}

// ---- Lookups ----------------------------------------------------------------------------------

namespace {
// Depth first, parent before children. An inactive object hides its whole subtree from the search.
GameObject* FindByName(GameObject& o, std::string_view name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (auto& ch : o.children())
        if (auto* f = FindByName(*ch, name)) return f;
    return nullptr;
}
void FindByTag(GameObject& o, std::string_view tag, std::vector<GameObject*>& out, bool first) {
    // With first set, a non-empty out is the signal that ends the remaining recursion.
    if (!o.activeInHierarchy() || (first && !out.empty())) return;
    if (o.tag() == tag) {
        out.push_back(&o);
        if (first) return;
    }
    for (auto& ch : o.children()) FindByTag(*ch, tag, out, first);
}
}  // namespace

// A plain name matches at any depth, whereas a text with a slash is a path that starts at a root.
// For "/UI/Panel/Ok" the leading slash is dropped, rootName is "UI" and rest is "Panel/Ok". When
// several roots share the name, each is tried until one holds an active match.
GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        bool absolute = nameOrPath.front() == '/';
        if (absolute) nameOrPath.remove_prefix(1);
        auto slash = nameOrPath.find('/');
        std::string_view rootName = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        for (auto& r : roots_) {
            if (r->name() != rootName || !r->Alive()) continue;
            if (Transform* t = r->transform().Find(rest); t && t->gameObject().activeInHierarchy())
                return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& r : roots_)
        if (auto* f = FindByName(*r, nameOrPath)) return f;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) {
        FindByTag(*r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) FindByTag(*r, tag, out, false);
    return out;
}

// ---- Scenes ------------------------------------------------------------------------------------

void World::SetBuildList(std::vector<std::string> paths) { buildList_ = std::move(paths); }

bool World::LoadScene(std::string_view path) {
    if (path.empty()) {
        Log::Error("LoadScene: empty scene path");
        return false;
    }
    // Only one single load is remembered, so a later request in the same frame replaces the
    // earlier one. A path missing from the build list is accepted with index -1; if it is listed
    // twice, the last index is kept.
    pendingLoad_ = std::string(path);
    pendingIndex_ = -1;
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == path) pendingIndex_ = int(i);
    return true;
}

bool World::LoadScene(int buildIndex) {
    // With three scenes in the list, 0 to 2 are accepted. A rejected index leaves an earlier
    // pending request in place.
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " out of range (" +
                   std::to_string(buildList_.size()) + " scenes in the build list)");
        return false;
    }
    pendingLoad_ = buildList_[size_t(buildIndex)];
    pendingIndex_ = buildIndex;
    return true;
}

bool World::LoadSceneNow(std::string_view path) {
    LoadScene(path);
    std::string p = std::move(pendingLoad_);
    pendingLoad_.clear();
    int idx = pendingIndex_;
    if (!builder_) {
        Log::Error("LoadScene: no scene loader is set up");
        return false;
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    // The new roots are built before anything old is destroyed, so a failed load leaves the
    // current scene untouched.
    if (!builder_(p, roots)) {
        Log::Error("LoadScene: scene '" + p + "' could not be loaded; the current scene stays");
        return false;
    }
    // Replace every loaded object except the persistent ones.
    std::vector<Handle<GameObject>> old;
    for (auto& r : roots_)
        if (r->scene_ != kPersistentScene) old.emplace_back(r.get());
    for (auto& h : old)
        if (GameObject* o = h.Get()) DestroyImmediate(o);
    additive_.clear();
    // Set before activation, so objects that Awake creates without a parent belong to the new
    // scene.
    active_.handle = nextScene_++;
    active_.path = p;
    auto slash = p.find_last_of('/');
    active_.name = slash == std::string::npos ? p : p.substr(slash + 1);
    active_.buildIndex = idx;
    std::vector<GameObject*> added;
    // All roots are added before any is activated, so an Awake in the first root can already find
    // objects in the last one.
    for (auto& r : roots) {
        added.push_back(r.get());
        AddRoot(std::move(r), active_.handle);
    }
    for (GameObject* o : added) {
        Handle<GameObject> h(o);
        if (h && o->activeInHierarchy()) Activate(*o);
    }
    // Iterates over a copy, since a handler may subscribe or unsubscribe. One removed during this
    // loop is skipped by the count test, and one added now waits for the next load.
    auto handlers = sceneLoaded_;
    for (auto& [id, fn] : handlers) {
        if (!sceneLoaded_.count(id)) continue;
        Guard(nullptr, "sceneLoaded", [&] { fn(active_); });
    }
    return true;
}

// Collects the components first, so hooks can change the tree freely. Disabled components are
// included as long as they have woken.
void World::NotifyApplicationQuit() {
    std::vector<Handle<Component>> all;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->Alive() && c->awoken_) all.emplace_back(c.get());
        for (auto& ch : o.children_) collect(*ch);
    };
    for (auto& r : roots_) collect(*r);
    for (auto& h : all)
        if (Component* c = h.Get()) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

void World::ApplyPendingLoad() {
    // Passes a copy because LoadScene overwrites pendingLoad_ while still reading its argument.
    // The single load runs first, so additive scenes requested in the same frame are placed beside
    // the new scene and not wiped by it.
    if (!pendingLoad_.empty()) LoadSceneNow(std::string(pendingLoad_));
    // Requests that hooks make during this loop go into the emptied member list and wait for the
    // next call.
    auto requests = std::move(pendingAdditive_);
    pendingAdditive_.clear();
    for (auto& [load, path] : requests) {
        if (!load) {
            // Searches from the back, so the most recently added of several matching scenes is
            // removed. Finding none is no error here, as an earlier load may have failed or
            // already replaced the scene.
            auto it = std::find_if(additive_.rbegin(), additive_.rend(),
                                   [&](const Scene& sc) { return sc.name == path || sc.path == path; });
            if (it == additive_.rend()) continue;
            int handle = it->handle;
            // Turns the reverse iterator into a forward one for the same element: for index 1 of
            // 3, it.base() points at index 2 and std::next(it).base() at index 1. The handle is
            // saved first because erasing invalidates it.
            additive_.erase(std::next(it).base());
            std::vector<Handle<GameObject>> doomed;
            for (auto& r : roots_)
                if (r->scene_ == handle) doomed.emplace_back(r.get());
            for (auto& h : doomed)
                if (GameObject* o = h.Get()) DestroyImmediate(o);
            continue;
        }
        std::vector<std::unique_ptr<GameObject>> roots;
        if (!builder_ || !builder_(path, roots)) {
            Log::Error("LoadSceneAdditive: scene '" + path + "' could not be loaded");
            continue;
        }
        Scene sc;
        sc.handle = nextScene_++;
        sc.path = path;
        auto slash = path.find_last_of('/');
        sc.name = slash == std::string::npos ? path : path.substr(slash + 1);
        for (size_t i = 0; i < buildList_.size(); ++i)
            if (buildList_[i] == path) sc.buildIndex = int(i);
        // Listed before its objects wake, so their hooks can see the scene or ask to unload it.
        // Parentless objects created by those hooks join the active scene and therefore stay when
        // this one is unloaded.
        additive_.push_back(sc);
        std::vector<GameObject*> added;
        for (auto& r : roots) {
            added.push_back(r.get());
            AddRoot(std::move(r), sc.handle);
        }
        for (GameObject* o : added) {
            Handle<GameObject> h(o);
            if (h && o->activeInHierarchy()) Activate(*o);
        }
    }
}

bool World::LoadSceneAdditive(std::string_view path) {
    if (path.empty()) {
        Log::Error("LoadSceneAdditive: empty scene path");
        return false;
    }
    pendingAdditive_.emplace_back(true, std::string(path));
    return true;
}

bool World::UnloadScene(std::string_view nameOrPath) {
    auto matches = [&](const std::string& name, const std::string& path) { return name == nameOrPath || path == nameOrPath; };
    bool known = std::any_of(additive_.begin(), additive_.end(), [&](const Scene& sc) { return matches(sc.name, sc.path); });
    // Loads still in the queue count as known, so a scene can be loaded and unloaded in the same
    // frame; the queue keeps the order of the two requests.
    for (auto& [load, path] : pendingAdditive_)
        if (load) {
            auto slash = path.find_last_of('/');
            known = known || matches(slash == std::string::npos ? path : path.substr(slash + 1), path);
        }
    if (!known) {
        Log::Warning("UnloadScene: no additive scene '" + std::string(nameOrPath) + "' is loaded");
        return false;
    }
    pendingAdditive_.emplace_back(false, std::string(nameOrPath));
    return true;
}

int World::SubscribeSceneLoaded(std::function<void(const Scene&)> handler) {
    int id = nextSubscription_++;
    sceneLoaded_[id] = std::move(handler);
    return id;
}

void World::UnsubscribeSceneLoaded(int id) { sceneLoaded_.erase(id); }

// ---- Frame passes ------------------------------------------------------------------------------

void World::RunFixedUpdate() {
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i].Get();
        if (c && c->enabledCalled_ && c->started_) Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
}

void World::RunStartAndUpdate() {
    // Components enabled by a Start hook go into the fresh list and start in the next call. They
    // may already be in updatables_, but the started_ test below holds back their Update until
    // then.
    auto starting = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& h : starting) {
        Component* c = h.Get();
        if (!c || c->started_) continue;
        if (!c->enabledCalled_) continue;  // disabled before its start: the next enable queues it
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i].Get();
        if (c && c->enabledCalled_ && c->started_) Guard(c, "Update", [c] { c->Update(); });
    }
}

void World::RunLateUpdate() {
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i].Get();
        if (c && c->enabledCalled_ && c->started_) Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    // Dead entries are removed only here, after the loop, so the indices used by the passes do not
    // shift while hooks run.
    EraseDead(updatables_);
}

}  // namespace engine
