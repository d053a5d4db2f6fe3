// Small components that layout templates and minigames put on elements: marks read by the
// minigames and the round set-up, and one hit-test tweak for irregular pictures.
#pragma once
#include <memory>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui/events.hpp"

namespace engine {
struct Template;
}

namespace lesson {

// On its first frame, makes the transparent parts of its object's image let touches through
// (alpha hit-test threshold 0.9), so a round fruit is grabbed only where it is drawn.
class AvoidDragInvisiblePixel : public engine::Component {
public:
    static constexpr float kThreshold = 0.9f;
    void Start() override;
};

// An integer mark: a zone's number, the zone an item belongs to, the right item.
class Identifier : public engine::Component {
public:
    int id = -1;
};

// Links from an element to the templates that belong with it (a zone to its items, a frame to
// its counter, a holder to what fills it). The minigames read the fields directly.
class RelatedObject : public engine::Component {
public:
    std::shared_ptr<engine::Template> relatedObject;
    std::vector<std::shared_ptr<engine::Template>> relatedObjects;

    // obj's base name equals the name of relatedObject or of one of relatedObjects.
    bool isRelated(const engine::GameObject& obj) const;
    // isRelated, and the image of this object's first child has the colour of the image of
    // obj's first child (squared channel differences summing below 1e-10).
    bool isRelatedWithColor(const engine::GameObject& obj) const;
};

// Put on an object just before it is destroyed: code later in the same frame treats the slot
// or cell it occupies as free.
class ThisObjectWasDestroyed : public engine::Component {};

// A child carrying it survives the emptying of an area between rounds (Game::EmptyElement).
class DontDestroyOnReset : public engine::Component {};

// Receives the begin-drag of its object and does nothing with it (the shape-classifying games
// add it to their items).
class SayNameOnDrag : public engine::Component, public engine::ui::IBeginDragHandler {
public:
    void OnBeginDrag(engine::ui::PointerEventData&) override {}
};

// A cell or slot counts as free when it has no child, or its only child is about to go.
bool IsFreeCell(const engine::GameObject& cell);

}  // namespace lesson
