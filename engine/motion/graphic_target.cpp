/*
 * Finds out how to read and set the alpha, and perhaps the sprite, of a component whose concrete
 * type the caller doesn't know. The component's own IGraphicTarget interface is tried first, then
 * the table of registered adapters. The result is a set of closures over a handle, so a caller may
 * keep them longer than the component lives. The table is shared by the whole process and only
 * grows.
 */
#include "engine/motion/graphic_target.hpp"

#include "engine/object.hpp"

namespace engine {
namespace {
// A local static is built on first use, so adapters can be registered before this file's own
// globals would be ready.
std::vector<GraphicAdapters::Adapter>& Table() {
    static std::vector<GraphicAdapters::Adapter> table;
    return table;
}

// Walks from the newest adapter to the oldest, which is what lets a later registration win. The
// pointer goes into the vector and is good only until the next Add.
const GraphicAdapters::Adapter* FindAdapter(Component& c) {
    auto& t = Table();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (it->matches(c)) return &*it;
    return nullptr;
}
}  // namespace

void GraphicAdapters::Add(Adapter a) { Table().push_back(std::move(a)); }

bool GraphicAdapters::Has(Component& c) {
    return dynamic_cast<IGraphicTarget*>(&c) != nullptr || FindAdapter(c) != nullptr;
}

bool GraphicAdapters::HasVisual(Component& c) {
    if (dynamic_cast<IGraphicTarget*>(&c)) return true;
    const Adapter* a = FindAdapter(c);
    return a && a->visual;
}

GraphicAccess GraphicAdapters::For(Component& c) {
    GraphicAccess access;
    Handle<Component> h(&c);
    if (dynamic_cast<IGraphicTarget*>(&c)) {
        // Handle and interface are looked up again on each call. A dead component gives a null
        // pointer, which dynamic_cast passes through as null, so the closures fall back to 0,
        // nothing or false.
        auto target = [h]() -> IGraphicTarget* { return dynamic_cast<IGraphicTarget*>(h.Get()); };
        access.getAlpha = [target] { auto* t = target(); return t ? t->GetAlpha() : 0.f; };
        access.setAlpha = [target](float a) { if (auto* t = target()) t->SetAlpha(a); };
        access.setSprite = [target](const std::string& p) { auto* t = target(); return t && t->SetSpriteByPath(p); };
        return access;
    }
    const Adapter* a = FindAdapter(c);
    if (!a) return access;
    // Copies of the functions, so that a later registration cannot leave them dangling.
    auto get = a->getAlpha;
    auto set = a->setAlpha;
    access.getAlpha = [h, get] { Component* x = h.Get(); return x ? get(*x) : 0.f; };
    access.setAlpha = [h, set](float v) { if (Component* x = h.Get()) set(*x, v); };
    // setSprite stays empty when the adapter has none, so callers must test it before calling. The
    // interface branch above always fills it and reports a missing sprite by returning false.
    if (a->setSprite) {
        auto sprite = a->setSprite;
        access.setSprite = [h, sprite](const std::string& p) { Component* x = h.Get(); return x && sprite(*x, p); };
    }
    return access;
}

GraphicAccess GraphicAdapters::ForObject(GameObject& object) {
    for (auto& c : object.components())
        if (c->Alive() && HasVisual(*c)) return For(*c);
    return {};
}

// The pointers are borrowed from the object; they are not handles and don't notice when a
// component dies.
std::vector<Component*> GraphicAdapters::AllOn(GameObject& object) {
    std::vector<Component*> out;
    for (auto& c : object.components())
        if (c->Alive() && HasVisual(*c)) out.push_back(c.get());
    return out;
}

}  // namespace engine
