/*
 * Deals and judges rounds in which the child finds the shapes of an asked kind, by tapping them in
 * a row or grid, or by dragging shapes onto zones of their own kind. SetUpGame draws the round's
 * numbers from the level row's ranges, deals from the asked templates and the decks, and says the
 * sentence last, since its noun and plural depend on what was drawn. Right and wrong rest on the
 * kind in an object's name, so renaming a template changes the rules. Tap rounds are won by a
 * count of right answers, drag rounds when no loose shape fits a zone any more. The checks at the
 * end of each game report layouts and rows that could not give a winnable round.
 */
#include "minigames/space_shape/shapes/shape_selection.hpp"

#include <algorithm>
#include <set>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/load_text.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/shapes/shape_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::ColorObject;
using lesson::RandomBetween;
using lesson::ResponseObject;
using lesson::Tapeable;
using shapes::KindOf;

namespace {

// -1 stands for a missing template, root or label alike; SayWithNoun then leaves the noun out.
int LoadTextId(const lesson::TemplateRef& t) {
    const auto* label = t && t->root ? t->root->GetComponent<foundation::LoadText>() : nullptr;
    return label ? label->textId : -1;
}

// The sentence of the kind with one noun, or none (id < 0).
void SayWithNoun(lesson::Game& game, lesson::Game::GameTextType type, int noun, bool plural) {
    // The three lists belong to the game and outlive this call, so without clearing them a second
    // sentence would also carry the nouns of the first. The noun and its plural flag are pushed
    // together because the two lists run in parallel.
    game.variableTextIndexes.clear();
    game.pluralVariables.clear();
    game.specificVariables.clear();
    if (noun >= 0) {
        game.variableTextIndexes.push_back(noun);
        game.pluralVariables.push_back(plural);
    }
    game.SetText(game.variableTextIndexes, game.pluralVariables, type, game.specificVariables);
    game.StartRoutine(lesson::TalkWhileReading(game.mascot));
}

// Colour variants fall together: "Circulo_rojo", "Circulo_azul" and "Cuadrado_rojo" give two
// kinds. Empty entries are passed over, so a list holding nothing else gives an empty set.
std::set<std::string> KindsOf(const lesson::TemplateList& list) {
    std::set<std::string> kinds;
    for (auto& t : list)
        if (t && t->root) kinds.insert(KindOf(t->root->name()));
    return kinds;
}

std::string Join(const std::set<std::string>& names) {
    std::string out;
    // The separator is chosen by whether anything has been written yet, which gives "Circulo",
    // "Cuadrado" with no comma at either end.
    for (auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}

}  // namespace

// ---- Tap and matrix ----------------------------------------------------------------------

void ShapeSelectionTapGame::Start() { StartRound(); }

// Only the references and the count are dropped here. The number of answers needed stays as it is
// until SetUpGame draws it again.
void ShapeSelectionTapGame::ResetVariables() {
    tapeableObjects.clear();
    cont = 0;
}

// Told by the deck of the other shapes, the same test that SetUpGame uses to choose the area, so
// messages from the shared code name the game that was really running.
const char* ShapeSelectionTapGame::ClassName() const {
    return DistractorDeck() == TypeOfElement::Matrix ? "ShapeSelectionMatrixGame" : "ShapeSelectionTapGame";
}

// The first usable entry speaks for the whole list; the result is empty when there is none.
std::string ShapeSelectionTapGame::AskedKind() const {
    for (auto& t : correctObjectsToInstantiate)
        if (t && t->root) return KindOf(t->root->name());
    return {};
}

// Returns null when the area or the template is missing, and SetUpGame then leaves that shape out
// of the row. The scale replaces the template's own, unlike in the drag game, where objectScale
// multiplies it.
GameObject* ShapeSelectionTapGame::PlaceShape(const lesson::TemplateRef& t) {
    GameObject* area = tapNormalArea.Get();
    if (!area || !t || !t->root) return nullptr;
    GameObject* copy = gameObject().world()->Instantiate(*t->root, &area->transform());
    copy->transform().SetLocalScale({objectScale, objectScale, objectScale});
    return copy;
}

GameObject* ShapeSelectionMatrixGame::PlaceShape(const lesson::TemplateRef& t) {
    GameObject* area = matrixArea.Get();
    if (!area || !t || !t->root) return nullptr;
    auto* cells = area->GetComponent<lesson::Container>();
    if (!cells) cells = area->AddComponent<lesson::Container>();
    // Created without a parent because the container picks the cell. Scale and position are local
    // to the parent, so they are set only once the shape sits in its cell.
    GameObject* copy = gameObject().world()->Instantiate(*t->root, nullptr);
    cells->SetNextObjectParent(*copy, true);
    copy->transform().SetLocalScale({objectScale, objectScale, objectScale});
    shapes::CentreInParent(*copy);
    return copy;
}

void ShapeSelectionTapGame::SetUpGame() {
    const bool grid = DistractorDeck() == TypeOfElement::Matrix;
    // Only the area that PlaceShape will fill is required: the matrix area for a grid, the normal
    // tap area otherwise.
    if (!lesson::GetRoundVariables(*this) || !(grid ? matrixArea : tapNormalArea)) {
        lesson::ReturnToExerciseSelection(*this, std::string(ClassName()) + " on '" + gameObject().path() +
                                                     "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    if (correctObjectsToInstantiate.empty()) {
        // Nothing to ask for: no round of this layout can be won.
        lesson::ReturnToExerciseSelection(*this, std::string(ClassName()) + " on '" + gameObject().path() +
                                                     "': correctObjectsToInstantiate is empty, so no shape can be asked for");
        return;
    }
    // Kept in a member because CheckAnswer compares its count with it and SetGameText takes the
    // plural from it; the total is needed only while dealing.
    answer = RandomBetween(correctObjectsMin, correctObjectsMax);
    int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    const int types = RandomBetween(objectTypesMin, objectTypesMax);
    if (answer < 1 || answer > total) {
        // A round that could never be won is never shown: at least one asked shape, and room for all.
        engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() + "': the level row asks for " +
                           std::to_string(answer) + " of " + std::to_string(total) +
                           " shapes; it is played with every asked shape on screen");
        // The answer is raised first so that the total is measured against the corrected value: 0
        // of 0 becomes 1 of 1, and 4 of 3 becomes 4 of 4.
        answer = std::max(answer, 1);
        total = std::max(total, answer);
    }
    lesson::TemplateList distractors = GetElementsListToInstantiate(types, DistractorDeck());

    if (distractors.empty() && total > answer)
        engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() +
                           "': no other shapes were dealt; every shape of the round is of the asked kind");
    lesson::TemplateList chosen;
    // The first `answer` draws come from the asked templates and the rest from the other shapes:
    // with 2 of 5, draws 0 and 1 are asked ones and 2 to 4 are not. Nothing is taken out of either
    // list, so one template can appear several times and a list of one can fill any number of
    // places.
    for (int i = 0; i < total; ++i) {
        const lesson::TemplateList& from = i < answer || distractors.empty() ? correctObjectsToInstantiate : distractors;
        chosen.push_back(from[size_t(engine::Random::Shared().Range(0, int(from.size())))]);
    }
    // Shuffled before placing, since the list was built with the asked shapes in front and they
    // would otherwise be placed first every round.
    for (auto& t : lesson::DeckSystem::GetShuffleList(chosen)) {
        GameObject* copy = PlaceShape(t);
        if (!copy) continue;
        tapeableObjects.push_back(copy->handle());
        AnswerOf(*copy);
    }
    SetTypeScript(tapeableObjects, TypeOfElement::Tapeable);
    // The marking loop takes the Tapeable and the ResponseObject of each shape for granted, so
    // AnswerOf and SetTypeScript have to run before it.
    std::set<std::string> asked = KindsOf(correctObjectsToInstantiate);
    for (auto& h : tapeableObjects) {
        GameObject* o = h.Get();
        if (!o) continue;
        o->GetComponent<Tapeable>()->tapped = true;  // taps reach the game through the ResponseObject only
        // Marked by kind and not by the list a shape was drawn from. A shape of an asked kind
        // dealt from the other deck is therefore right too, and there can be more right shapes
        // than `answer`; any `answer` of them win.
        o->GetComponent<ResponseObject>()->isCorrectAnswer = asked.contains(KindOf(*o));
    }
    SetGameText(GameTextType::Instruction);
}

void ShapeSelectionTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    // Switched off before judging, so that the same shape cannot be tapped again and counted
    // twice.
    ActivateRaycaster(*obj, false);
    if (auto* tap = obj->GetComponent<Tapeable>()) tap->PlayTouchAnim();
    // The aura shows which shape was chosen, so it is lit for wrong answers as well as right ones.
    if (auto* look = obj->GetComponent<ColorObject>()) look->SetAuraEnabled(true);
    if (!correctAnswer) {
        lesson::JudgeAnswer(*this, obj, false);
        return;
    }
    ++cont;
    lesson::Celebrate(*this, *obj);
    // The count rises by one for each right tap, so equality is met exactly once: with an answer
    // of 3, on the third right shape.
    if (cont == answer) GameEnd(true);
}

// Has to run after the answer is drawn, because one asked shape takes the singular and more take
// the plural. The noun is that of the first template, whichever templates were dealt.
void ShapeSelectionTapGame::SetGameText(GameTextType gameTextType) {
    int noun = correctObjectsToInstantiate.empty() ? -1 : LoadTextId(correctObjectsToInstantiate.front());
    if (noun < 0)
        engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() +
                           "': the first asked template has no LoadText naming it; the sentence goes without its noun");
    SayWithNoun(*this, gameTextType, noun, answer > 1);
}

// Counts the direct children of the container, each one a cell. A missing path gives 0, the same
// as a container without cells, and CheckLayout reports both alike.
int ShapeSelectionTapGame::GridCells() const {
    const engine::Transform* holder = gameObject().transform().Find("GameAreas/MatrixArea/container");
    return holder ? holder->childCount() : 0;
}

std::vector<std::string> ShapeSelectionTapGame::CheckLayout() const {
    shapes::Problems problems;
    const bool grid = DistractorDeck() == TypeOfElement::Matrix;
    const std::string self = ClassName();
    // The label is looked up only in the else branch because front() may not be called on an empty
    // list.
    if (correctObjectsToInstantiate.empty())
        problems.Field(self + ".correctObjectsToInstantiate", "empty: the round has no shape to ask for");
    else if (LoadTextId(correctObjectsToInstantiate.front()) < 0)
        problems.Field(self + ".correctObjectsToInstantiate", "its first template has no LoadText naming the kind");
    shapes::Pools pools = shapes::PoolsOf(gameObject());
    if ((grid ? pools.matrix : pools.tap).empty())
        problems.Field(std::string("ObjectsContainer.") + (grid ? "matrixElements" : "tapElements"),
                       "empty: no other shapes to tap among the asked ones");
    if (grid && GridCells() == 0)
        problems.Field("GameAreas/MatrixArea", "has no child \"container\" with cells \"0\", \"1\", ...");
    return problems.take();
}

std::vector<std::string> ShapeSelectionTapGame::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems problems;
    if (r.correctObjectsMin < 1)
        problems.Column("CorrectObjects", "a round must ask for at least one shape, not " +
                                              std::to_string(r.correctObjectsMin) + " (it could never be won)");
    // The two numbers are drawn independently, so the smallest total has to hold the largest
    // answer. With NumberObjects 3 to 6 and CorrectObjects 1 to 4, a round could draw 4 of 3, and
    // the row is reported.
    if (r.numberObjectsMin < r.correctObjectsMax)
        problems.Column("NumberObjects", "a round of " + std::to_string(r.numberObjectsMin) + " shapes cannot hold the " +
                                             std::to_string(r.correctObjectsMax) + " asked ones (CorrectObjects)");
    // -1 means that there is no grid and so no limit. A grid whose container is missing gives 0,
    // and then every row that can deal a shape is reported.
    const int cells = DistractorDeck() == TypeOfElement::Matrix ? GridCells() : -1;
    if (cells >= 0 && r.numberObjectsMax > cells)
        problems.Column("NumberObjects", std::to_string(r.numberObjectsMax) + " shapes do not fit the " +
                                             std::to_string(cells) + " cells of the grid");
    return problems.take();
}

// ---- Drag and drop -----------------------------------------------------------------------

void ShapeSelectionDragAndDropGame::Start() { StartRound(); }

// Serves both as the check that a new round can be won and as the test that ends it. Shapes whose
// kind has no zone do not count: with one "Circulo" zone and only a "Cuadrado" left loose, the
// answer is no.
bool ShapeSelectionDragAndDropGame::AnyShapeLeftForAZone() const {
    std::set<std::string> zones;
    for (auto& z : dropeableObjects)
        if (GameObject* o = z.Get()) zones.insert(KindOf(*o));
    return std::any_of(drageableObjects.begin(), drageableObjects.end(), [&](const lesson::ObjectRef& s) {
        return s && zones.contains(KindOf(*s));
    });
}

// The zones are placed before the shapes because, without asked templates, the shapes are drawn to
// fit the kinds in `placed`.
void ShapeSelectionDragAndDropGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        lesson::ReturnToExerciseSelection(*this, "ShapeSelectionDragAndDropGame on '" + gameObject().path() +
                                                     "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    answer = RandomBetween(correctObjectsMin, correctObjectsMax);
    const int total = RandomBetween(numberObjectsMin, numberObjectsMax);
    const int zones = RandomBetween(areasMin, areasMax);
    engine::World& world = *gameObject().world();
    lesson::ObjectsContainer& decks = *objectsContainer;

    // The zones, each of a kind not placed yet while the deck can give one.
    std::set<std::string> placed;
    for (int i = 0; i < zones; ++i) {
        lesson::TemplateRef zone;
        // Draws again until the kind is new. When the draws run out, the last zone drawn is still
        // used and only a warning is logged, so a deck of two kinds asked for three zones shows
        // one kind twice. An empty draw ends the loop with fewer zones.
        bool distinct = lesson::RedrawUntil([&] { zone = decks.GetDropElement(); },
                                            [&] { return zone && zone->root && !placed.contains(KindOf(zone->root->name())); });
        if (!zone || !zone->root) break;
        if (!distinct)
            engine::Log::Warning("ShapeSelectionDragAndDropGame on '" + gameObject().path() + "': the drop deck gave no zone of a new kind in " +
                                 std::to_string(lesson::kMaxDraws) + " deals; a zone of the kind \"" +
                                 KindOf(zone->root->name()) + "\" is shown twice");
        placed.insert(KindOf(zone->root->name()));
        GameObject* copy = world.Instantiate(*zone->root, &dropArea->transform());
        copy->transform().SetPosition(dropArea->transform().position());
        // Multiplies the template's own scale, so templates of different sizes keep their
        // proportions.
        copy->transform().SetLocalScale(copy->transform().localScale() * dropObjectScale);
        dropeableObjects.push_back(copy->handle());
    }
    SetTypeScript(dropeableObjects, TypeOfElement::DropZone);
    // Each zone needs a container to receive its shapes; one that came with the template is kept,
    // along with its cells.
    for (auto& z : dropeableObjects)
        if (!z->GetComponent<lesson::Container>()) z->AddComponent<lesson::Container>();

    lesson::TemplateList loose;
    // With asked templates, a total of 6 and an answer of 2 take 4 shapes from the drag deck and
    // the first 2 asked templates in list order, each at most once. If the list is shorter than
    // the answer, the round simply has fewer shapes.
    if (!correctObjectsToInstantiate.empty()) {
        loose = GetElementsListToInstantiate(total - answer, TypeOfElement::Draggable);
        for (int i = 0; i < answer && i < int(correctObjectsToInstantiate.size()); ++i)
            loose.push_back(correctObjectsToInstantiate[size_t(i)]);
    } else {
        // Without asked templates this is a sorting round, and a shape is kept only if its kind
        // has a zone. A place for which no such shape turns up is left out, so the row can be
        // shorter than the total.
        for (int i = 0; i < total; ++i) {
            lesson::TemplateRef shape;
            if (lesson::RedrawUntil([&] { shape = decks.GetDragElement(); },
                                    [&] { return shape && shape->root && placed.contains(KindOf(shape->root->name())); }))
                loose.push_back(shape);
        }
    }
    for (auto& t : lesson::DeckSystem::GetShuffleList(loose)) {
        if (!t || !t->root) continue;
        GameObject* copy = world.Instantiate(*t->root, &dragArea->transform());
        copy->transform().SetPosition(dragArea->transform().position());
        copy->transform().SetLocalScale(copy->transform().localScale() * objectScale);
        drageableObjects.push_back(copy->handle());
    }
    // Has to wait until the last shape is in the area: a shape added after the groups are switched
    // off would not be arranged.
    shapes::FreezeLayout(*dragArea);
    SetTypeScript(drageableObjects, TypeOfElement::Draggable);
    // Only logged: the round is still shown and played.
    if (!AnyShapeLeftForAZone())
        engine::Log::Error("ShapeSelectionDragAndDropGame on '" + gameObject().path() +
                           "': no loose shape has the kind of a zone; the round cannot be won");
    // Sorting rounds have no asked kind, so they use the other sentence, which goes without a
    // noun.
    SetGameText(correctObjectsToInstantiate.empty() ? GameTextType::Auxiliar : GameTextType::Instruction);
}

// Judges a released shape by the zone it was let go over. Let go anywhere else, it counts neither
// as right nor as wrong and can be dragged again.
void ShapeSelectionDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    GameObject* zone = lesson::Draggable::underObject.Get();
    if (!zone) return;
    if (KindOf(*zone) != KindOf(*obj)) {
        // The shape stays where it was dropped and takes no further part.
        lesson::JudgeAnswer(*this, obj, false);
        return;
    }
    auto* cells = zone->GetComponent<lesson::Container>();
    if (!cells) cells = zone->AddComponent<lesson::Container>();
    // A zone with cells takes the shape into one of them, where it is centred. When the zone
    // itself becomes the parent, the shape is not centred.
    cells->SetNextObjectParent(*obj, false);
    if (obj->parent() != zone) shapes::CentreInParent(*obj);  // it went into a cell
    // The placed shape must leave the list before the test at the end, or it would still count as
    // one waiting for its zone and the round would not finish. References to objects that no
    // longer exist go with it.
    std::erase_if(drageableObjects, [&](const lesson::ObjectRef& s) { return s.Get() == obj || !s; });
    auto* fade = obj->GetComponent<foundation::Fade>();
    if (!fade) fade = obj->AddComponent<foundation::Fade>();
    StartRoutine(fade->FadeAnimation(1, 1));
    lesson::Celebrate(*this, *obj);
    // The round ends when nothing loose fits a zone, not when nothing is loose: with a "Circulo"
    // zone and two "Circulo" and one "Cuadrado" to drag, the second "Circulo" wins.
    if (!AnyShapeLeftForAZone()) GameEnd(true);
}

void ShapeSelectionDragAndDropGame::SetGameText(GameTextType gameTextType) {
    // Staying at -1 is normal in a sorting round and is not logged; only an asked template without
    // its label is an error. The noun is given in the plural even when a single shape is asked
    // for.
    int noun = -1;
    if (!correctObjectsToInstantiate.empty()) {
        noun = LoadTextId(correctObjectsToInstantiate.front());
        if (noun < 0)
            engine::Log::Error("ShapeSelectionDragAndDropGame on '" + gameObject().path() +
                               "': the first asked template has no LoadText naming it; the sentence goes without its noun");
    }
    SayWithNoun(*this, gameTextType, noun, true);
}

std::vector<std::string> ShapeSelectionDragAndDropGame::CheckLayout() const {
    shapes::Problems problems;
    shapes::Pools pools = shapes::PoolsOf(gameObject());
    // Taken as kinds and not as entries, so a drop deck holding only empty entries is reported as
    // having no zone.
    std::set<std::string> zoneKinds = KindsOf(pools.drop);
    if (zoneKinds.empty()) problems.Field("ObjectsContainer.dropElements", "empty: the round has no zone");
    if (!correctObjectsToInstantiate.empty()) {
        std::set<std::string> askedKinds = KindsOf(correctObjectsToInstantiate);
        if (askedKinds.size() > 1)
            problems.Field("ShapeSelectionDragAndDropGame.correctObjectsToInstantiate",
                           "holds the kinds " + Join(askedKinds) + "; the asked shapes are of one kind");
        if (LoadTextId(correctObjectsToInstantiate.front()) < 0)
            problems.Field("ShapeSelectionDragAndDropGame.correctObjectsToInstantiate",
                           "its first template has no LoadText naming the kind");
        // Each zone kind is checked by itself because the round may show any of them alone. With
        // "Circulo" asked and a "Cuadrado" zone in the deck, a round could show just the
        // "Cuadrado" zone and have no asked shape for it.
        for (auto& kind : zoneKinds)
            if (!askedKinds.contains(kind))
                problems.Field("ObjectsContainer.dropElements",
                               "a zone of the kind \"" + kind + "\" takes none of the asked shapes (" + Join(askedKinds) +
                                   "); a round showing it could not be won");
    } else {
        if (pools.drag.empty()) problems.Field("ObjectsContainer.dragElements", "empty: no shapes to sort");
        std::set<std::string> shapeKinds = KindsOf(pools.drag);
        // The same check for sorting, against the drag deck. Shape kinds without a zone are not
        // reported, since SetUpGame passes them over when it draws.
        for (auto& kind : zoneKinds)
            if (!shapeKinds.contains(kind))
                problems.Field("ObjectsContainer.dragElements",
                               "no shape of the kind \"" + kind + "\" for its zone; a round showing only that zone "
                               "could not be won");
    }
    return problems.take();
}

std::vector<std::string> ShapeSelectionDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems problems;
    const bool asked = !correctObjectsToInstantiate.empty();
    // Counts kinds and not templates: "Circulo_rojo" and "Circulo_azul" in the drop deck make one,
    // so a row asking for two zones is reported.
    const size_t zoneKinds = KindsOf(shapes::PoolsOf(gameObject()).drop).size();
    if (asked && r.correctObjectsMin < 1)
        problems.Column("CorrectObjects", "a round must bring at least one asked shape, not " +
                                              std::to_string(r.correctObjectsMin));
    // Compares the smallest total with the largest answer, which also keeps the number of shapes
    // that SetUpGame takes from the drag deck from going below zero.
    if (asked && r.numberObjectsMin < r.correctObjectsMax)
        problems.Column("NumberObjects", "a round of " + std::to_string(r.numberObjectsMin) + " shapes cannot hold the " +
                                             std::to_string(r.correctObjectsMax) + " asked ones (CorrectObjects)");
    // Asked templates are not repeated within a round, so the length of their list is the limit.
    if (asked && r.correctObjectsMax > int(correctObjectsToInstantiate.size()))
        problems.Column("CorrectObjects", "asks for up to " + std::to_string(r.correctObjectsMax) +
                                              " shapes and the layout has " +
                                              std::to_string(correctObjectsToInstantiate.size()) + " asked templates");
    if (r.areasMin < 1) problems.Column("Areas", "a round needs at least one zone");
    if (r.areasMax > int(zoneKinds))
        problems.Column("Areas", std::to_string(r.areasMax) + " zones, but the drop deck has " + std::to_string(zoneKinds) +
                                     " kinds; two zones would show one kind");
    // CorrectObjects plays no part in how a sorting round is dealt, so only the total is checked
    // here.
    if (!asked && r.numberObjectsMin < 1) problems.Column("NumberObjects", "a round needs a shape to sort");
    return problems.take();
}

}  // namespace minigames
