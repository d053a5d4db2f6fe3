/*
 * Feeds each queued pointer event through ProcessEvent and Deliver, which raycasts and then calls
 * HandleEnterExit, Press, ProcessDrag or Release on that pointer's entry in pointers_. The entry
 * outlives the frame, so a later event can tell a click from a drag. Handlers run in the middle of
 * these steps and may destroy targets or disable the system, so targets are held by handle and
 * tested again after calls. The processing_ count postpones CancelAll until no delivery is using
 * pointers_.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <set>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

namespace {
// Ordered by enabling, newest last; current() relies on that order.
std::vector<Handle<EventSystem>>& Enabled() {
    static std::vector<Handle<EventSystem>> list;
    return list;
}

bool Contains(const std::vector<Handle<GameObject>>& v, const Handle<GameObject>& h) {
    return std::find(v.begin(), v.end(), h) != v.end();
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    // Dead or inactive entries are pruned at each query, so the back of the list is usable without
    // further tests.
    std::erase_if(list, [](const Handle<EventSystem>& h) { return !h || !h->isActiveAndEnabled(); });
    return list.empty() ? nullptr : list.back().Get();
}

void EventSystem::OnEnable() {
    auto& list = Enabled();
    Handle<EventSystem> self(this);
    // Removing the old entry first makes enabling again move the system to the end instead of
    // listing it twice.
    std::erase(list, self);
    list.push_back(self);
    // The callback captures no system and looks up the current one at each run, so it never holds
    // a pointer to a destroyed component.
    if (Engine* e = Engine::CurrentOrNull())
        e->SetInputPhase([] {
            if (EventSystem* es = EventSystem::current()) es->Process();
        });
}

// A count rather than a flag, because a handler may call ProcessEvent while an outer delivery is
// still running. The destructor also lowers it when an exception leaves the scope.
struct EventSystem::Processing {
    EventSystem& es;
    explicit Processing(EventSystem& e) : es(e) { ++es.processing_; }
    ~Processing() { --es.processing_; }
};

void EventSystem::OnDisable() {
    std::erase(Enabled(), Handle<EventSystem>(this));
    // Gestures in progress end with this system; when a handler switched it off, once that
    // event is delivered.
    if (processing_)
        cancelPending_ = true;
    else
        CancelAll();
}

void EventSystem::CancelAll() {
    cancelPending_ = false;
    // The handlers called below may re-enter this system, so the loop walks a private map that
    // they cannot change. The clear() that follows is needed because a moved-from map has
    // unspecified contents.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, p] : pointers) {
        if (p.pressed) Release(p, true);
        ExitAll(p);
    }
}

// ---- Raycast --------------------------------------------------------------------------------

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<RaycastResult> out;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return out;
    // Later canvases draw over earlier ones of the same order: look at them first.
    auto canvases = Canvas::RootCanvases();
    // With canvases A (order 5), B (0) and C (0), the reversed walk gives C, B, A and the stable
    // sort below then yields A, C, B.
    std::reverse(canvases.begin(), canvases.end());
    for (Canvas* canvas : canvases) {
        auto entries = canvas->CollectGraphics();
        Vec3 world = canvas->ScreenToWorld(screen);
        // A higher index is drawn later, so walking backwards yields the topmost graphic first.
        for (int i = int(entries.size()) - 1; i >= 0; --i) {
            const Canvas::Entry& en = entries[size_t(i)];
            Graphic* g = en.graphic.Get();
            if (!g || !g->raycastTarget || !en.blocksRaycasts) continue;
            // The clip is tested in screen pixels, the rect below in the graphic's local units.
            if (en.clipped && !en.clip.Contains(screen)) continue;
            Vec2 local;
            if (!en.ScreenToLocal(screen, local) || !en.rect.Contains(local)) continue;
            bool hit = false;
            // A hit test that throws counts as a miss, so one faulty graphic does not stop the
            // search through the others.
            try {
                hit = g->IsRaycastLocationValid(local);
            } catch (const std::exception& ex) {
                Log::Error("Hit test of " + g->TypeName() + " on '" + g->gameObject().path() + "' failed: " + ex.what());
            }
            if (!hit) continue;
            RaycastResult r;
            r.gameObject = Handle<GameObject>(&g->gameObject());
            r.graphic = Handle<Graphic>(g);
            r.canvas = Handle<Canvas>(canvas);
            r.screenPosition = screen;
            r.worldPosition = world;
            r.depth = i;
            r.sortingOrder = canvas->drawOrder();
            out.push_back(r);
        }
    }
    // Each canvas's hits are already topmost first; order the canvases, keeping that order.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.sortingOrder > b.sortingOrder; });
    return out;
}

// A miss gives a default result whose gameObject is null; HandleEnterExit takes that as leaving
// everything.
RaycastResult EventSystem::Raycast(Vec2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto* p = pointer(pointerId);
    return p && p->pointerEnter;
}

// ---- Selection ------------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* o) {
    Handle<GameObject> next(o);
    if (next == selected_) return;
    BaseEventData data;
    Handle<GameObject> old = selected_;
    // Stored before the handlers run, so OnDeselect already sees the new selection. Execute
    // ignores a null target, which covers selecting from or to nothing.
    selected_ = next;
    events::Execute<IDeselectHandler>(old.Get(), data, &IDeselectHandler::OnDeselect, "OnDeselect");
    events::Execute<ISelectHandler>(next.Get(), data, &ISelectHandler::OnSelect, "OnSelect");
}

// ---- Processing -----------------------------------------------------------------------------

void EventSystem::Process() {
    Engine& e = Engine::Current();
    auto queue = e.input().TakePointerEvents();
    bool active = !queue.empty();
    // A held or hovering pointer keeps the frame active even without events, because the UI may
    // move beneath it.
    for (auto& [id, p] : pointers_) active = active || p.pressed || !p.hovered.empty();
    if (!active) return;  // nothing to raycast for this frame
    Canvas::ForceUpdateCanvases();
    std::set<int> seen;
    for (const PointerEvent& ev : queue) {
        seen.insert(ev.pointerId);
        ProcessEvent(ev);
        // The rest of this frame's queue is dropped.
        if (!Alive() || !isActiveAndEnabled()) return;  // a handler switched the event system off
    }
    {
        // Handlers run while this loop iterates over pointers_, so disabling the system here only
        // marks the cancel; it is carried out after the scope closes.
        Processing guard(*this);
        // Pointers that did not move still see what moves under them (a zone sliding under a
        // finger that holds a dragged element).
        for (auto& [id, p] : pointers_) {
            if (seen.count(id)) continue;
            DropDeadTargets(p);
            if (!p.pressed && p.hovered.empty()) continue;
            // No movement this frame, so handlers must not see the last event's delta. Such
            // pointers get enter and exit but no OnDrag.
            p.delta = {};
            p.pointerCurrentRaycast = Raycast(p.position);
            HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
        }
    }
    if (cancelPending_ && !processing_) CancelAll();
}

void EventSystem::ProcessEvent(const PointerEvent& ev) {
    {
        Processing guard(*this);
        Deliver(ev);
    }
    // The guard's scope has ended, so the count is zero unless this call is nested in another
    // delivery, which then does the cancelling itself.
    if (cancelPending_ && !processing_) CancelAll();
    // Secondary fingers come and go with new ids: forget them once lifted.
    if (ev.pointerId != 0 && (ev.action == PointerAction::Up || ev.action == PointerAction::Cancel)) {
        // Looked up afresh because CancelAll may have emptied the map. Pointer 0 stays, keeping
        // the lastPress and clickTime that count repeated clicks.
        auto it = pointers_.find(ev.pointerId);
        if (it != pointers_.end() && !it->second.pressed) pointers_.erase(it);
    }
}

void EventSystem::Deliver(const PointerEvent& ev) {
    // Must be read before operator[] below, which creates the entry.
    bool fresh = !pointers_.count(ev.pointerId);
    PointerEventData& p = pointers_[ev.pointerId];
    p.pointerId = ev.pointerId;
    p.used = false;
    p.delta = fresh ? Vec2{} : ev.position - p.position;
    p.position = ev.position;
    DropDeadTargets(p);
    switch (ev.action) {
        case PointerAction::Down:
            if (p.pressed) Release(p, true);  // a lost release: end that gesture first
            p.pointerCurrentRaycast = Raycast(p.position);
            HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
            Press(p);
            break;
        case PointerAction::Move:
            p.pointerCurrentRaycast = Raycast(p.position);
            HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
            if (p.pressed) ProcessDrag(p);
            break;
        case PointerAction::Up:
        case PointerAction::Cancel: {
            bool cancel = ev.action == PointerAction::Cancel;
            // The release may carry movement that no Move reported. Pressed at (100,100) and
            // lifted at (115,100) with threshold 10, a draggable target still gets its drag and no
            // click.
            if (p.pressed && !cancel && p.delta != Vec2{}) ProcessDrag(p);
            // Raycast after the drag handlers, which may have moved elements; Release uses this
            // result to find the click or drop target.
            p.pointerCurrentRaycast = Raycast(p.position);
            if (!cancel) HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
            if (p.pressed) Release(p, cancel);
            ExitAll(p);
            break;
        }
    }
}

void EventSystem::DropDeadTargets(PointerEventData& p) {
    std::erase_if(p.hovered, [](const Handle<GameObject>& h) { return !h; });
    if (p.dragging && !p.pointerDrag) p.dragging = false;  // the dragged object died: drag over
    if (p.pressed && !p.pointerPress) p.eligibleForClick = false;
}

// Compares the new ancestor chain with the hovered one. Moving from button A to button B in the
// same panel exits A and enters B, while the shared panel gets neither.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* target) {
    std::vector<Handle<GameObject>> chain;
    for (GameObject* o = target; o; o = o->parent()) chain.emplace_back(o);
    Handle<GameObject> newEnter(target);
    // The chain is compared too, since reparenting can change the ancestors under an unchanged
    // target.
    if (newEnter == p.pointerEnter && chain == p.hovered) return;
    auto old = p.hovered;
    for (auto& h : old)
        if (!Contains(chain, h)) {
            events::Execute<IPointerExitHandler>(h.Get(), p, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
            std::erase(p.hovered, h);
        }
    // Set between the two loops: exit handlers see the old target, enter handlers the new one.
    p.pointerEnter = newEnter;
    for (auto& h : chain)
        if (!Contains(old, h)) {
            events::Execute<IPointerEnterHandler>(h.Get(), p, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
        }
    // Rebuilt from the chain without the objects that handlers destroyed meanwhile.
    p.hovered.clear();
    for (auto& h : chain)
        if (h) p.hovered.push_back(h);
}

void EventSystem::ExitAll(PointerEventData& p) {
    auto old = p.hovered;
    // Emptied before the handlers run, while pointerEnter stays readable until they have finished.
    p.hovered.clear();
    for (auto& h : old)
        events::Execute<IPointerExitHandler>(h.Get(), p, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
    p.pointerEnter.Reset();
}

void EventSystem::Press(PointerEventData& p) {
    Engine& e = Engine::Current();
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    // Reset before any handler runs, so the initialize-potential-drag handler below can clear it
    // for this press.
    p.useDragThreshold = true;
    p.delta = {};
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    Handle<GameObject> over = p.pointerCurrentRaycast.gameObject;

    // A press elsewhere deselects the selected object (an input field loses focus).
    GameObject* selectable = events::GetEventHandler<ISelectHandler>(over.Get());
    // Pressing a child of the selected object keeps the selection, as the search climbs to that
    // object. This step only deselects.
    if (selectable != currentSelectedGameObject()) SetSelectedGameObject(nullptr);

    GameObject* pressed = events::ExecuteHierarchy<IPointerDownHandler>(over.Get(), p, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    if (!pressed) pressed = events::GetEventHandler<IPointerClickHandler>(over.Get());
    double now = e.time().unscaledTime();
    Handle<GameObject> pressedH(pressed);
    // Measured from press to press: presses on one object at 10.0, 10.2 and 10.6 s count 1, 2 and
    // 1.
    if (pressedH && pressedH == p.lastPress && now - p.clickTime < 0.3)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressedH;
    p.rawPointerPress = over;
    p.lastPress = pressedH;

    // Searched separately from the press object, so the two may differ, as with a button inside a
    // scroll view.
    p.pointerDrag = Handle<GameObject>(events::GetEventHandler<IDragHandler>(over.Get()));
    if (p.pointerDrag)
        events::Execute<IInitializePotentialDragHandler>(p.pointerDrag.Get(), p,
                                                         &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                                                         "OnInitializePotentialDrag");
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    DropDeadTargets(p);
    if (!p.pointerDrag) return;
    if (!p.dragging) {
        // Squared lengths avoid a square root. With threshold 10, a move of (6,8) gives 100 and
        // starts the drag; (6,7) gives 85 and does not.
        Vec2 d = p.position - p.pressPosition;
        float t = float(pixelDragThreshold);
        bool start = !p.useDragThreshold || d.x * d.x + d.y * d.y >= t * t;
        if (!start) return;
        p.dragging = true;
        p.eligibleForClick = false;  // no click after a drag
        events::Execute<IBeginDragHandler>(p.pointerDrag.Get(), p, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        // OnBeginDrag may have destroyed the dragged object, in which case no OnDrag follows.
        DropDeadTargets(p);
        if (!p.dragging) return;
    }
    if (p.pointerPress != p.pointerDrag) {
        // The press belongs to something else (a button inside a scroll view): it ends here.
        Handle<GameObject> press = p.pointerPress;
        // Cleared before the call so that Release does not send a second up. On later moves the
        // press is already null and Execute does nothing.
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
        p.eligibleForClick = false;
        events::Execute<IPointerUpHandler>(press.Get(), p, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    }
    events::Execute<IDragHandler>(p.pointerDrag.Get(), p, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::Release(PointerEventData& p, bool cancelled) {
    DropDeadTargets(p);
    Handle<GameObject> press = p.pointerPress;
    Handle<GameObject> over = p.pointerCurrentRaycast.gameObject;
    events::Execute<IPointerUpHandler>(press.Get(), p, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    if (!cancelled) {
        // Press and release may hit different children of one button: both resolve to the button,
        // so it still clicks.
        GameObject* clickHandler = events::GetEventHandler<IPointerClickHandler>(over.Get());
        if (press && press.Get() == clickHandler && p.eligibleForClick)
            events::Execute<IPointerClickHandler>(press.Get(), p, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
        else if (p.pointerDrag && p.dragging)
            events::ExecuteHierarchy<IDropHandler>(over.Get(), p, &IDropHandler::OnDrop, "OnDrop");
    }
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pressed = false;
    // Saved because the fields are cleared for every release and restored only around OnEndDrag,
    // which a cancelled drag receives too.
    Handle<GameObject> drag = p.pointerDrag;
    bool wasDragging = p.dragging && drag;
    p.dragging = false;
    p.pointerDrag.Reset();
    if (wasDragging) {
        // End drag still sees the drag state of the gesture it ends.
        p.pointerDrag = drag;
        p.dragging = true;
        events::Execute<IEndDragHandler>(drag.Get(), p, &IEndDragHandler::OnEndDrag, "OnEndDrag");
        p.dragging = false;
        p.pointerDrag.Reset();
    }
}

}  // namespace engine::ui
