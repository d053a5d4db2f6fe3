// The moving parts of the kit's sorting games: DraggableItem, a piece dragged with a finger that
// goes back to its place unless it is released over a drop target; DroppableTarget, a target
// that judges a piece released over it by its colour name and tells its game; DragFollowMouse,
// which makes an object follow the pointer (the position games' cards use it too). Overlaps come
// from the engine's 2D trigger areas (engine/physics/trigger_area.hpp): pieces and targets are on
// layer 8 (Names::TagsAndLayers::Environment) and only that layer counts.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/document.hpp"
#include "engine/handle.hpp"
#include "engine/physics/trigger_area.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine.hpp"
#include "engine/ui/events.hpp"
#include "engine/ui/image.hpp"
#include "foundation/component_base.hpp"

namespace kit::games {

// The game a drop target reports to.
class IDropJudge {
public:
    virtual ~IDropJudge() = default;
    virtual void CorrectSolution() = 0;
    virtual void WrongSolution() = 0;
};

// Moves its object with the pointer while FollowMousePointer is on: with UseScreenCoords the
// local position is the pointer's pixel position, otherwise the main camera's world point under
// the pointer times ForceMultiplier. The kit's drag scenes are laid out so that this lands the
// item under the finger: a camera canvas 720 units high whose camera shows 720 / 77 world units,
// and a full-screen drag layer centred on it.
class DragFollowMouse : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::Transform> CanvasParent;
    engine::Handle<engine::Transform> ItemTransform;
    float ForceMultiplier = 77;
    bool UseScreenCoords = false;
    bool DetachParent = false;
    bool FollowMousePointer = false;

    void Update() override;
    void EnableMouseFollow();
    void DisableMouseFollow();
    [[nodiscard]] engine::Routine DisableMouseFollowDelayed();
    // The position the item takes for a pointer at `screen`.
    engine::Vec3 FollowPosition(engine::Vec2 screen) const;

private:
    engine::Transform* Item() const;
    engine::Handle<engine::Transform> _originalParent;
};

class DroppableTarget;

class DraggableItem : public foundation::core::MonoBehaviourBase,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler,
                      public engine::physics::ITriggerHandler2D {
public:
    enum class Sizes { SMALL = 0, LARGE = 1 };

    engine::Handle<DragFollowMouse> MouseFollower;
    engine::Handle<engine::GameObject> TouchParticle;
    std::shared_ptr<engine::Template> EmptyGridPreserver;
    engine::Handle<engine::Transform> ItemTransform;
    engine::Handle<engine::Transform> ItemParent;
    engine::Handle<engine::Transform> UiContainer;
    engine::Handle<engine::ui::Image> ItemImage;
    std::string ItemColor;
    Sizes ItemSize = Sizes::SMALL;
    std::vector<std::shared_ptr<engine::render::Sprite>> SpriteTypes;
    std::vector<std::string> SpriteColors;
    std::vector<engine::Handle<engine::ui::Image>> ItemTypes;
    std::vector<engine::Handle<engine::GameObject>> ItemObjects;
    bool Correct = false, Other = false;
    bool Dragging = false;
    bool DroppedInTarget = false;
    bool PreserveGrid = false;
    bool Failed = false;
    bool Greyscale = false;
    float MinRot = 30, MaxRot = -30;

    void Awake() override;
    void OnDestroy() override;

    void BeginDrag();
    void DropItem();
    // No new drag starts from now on.
    void DisableDrag() { _active = false; }

    bool active() const { return _active; }
    bool inTarget() const;
    // Between a release and the end of its drop check: the time a target may take the piece.
    bool awaitingDrop() const { return _awaitingDrop; }

    void OnBeginDrag(engine::ui::PointerEventData& e) override { BeginDrag(); }
    void OnDrag(engine::ui::PointerEventData& e) override {}
    void OnEndDrag(engine::ui::PointerEventData& e) override { DropItem(); }
    void OnTriggerEnter2D(engine::physics::TriggerArea2D& other) override;
    void OnTriggerExit2D(engine::physics::TriggerArea2D& other) override;

private:
    void PreserveGridLayout();
    [[nodiscard]] engine::Routine WaitAndDrop();
    engine::Transform* Item() const;

    engine::Handle<engine::GameObject> _emptyGridItem;
    int _siblingIndex = 0;
    bool _active = true;
    bool _dragged = false;  // a drag of this piece is in progress
    bool _awaitingDrop = false;
    // The targets the piece overlaps now. Only targets count: a piece over another piece is
    // over nothing.
    std::vector<engine::Handle<DroppableTarget>> _targetsInside;
};

class DroppableTarget : public foundation::core::MonoBehaviourBase, public engine::physics::ITriggerHandler2D {
public:
    // The game that scores drops (a component implementing IDropJudge); set by the game.
    engine::Handle<engine::Component> GameController;
    engine::Handle<engine::physics::TriggerArea2D> DropArea;
    engine::Handle<engine::Transform> ForegroundsContainer;
    engine::Handle<engine::ui::Image> TargetImage, TargetTag;
    std::string TargetColor;
    std::vector<engine::Handle<engine::Transform>> ForegroundSprites;
    std::vector<std::shared_ptr<engine::render::Sprite>> SpriteTypes;
    std::vector<std::string> SpriteColors;
    std::vector<engine::Color> TagColors;
    bool Correct = false, Other = false;
    bool DisappearOnDrop = false;

    // Foregrounds draw in front of the target's other parts (last among their siblings); all but
    // the last of several, or a single one, take the cell size of their grandparent's grid.
    void SetForegroundLayers(engine::Transform* foregroundsParent);
    // Judges a piece released over the target, once.
    void DropAction(engine::physics::TriggerArea2D& other, DraggableItem& item);

    void OnTriggerStay2D(engine::physics::TriggerArea2D& other) override;
};

}  // namespace kit::games

#include "engine/registry.hpp"
EM_ENUM_NAMES(kit::games::DraggableItem::Sizes, {"SMALL", kit::games::DraggableItem::Sizes::SMALL},
              {"LARGE", kit::games::DraggableItem::Sizes::LARGE});
