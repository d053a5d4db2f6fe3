/*
 * Finds which trigger areas overlap at each fixed step and tells their handlers when an overlap
 * begins, lasts or ends. Areas join the system's list when enabled and leave it when disabled.
 * Each step tests the pairs with a separating axis test, compares the result with the contacts
 * kept from the step before, and sends exits, then enters, then stays. Handlers can disable or
 * destroy areas, so handles are checked again around each call.
 */
#include "engine/physics/trigger_area.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/engine.hpp"
#include "engine/registry.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace engine::physics {
namespace {

// Projections of a quad on an axis.
void Project(const std::array<Vec2, 4>& q, Vec2 axis, float& lo, float& hi) {
    // The bounds start inverted so that the first corner sets both. The axis need not have unit
    // length, since both quads are scaled alike.
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (Vec2 p : q) {
        float d = p.x * axis.x + p.y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Separating axis test of two convex quads: the edge normals of both are the candidate axes.
bool QuadsOverlap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
    for (const auto* q : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            Vec2 e = (*q)[size_t((i + 1) % 4)] - (*q)[size_t(i)];
            Vec2 axis{-e.y, e.x};
            // On a zero axis both quads project to 0, which the test below would take for a gap.
            if (axis.x == 0 && axis.y == 0) continue;  // a degenerate edge (zero size)
            float alo, ahi, blo, bhi;
            Project(a, axis, alo, ahi);
            Project(b, axis, blo, bhi);
            // Touching edges do not overlap: spans 0 to 1 and 1 to 2 count as apart.
            if (ahi <= blo || bhi <= alo) return false;
        }
    return true;
}

bool Usable(const TriggerArea2D* a) { return a && a->Alive() && a->isActiveAndEnabled(); }

using Hook = void (ITriggerHandler2D::*)(TriggerArea2D&);

// Sends one event to the handlers on `self`'s object, while both areas stay usable.
void Deliver(TriggerArea2D& self, TriggerArea2D& other, Hook hook, const char* name) {
    // Handlers are collected as handles first, because a hook may add or remove components and
    // upset a loop over the live list.
    std::vector<Handle<Component>> handlers;
    for (auto& c : self.gameObject().components())
        if (c->Alive() && dynamic_cast<ITriggerHandler2D*>(c.get())) handlers.emplace_back(c.get());
    Handle<TriggerArea2D> selfH(&self), otherH(&other);
    for (auto& h : handlers) {
        // Checked before each handler, so once a hook disables either area the remaining handlers
        // hear nothing.
        if (!Usable(selfH.Get()) || !Usable(otherH.Get())) return;
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<ITriggerHandler2D*>(c);
        World::Guard(c, name, [&] { (handler->*hook)(*otherH.Get()); });
    }
}

}  // namespace

std::array<Vec2, 4> TriggerArea2D::WorldCorners() const {
    // The offset is the box's centre: size (2, 4) with offset (1, 0) spans 0 to 2 in x and -2 to 2
    // in y. With fitRect and a UI rect, the rect replaces the size and the offset shifts it.
    Rect box{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
    if (fitRect)
        if (auto* rt = ui::RectOf(gameObject())) {
            Rect r = rt->rect();
            box = {r.x + offset.x, r.y + offset.y, r.width, r.height};
        }
    const Transform& t = transform();
    auto at = [&](float x, float y) { return t.TransformPoint({x, y, 0}).xy(); };
    // The corners go round the outline in order, as QuadsOverlap builds its edges from
    // neighbouring entries.
    return {at(box.x, box.y), at(box.x, box.y + box.height), at(box.x + box.width, box.y + box.height),
            at(box.x + box.width, box.y)};
}

const std::array<Vec2, 4>& TriggerArea2D::CachedWorldCorners() const {
    Engine* eng = Engine::CurrentOrNull();
    int64_t frame = eng ? eng->time().frameCount() : -1;
    uint64_t stamp = transform().changeStamp();
    // Reused only within one frame and while the transform's stamp is unchanged. Changes to size
    // or offset do not touch the stamp, so they show on the next frame. With no engine there is no
    // frame number and the corners are rebuilt on each call.
    if (frame < 0 || frame != cornersFrame_ || stamp != cornersStamp_) {
        corners_ = WorldCorners();
        cornersFrame_ = frame;
        cornersStamp_ = stamp;
    }
    return corners_;
}

// Tests the shapes alone from fresh corners, without regard to layers or to whether the areas are
// enabled.
bool TriggerArea2D::Overlaps(const TriggerArea2D& other) const {
    return QuadsOverlap(WorldCorners(), other.WorldCorners());
}

void TriggerArea2D::OnEnable() {
    if (Engine* eng = Engine::CurrentOrNull()) eng->Extension<TriggerSystem>().Add(*this);
}

void TriggerArea2D::OnDisable() {
    if (Engine* eng = Engine::CurrentOrNull()) eng->Extension<TriggerSystem>().Remove(*this);
}

TriggerSystem::TriggerSystem(Engine& engine) : engine_(engine) {
    service_ = engine.AddFixedStepService([this] { Step(); });
}

// The service's callback holds this pointer, so it must be removed before the system goes.
TriggerSystem::~TriggerSystem() { engine_.RemoveFixedStepService(service_); }

TriggerSystem& TriggerSystem::Current() { return Engine::Current().Extension<TriggerSystem>(); }

void TriggerSystem::Add(TriggerArea2D& area) {
    Handle<TriggerArea2D> h(&area);
    // A duplicate entry would make Step pair an area with itself.
    if (std::find(areas_.begin(), areas_.end(), h) == areas_.end()) areas_.push_back(h);
}

// As the contacts are forgotten, an area enabled again inside another gets a new enter event.
void TriggerSystem::Remove(TriggerArea2D& area) {
    Handle<TriggerArea2D> h(&area);
    std::erase(areas_, h);
    // Its overlaps end quietly: a disabled area hears and causes nothing more.
    std::erase_if(contacts_, [&](const auto& entry) { return entry.second.a == h || entry.second.b == h; });
}

size_t TriggerSystem::areaCount() const {
    // Dead handles can stay in the list until the next step, so the list's size could be too high.
    return size_t(std::count_if(areas_.begin(), areas_.end(), [](const auto& h) { return Usable(h.Get()); }));
}

std::pair<uint64_t, uint64_t> TriggerSystem::PairKey(const TriggerArea2D& a, const TriggerArea2D& b) {
    uint64_t ka = Key(a.Id()), kb = Key(b.Id());
    // Ordering the keys gives both directions one entry: 7 with 3 and 3 with 7 both become (3, 7).
    return ka < kb ? std::pair{ka, kb} : std::pair{kb, ka};
}

void TriggerSystem::Step() {
    std::erase_if(areas_, [](const auto& h) { return !h; });
    std::erase_if(contacts_, [](const auto& entry) {
        return !Usable(entry.second.a.Get()) || !Usable(entry.second.b.Get());
    });

    // The overlaps of this step, from the positions as they stand now.
    std::vector<TriggerArea2D*> live;
    std::vector<std::array<Vec2, 4>> corners;
    for (auto& h : areas_)
        if (TriggerArea2D* a = h.Get(); Usable(a)) {
            live.push_back(a);
            corners.push_back(a->CachedWorldCorners());
        }
    std::map<std::pair<uint64_t, uint64_t>, Contact> now;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            TriggerArea2D& a = *live[i];
            TriggerArea2D& b = *live[j];
            // One listening side is enough to record the contact; send() then checks each
            // direction separately.
            if (!a.Hears(b.gameObject().layer()) && !b.Hears(a.gameObject().layer())) continue;
            if (!QuadsOverlap(corners[i], corners[j])) continue;
            now[PairKey(a, b)] = {Handle<TriggerArea2D>(&a), Handle<TriggerArea2D>(&b)};
        }

    std::vector<Contact> exits, enters, stays;
    // If the last step had AB and BC and this one has BC and CD, then AB exits, BC stays and CD
    // enters. A new pair gets its first stay on the following step.
    for (auto& [key, c] : contacts_)
        if (!now.count(key)) exits.push_back(c);
    for (auto& [key, c] : now) (contacts_.count(key) ? stays : enters).push_back(c);
    // Stored before any hook runs, so that a Remove() called from a hook edits the new set and is
    // not overwritten. The event lists are copies and are not disturbed by it.
    contacts_ = now;

    auto send = [](const std::vector<Contact>& list, Hook hook, const char* name) {
        for (const Contact& c : list) {
            TriggerArea2D* a = c.a.Get();
            TriggerArea2D* b = c.b.Get();
            if (!Usable(a) || !Usable(b)) continue;
            if (a->Hears(b->gameObject().layer())) Deliver(*a, *b, hook, name);
            // Fetched again because the first delivery may have destroyed either area.
            a = c.a.Get();
            b = c.b.Get();
            if (Usable(a) && Usable(b) && b->Hears(a->gameObject().layer())) Deliver(*b, *a, hook, name);
        }
    };
    send(exits, &ITriggerHandler2D::OnTriggerExit2D, "OnTriggerExit2D");
    send(enters, &ITriggerHandler2D::OnTriggerEnter2D, "OnTriggerEnter2D");
    send(stays, &ITriggerHandler2D::OnTriggerStay2D, "OnTriggerStay2D");
}

void RegisterPhysicsTypes() {
    // This string is the name by which AddComponent finds the type.
    TypeRegistry::Get().Register<TriggerArea2D>("TriggerArea2D", [](TypeBuilder<TriggerArea2D>& b) {
        b.Field("size", &TriggerArea2D::size)
            .Field("offset", &TriggerArea2D::offset)
            .Field("fitRect", &TriggerArea2D::fitRect)
            .Field("contactLayers", &TriggerArea2D::contactLayers);
    });
}

}  // namespace engine::physics
