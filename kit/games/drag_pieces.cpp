/*
 * Carries a sorting piece from its slot to a drop target, or back again. BeginDrag lifts the piece
 * onto a drag layer and switches on the follower, whose Update then moves it; DropItem switches
 * the follower off and starts WaitAndDrop, which opens a 0.05 s window. Within that window a
 * target's OnTriggerStay2D can take the piece through DropAction. The two sides meet in the
 * piece's flags: awaitingDrop lets a target in, DroppedInTarget allows one verdict, and Failed
 * withholds the sparkle. A piece that is neither over a target nor taken goes home.
 */
#include "kit/games/drag_pieces.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"

namespace kit::games {

using core::config::Names;

// ---- DragFollowMouse ----

engine::Transform* DragFollowMouse::Item() const {
    engine::Transform* t = ItemTransform.Get();
    return t ? t : &transform();
}

engine::Vec3 DragFollowMouse::FollowPosition(engine::Vec2 screen) const {
    // Pixel positions are returned without ForceMultiplier, here and when there is no main camera.
    // On the world path a point at x = 2 becomes local x = 154 with the default 77.
    if (UseScreenCoords) return {screen.x, screen.y, 0};
    engine::render::Camera* cam = engine::render::Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x * ForceMultiplier, world.y * ForceMultiplier, 0};
}

void DragFollowMouse::Update() {
    if (!FollowMousePointer) return;
    engine::Transform* item = Item();
    engine::Vec3 p = FollowPosition(engine::Engine::Current().input().pointerPosition());
    p.z = item->localPosition().z;
    item->SetLocalPosition(p);
}

// The old parent is recorded before the move, because DisableMouseFollow needs it for the way
// back. Without a CanvasParent the item still follows, under its present parent.
void DragFollowMouse::EnableMouseFollow() {
    if (DetachParent) {
        engine::Transform* item = Item();
        if (engine::Transform* canvas = CanvasParent.Get()) {
            _originalParent = engine::Handle<engine::Transform>(item->parent());
            item->SetParent(canvas, true);
        } else {
            engine::Log::Error("DragFollowMouse on '" + gameObject().path() + "': no \"CanvasParent\" to carry it");
        }
    }
    FollowMousePointer = true;
}

void DragFollowMouse::DisableMouseFollow() {
    FollowMousePointer = false;
    if (DetachParent)
        if (engine::Transform* parent = _originalParent.Get()) Item()->SetParent(parent, true);
}

// Following stops at once and the parent comes back 0.1 s later. The handle is looked up after the
// wait, in case the parent has gone meanwhile.
engine::Routine DragFollowMouse::DisableMouseFollowDelayed() {
    FollowMousePointer = false;
    co_await engine::WaitSeconds(0.1);
    if (DetachParent)
        if (engine::Transform* parent = _originalParent.Get()) Item()->SetParent(parent, true);
}

// ---- DraggableItem ----

void DraggableItem::Awake() {
    // Blocks new drags only: one already under way still ends through DropItem. OnDestroy must
    // undo this, or the event would call a destroyed piece.
    core::EventDispatcher::SolutionSelectedEvent.Subscribe(this, &DraggableItem::DisableDrag);
}

void DraggableItem::OnDestroy() {
    core::EventDispatcher::SolutionSelectedEvent.Unsubscribe(this, &DraggableItem::DisableDrag);
}

engine::Transform* DraggableItem::Item() const {
    engine::Transform* t = ItemTransform.Get();
    return t ? t : &transform();
}

bool DraggableItem::inTarget() const {
    return std::any_of(_targetsInside.begin(), _targetsInside.end(), [](const auto& h) {
        DroppableTarget* t = h.Get();
        return t && t->gameObject().activeInHierarchy();
    });
}

void DraggableItem::BeginDrag() {
    // A piece already taken by a target stays there.
    if (!_active || DroppedInTarget || _awaitingDrop) return;
    engine::Transform* item = Item();
    // The index is read and the placeholder put in before SetParent, since both refer to the
    // parent the piece is about to leave.
    _siblingIndex = item->GetSiblingIndex();
    if (PreserveGrid) PreserveGridLayout();
    if (engine::Transform* layer = UiContainer.Get()) item->SetParent(layer, true);
    if (DragFollowMouse* f = MouseFollower.Get()) f->FollowMousePointer = true;
    if (engine::GameObject* sparkle = TouchParticle.Get()) sparkle->SetActive(false);
    Dragging = true;
    _dragged = true;
    Failed = false;
}

void DraggableItem::PreserveGridLayout() {
    if (engine::GameObject* old = _emptyGridItem.Get()) engine::GetWorld().DestroyImmediate(old);
    _emptyGridItem.Reset();
    if (!EmptyGridPreserver || !EmptyGridPreserver->root) return;
    engine::Transform* parent = Item()->parent();
    engine::GameObject* keeper = engine::GetWorld().Instantiate(*EmptyGridPreserver->root, parent);
    // Fills the gap so the neighbours do not close up: a piece from index 2 leaves its placeholder
    // at index 2.
    keeper->transform().SetSiblingIndex(_siblingIndex);
    _emptyGridItem = keeper->handle();
}

void DraggableItem::DropItem() {
    if (!_dragged) return;  // the drag never began (the piece could not be picked up)
    _dragged = false;
    Dragging = false;
    // The piece stays where the finger left it, even if another finger moves meanwhile.
    if (DragFollowMouse* f = MouseFollower.Get()) f->FollowMousePointer = false;
    StartRoutine(WaitAndDrop());
}

engine::Routine DraggableItem::WaitAndDrop() {
    _awaitingDrop = true;
    // Failed has two sources: a release away from any target, here, and a wrong colour, set by
    // DropAction during the wait. Either withholds the sparkle.
    if (!inTarget()) Failed = true;
    co_await engine::WaitSeconds(0.05);
    _awaitingDrop = false;
    engine::Transform* item = Item();
    if (!Failed)
        if (engine::GameObject* sparkle = TouchParticle.Get()) {
            sparkle->transform().SetPosition(item->position());
            sparkle->SetActive(true);
        }
    if (inTarget() || DroppedInTarget) co_return;
    // The placeholder goes before the index is set, so the slot is not filled twice: of five
    // children four remain, then the piece joins them and moves back to, say, index 2.
    if (engine::GameObject* keeper = _emptyGridItem.Get()) engine::GetWorld().DestroyImmediate(keeper);
    _emptyGridItem.Reset();
    if (engine::Transform* home = ItemParent.Get()) item->SetParent(home, true);
    item->SetSiblingIndex(_siblingIndex);
}

void DraggableItem::OnTriggerEnter2D(engine::physics::TriggerArea2D& other) {
    if (other.gameObject().layer() != Names::TagsAndLayers::Environment) return;
    if (auto* target = other.GetComponent<DroppableTarget>()) _targetsInside.emplace_back(target);
}

void DraggableItem::OnTriggerExit2D(engine::physics::TriggerArea2D& other) {
    if (auto* target = other.GetComponent<DroppableTarget>()) {
        engine::Handle<DroppableTarget> h(target);
        auto it = std::find(_targetsInside.begin(), _targetsInside.end(), h);
        if (it != _targetsInside.end()) _targetsInside.erase(it);
    }
    std::erase_if(_targetsInside, [](const auto& h) { return !h; });
}

// ---- DroppableTarget ----

void DroppableTarget::SetForegroundLayers(engine::Transform* foregroundsParent) {
    ForegroundsContainer = engine::Handle<engine::Transform>(foregroundsParent);
    for (size_t i = 0; i < ForegroundSprites.size(); ++i) {
        engine::Transform* fg = ForegroundSprites[i].Get();
        if (!fg) continue;
        fg->SetAsLastSibling();
        // The last of several is moved to the front but not resized: of three, 0 and 1 take the
        // cell size and 2 keeps its own. A single foreground is resized.
        if (ForegroundSprites.size() >= 2 && i + 1 == ForegroundSprites.size()) break;
        engine::Transform* parent = fg->parent();
        engine::Transform* grand = parent ? parent->parent() : nullptr;
        auto* grid = grand ? grand->gameObject().GetComponent<engine::ui::GridLayoutGroup>() : nullptr;
        auto* rt = engine::ui::RectOf(fg->gameObject());
        if (!grid || !rt) {
            engine::Log::Error("DroppableTarget on '" + gameObject().path() + "': foreground '" +
                               fg->gameObject().path() + "' has no grid layout on its grandparent to take its size from");
            continue;
        }
        rt->SetSizeDelta(grid->cellSize);
    }
}

void DroppableTarget::OnTriggerStay2D(engine::physics::TriggerArea2D& other) {
    if (other.gameObject().layer() != Names::TagsAndLayers::Environment) return;
    DraggableItem* item = other.GetComponent<DraggableItem>();
    // Only a piece just released here: never one at rest that happens to overlap.
    if (item && !item->Dragging && item->awaitingDrop()) DropAction(other, *item);
}

void DroppableTarget::DropAction(engine::physics::TriggerArea2D& other, DraggableItem& item) {
    if (item.DroppedInTarget) return;  // over two targets: the first one judges
    // Set before the game is told, so that neither a second target nor a later trigger call can
    // judge this piece again.
    item.DroppedInTarget = true;
    // The game's reaction may destroy the piece or its area, so both are looked up again through
    // handles after the call.
    engine::Handle<engine::physics::TriggerArea2D> area(&other);
    engine::Handle<DraggableItem> piece(&item);
    auto* judge = dynamic_cast<IDropJudge*>(GameController.Get());
    if (!judge)
        engine::Log::Error("DroppableTarget on '" + gameObject().path() + "': no game to report the drop to");
    if (item.ItemColor == TargetColor) {
        if (judge) judge->CorrectSolution();
    } else {
        item.Failed = true;
        if (judge) judge->WrongSolution();
    }
    if (auto* a = area.Get()) a->SetEnabled(false);
    if (DisappearOnDrop)
        if (DraggableItem* p = piece.Get())
            if (auto* image = p->ItemImage.Get()) image->SetEnabled(false);
}

}  // namespace kit::games
