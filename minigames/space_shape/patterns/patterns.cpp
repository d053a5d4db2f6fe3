/*
 * Runs two minigames on repeating patterns: copying a model row piece by piece, and choosing the
 * piece that ends a row of nine. SetUpGame finds the areas, draws a digit pattern, deals a
 * template for each kind and builds the row and the loose pieces. Each drop then reaches
 * ObjectEffect, which moves the piece and the hole marker through the slots of the row's Container
 * and compares names with the expected kinds. Update follows the drag state held statically by
 * Draggable and has a dragged piece lifted out of its frame container.
 */
#include "minigames/space_shape/patterns/patterns.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "foundation/effects/fade.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/patterns/pattern_row.hpp"
#include "minigames/space_shape/shapes/shape_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::ColorObject;
using lesson::Container;
using lesson::Draggable;
using lesson::RandomBetween;
using patterns::PieceIn;
using patterns::SlotsOf;

namespace {

constexpr const char* kHoleName = "hueco";
constexpr const char* kFrameContainer = "FrameObjectsContainer";

// Searches below the round's layout when there is one, otherwise below the game's own object. Null
// when the area is missing.
GameObject* AreaOf(const lesson::Game& game, const char* name) {
    const GameObject* root = game.gameLayout ? game.gameLayout.Get() : &game.gameObject();
    engine::Transform* t = root->transform().Find(std::string(lesson::Game::kGameAreasName) + "/" + name);
    return t ? &t->gameObject() : nullptr;
}

GameObject* AreasOf(const lesson::Game& game) {
    const GameObject* root = game.gameLayout ? game.gameLayout.Get() : &game.gameObject();
    engine::Transform* t = root->transform().Find(lesson::Game::kGameAreasName);
    return t ? &t->gameObject() : nullptr;
}

// Adds the Container on first use and returns that same one later, so its `index` persists between
// calls. Callers set it to 0 when the search for a free slot must start at the first slot.
Container& HolderOf(GameObject& row) {
    auto* c = row.GetComponent<Container>();
    return c ? *c : *row.AddComponent<Container>();
}

// Whether the drag under way holds a thing of a frame container (whose cells would draw over it).
GameObject* LiftableDrag() {
    if (!Draggable::dragging) return nullptr;
    GameObject* dragged = Draggable::draggedObject.Get();
    // A framed piece sits in a cell and the cell in the container, so the name is tested two
    // levels up.
    if (!dragged || !dragged->parent() || !dragged->parent()->parent()) return nullptr;
    return dragged->parent()->parent()->name() == kFrameContainer ? dragged : nullptr;
}

// Takes a handle and not a pointer, because the piece may be gone when the wait ends; it is
// resolved only afterwards. The piece moves up to the areas' object and keeps its place on screen.
engine::Routine Lift(lesson::Game& game, lesson::ObjectRef obj) {
    co_await engine::WaitSeconds(0.25f);
    GameObject* o = obj.Get();
    GameObject* areas = AreasOf(game);
    if (o && areas) o->transform().SetParent(&areas->transform(), true);
}

// Looks only at entries before `i`, and reads `root` without a test, so the entries up to `i` must
// be filled.
bool Repeats(const lesson::TemplateList& kinds, size_t i) {
    for (size_t j = 0; j < i; ++j)
        if (kinds[j]->root->name() == kinds[i]->root->name()) return true;
    return false;
}

// The round's kinds: the next k drag cards, and a third kind when asked for. A deal that crosses
// the end of the deck may bring a card twice; such a card is dealt again (at most 100 times), so
// that every digit of the pattern stands for a kind of its own.
lesson::TemplateList DealKinds(lesson::Game& game, int k, bool third) {
    lesson::ObjectsContainer& decks = *game.objectsContainer;
    lesson::TemplateList kinds = decks.GetDragElements(k);
    // The third kind comes from the drag deck if that holds at least three cards, otherwise from
    // the auxiliary deck.
    if (third) kinds.push_back(decks.GetDragElementsSize() >= 3 ? decks.GetDragElement() : decks.GetAuxiliarElement());
    // Empty cards go first, since Repeats reads the root of every entry it compares.
    std::erase_if(kinds, [](const lesson::TemplateRef& t) { return !t || !t->root; });
    for (size_t i = 1; i < kinds.size(); ++i) {
        if (!Repeats(kinds, i)) continue;
        // A repeated card is replaced from the deck it came from. With k = 2 and a drag deck of
        // two cards, index 1 redraws from the drag deck and index 2 from the auxiliary one.
        const bool fromDrag = i < size_t(k) || decks.GetDragElementsSize() >= 3;
        // The new card is tested for being filled before Repeats looks into it.
        if (!lesson::RedrawUntil([&] { kinds[i] = fromDrag ? decks.GetDragElement() : decks.GetAuxiliarElement(); },
                                 [&] { return kinds[i] && kinds[i]->root && !Repeats(kinds, i); }))
            engine::Log::Warning("pattern game on '" + game.gameObject().path() + "': no kind unlike the others in " +
                                 std::to_string(lesson::kMaxDraws) + " deals; two digits show one kind");
        // If the last redraw left an empty card, the first kind takes its place, so the list keeps
        // its length and no digit loses its template.
        if (!kinds[i] || !kinds[i]->root) kinds[i] = kinds[0];
    }
    return kinds;
}

// A missing row counts as no slots, so the callers report it as a row that is too short.
int Slots(const engine::GameObject& layout, const std::string& rowPath) {
    const engine::Transform* row = layout.transform().Find(rowPath);
    return row ? int(SlotsOf(row->gameObject()).size()) : 0;
}

// Set-up looks for the hole in slot "0" only, so the layout has to keep it there, even for the
// game that later moves it to the ninth slot.
bool HoleFirst(const engine::GameObject& layout, const std::string& rowPath) {
    const engine::Transform* row = layout.transform().Find(rowPath);
    std::vector<GameObject*> slots = row ? SlotsOf(row->gameObject()) : std::vector<GameObject*>{};
    return !slots.empty() && lesson::DirectChild(*slots.front(), kHoleName);
}

// The checks both games make of their rows, kinds and robot.
void CheckRowsAndKinds(shapes::Problems& problems, const engine::GameObject& layout, bool robot, bool third,
                       int slotsNeeded, bool withModel) {
    const std::string answerPath = robot ? "GameAreas/DropArea/robot/cuerpo/Cuerpo_GRID" : "GameAreas/DropArea";
    const std::string modelPath = robot ? "GameAreas/ExampleArea/robot/cuerpo/Cuerpo_GRID" : "GameAreas/ExampleArea";
    if (Slots(layout, answerPath) < slotsNeeded)
        problems.Field(answerPath, "holds " + std::to_string(Slots(layout, answerPath)) + " slots under \"container\"; the row needs " +
                                       std::to_string(slotsNeeded));
    if (!HoleFirst(layout, answerPath)) problems.Field(answerPath, "its slot \"0\" holds no hole \"hueco\"");
    if (withModel && Slots(layout, modelPath) < slotsNeeded)
        problems.Field(modelPath, "holds " + std::to_string(Slots(layout, modelPath)) + " slots under \"container\"; the model needs " +
                                      std::to_string(slotsNeeded));
    if (robot) {
        const engine::Transform* body = layout.transform().Find("GameAreas/DropArea/robot/cuerpo");
        const auto* animator = body ? body->gameObject().GetComponent<engine::Animator>() : nullptr;
        // Winning sets this bool on the receiving robot, so its controller must know the
        // parameter; a negative index means it does not.
        if (!animator || !animator->controller || animator->controller->FindParameter("loadAnim") < 0)
            problems.Field("GameAreas/DropArea/robot/cuerpo", "no Animator with the bool \"loadAnim\" for the robot's dance");
    }
    shapes::Pools pools = shapes::PoolsOf(layout);
    if (pools.drag.empty()) problems.Field("ObjectsContainer.dragElements", "empty: the pattern has no kinds");
    // The same rule as in DealKinds: the auxiliary deck matters only when the drag deck has fewer
    // than three cards.
    if (third && pools.drag.size() < 3 && pools.auxiliar.empty())
        problems.Field("ObjectsContainer.auxiliarElements", "empty, and the drag deck holds fewer than three kinds: "
                                                            "no third kind for the patterns of three");
    for (auto& t : pools.drag)
        if (t && t->root && !t->root->GetComponent<ColorObject>())
            problems.Field("ObjectsContainer.dragElements", "the piece '" + t->path + "' has no ColorObject");
}

void CheckKindRows(shapes::Problems& problems, const engine::GameObject& layout, const lesson::GameRoundParams& r) {
    shapes::Pools pools = shapes::PoolsOf(layout);
    // With a single kind, digit 1 would find no template, GetElementsFromString would fail and the
    // round would be abandoned.
    if (r.objectTypesMin < 2)
        problems.Column("ObjectTypes", "a pattern uses two kinds at least; " + std::to_string(r.objectTypesMin) +
                                             " would leave a digit without its kind");
    if (r.objectTypesMax > int(pools.drag.size()))
        problems.Column("ObjectTypes", std::to_string(r.objectTypesMax) + " kinds, but the drag deck has " +
                                             std::to_string(pools.drag.size()) + "; one kind would stand for two digits");
}

}  // namespace

// ---- Patterns ------------------------------------------------------------------------------

void Patterns::Start() { StartRound(); }

// `cont` counts the pieces now in the answer row, so it must return to 0 along with the cleared
// pieces. `answer` is drawn anew in SetUpGame.
void Patterns::ResetVariables() {
    draggeableObjects.clear();
    cont = 0;
    pattern.clear();
    kinds.clear();
}

// Stores handles to the two rows, the hole and, for robots, the animator. It reports false when
// something the round needs is missing, and SetUpGame then leaves the round.
bool Patterns::GetVariables() {
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) return false;
    GameObject* example = AreaOf(*this, "ExampleArea");
    exampleArea = example ? example->handle() : lesson::ObjectRef();
    if (!example) return false;
    GameObject* answerRow = robot ? patterns::RobotChest(*dropArea) : dropArea.Get();
    GameObject* modelRow = robot ? patterns::RobotChest(*example) : example;
    if (!answerRow || !modelRow) return false;
    if (robot) {
        // The animator is looked up before `dropArea` becomes the chest, because its path starts
        // at the area.
        robotAnimator = patterns::RobotAnimator(*dropArea);
        dropArea = answerRow->handle();  // the chest is the row
    }
    answerRow_ = answerRow->handle();
    modelRow_ = modelRow->handle();
    std::vector<GameObject*> slots = SlotsOf(*answerRow);
    GameObject* hole = slots.empty() ? nullptr : lesson::DirectChild(*slots.front(), kHoleName);
    empty = hole ? hole->handle() : lesson::ObjectRef();
    return hole != nullptr;
}

void Patterns::SetUpGame() {
    if (!GetVariables()) {
        lesson::ReturnToExerciseSelection(*this, "Patterns on '" + gameObject().path() +
                                                     "': the layout lacks its areas, rows or hole; the round cannot be set up");
        return;
    }
    // `answer` is the length of the row, and so the number of pieces that completes it.
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    const int k = RandomBetween(objectTypesMin, objectTypesMax);
    // Both ends can be drawn. For rows of eight, indices 0 to 9 are the two-kind patterns, and 12
    // is the last row of the table. With a third kind allowed, two-kind patterns can still come
    // up. A length other than 6 or 8 leaves `pattern` empty.
    if (answer == 8)
        pattern = patterns::kPatterns8[size_t(RandomBetween(0, useThirdElement ? 12 : patterns::kTwoKindRows8 - 1))];
    else if (answer == 6)
        pattern = patterns::kPatterns6[size_t(RandomBetween(0, useThirdElement ? 8 : patterns::kTwoKindRows6 - 1))];
    kinds = DealKinds(*this, k, useThirdElement);
    lesson::TemplateList sequence;
    // The empty pattern is tested on its own, because GetElementsFromString accepts it and returns
    // true with an empty sequence.
    if (pattern.empty() || !patterns::GetElementsFromString(pattern, kinds, sequence)) {
        lesson::ReturnToExerciseSelection(
            *this, "Patterns on '" + gameObject().path() + "': " +
                       (pattern.empty() ? "rows of " + std::to_string(answer) + " have no pattern (NumberObjects is 6 or 8)"
                                        : "the pattern \"" + pattern + "\" needs " +
                                              std::to_string(patterns::KindsUsed(pattern)) + " kinds and " +
                                              std::to_string(kinds.size()) + " were dealt"));
        return;
    }
    engine::World& world = *gameObject().world();
    GameObject& model = *modelRow_;
    GameObject& row = *answerRow_;
    patterns::ShowSlots(model, answer);
    patterns::ShowSlots(row, answer);

    // The model row, slot by slot; in a monochromatic round all in the first thing's colour.
    Container& modelSlots = HolderOf(model);
    int modelColour = -1;
    for (auto& t : sequence) {
        GameObject* copy = world.Instantiate(*t->root, &dragArea->transform());
        copy->transform().SetLocalScale(copy->transform().localScale() * objectScale);
        modelSlots.SetNextObjectParent(*copy, false);
        shapes::CentreInParent(*copy);
        // The model is only to be looked at, so its pieces do not take part in raycasts.
        ActivateRaycaster(*copy, false);
        auto* look = copy->GetComponent<ColorObject>();
        if (!look) continue;
        look->Inicialization();
        if (!monochromatic) continue;
        // -1 means no colour is chosen yet: the first piece with a ColorObject sets it and the
        // later ones are painted to match.
        if (modelColour < 0) {
            modelColour = look->colorIndex;
        } else {
            look->SetColorElements(modelColour);
            look->ChangeMonochromaticIndex(modelColour);
        }
    }

    // The loose pieces; in a monochromatic round all in one colour other than the model's.
    int pieceColour = -1;
    // The same sequence is shuffled, so the loose pieces are exactly those the model needs:
    // "00110011" gives four of kind 0 and four of kind 1.
    for (auto& t : lesson::DeckSystem::GetShuffleList(sequence)) {
        GameObject* copy = world.Instantiate(*t->root, &dragArea->transform());
        copy->transform().SetLocalScale(copy->transform().localScale() * objectScale);
        draggeableObjects.push_back(copy->handle());
        auto* look = copy->GetComponent<ColorObject>();
        if (!look) continue;
        // Its variants are known only once it is set up: the colour is drawn after that.
        look->Inicialization();
        if (!monochromatic) continue;
        if (pieceColour < 0) {
            // Colours are redrawn until one differs from the model's. If none does within the
            // allowed draws, the last one is kept and logged.
            if (!lesson::RedrawUntil([&] { look->SetRandomColorElements(); },
                                     [&] { return look->colorIndex != modelColour; }))
                engine::Log::Warning("Patterns on '" + gameObject().path() + "': the pieces have one colour; they show "
                                     "the model's");
            pieceColour = look->colorIndex;
        } else {
            look->SetColorElements(pieceColour);
            look->ChangeMonochromaticIndex(pieceColour);
        }
    }
    patterns::SpreadInRow(*dragArea, draggeableObjects);
    SetTypeScript(draggeableObjects, TypeOfElement::Draggable);
    SetTypeScript(row, TypeOfElement::DropZone);
    HolderOf(row).index = 0;
    SetGameText(GameTextType::Instruction);
    // A Fade already on the hole is reused, so it gets a second one in no case.
    auto* blink = empty->GetComponent<foundation::Fade>();
    if (!blink) blink = empty->AddComponent<foundation::Fade>();
    StartRoutine(blink->Blink(0.75f, 0, 1, 0.25f));
}

// Handles both directions: a loose piece goes into the row, and a placed one comes out again. The
// hole stays in the lowest empty slot throughout, and the row is judged only when it is full.
void Patterns::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj || !answerRow_ || !empty) return;
    auto* drag = obj->GetComponent<Draggable>();
    if (!drag) return;
    GameObject& row = *answerRow_;
    GameObject& hole = *empty;
    Container& holder = HolderOf(row);
    GameObject* areas = AreasOf(*this);
    // The flag doubles as the record of where the piece is: false while it is loose, true while it
    // sits in the row. Each branch flips it at its end.
    if (!drag->callCheckObjectEffectWithoutUnderObject) {
        ++cont;
        // The last piece leaves no slot for the hole, so it is taken out of the row and hidden.
        if (cont == answer) {
            hole.transform().SetParent(&(areas ? *areas : row).transform(), true);
            hole.SetActive(false);
        } else {
            // The hole moves before the piece does, to free its slot. On the first drop it goes
            // from slot 0 to slot 1, and the piece then takes slot 0.
            holder.SetNextObjectParent(hole, false);  // the next free slot after its own
            shapes::CentreInParent(hole);
        }
        holder.index = 0;
        holder.SetNextObjectParent(*obj, false);  // the slot the hole has just left
        shapes::CentreInParent(*obj);
        lesson::Celebrate(*this, *obj);
        drag->callCheckObjectEffectWithoutUnderObject = true;
    } else {
        --cont;
        obj->transform().SetParent(&dragArea->transform(), true);  // it stays where it was released
        // The hole leaves its slot before the search, so that slot counts as free too. With pieces
        // in 0, 1 and 2 and the hole in 3, taking out piece 1 puts the hole in 1; the next piece
        // lands there and the hole returns to 3.
        hole.transform().SetParent(&(areas ? *areas : row).transform(), true);
        hole.SetActive(true);
        holder.index = 0;
        holder.SetNextObjectParent(hole, false);  // the lowest empty slot, where the next piece lands
        shapes::CentreInParent(hole);
        holder.index = 0;
        drag->callCheckObjectEffectWithoutUnderObject = false;
    }
    // An unfinished row is not judged; the piece gets its raycasts back so that it can be moved
    // again.
    if (cont != answer) {
        drag->ActivateRaycaster(true);
        return;
    }
    if (!CheckCorrectPattern()) {
        // The whole row is passed as the object of the wrong answer, since the order and not one
        // piece is at fault.
        lesson::JudgeAnswer(*this, &row, false);
        return;
    }
    if (robot) {
        if (engine::Animator* a = robotAnimator.Get()) a->SetBool("loadAnim", true);
        GameEnd(true, 4);
    } else {
        GameEnd(true);
    }
}

bool Patterns::CheckCorrectPattern() const {
    if (!answerRow_ || !modelRow_) return false;
    std::vector<GameObject*> row = SlotsOf(*answerRow_), model = SlotsOf(*modelRow_);
    for (int i = 0; i < cont; ++i) {
        if (size_t(i) >= row.size() || size_t(i) >= model.size()) return false;
        // The hole is excluded in the answer row only; the model row has none, hence the null
        // below.
        GameObject* placed = PieceIn(*row[size_t(i)], empty.Get());
        GameObject* wanted = PieceIn(*model[size_t(i)], nullptr);
        // Kinds are compared by name and colour is left out, which is what lets a monochromatic
        // round use different colours for model and pieces.
        if (!placed || !wanted || !patterns::SameKind(*placed, *wanted)) return false;
    }
    return true;
}

// The sentence has no variable parts. The lists are emptied first so that nothing from an earlier
// sentence reaches SetText.
void Patterns::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// `dragging` lets one lift start per drag, although this runs repeatedly while the piece is held.
// Once lifted, the piece no longer has the frame container two levels up, so the flag falls back
// without starting another lift.
void Patterns::Update() {
    GameObject* lifted = LiftableDrag();
    if (!lifted) {
        dragging = false;
        return;
    }
    if (dragging) return;
    dragging = true;
    StartRoutine(UpdateContainer(lifted->handle()));
}

engine::Routine Patterns::UpdateContainer(lesson::ObjectRef obj) { return Lift(*this, obj); }

std::vector<std::string> Patterns::CheckLayout() const {
    shapes::Problems problems;
    // Eight slots are asked of both rows even if the level plays six, as ShowSlots hides the
    // surplus.
    CheckRowsAndKinds(problems, gameObject(), robot, useThirdElement, 8, true);
    return problems.take();
}

std::vector<std::string> Patterns::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems problems;
    // A range draws every length between its ends: only 6 or 8 alone can be played.
    const bool lengthOk = r.numberObjectsMin == r.numberObjectsMax && (r.numberObjectsMin == 6 || r.numberObjectsMin == 8);
    // A range of 6 to 8, for instance, could draw 7, for which SetUpGame has no table.
    if (!lengthOk)
        problems.Column("NumberObjects", "a pattern row is 6 or 8 long, not \"" + std::to_string(r.numberObjectsMin) +
                                             (r.numberObjectsMax != r.numberObjectsMin ? "-" + std::to_string(r.numberObjectsMax) : "") +
                                             "\"");
    CheckKindRows(problems, gameObject(), r);
    return problems.take();
}

// ---- What comes next ---------------------------------------------------------------------

void WhatComesNext::Start() { StartRound(); }

void WhatComesNext::ResetVariables() {
    draggeableObjects.clear();
    exampleObjectsToInstantiate.clear();
    // An empty `answerCopy` is what allows ObjectEffect to accept a drop, so clearing it opens the
    // next round.
    answerCopy.Reset();
}

bool WhatComesNext::GetVariables() {
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) return false;
    GameObject* example = AreaOf(*this, "ExampleArea");
    exampleArea = example ? example->handle() : lesson::ObjectRef();
    // This game has no model row, so the example area is hidden, and a layout without one is
    // accepted.
    if (example) example->SetActive(false);
    // The shift is added to the current height, so every call moves the area further.
    auto up = [](GameObject& area, float dy) {
        engine::Vec3 p = area.transform().localPosition();
        area.transform().SetLocalPosition({p.x, p.y + dy, p.z});
    };
    // The areas are moved while `dropArea` is still the whole area; for robots it becomes the
    // chest further down.
    up(*dropArea, dropAreaExtraY);
    up(*dragArea, dragAreaExtraY);
    GameObject* row = robot ? patterns::RobotChest(*dropArea) : dropArea.Get();
    if (!row) return false;
    if (robot) {
        robotAnimator = patterns::RobotAnimator(*dropArea);
        dropArea = row->handle();
    }
    row_ = row->handle();
    std::vector<GameObject*> slots = SlotsOf(*row);
    GameObject* hole = slots.empty() ? nullptr : lesson::DirectChild(*slots.front(), kHoleName);
    empty = hole ? hole->handle() : lesson::ObjectRef();
    monochromatic = isMonochromatic;
    // The colour state is reset on the class itself, before any piece of the round is made and
    // painted.
    ColorObject::ResetMonochromatic(isMonochromatic);
    // Nine slots are required because SetUpGame reaches for slots[8] directly.
    return hole != nullptr && slots.size() >= 9;
}

void WhatComesNext::SetUpGame() {
    if (!GetVariables()) {
        lesson::ReturnToExerciseSelection(*this, "WhatComesNext on '" + gameObject().path() +
                                                     "': the layout lacks its areas, its row of nine slots or its hole; "
                                                     "the round cannot be set up");
        return;
    }
    GameObject& row = *row_;
    std::vector<GameObject*> slots = SlotsOf(row);
    // The hole goes to the ninth slot before the row is filled, which leaves slots 0 to 7 for the
    // eight given pieces.
    empty->transform().SetParent(&slots[8]->transform(), true);
    shapes::CentreInParent(*empty);
    const int k = RandomBetween(objectTypesMin, objectTypesMax);
    patternRow = RandomBetween(0, useThirdElement ? 12 : patterns::kTwoKindRows9 - 1);
    // A third kind is added only for rows 10 to 12, the ones with a digit 2. Each dealt kind
    // becomes a loose piece, so an extra one would offer a choice the pattern does not contain.
    lesson::TemplateList kinds = DealKinds(*this, k, useThirdElement && patternRow >= patterns::kTwoKindRows9);
    const std::string& pattern = patterns::kPatterns9[size_t(patternRow)];
    if (!patterns::GetElementsFromString(pattern, kinds, exampleObjectsToInstantiate)) {
        lesson::ReturnToExerciseSelection(*this, "WhatComesNext on '" + gameObject().path() + "': the pattern \"" + pattern +
                                                     "\" needs " + std::to_string(patterns::KindsUsed(pattern)) +
                                                     " kinds and " + std::to_string(kinds.size()) + " were dealt");
        return;
    }
    engine::World& world = *gameObject().world();
    int colour = -1;
    // Shares one colour across the round when it is monochromatic. The loose pieces are painted
    // first, so the first of them with a ColorObject sets the colour for the row as well.
    auto paint = [&](GameObject& o) {
        auto* look = o.GetComponent<ColorObject>();
        if (!look) return;
        look->Inicialization();
        if (!monochromatic) return;
        if (colour < 0) {
            colour = look->colorIndex;
        } else {
            look->SetColorElements(colour);
            look->ChangeMonochromaticIndex(colour);
        }
    };
    // One piece per kind is enough, because a drop places a copy and the original goes back.
    for (auto& t : kinds) {
        GameObject* piece = world.Instantiate(*t->root, &dragArea->transform());
        piece->transform().SetLocalScale(piece->transform().localScale() * objectScale);
        draggeableObjects.push_back(piece->handle());
        paint(*piece);
    }
    patterns::SpreadInRow(*dragArea, draggeableObjects);
    SetTypeScript(draggeableObjects, TypeOfElement::Draggable);
    // Fades are added now, so that every loose piece can fade out after a right answer.
    for (auto& p : draggeableObjects)
        if (!p->GetComponent<foundation::Fade>()) p->AddComponent<foundation::Fade>();
    Container& holder = HolderOf(row);
    holder.index = 0;
    // Stops one short of the end: nine entries give eight copies, and the ninth is the answer.
    // Writing `i + 1 < size` also holds for an empty list, where `size - 1` would wrap around.
    for (size_t i = 0; i + 1 < exampleObjectsToInstantiate.size(); ++i) {
        GameObject* copy = world.Instantiate(*exampleObjectsToInstantiate[i]->root, &dragArea->transform());
        copy->transform().SetLocalScale(copy->transform().localScale() * objectScale);
        holder.SetNextObjectParent(*copy, false);
        shapes::CentreInParent(*copy);
        ActivateRaycaster(*copy, false);
        paint(*copy);
    }
    SetTypeScript(row, TypeOfElement::DropZone);
    SetGameText(GameTextType::Instruction);
}

// The first valid drop is the answer: once `answerCopy` is set, later drops return at once. A copy
// of the piece fills the ninth slot and is judged there.
void WhatComesNext::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj || !row_ || answerCopy) return;
    auto* drag = obj->GetComponent<Draggable>();
    if (!drag) return;
    GameObject& row = *row_;
    Container& holder = HolderOf(row);
    if (GameObject* hole = empty.Get()) {
        // The hole is moved out of the slot as well as hidden, so that the slot is free for the
        // copy.
        hole->transform().SetParent(&row.transform(), true);
        hole->SetActive(false);
    }
    // The search starts at the first slot again and passes the eight filled ones.
    holder.index = 0;
    GameObject* copy = gameObject().world()->Instantiate(*obj, &dragArea->transform());
    holder.SetNextObjectParent(*copy, false);  // the ninth slot, the only free one
    shapes::CentreInParent(*copy);
    answerCopy = copy->handle();
    if (auto* copyDrag = copy->GetComponent<Draggable>()) {
        copyDrag->ActivateRaycaster(true);
        copyDrag->callCheckObjectEffectWithoutUnderObject = true;
    }
    // The copy keeps the piece's colour, whatever the piece takes next.
    if (auto* look = copy->GetComponent<ColorObject>()) {
        const auto* from = obj->GetComponent<ColorObject>();
        // The copy's colours are set up before one is applied; a negative index on the piece means
        // there is no colour to pass on.
        look->Inicialization();
        if (from && from->colorIndex >= 0) look->SetColorElements(from->colorIndex);
    }
    // The original returns to its starting x and y, with z set to 0.
    obj->transform().SetPosition({drag->originalPosition.x, drag->originalPosition.y, 0});
    if (canChangeColorIfNotMonochromatic && !monochromatic)
        if (auto* look = obj->GetComponent<ColorObject>()) look->SetRandomColorElements();
    if (!CheckCorrectPattern()) {
        lesson::JudgeAnswer(*this, copy, false);  // a wrong piece shakes; it never sparkles
        return;
    }
    lesson::Celebrate(*this, *copy);
    // After a right answer the loose pieces stop taking raycasts and fade out, which leaves the
    // finished row.
    for (auto& p : draggeableObjects) {
        GameObject* piece = p.Get();
        if (!piece) continue;
        ActivateRaycaster(*piece, false);
        if (auto* fade = piece->GetComponent<foundation::Fade>()) StartRoutine(fade->FadeAnimation(0.5f));
    }
    if (robot) {
        if (engine::Animator* a = robotAnimator.Get()) a->SetBool("loadAnim", true);
        GameEnd(true, 4);
    } else {
        GameEnd(true);
    }
}

// Only the last slot is checked, since set-up filled the others from the pattern. For nine entries
// that is slot 8. Names are compared up to the first "(", so anything added from there on does not
// count.
bool WhatComesNext::CheckCorrectPattern() const {
    if (!row_ || exampleObjectsToInstantiate.empty()) return false;
    std::vector<GameObject*> slots = SlotsOf(*row_);
    const size_t last = exampleObjectsToInstantiate.size() - 1;
    if (last >= slots.size()) return false;
    GameObject* placed = PieceIn(*slots[last], empty.Get());
    const lesson::TemplateRef& wanted = exampleObjectsToInstantiate.back();
    return placed && wanted && wanted->root && lesson::BaseName(*placed) == lesson::BaseName(*wanted->root);
}

void WhatComesNext::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// Here the flag has the opposite sense: true means ready to lift. It turns false when a lift
// starts and true again once no framed piece is being dragged.
void WhatComesNext::Update() {
    GameObject* lifted = LiftableDrag();
    if (!lifted) {
        deleteWhenDragging = true;
        return;
    }
    if (!deleteWhenDragging) return;
    deleteWhenDragging = false;
    StartRoutine(UpdateContainer(lifted->handle()));
}

engine::Routine WhatComesNext::UpdateContainer(lesson::ObjectRef obj) { return Lift(*this, obj); }

std::vector<std::string> WhatComesNext::CheckLayout() const {
    shapes::Problems problems;
    // Nine slots in the answer row, and false for the model, because this game shows none.
    CheckRowsAndKinds(problems, gameObject(), robot, useThirdElement, 9, false);
    return problems.take();
}

std::vector<std::string> WhatComesNext::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems problems;
    // The length is not checked, because the rows of this game have nine places whatever the level
    // says.
    CheckKindRows(problems, gameObject(), r);
    return problems.take();
}

}  // namespace minigames
