/*
 * Keeps the scene graph consistent: who owns each object and component, where it sits in world
 * space, and when a change of state must reach the world. Objects own their children and
 * components through unique pointers, while the parent, owner and world links are plain back
 * pointers that must be updated along with every move. World placement is not stored but worked
 * out from the parent chain on each call, and a change stamp tells caches when to do so again.
 * Flags and links are set first and the world is told last, because hooks may run from there and
 * look at the object.
 */
#include "engine/object.hpp"

#include <cmath>
#include <cxxabi.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace engine {

// ---- Component --------------------------------------------------------------------------

GameObject& Component::gameObject() const {
    // Every accessor built on this throws for a detached or dead component instead of reading a
    // null owner.
    if (!owner_ || !Alive()) throw DeadHandleError("component is not attached to a live object");
    return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }

// The flag is stored even when no hook can run, such as on a template or under an inactive parent.
// OnDisable is asked for only if OnEnable ran before, which keeps the two paired.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || !owner_->world_ || !Alive()) return;
    if (on && owner_->activeInHierarchy()) owner_->world_->EnableComponent(*this);
    if (!on && enabledCalled_) owner_->world_->DisableComponent(*this);
}

std::string Component::TypeName() const {
    if (auto* info = TypeRegistry::Get().Find(typeid(*this))) return info->name;
    int status = 0;
    // The demangled text is allocated with malloc and null on failure, so it is copied into the
    // string before the free, which accepts null.
    char* dem = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && dem ? dem : typeid(*this).name();
    std::free(dem);
    return name;
}

// A template object is a caller's error and throws, while an inactive object is only logged and
// gives an empty handle. The component's own enabled flag is not checked here.
RoutineHandle Component::StartRoutine(Routine routine) {
    GameObject& o = gameObject();
    if (!o.world_) throw std::logic_error("routines cannot run on a template object");
    if (!o.activeInHierarchy()) {
        Log::Error("Routine '" + TypeName() + "' on '" + o.path() +
                   "' could not start: its object is inactive");
        return {};
    }
    return o.world_->scheduler().Start(*this, std::move(routine));
}

// Reads the owner directly rather than through gameObject(), so stopping on a detached component
// does nothing instead of throwing.
void Component::StopRoutine(RoutineHandle h) {
    if (owner_ && owner_->world_) owner_->world_->scheduler().Stop(h);
}

void Component::StopAllRoutines() {
    if (owner_ && owner_->world_) owner_->world_->scheduler().StopAll(*this);
}

// ---- Transform --------------------------------------------------------------------------

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

// 2D affine part (a b; c d) plus translation (tx, ty) and a z offset.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    static Affine Local(const Transform& t) {
        Vec3 p = t.localPosition(), s = t.localScale();
        float r = t.localEulerAngles().z * kDeg;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y, p.z};
    }
    // The right-hand side is applied first, so parent * local takes a child's point to the
    // parent's space. With a parent at (10, 0) turned 90 degrees and a child at (1, 0), the
    // translation becomes (10, 1).
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty, tz + o.tz};
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z + tz}; }
    Vec3 ApplyInverse(Vec3 p) const {
        float det = a * d - b * c;
        // A scale of zero on x or y flattens the plane and has no inverse. The result is then the
        // origin in x and y rather than a division by zero, and z is still converted.
        if (std::fabs(det) < 1e-12f) return {0, 0, p.z - tz};
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - b * y) / det, (-c * x + a * y) / det, p.z - tz};
    }
};

Affine WorldOf(const Transform* t) {
    Affine m;
    std::vector<const Transform*> chain;
    // The chain is gathered from the leaf up, then multiplied from the root down, since the order
    // of the products matters.
    for (; t; t = t->parent()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * Affine::Local(**it);
    return m;
}
}  // namespace

// The whole subtree is stamped because world values depend on every ancestor. A dead transform
// stops after its own stamp, as asking for its children would throw.
void Transform::Changed() {
    ++stamp_;
    if (!Alive()) return;
    for (int i = 0; i < childCount(); ++i) GetChild(i).Changed();
}

Transform* Transform::parent() const {
    GameObject& o = gameObject();
    return o.parent_ ? &o.parent_->transform() : nullptr;
}

Vec3 Transform::position() const { return WorldOf(this).Apply({0, 0, 0}); }

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? WorldOf(p).ApplyInverse(world) : world);
}

Vec3 Transform::eulerAngles() const {
    Vec3 e;
    // Angles are added without wrapping, so 270 under 180 reads as 450.
    for (const Transform* t = this; t; t = t->parent()) e += t->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Transform* p = parent();
    SetLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

// Multiplies the scales axis by axis and ignores rotation, so a child turned 90 degrees under a
// parent scaled (2, 1, 1) still reports the 2 on x.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent(); t; t = t->parent())
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return WorldOf(this).Apply(local); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return WorldOf(this).ApplyInverse(world); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    // Parenting under a descendant would close a loop that every walk up the chain would follow
    // forever.
    if (newParent && (&newParent->gameObject() == &self || newParent->IsChildOf(*this)))
        throw std::invalid_argument("cannot parent '" + self.path() + "' under itself or its child");
    if ((newParent ? &newParent->gameObject() : nullptr) == self.parent_) return;
    World* w = self.world_;
    // World values and the active state must be read before the move, since they come from the old
    // chain.
    Vec3 wp = position(), we = eulerAngles(), ws = lossyScale();
    bool wasActive = self.activeInHierarchy();

    std::unique_ptr<GameObject> owned;
    if (self.parent_) {
        auto& sib = self.parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == &self) {
                // Ownership is taken out of the slot before the erase, which would otherwise
                // destroy the object being moved.
                owned = std::move(*it);
                sib.erase(it);
                break;
            }
    } else if (w) {
        owned = w->DetachRoot(&self);
    }
    if (!owned) throw std::logic_error("object '" + self.path() + "' has no owner");

    if (newParent) {
        GameObject& np = newParent->gameObject();
        self.parent_ = &np;
        // The scene is set before SetWorldRecursive, which copies it from each parent to its
        // children.
        self.scene_ = np.scene_;
        np.children_.push_back(std::move(owned));
        if (np.world_ != w) self.SetWorldRecursive(np.world_);
    } else {
        self.parent_ = nullptr;
        if (w) w->AddRoot(std::move(owned), w->activeScene().handle);
    }
    if (worldPositionStays) {
        // Solves for the local values that give the saved world values under the new parent. The
        // fields are written directly so that the single Changed() below covers all three.
        Transform* p = parent();
        localPosition_ = p ? WorldOf(p).ApplyInverse(wp) : wp;
        localEuler_ = p ? we - p->eulerAngles() : we;
        Vec3 ps = p ? p->lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3. Under a parent scale of 0 no
        // local value could restore it, so the 6 is kept as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    Changed();
    OnTransformParentChanged();
    World* nw = self.world_;
    bool nowActive = self.activeInHierarchy();
    // Hooks are due only if the move changed the active state, for example from an active parent
    // to an inactive one.
    if (nw && wasActive && !nowActive) nw->Deactivate(self);
    if (nw && !wasActive && nowActive) nw->Activate(self);
}

int Transform::childCount() const { return int(gameObject().children_.size()); }

Transform& Transform::GetChild(int index) const {
    auto& ch = gameObject().children_;
    if (index < 0 || index >= int(ch.size()))
        throw std::out_of_range("child index " + std::to_string(index) + " out of range (" +
                                std::to_string(ch.size()) + " children) on '" + gameObject().path() + "'");
    return ch[size_t(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject& o = gameObject();
    if (!o.parent_) {
        if (!o.world_) return 0;
        int i = 0;
        for (auto& r : o.world_->roots()) {
            if (r.get() == &o) return i;
            ++i;
        }
        return 0;
    }
    auto& sib = o.parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &o) return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& o = gameObject();
    if (!o.parent_) return;  // roots keep load order
    auto& sib = o.parent_->children_;
    int cur = GetSiblingIndex();
    // Out-of-range indices are clamped, so a large one means last. The index is the final
    // position: moving A to 2 in A B C D gives B C A D.
    index = std::clamp(index, 0, int(sib.size()) - 1);
    if (cur == index) return;
    auto moved = std::move(sib[size_t(cur)]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(moved));
    o.parent_->transform().Changed();
}

void Transform::SetAsLastSibling() {
    GameObject& o = gameObject();
    if (o.parent_) SetSiblingIndex(int(o.parent_->children_.size()) - 1);
}

// Walks one name at a time: "a/b" looks for a, then for b below it. The first live match at each
// level is taken with no backtracking, so a second child named a is not tried. An empty path gives
// nullptr.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* cur = &gameObject();
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->Alive() && ch->name() == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur == &gameObject() ? nullptr : &cur->transform();
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

// ---- GameObject -------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform is placed by hand in slot 0, and Attach relies on finding it there.
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    MarkDead();
    // Clearing the owner makes a component's later gameObject() call throw instead of reaching a
    // destroyed object.
    for (auto& c : components_)
        if (c) c->owner_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // A template is inactive whatever its flags say, since it has no world.
    return world_ != nullptr && Alive();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = on;
    // Under an inactive parent only the flag changes, because the effective state stays inactive
    // either way.
    if (!world_ || !parentActive || !Alive()) return;
    if (on)
        world_->Activate(*this);
    else
        world_->Deactivate(*this);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

int GameObject::sceneHandle() const { return scene_; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // A derived transform replaces the plain one and takes over its values.
        Transform* old = transform_;
        t->localPosition_ = old->localPosition_;
        t->localEuler_ = old->localEuler_;
        t->localScale_ = old->localScale_;
        transform_ = t;
        std::unique_ptr<Component> oldOwned = std::move(components_[0]);
        components_[0] = std::move(c);
        oldOwned->MarkDead();
        oldOwned->owner_ = nullptr;
        // In a world the replaced transform is handed over to it; on a template it is destroyed
        // when this block ends.
        if (world_) world_->Retire(std::move(oldOwned));
    } else {
        components_.push_back(std::move(c));
    }
    // Runs last because Awake and OnEnable may use the owner, the transform and the component
    // list, which must be complete by then.
    if (world_ && activeInHierarchy()) world_->EnableComponent(*raw);
}

void GameObject::AddComponentInert(std::unique_ptr<Component> c) {
    // An object already in a world goes through the normal path, so hooks can run there.
    if (world_) return Attach(std::move(c));
    c->owner_ = this;
    if (auto* t = dynamic_cast<Transform*>(c.get())) {
        t->localPosition_ = transform_->localPosition_;
        t->localEuler_ = transform_->localEuler_;
        t->localScale_ = transform_->localScale_;
        transform_ = t;
        components_[0]->owner_ = nullptr;
        components_[0] = std::move(c);  // an inert plain transform is simply dropped
    } else {
        components_.push_back(std::move(c));
    }
}

void GameObject::AdoptChildInert(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->world_ = world_;
    children_.push_back(std::move(child));
}

// Returns nullptr for an unknown name and for a type registered without a way to create it, so
// callers must check.
Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info || !info->create) {
        Log::Error("AddComponent: no component type named '" + std::string(typeName) + "' (on '" + path() + "')");
        return nullptr;
    }
    auto c = info->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

// Runs no hooks; SetParent compares the active state afterwards and calls the world itself.
void GameObject::SetWorldRecursive(World* w) {
    world_ = w;
    for (auto& ch : children_) {
        ch->scene_ = scene_;
        ch->SetWorldRecursive(w);
    }
}

}  // namespace engine
