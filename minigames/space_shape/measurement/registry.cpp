/*
 * Makes the measurement minigames known to the engine's type registry, pairing each class with a
 * text name, the base "Game" and the fields reachable by name. The small templates hold field sets
 * that several games share. A registration lambda calls one of them and, where its game has more
 * fields, chains those on afterwards.
 */
#include "minigames/space_shape/measurement/registry.hpp"

#include "engine/registry.hpp"
#include "minigames/space_shape/measurement/bar/stretchable_bar.hpp"
#include "minigames/space_shape/measurement/big_small/big_small_games.hpp"
#include "minigames/space_shape/measurement/holds_more_less/holds_more_or_less_games.hpp"
#include "minigames/space_shape/measurement/light_heavy/light_heavy_games.hpp"
#include "minigames/space_shape/measurement/long_short/length_games.hpp"
#include "minigames/space_shape/measurement/wide_narrow/wide_narrow_games.hpp"

namespace minigames {

namespace {
// G must have both scale members under exactly these names, or the instantiation fails to compile.
template <class G>
void Weighed(engine::TypeBuilder<G>& b) {
    b.Base("Game").Field("lightObjectScale", &G::lightObjectScale).Field("heavyObjectScale", &G::heavyObjectScale);
}
template <class G>
void OddSize(engine::TypeBuilder<G>& b) {
    b.Base("Game").Field("smallObjectScale", &G::smallObjectScale).Field("bigObjectScale", &G::bigObjectScale);
}
template <class G>
void Scaled(engine::TypeBuilder<G>& b) {
    b.Base("Game").Field("objectScale", &G::objectScale);
}
// For games that add no fields of their own: only the base is declared.
template <class G>
void Bars(engine::TypeBuilder<G>& b) {
    b.Base("Game");
}
}  // namespace

void RegisterMeasurementTypes() {
    auto& reg = engine::TypeRegistry::Get();
    // The lambda takes `auto&`, so the builder's type, and from it the helper's G, is deduced from
    // the class given to Register.
    reg.Register<BigSmallCubesDragAndDropGame>("BigSmallCubesDragAndDropGame", [](auto& b) {
        OddSize(b);
        // The helper returns nothing, so the chain starts again from `b`. The quoted name and the
        // member pointer are independent: renaming the member leaves the registered name as it
        // was.
        b.Field("dropObjectScale", &BigSmallCubesDragAndDropGame::dropObjectScale)
            .Field("hideElementsOnDropArea", &BigSmallCubesDragAndDropGame::hideElementsOnDropArea);
    });
    reg.Register<BigSmallCubesTapGame>("BigSmallCubesTapGame", [](auto& b) { OddSize(b); });
    reg.Register<HoldsMoreOrLessDragAndDropGame>("HoldsMoreOrLessDragAndDropGame", [](auto& b) {
        Scaled(b);
        b.Field("dropObjectScale", &HoldsMoreOrLessDragAndDropGame::dropObjectScale);
    });
    reg.Register<HoldsMoreOrLessTapGame>("HoldsMoreOrLessTapGame", [](auto& b) { Scaled(b); });
    reg.Register<LightHeavyDragAndDropGame>("LightHeavyDragAndDropGame", [](auto& b) { Weighed(b); });
    reg.Register<LightHeavyTapGame>("LightHeavyTapGame", [](auto& b) { Weighed(b); });
    reg.Register<LongShortDragAndDropGame>("LongShortDragAndDropGame", [](auto& b) { Bars(b); });
    reg.Register<LongShortTapGame>("LongShortTapGame", [](auto& b) { Bars(b); });
    // The bar types are registered by a function of their own, called here so that one call to
    // RegisterMeasurementTypes covers them too.
    RegisterStretchableBarTypes();
    reg.Register<TallShortDragAndDropGame>("TallShortDragAndDropGame", [](auto& b) { Bars(b); });
    reg.Register<TallShortTapGame>("TallShortTapGame", [](auto& b) { Bars(b); });
    reg.Register<WideNarrowSameDragAndDropGame>("WideNarrowSameDragAndDropGame", [](auto& b) {
        Scaled(b);
        b.Field("dropObjectScale", &WideNarrowSameDragAndDropGame::dropObjectScale)
            .Field("hideElementsOnDropArea", &WideNarrowSameDragAndDropGame::hideElementsOnDropArea);
    });
    reg.Register<WideNarrowSameTapGame>("WideNarrowSameTapGame", [](auto& b) { Scaled(b); });
}

}  // namespace minigames
