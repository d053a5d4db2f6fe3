// Sorting into zones. A row of zones stands in the drop area, each for one colour (sorting by
// colour) or one shape (sorting by shape), and loose items lie in the drag area; the child drags
// every item into the zone it belongs to. Zones are dealt from the drop deck with distinct keys
// (the part of a zone's name after "_": "Cesta_rojo" is the red basket); items are dealt to the
// zones in turn and each carries the zone's number in an Identifier, so a drop is right when the
// numbers agree. The first wrong drop loses the round, the last right drop wins it.
//  - ClassifyByColorDragAndDropGame: zones of colours; each zone's RelatedObject lists the items
//    of its colour (relatedObjects) and may name one item (relatedObject).
//  - ClassifyByColorDragAndDrop2Game: also a grey catch-all zone (key "gris") that takes the
//    items whose colour has no zone of its own.
//  - ClassifyByShapeDragAndDropGame: zones of shapes, each zone's relatedObject is the item of
//    its shape; the zones' crossing-out lines ("icono_*"/"tachado") are hidden.
//  - ClassifyByShapeDragAndDrop2Game: also a catch-all bin, renamed "vertedero", for the items
//    whose shape has no zone.
#pragma once
#include <set>

#include "lesson/game.hpp"
#include "minigames/space_shape/shapes/shape_rules.hpp"

namespace minigames {

// What the four sorting games share; the variants set which steps apply.
class SortingGame : public lesson::Game {
public:
    lesson::ObjectList draggeableObjects;  // the items, in the order they were created
    lesson::ObjectList dropeableObjects;   // the zones, in shuffled order once set-up is done
    int answer = 0;                        // items of the round
    int cont = 0;                          // items dropped into their zone
    float dragObjectScale = 1;             // template data: scale of every item
    float dropObjectScale = 1;             // template data: scale of every zone
    bool dragObjectsRandomRotation = false;  // template data: items turned by a random angle
    bool hideElementsOnDropArea = false;   // template data: a right drop hides the item
    bool fixedDropPositions = false;       // template data: dropped items go into the zone's slots
    bool randomFixedDropPositions = false;  // template data: a random free slot instead of the next
    lesson::TemplateRef dropObjectForAllDragObjects;  // template data (variants 2): the catch-all zone

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // An item released over a zone (Draggable::underObject).
    void ObjectEffect(engine::GameObject* obj) override;
    // The first zone's noun (singular), then the first item's (plural).
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // The catch-all zone of this round, if any.
    engine::GameObject* CatchAll() const { return catchAll_.Get(); }

    // The smallest share of its scale an item keeps when a round has many of them.
    static constexpr float kMinManyItemsScale = 0.3f;
    // The scale factor of an item in a round of `answer` items (1 below five items).
    static float ManyItemsScale(int answer);

protected:
    // What distinguishes the variants.
    virtual bool ByShape() const { return false; }
    virtual bool WithCatchAll() const { return false; }
    virtual bool UsesFixedStartPositions() const { return false; }
    virtual bool RepeatDropObjectImage() const { return true; }
    virtual bool FadeObjects() const { return false; }
    // Where the variant keeps the noun of the first zone created (sorting by shape with a bin).
    virtual int* FirstZoneTextId() { return nullptr; }
    // The name the catch-all zone's key or name is read by: "gris" or "vertedero".
    const char* CatchAllName() const { return ByShape() ? "vertedero" : "gris"; }
    bool IsCatchAll(const engine::GameObject& zone) const;
    const char* ClassName() const;

    int objectTypes_ = 1;            // t: the round's kinds (sorting by colour)
    int textZoneId_ = -1;            // the noun of the zone the sentence names
    engine::Handle<engine::GameObject> catchAll_;

private:
    // What the checks read of the decks: the zones' keys, a kind every zone holds once, whether
    // every zone names its item and holds a "container", the catch-all's item keys, and the most
    // zones whose name parts all differ (zones picked one at a time).
    struct DeckFacts {
        std::set<std::string> deckKeys, sharedKinds, catchAllKeys;
        bool everyZoneNamesItsItem = true;
        bool everyZoneHasAHolder = true;
        int unlikeZones = 0;
    };
    DeckFacts ReadDecks(shapes::Problems& problems) const;
    lesson::TemplateList DrawZones(int n);
    void PlaceRightDrop(engine::GameObject& item, engine::GameObject& zone);
    engine::Transform& ItemParent();
};

class ClassifyByColorDragAndDropGame : public SortingGame {
public:
    bool fixedStartPositions = false;  // template data: items start in the drag area's start slots

protected:
    bool UsesFixedStartPositions() const override { return fixedStartPositions; }
};

class ClassifyByColorDragAndDrop2Game : public ClassifyByColorDragAndDropGame {
public:
    ClassifyByColorDragAndDrop2Game() { dropObjectScale = 1.5f; }

protected:
    bool WithCatchAll() const override { return true; }
};

class ClassifyByShapeDragAndDropGame : public SortingGame {
public:
    bool dropObjectScaleCopyDragObjectScale = false;  // template data: zones of the items' scale + 0.025
    bool fadeObjects = false;                         // template data: a right drop fades the item out
    bool repeatDropObjectImage = true;                // template data: zones drawn as whole hands

    ClassifyByShapeDragAndDropGame() { dropObjectScale = 1.5f; }

protected:
    bool ByShape() const override { return true; }
    bool RepeatDropObjectImage() const override { return repeatDropObjectImage; }
    bool FadeObjects() const override { return fadeObjects; }
};

class ClassifyByShapeDragAndDrop2Game : public ClassifyByShapeDragAndDropGame {
public:
    int dropObjectTextId = -1;  // the noun of the first zone created, for the sentence

protected:
    bool WithCatchAll() const override { return true; }
    int* FirstZoneTextId() override { return &dropObjectTextId; }
};

}  // namespace minigames
