#include "lesson/interaction/draggable.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "lesson/game.hpp"

namespace lesson {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using foundation::AudioController;

namespace {

engine::ui::Canvas* CanvasOf(const GameObject& o) {
    auto* rt = engine::ui::RectOf(o);
    return rt ? rt->canvas() : nullptr;
}

}  // namespace

bool Draggable::DragLive() { return dragging && static_cast<bool>(draggedObject); }

void Draggable::ResetDragState() {
    draggedObject.Reset();
    underObject.Reset();
    zonesUnder_.clear();
    dragging = false;
    dragPointer_ = 0;
}

// ---- Drag of an element -------------------------------------------------------------------

void Draggable::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (isDropZone) return;
    if (DragLive()) return;  // one drag at a time: another finger holds an element
    underObject.Reset();     // left over from a drag whose element vanished mid-gesture
    zonesUnder_.clear();
    ownsDrag_ = true;
    dragPointer_ = e.pointerId;
    Vec3 position = transform().position();
    screenPoint = WorldToScreen(position);
    // Measured from where the finger came down, so the point grabbed stays under the finger
    // (the drag itself begins only once the finger has moved past the threshold).
    offset = position - ScreenToWorld({e.pressPosition.x, e.pressPosition.y, screenPoint.z});
    dragging = true;
    draggedObject = Handle<GameObject>(&gameObject());
    originalPosition = position.xy();
    ActivateRaycaster(false);  // the zones under the finger must see the pointer
    LeaveLayout();
    AudioController::PlayListAudioClip(AudioController::AudioTypes::DragGame);
}

void Draggable::OnDrag(engine::ui::PointerEventData& e) {
    // Only the finger that began the drag moves the element (a second finger pressed on it too).
    if (isDropZone || !ownsDrag_ || e.pointerId != dragPointer_) return;
    transform().SetPosition(ScreenToWorld({e.position.x, e.position.y, screenPoint.z}) + offset);
}

void Draggable::OnEndDrag(engine::ui::PointerEventData& e) {
    if (isDropZone || !ownsDrag_ || e.pointerId != dragPointer_) return;
    ownsDrag_ = false;
    dragging = false;
    ReturnToLayout();
    bool dropped = underObject || callCheckObjectEffectWithoutUnderObject;
    Game* g = game.Get();
    if (dropped && !g) {
        engine::Log::Error("Draggable on '" + gameObject().path() +
                           "' has no game to judge its drop; set its game when adding it (Game::SetTypeScript "
                           "does). The element goes back");
        dropped = false;
    }
    // A drop after the round has ended is not judged: the element goes back.
    if (dropped && !g->canPlay) dropped = false;
    if (dropped) {
        ActivateRaycaster(false);  // what becomes of a dropped element is the minigame's choice
        Handle<GameObject> obj(&gameObject());
        engine::World::Guard(g, "ObjectEffect", [&] { g->ObjectEffect(obj.Get()); });
        AudioController::PlayListAudioClip(AudioController::AudioTypes::DropAciertoGame);
    } else {
        transform().SetPosition({originalPosition.x, originalPosition.y, 0});
        AudioController::PlayListAudioClip(AudioController::AudioTypes::DropFalloGame);
        ActivateRaycaster(true);
    }
    draggedObject.Reset();
    underObject.Reset();
    zonesUnder_.clear();
}

void Draggable::OnDisable() {
    if (!ownsDrag_) return;
    // Switched off or destroyed mid-drag: the gesture ends here and the element goes back.
    ownsDrag_ = false;
    ResetDragState();
    ReturnToLayout();
    transform().SetPosition({originalPosition.x, originalPosition.y, 0});
    ActivateRaycaster(true);
}

// ---- Elements of a layout group -----------------------------------------------------------

void Draggable::LeaveLayout() {
    const GameObject* parent = gameObject().parent();
    if (!parent || !parent->GetComponent<engine::ui::LayoutGroup>()) return;
    auto* element = GetComponent<engine::ui::LayoutElement>();
    if (!element) element = gameObject().AddComponent<engine::ui::LayoutElement>();
    layoutElement_ = Handle<engine::ui::LayoutElement>(element);
    ignoredLayoutBefore_ = element->ignoreLayout;
    element->ignoreLayout = true;
}

void Draggable::ReturnToLayout() {
    if (engine::ui::LayoutElement* element = layoutElement_.Get()) element->ignoreLayout = ignoredLayoutBefore_;
    layoutElement_.Reset();
}

// ---- Drop zones ---------------------------------------------------------------------------

namespace {
int Depth(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}
}  // namespace

void Draggable::ChooseUnderObject() {
    std::erase_if(zonesUnder_, [](const Handle<Draggable>& z) { return !z; });
    Draggable* best = nullptr;
    int bestDepth = -1;
    for (auto& z : zonesUnder_) {
        Draggable* zone = z.Get();
        if (!zone->enabled() || !zone->gameObject().activeInHierarchy()) continue;
        int depth = Depth(zone->gameObject());
        if (depth >= bestDepth) {  // later entries win ties
            best = zone;
            bestDepth = depth;
        }
    }
    if (best)
        underObject = Handle<GameObject>(&best->gameObject());
    else
        underObject.Reset();
}

void Draggable::OnPointerEnter(engine::ui::PointerEventData& e) {
    if (!isDropZone || !DragLive() || e.pointerId != dragPointer_) return;
    Handle<Draggable> self(this);
    std::erase(zonesUnder_, self);
    zonesUnder_.push_back(self);
    ChooseUnderObject();
}

void Draggable::OnPointerExit(engine::ui::PointerEventData& e) {
    if (!isDropZone || !DragLive() || e.pointerId != dragPointer_) return;
    std::erase(zonesUnder_, Handle<Draggable>(this));
    ChooseUnderObject();
}

// ---- Touch reception ----------------------------------------------------------------------

void Draggable::ActivateRaycaster(bool active) { ActivateRaycaster(gameObject(), active); }

void Draggable::ActivateRaycaster(GameObject& obj, bool active) { Game::ActivateRaycaster(obj, active); }

// ---- Screen and world ---------------------------------------------------------------------

Vec3 Draggable::WorldToScreen(Vec3 world) const {
    if (auto* canvas = CanvasOf(gameObject())) {
        if (auto* cam = canvas->activeCamera()) return cam->WorldToScreenPoint(world);
        engine::Vec2 s = canvas->WorldToScreen(world);
        return {s.x, s.y, world.z};
    }
    if (auto* cam = engine::render::Camera::main()) return cam->WorldToScreenPoint(world);
    return world;
}

Vec3 Draggable::ScreenToWorld(Vec3 screen) const {
    if (auto* canvas = CanvasOf(gameObject())) {
        if (auto* cam = canvas->activeCamera()) return cam->ScreenToWorldPoint(screen);
        return screen;  // overlay canvas: world units are screen pixels
    }
    if (auto* cam = engine::render::Camera::main()) return cam->ScreenToWorldPoint(screen);
    return screen;
}

}  // namespace lesson
