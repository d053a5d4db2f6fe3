// Draggable: drag and drop for the lesson's elements, in two roles.
//  - On a draggable element (isDropZone false) it follows the pointer from where it was
//    grabbed, switching its own touch reception off so that the zones under the finger see the
//    pointer. On release over a zone (or anywhere, with
//    callCheckObjectEffectWithoutUnderObject) it hands the element to Game::ObjectEffect, which
//    reads `underObject` and `draggedObject`; otherwise the element flies back to where the
//    drag began and can be dragged again.
//  - On a drop zone (isDropZone true) it only notes, while a drag is under way, that the pointer
//    entered or left it. `underObject` is the innermost zone the pointer is in (a zone inside
//    another zone wins over it; of two unrelated zones, the one entered last); leaving a zone
//    forgets only that zone.
// An element of a layout group (a cell of a grid, a row of pictures) leaves the group's layout
// while it is dragged, so it follows the finger; a drop leaves it to the minigame, a return
// gives it back its place in the group.
// One drag at a time: while an element is being dragged, other fingers neither start a second
// drag, move the element, end its drag, nor move `underObject`. Dragging works after the round
// has ended (Game::canPlay false), but such a drop is not judged: the element flies back.
#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/events.hpp"
#include "engine/ui/layout.hpp"

namespace lesson {

class Game;

class Draggable : public engine::Component,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler,
                  public engine::ui::IPointerEnterHandler,
                  public engine::ui::IPointerExitHandler {
public:
    bool isDropZone = false;
    engine::Vec2 originalPosition;  // world x, y where the last drag began
    engine::Vec3 screenPoint;       // screen position at the drag's start; z is the depth used
    engine::Vec3 offset;            // element minus pointer (world) at the drag's start
    engine::Handle<Game> game;      // judges the drops; set by whoever adds the component
    bool callCheckObjectEffectWithoutUnderObject = false;  // a release anywhere is a drop

    // The drag under way, shared by every element (read by the minigames in ObjectEffect).
    static inline engine::Handle<engine::GameObject> draggedObject;
    static inline engine::Handle<engine::GameObject> underObject;
    static inline bool dragging = false;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    // Switched off or destroyed mid-drag: the drag ends and the element goes back.
    void OnDisable() override;

    // Touch reception of this element's subtree on or off.
    void ActivateRaycaster(bool active);
    // Touch reception of obj and every descendant: each through its image, or lacking one its
    // plain text label (rich-text labels are left alone).
    static void ActivateRaycaster(engine::GameObject& obj, bool active);

    // Forgets the shared drag state (tests, and a lesson that starts afresh).
    static void ResetDragState();

    // Screen <-> world for this element: through its canvas (and the canvas's camera), or the
    // main camera for objects outside a canvas. Screen z is the depth in front of the camera.
    engine::Vec3 WorldToScreen(engine::Vec3 world) const;
    engine::Vec3 ScreenToWorld(engine::Vec3 screen) const;

private:
    // The element out of its parent's layout group for the drag, and back in.
    void LeaveLayout();
    void ReturnToLayout();
    engine::Handle<engine::ui::LayoutElement> layoutElement_;  // set while the drag keeps it out
    bool ignoredLayoutBefore_ = false;
    bool ownsDrag_ = false;  // this element began the drag under way
    static inline int dragPointer_ = 0;
    // The zones the dragging pointer is in, in the order it entered them.
    static inline std::vector<engine::Handle<Draggable>> zonesUnder_;
    // underObject from zonesUnder_: the deepest live, enabled zone; the latest among equals.
    static void ChooseUnderObject();
    // A drag began and its element is still there.
    static bool DragLive();
};

}  // namespace lesson
