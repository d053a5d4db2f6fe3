// The event system: turns the frame's raw pointer events (engine::Input) into UI events. Put one
// on an object of the scene; while enabled it is the engine's input phase (the last one enabled
// is current). Each frame it lays out the canvases, then for each pointer event in order
// raycasts to the topmost raycast target and delivers:
//   enter / exit   to each object of the hovered chain (target and ancestors) that changes,
//                  innermost first, exits before enters; also during a drag, so targets under
//                  a dragged element that turned its raycast targets off still get them;
//   down           to the nearest down handler up the chain (the press object; without one,
//                  the nearest click handler), and initialize-potential-drag to the nearest
//                  drag handler (the drag object);
//   begin drag     once the pointer has moved `pixelDragThreshold` pixels from the press,
//   drag, drop, end drag;
//   up             to the press object; click when the release is over the same press object
//                  and no drag began. A drag cancels the click.
// A release exits the hovered chain (a finger lifted is no longer over anything). A press or
// drag whose object is destroyed mid-gesture is dropped quietly: no events go to it, and the
// rest of the gesture goes on. A Cancel event ends the gesture: up (no click) and end drag.
#pragma once
#include <map>
#include <vector>

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/ui/events.hpp"

namespace engine::ui {

class EventSystem : public Component {
public:
    // Distance in screen pixels a press must travel before it becomes a drag. Set it from the
    // screen's density so the same finger movement counts on every device.
    int pixelDragThreshold = 10;
    void SetDragThreshold(int pixels) { pixelDragThreshold = pixels < 0 ? 0 : pixels; }

    // The event system that receives input (the last one enabled that is still enabled).
    static EventSystem* current();

    // Graphics under a screen point that take raycasts, topmost first: canvases by draw order,
    // then the canvas's own draw order. Honours active flags, raycastTarget, canvas groups that
    // do not block raycasts, masks and each graphic's own hit test (alpha threshold).
    std::vector<RaycastResult> RaycastAll(Vec2 screen) const;
    RaycastResult Raycast(Vec2 screen) const;

    // State of a pointer seen so far, or nullptr.
    const PointerEventData* pointer(int pointerId = 0) const;
    // True when the pointer is over a UI raycast target.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (either may be null).
    void SetSelectedGameObject(GameObject* o);

    // The input phase: lays out the canvases and delivers this frame's pointer events.
    void Process();
    // Delivers one pointer event now (Process calls this for each queued event).
    void ProcessEvent(const PointerEvent& e);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Deliver(const PointerEvent& e);
    void HandleEnterExit(PointerEventData& p, GameObject* target);
    void Press(PointerEventData& p);
    void Release(PointerEventData& p, bool cancelled);
    void ProcessDrag(PointerEventData& p);
    void ExitAll(PointerEventData& p);
    void DropDeadTargets(PointerEventData& p);
    void CancelAll();

    struct Processing;  // marks the time events are being delivered

    std::map<int, PointerEventData> pointers_;
    Handle<GameObject> selected_;
    int processing_ = 0;
    bool cancelPending_ = false;
};

}  // namespace engine::ui
