// Pointer events of the UI: the data each event carries and the handler interfaces a component
// inherits to receive them. The event system delivers an event to the nearest object, from the
// raycast target up its parent chain, that has an enabled component implementing the handler;
// every such component on that object receives it, in component order. Enter and exit are
// delivered to each object of the hovered chain instead (see EventSystem).
//
// Handlers run inside the input phase. They may create, move, deactivate and destroy objects
// (Destroy is deferred; DestroyImmediate is safe too: the event system holds everything by
// handle). An exception thrown by a handler is logged with the component and the event name.
#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine::ui {

class Canvas;
class Graphic;

// What the pointer hit: the topmost raycast-target graphic under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;
    Vec2 screenPosition;
    Vec3 worldPosition;     // the point on the canvas plane
    int depth = -1;         // draw index in its canvas (higher: drawn later, on top)
    int sortingOrder = 0;   // its canvas's draw order
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

// The state of one pointer (a finger or the mouse), passed to every pointer handler.
struct PointerEventData : BaseEventData {
    int pointerId = 0;
    Vec2 position;        // screen pixels, origin lower-left
    Vec2 delta;           // since the previous event of this pointer
    Vec2 pressPosition;   // where the current press began
    double clickTime = 0; // unscaled seconds of the last press
    int clickCount = 0;   // presses in a row on the same object

    Handle<GameObject> pointerEnter;     // the object under the pointer (raycast target)
    Handle<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Handle<GameObject> rawPointerPress;  // the raycast target of the press
    Handle<GameObject> pointerDrag;      // the object receiving drag events
    Handle<GameObject> lastPress;        // the previous press's object, for click counting
    std::vector<Handle<GameObject>> hovered;  // the hovered chain, innermost first

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool pressed = false;           // the pointer is down
    bool eligibleForClick = false;  // a release now would click (no drag has begun)
    bool dragging = false;
    // Cleared by an initialize-potential-drag handler to begin the drag on the first move.
    bool useDragThreshold = true;

    GameObject* enterObject() const { return pointerEnter.Get(); }
    GameObject* pressObject() const { return pointerPress.Get(); }
    GameObject* dragObject() const { return pointerDrag.Get(); }
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and release on the same object, with no drag in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at the press to the object that will receive drag events.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Sent to the object under the pointer when a drag is released over it (before end drag).
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& e) = 0;
};

// Delivery, for the event system and for code that forwards events (a scroll view passing a
// drag up to an outer one).
namespace events {
// Runs `fn` on every enabled component of `target` implementing H; true when there was one.
template <class H, class D>
bool Execute(GameObject* target, D& data, void (H::*fn)(D&), const char* name);
// The nearest object from `root` up the parent chain with an enabled H, or nullptr.
template <class H>
GameObject* GetEventHandler(GameObject* root);
// Execute on GetEventHandler<H>(root); returns the object that handled it, or nullptr.
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(D&), const char* name);
template <class H>
bool CanHandle(const GameObject& o);
}  // namespace events

}  // namespace engine::ui

#include "engine/world.hpp"

namespace engine::ui::events {

template <class H>
bool CanHandle(const GameObject& o) {
    for (auto& c : o.components())
        if (c->Alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H, class D>
bool Execute(GameObject* target, D& data, void (H::*fn)(D&), const char* name) {
    if (!target || !target->Alive()) return false;
    std::vector<Handle<Component>> list;
    for (auto& c : target->components())
        if (c->Alive() && dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
    bool any = false;
    for (auto& h : list) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        H* handler = dynamic_cast<H*>(c);
        World::Guard(c, name, [&] { (handler->*fn)(data); });
    }
    return any;
}

template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o; o = o->parent())
        if (o->Alive() && CanHandle<H>(*o)) return o;
    return nullptr;
}

template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(D&), const char* name) {
    GameObject* target = GetEventHandler<H>(root);
    if (!target) return nullptr;
    Handle<GameObject> keep(target);
    Execute<H>(target, data, fn, name);
    return keep.Get();
}

}  // namespace engine::ui::events
