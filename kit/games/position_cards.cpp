/*
 * Turns taps and drags of cards into answers sent through the event hub. A drag passes through
 * BeginDrag, EndDrag and the DropCheck routine, which keeps Dropped set and the card's trigger
 * area enabled for DropCheckTime seconds. CardTarget and GridDropTarget look for overlapping cards
 * and accept one only inside that window. An answer comes back to the cards as ItemSelectedEvent,
 * which sets _solved and so closes them to further taps, drags and drops. A card still unsolved
 * when the window ends returns to the parent, position and sibling index saved by BeginDrag.
 */
#include "kit/games/position_cards.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"

namespace kit::games {

using core::config::Colors;
using core::config::Names;

// ---- CardPositions ----

void CardPositions::Awake() { core::EventDispatcher::ItemSelectedEvent.Subscribe(this, &CardPositions::DisableTouch); }

void CardPositions::OnDestroy() {
    core::EventDispatcher::ItemSelectedEvent.Unsubscribe(this, &CardPositions::DisableTouch);
}

// The bool is ignored: a wrong answer closes the card just as a right one does.
void CardPositions::DisableTouch(bool) {
    _solved = true;
    if (auto* b = CardTouch.Get()) b->interactable = false;
}

void CardPositions::CardTouched() {
    // A draggable card is judged by the targets only, so a tap on it reports nothing.
    if (Draggable || _solved) return;
    touched_ = true;
    if (Correct)
        if (engine::GameObject* sparkle = TouchSparkle.Get()) {
            // Switching the object off and on again makes a sparkle that is still active from an
            // earlier tap start anew, at this card's position.
            sparkle->SetActive(false);
            sparkle->transform().SetPosition(transform().position());
            sparkle->SetActive(true);
        }
    // The colour follows the old value of Highlighted, which flips just below: a first tap colours
    // the area, a second one makes it transparent again.
    if (auto* area = HighlightedArea.Get())
        area->color = Highlighted ? Colors::Transparent : (Correct ? Colors::ColorButtons::Highlighted : Colors::ColorButtons::Wrong);
    Highlighted = !Highlighted;
    core::EventDispatcher::OnItemSelected(Correct);
}

void CardPositions::BeginDrag() {
    if (!Draggable || _solved) return;
    Dragging = true;
    _dragging = true;
    // The place is saved before the follower is enabled below, because DropCheck and
    // GridDropTarget need the state from before the drag.
    _preDragPosition = transform().position();
    _siblingIndex = transform().GetSiblingIndex();
    _homeParent = engine::Handle<engine::Transform>(transform().parent());
    if (PreserveGrid) {
        // A placeholder left from an earlier drag goes first, so the card has at most one in the
        // grid.
        if (engine::GameObject* old = _emptyGridItem.Get()) engine::GetWorld().DestroyImmediate(old);
        _emptyGridItem.Reset();
        if (EmptyGridPreserver && EmptyGridPreserver->root) {
            engine::GameObject* keeper = engine::GetWorld().Instantiate(*EmptyGridPreserver->root, transform().parent());
            if (auto* rt = engine::ui::RectOf(*keeper)) rt->SetSizeDelta(EmptyItemSize);
            // The placeholder takes the card's own index and so holds its slot: a card lifted from
            // index 2 leaves the placeholder at 2.
            keeper->transform().SetSiblingIndex(_siblingIndex);
            _emptyGridItem = keeper->handle();
        }
    }
    if (DragFollowMouse* f = MouseFollower.Get()) f->EnableMouseFollow();
    if (auto* area = ItemCollider.Get()) area->SetEnabled(true);
}

void CardPositions::EndDrag() {
    // _dragging is tested and not Dragging, which stays true until DropCheck ends. _solved is not
    // tested, so a drag under way when the answer arrives still releases the mouse and removes its
    // placeholder.
    if (!Draggable || !_dragging) return;
    _dragging = false;
    if (DragFollowMouse* f = MouseFollower.Get()) {
        if (!DelayGridParenting)
            f->DisableMouseFollow();
        else if (_solved)
            f->FollowMousePointer = false;
        else
            f->StartRoutine(f->DisableMouseFollowDelayed());
    }
    // The placeholder must be gone before DropCheck restores the sibling index, or it would count
    // as an extra child of the grid.
    if (engine::GameObject* keeper = _emptyGridItem.Get()) engine::GetWorld().DestroyImmediate(keeper);
    _emptyGridItem.Reset();
    StartRoutine(DropCheck());
}

engine::Routine CardPositions::DropCheck() {
    Dropped = true;
    // The wait gives the trigger callbacks time to find the card while Dragging and Dropped are
    // both true.
    co_await engine::WaitSeconds(DropCheckTime);
    // The area goes off before the card travels home, so the way back cannot count as a drop.
    if (auto* area = ItemCollider.Get()) area->SetEnabled(false);
    if (!_solved) {
        // Back into its grid at its old place (the delayed return to the grid may not have come yet).
        if (engine::Transform* home = _homeParent.Get()) transform().SetParent(home, true);
        transform().SetPosition(_preDragPosition);
        transform().SetSiblingIndex(_siblingIndex);
    }
    Dragging = false;
    Dropped = false;
}

// ---- CardTarget ----

void CardTarget::OnTriggerStay2D(engine::physics::TriggerArea2D& other) {
    if (other.gameObject().layer() != Names::TagsAndLayers::Environment) return;
    auto* card = other.GetComponent<CardPositions>();
    // Stay callbacks repeat as long as the overlap lasts; solved() keeps an answered card from
    // being reported again.
    if (card && card->Dragging && card->Dropped && !card->solved()) DropAction(other, *card);
}

void CardTarget::DropAction(engine::physics::TriggerArea2D& other, CardPositions& card) {
    engine::Handle<engine::physics::TriggerArea2D> area(&other);
    // Both flags must hold: the answer card on a wrong target reports false, and so does a wrong
    // card on the right target.
    core::EventDispatcher::OnItemSelected(card.Correct && Correct);
    if (auto* a = area.Get()) a->SetEnabled(false);
}

// ---- GridDropTarget ----

void GridDropTarget::Awake() {
    core::EventDispatcher::SolutionSelectedEvent.Subscribe(this, &GridDropTarget::DisableCollider);
}

void GridDropTarget::OnDestroy() {
    core::EventDispatcher::SolutionSelectedEvent.Unsubscribe(this, &GridDropTarget::DisableCollider);
}

// Reached both from the loop in DropAction and from SolutionSelectedEvent; a second call just sets
// the same state again.
void GridDropTarget::DisableCollider() {
    if (auto* area = gameObject().GetComponent<engine::physics::TriggerArea2D>()) area->SetEnabled(false);
    if (auto* layout = gameObject().GetComponent<engine::ui::LayoutGroup>()) layout->SetEnabled(false);
}

void GridDropTarget::OnTriggerStay2D(engine::physics::TriggerArea2D& other) {
    if (other.gameObject().layer() != Names::TagsAndLayers::Environment) return;
    auto* card = other.GetComponent<CardPositions>();
    if (!card || !card->Dropped || card->solved()) return;
    // A card brought back over the grid it came from is not an answer: it goes back to its place.
    if (card->homeParent() == &transform()) return;
    DropAction(other, *card);
}

void GridDropTarget::DropAction(engine::physics::TriggerArea2D& other, CardPositions& card) {
    // Both objects are held by handle because listeners of the event below may destroy them; each
    // handle is resolved again before use.
    engine::Handle<engine::physics::TriggerArea2D> area(&other);
    engine::Handle<CardPositions> dropped(&card);
    // Every grid stops taking drops and keeps its cards where they are before the game hears of
    // the answer; the game tells the scene shuffler once the answer is stored.
    for (GridDropTarget* grid : engine::GetWorld().FindObjectsOfType<GridDropTarget>()) grid->DisableCollider();
    core::EventDispatcher::OnItemSelected(card.Correct && Correct);
    if (auto* a = area.Get()) a->SetEnabled(false);
    if (DisappearOnDrop)
        if (CardPositions* c = dropped.Get())
            if (auto* image = c->CardImage.Get()) image->SetEnabled(false);
}

}  // namespace kit::games
