/*
 * Deals the templates a round is built from out of five shuffled decks, and carries those decks
 * from one layout to the next. On creation a container under the persistent root registers as the
 * keeper, a layout named like the last one takes over the keeper's decks and positions, and any
 * other shuffles its own pools. The Get methods then draw from a deck and its position through
 * DrawOne, or through DrawPaired when drag and drop templates belong together. Successive layouts
 * are linked by two statics, the last layout's name and the keeper handle.
 */
#include "lesson/objects_container.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"
#include "lesson/deck_system.hpp"

namespace lesson {
namespace {
// Climbs to the topmost ancestor; an object without a parent is its own root. The keeper can
// therefore sit at any depth below the persistent object.
const engine::GameObject& RootOf(const engine::GameObject& o) {
    const engine::GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}
}  // namespace

std::string ObjectsContainer::Where() const { return "ObjectsContainer on '" + gameObject().path() + "'"; }

void ObjectsContainer::Awake() {
    if (RootOf(gameObject()).name() == Game::kGameManagerName) {
        // The first keeper wins, as the persistent object it hangs from does.
        ObjectsContainer* current = gameManagerObjectsContainer.Get();
        // A keeper already awaiting destruction does not block its successor. Otherwise a second
        // one leaves the handle alone, so the decks saved in the first stay reachable.
        if (!current || current == this || current->gameObject().destroyPending())
            gameManagerObjectsContainer = handle<ObjectsContainer>();
        // The keeper must not reach the code below: writing its own name to lastLayout would make
        // the next layout miss its match.
        return;
    }
    // Settled before ShufflePools, which asks PairedMode. A related layout with 4 drag and 3 drop
    // templates gets false here, and its two pools are shuffled separately.
    pairable_ = CheckPools().empty();
    if (!pairable_)
        for (auto& problem : CheckPools()) engine::Log::Error(problem);

    if (!lastLayout.empty() && gameObject().name() == lastLayout) {
        if (ObjectsContainer* keeper = gameManagerObjectsContainer.Get()) {
            // Replaces this layout's own lists and positions. No shuffle may follow: the copied
            // positions would then point into a new order and templates already dealt in this pass
            // could come again.
            CopyObjectsContainer(*keeper, *this);
            return;
        }
        engine::Log::Error(Where() +
                           ": no ObjectsContainer under \"GameManager\" keeps the decks of the last round; "
                           "this round deals its pools afresh (add one to the GameManager object)");
    }
    // Needed on the fresh path only; after a copy it already holds this name.
    lastLayout = gameObject().name();
    ShufflePools();
}

std::vector<std::string> ObjectsContainer::CheckPools() const {
    std::vector<std::string> problems;
    // Surplus drop templates are accepted: 3 drag and 5 drop pass, 3 drag and 2 drop do not.
    if (dragAndDropElementsRelated && dropElements.size() < dragElements.size())
        problems.push_back(Where() + ": related drag and drop pools need at least as many drop templates (" +
                           std::to_string(dropElements.size()) + ") as drag templates (" +
                           std::to_string(dragElements.size()) + "); the pools are dealt unpaired");
    return problems;
}

void ObjectsContainer::CopyObjectsContainer(const ObjectsContainer& source, ObjectsContainer& destination) {
    if (&source == &destination) return;
    destination.dragAndDropElementsIndex = source.dragAndDropElementsIndex;
    destination.responseButton = source.responseButton;
    destination.tapElements = source.tapElements;
    destination.tapElementsIndex = source.tapElementsIndex;
    destination.dragElements = source.dragElements;
    destination.dragElementsIndex = source.dragElementsIndex;
    destination.dropElements = source.dropElements;
    destination.dropElementsIndex = source.dropElementsIndex;
    destination.matrixElements = source.matrixElements;
    destination.matrixElementsIndex = source.matrixElementsIndex;
    destination.auxiliarElements = source.auxiliarElements;
    destination.auxiliarElementsIndex = source.auxiliarElementsIndex;
    // Worked out again from the copied lists, because the check in Awake looked at the lists they
    // replaced. The source's value is no substitute: the keeper leaves Awake before its own check.
    destination.pairable_ = destination.dragAndDropElementsRelated
                                ? destination.dropElements.size() >= destination.dragElements.size()
                                : true;
}

void ObjectsContainer::ShuffleDragAndDropElements() {
    // The order is made for the drag pool and applied to both, so each of its indexes must exist
    // in the drop pool too. With drag a b c, drop A B C D and the order 2 0 1, the decks become c
    // a b and C A B, and D is out of the deck from then on.
    dragAndDropElementsIndex = DeckSystem::GetShuffleIndexList(dragElements);
    dragElements = DeckSystem::GetShuffleListByIndexList(dragElements, dragAndDropElementsIndex);
    dragElementsIndex = 0;
    dropElements = DeckSystem::GetShuffleListByIndexList(dropElements, dragAndDropElementsIndex);
    dropElementsIndex = 0;
}

void ObjectsContainer::ShufflePools() {
    tapElements = DeckSystem::GetShuffleList(tapElements);
    if (PairedMode()) {
        ShuffleDragAndDropElements();
    } else {
        dragElements = DeckSystem::GetShuffleList(dragElements);
        dropElements = DeckSystem::GetShuffleList(dropElements);
    }
    matrixElements = DeckSystem::GetShuffleList(matrixElements);
    auxiliarElements = DeckSystem::GetShuffleList(auxiliarElements);
}

void ObjectsContainer::ResetIndexesAndShuffle() {
    // ShufflePools resets positions only for paired drag and drop decks, so all five are zeroed
    // here; an old position would start a new order midway.
    tapElementsIndex = dragElementsIndex = dropElementsIndex = matrixElementsIndex = auxiliarElementsIndex = 0;
    ShufflePools();
}

TemplateRef ObjectsContainer::DrawOne(TemplateList& deck, int& position, const char* pool) {
    if (deck.empty()) {
        engine::Log::Error(Where() + ": the " + pool + " pool is empty; add templates to it in the layout");
        return nullptr;
    }
    // The position is a public field, so it is checked on each draw. One equal to the size is out
    // of range as well: 4 templates allow 0 to 3.
    if (position < 0 || position >= int(deck.size())) {
        engine::Log::Warning(Where() + ": the " + pool + " deck position " + std::to_string(position) +
                             " lies outside its " + std::to_string(deck.size()) + " templates; dealing from 0");
        position = 0;
    }
    return DeckSystem::Deal(deck, position);
}

TemplateList ObjectsContainer::Draw(TemplateList& deck, int& position, int types, const char* pool) {
    TemplateList out;
    for (int i = 0; i < types; ++i) {
        TemplateRef t = DrawOne(deck, position, pool);
        // An empty pool gives null on every try; stopping here logs that once instead of `types`
        // times and keeps nulls out of the list.
        if (!t) break;
        out.push_back(std::move(t));
    }
    return out;
}

// Draws from one of the two paired decks. With 4 templates, position 3 and 2 types, 3 + 2 exceeds
// 4, so both decks get a new order and both positions return to 0; the template left at position 3
// is passed over. From position 2 the same draw just fits and the order stays. Pairs match only
// while drag and drop are drawn in equal amounts.
TemplateList ObjectsContainer::DrawPaired(TemplateList& deck, int& position, int types, const char* pool) {
    TemplateList out;
    if (types <= 0) return out;
    if (deck.empty()) {
        engine::Log::Error(Where() + ": the " + pool + " pool is empty; add templates to it in the layout");
        return out;
    }
    // Re-pair both decks before a draw that would run past the end of this one.
    if (position < 0 || position + types > int(deck.size())) ShuffleDragAndDropElements();
    // Both parameters refer to the members that re-pairing rewrites, so this loop already reads
    // the new order from 0.
    for (int i = 0; i < types; ++i) out.push_back(DeckSystem::DealInOrder(deck, position));
    return out;
}

TemplateRef ObjectsContainer::GetTapElement() { return DrawOne(tapElements, tapElementsIndex, "tap"); }
TemplateRef ObjectsContainer::GetMatrixElement() { return DrawOne(matrixElements, matrixElementsIndex, "matrix"); }
TemplateRef ObjectsContainer::GetAuxiliarElement() {
    return DrawOne(auxiliarElements, auxiliarElementsIndex, "auxiliary");
}
TemplateRef ObjectsContainer::GetDragElement() {
    // A paired single draw is a list draw of one, so it passes the same end-of-deck check and
    // cannot reorder this deck without its partner.
    if (PairedMode()) {
        auto l = DrawPaired(dragElements, dragElementsIndex, 1, "drag");
        return l.empty() ? nullptr : l.front();
    }
    return DrawOne(dragElements, dragElementsIndex, "drag");
}
TemplateRef ObjectsContainer::GetDropElement() {
    if (PairedMode()) {
        auto l = DrawPaired(dropElements, dropElementsIndex, 1, "drop");
        return l.empty() ? nullptr : l.front();
    }
    return DrawOne(dropElements, dropElementsIndex, "drop");
}

TemplateList ObjectsContainer::GetTapElements(int types) { return Draw(tapElements, tapElementsIndex, types, "tap"); }
TemplateList ObjectsContainer::GetMatrixElements(int types) {
    return Draw(matrixElements, matrixElementsIndex, types, "matrix");
}
TemplateList ObjectsContainer::GetAuxiliarElements(int types) {
    return Draw(auxiliarElements, auxiliarElementsIndex, types, "auxiliary");
}
TemplateList ObjectsContainer::GetDragElements(int types) {
    if (PairedMode()) return DrawPaired(dragElements, dragElementsIndex, types, "drag");
    return Draw(dragElements, dragElementsIndex, types, "drag");
}
TemplateList ObjectsContainer::GetDropElements(int types) {
    if (PairedMode()) return DrawPaired(dropElements, dropElementsIndex, types, "drop");
    return Draw(dropElements, dropElementsIndex, types, "drop");
}

void RegisterPoolTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<DeckSystem>("DeckSystem");
    // Positions, the shared order and pairable_ are not registered as fields: they are run-time
    // state that Awake, the shuffles and the draws produce.
    reg.Register<ObjectsContainer>("ObjectsContainer", [](engine::TypeBuilder<ObjectsContainer>& b) {
        b.Field("dragAndDropElementsRelated", &ObjectsContainer::dragAndDropElementsRelated)
            .Field("responseButton", &ObjectsContainer::responseButton)
            .Field("tapElements", &ObjectsContainer::tapElements)
            .Field("dragElements", &ObjectsContainer::dragElements)
            .Field("dropElements", &ObjectsContainer::dropElements)
            .Field("matrixElements", &ObjectsContainer::matrixElements)
            .Field("auxiliarElements", &ObjectsContainer::auxiliarElements);
    });
    reg.Register<Scales>("Scales", [](engine::TypeBuilder<Scales>& b) {
        b.Field("MatrixRandomScale", &Scales::MatrixRandomScale);
    });
    reg.Register<ObjectScaler>("ObjectScaler");
}

}  // namespace lesson
