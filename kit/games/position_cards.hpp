// The pieces of the position games: CardPositions, a card that is tapped (judged at once) or
// dragged and released near a target; CardTarget, one of the four side targets a card carries
// around itself; GridDropTarget, a target spanning a grid of cards over or under a table or
// shelf. Targets report a drop through the hub's ItemSelectedEvent with one bool: the card is the
// answer card and the target is the right one. Overlaps come from 2D trigger areas on layer 8.
#pragma once
#include <memory>
#include <string>

#include "engine/document.hpp"
#include "engine/handle.hpp"
#include "engine/physics/trigger_area.hpp"
#include "engine/routine.hpp"
#include "engine/ui/events.hpp"
#include "kit/games/cards.hpp"
#include "kit/games/drag_pieces.hpp"

namespace kit::games {

class CardTarget;

class CardPositions : public Card,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    engine::Handle<DragFollowMouse> MouseFollower;
    std::shared_ptr<engine::Template> EmptyGridPreserver;
    engine::Handle<engine::physics::TriggerArea2D> ItemCollider;
    engine::Handle<CardTarget> AboveTarget, BelowTarget, LeftTarget, RightTarget;
    engine::Vec2 EmptyItemSize{0, 0};
    float DropCheckTime = 0.05f;
    bool PreserveGrid = false;
    bool DelayGridParenting = false;
    bool Draggable = false;
    bool Dragging = false;
    bool Dropped = false;

    void Awake() override;
    void OnDestroy() override;

    // The card keeps the picture its game gives it.
    void PickRandomSprite() override {}
    void CardTouched() override;
    void BeginDrag();
    void EndDrag();
    // The round's answer has been given: no more taps or drags.
    void DisableTouch(bool correct);

    bool solved() const { return _solved; }
    // The parent the card stood in when its drag began (its grid).
    engine::Transform* homeParent() const { return _homeParent.Get(); }

    void OnBeginDrag(engine::ui::PointerEventData&) override { BeginDrag(); }
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override { EndDrag(); }

private:
    [[nodiscard]] engine::Routine DropCheck();

    engine::Handle<engine::GameObject> _emptyGridItem;
    engine::Vec3 _preDragPosition;
    int _siblingIndex = 0;
    engine::Handle<engine::Transform> _homeParent;
    bool _solved = false;
    bool _dragging = false;  // a drag of this card began and has not ended
};

class CardTarget : public foundation::core::MonoBehaviourBase, public engine::physics::ITriggerHandler2D {
public:
    engine::Handle<Card> CardComponent;
    engine::Handle<engine::physics::TriggerArea2D> CardCollider;
    bool Correct = false;

    void DropAction(engine::physics::TriggerArea2D& other, CardPositions& card);
    void OnTriggerStay2D(engine::physics::TriggerArea2D& other) override;
};

class GridDropTarget : public foundation::core::MonoBehaviourBase, public engine::physics::ITriggerHandler2D {
public:
    engine::Handle<engine::physics::TriggerArea2D> GridCollider;
    std::string TargetName;
    std::string TargetPosition;
    bool DisappearOnDrop = false;
    bool Correct = false;

    void Awake() override;
    void OnDestroy() override;
    // The grid takes no more drops and stops arranging its children.
    void DisableCollider();
    void DropAction(engine::physics::TriggerArea2D& other, CardPositions& card);
    void OnTriggerStay2D(engine::physics::TriggerArea2D& other) override;
};

}  // namespace kit::games
