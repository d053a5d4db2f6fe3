// The object pools of a layout: the templates a round deals its elements from (things to tap,
// things to drag, drop zones, matrix elements, auxiliary objects) and the answer-button
// template. Each pool is a deck (every template once per pass, in random order). So that a
// lesson does not restart its decks every round, the decks are carried over: at the end of a
// round Game copies the layout's decks into the keeper under the persistent "GameManager", and
// the next layout of the same template copies them back when it is created.
//
// Related mode pairs the drag and drop pools: drag template i belongs with drop template i (a
// picture and its slot). The two decks are dealt in step and never reshuffled on their own;
// when a multiple draw would run past the end of a deck, both are re-paired with a fresh shared
// order first, so pairs stay pairs on every pass.
#pragma once
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "lesson/game.hpp"

namespace lesson {

class ObjectsContainer : public engine::Component {
public:
    bool dragAndDropElementsRelated = false;
    std::vector<int> dragAndDropElementsIndex;  // the shared order of both pools in related mode
    TemplateRef responseButton;
    TemplateList tapElements;
    int tapElementsIndex = 0;
    TemplateList dragElements;
    int dragElementsIndex = 0;
    TemplateList dropElements;
    int dropElementsIndex = 0;
    TemplateList matrixElements;
    int matrixElementsIndex = 0;
    TemplateList auxiliarElements;
    int auxiliarElementsIndex = 0;

    // The object name of the layout whose pools were last set up fresh; the lesson loader
    // empties it at every lesson start.
    static inline std::string lastLayout;
    // The keeper: the container whose root object is "GameManager".
    static inline engine::Handle<ObjectsContainer> gameManagerObjectsContainer;

    // Creation: the keeper registers itself; a layout of the same template as the last one
    // continues its decks from the keeper; any other layout shuffles its pools afresh.
    void Awake() override;

    // Copies the deck state (paired order, answer button, every pool's list and position) from
    // source to destination; each keeps its own related flag.
    static void CopyObjectsContainer(const ObjectsContainer& source, ObjectsContainer& destination);

    // Every position to 0 and every pool reshuffled (drag and drop together in related mode).
    void ResetIndexesAndShuffle();
    // A fresh shared order for the drag and drop pools; the drop pool is cut to the drag pool's
    // length, both positions to 0.
    void ShuffleDragAndDropElements();

    TemplateRef GetResponseButton() const { return responseButton; }

    // Single draws: the next template of the deck; null (logged) for an empty pool.
    TemplateRef GetTapElement();
    TemplateRef GetDragElement();
    TemplateRef GetDropElement();
    TemplateRef GetMatrixElement();
    TemplateRef GetAuxiliarElement();

    // Multiple draws: `types` templates dealt one after the other (0 or less: none, the deck
    // unchanged). Within one pass they are distinct; a draw that crosses the end of a pass may
    // repeat one. An empty pool is logged and gives an empty list.
    TemplateList GetTapElements(int types);
    TemplateList GetDragElements(int types);
    TemplateList GetDropElements(int types);
    TemplateList GetMatrixElements(int types);
    TemplateList GetAuxiliarElements(int types);

    int GetTapElementsSize() const { return int(tapElements.size()); }
    int GetDragElementsSize() const { return int(dragElements.size()); }
    int GetDropElementsSize() const { return int(dropElements.size()); }
    int GetMatrixElementsSize() const { return int(matrixElements.size()); }
    int GetAuxiliarElementsSize() const { return int(auxiliarElements.size()); }

    // Whether the related mode is in force (the flag, with a drop pool at least as long as a
    // non-empty drag pool; a shorter one is reported at creation and the pools go unpaired).
    bool PairedMode() const { return dragAndDropElementsRelated && pairable_; }

    // Problems of the pools' data, for template validation: a related pair with too few drop
    // templates. Empty when fine.
    std::vector<std::string> CheckPools() const;

private:
    // Every pool in a new order (the paired drag pools in one shared order).
    void ShufflePools();
    TemplateList Draw(TemplateList& deck, int& position, int types, const char* pool);
    TemplateRef DrawOne(TemplateList& deck, int& position, const char* pool);
    TemplateList DrawPaired(TemplateList& deck, int& position, int types, const char* pool);
    std::string Where() const;

    bool pairable_ = true;
};

// The uniform scale of a matrix element template inside a matrix cell.
class Scales : public engine::Component {
public:
    float MatrixRandomScale = 1;
};

// A marker that templates may carry; no behaviour.
class ObjectScaler : public engine::Component {};

// Registers ObjectsContainer, Scales, ObjectScaler and DeckSystem.
void RegisterPoolTypes();

}  // namespace lesson
