/*
 * Plays rounds in which the child finds the objects that differ, or that match each other, in a
 * row, by tapping them or by dragging them to a zone. SetUpGame checks the areas and calls
 * BuildRow, which draws the counts and a mode (0 by kind, 1 by colour, 2 by size), creates the
 * objects and marks the right ones in their ResponseObject. ObjectEffect later reads that mark and
 * passes it to CheckAnswer, which counts right answers in cont until they reach correctObjects.
 * The drag game reuses BuildRow and replaces the zone, answer and sentence steps. CheckLayout and
 * CheckLevelRow test the decks and level rows against the same needs that BuildRow has.
 */
#include "minigames/space_shape/shapes/same_different.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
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

namespace {

// The colour variants a template's first coloured child lists (0 without one).
int ColoursOf(const engine::GameObject& element) {
    // Only direct children are searched. A child whose sprite name yields no colour entries is
    // passed over, so a plain image in front of the coloured one does not end the search.
    for (auto& ch : element.children())
        if (auto* image = ch->GetComponent<engine::ui::Image>(); image && image->sprite) {
            auto entries = ColorObject::ColorEntries(image->sprite->name());
            if (!entries.empty()) return int(entries.size());
        }
    return 0;
}

bool Listed(const std::vector<int>& listed, int index) {
    return std::find(listed.begin(), listed.end(), index) != listed.end();
}

}  // namespace

const char* SameDifferentTapGame::ClassName() const {
    // The name follows ObjectType, so the log messages of the shared code name the game that is
    // really running.
    return ObjectType() == TypeOfElement::Draggable ? "SameDifferentDragAndDropGame" : "SameDifferentTapGame";
}

void SameDifferentTapGame::Start() { StartRound(); }

void SameDifferentTapGame::ResetVariables() {
    // Only the handles are dropped; the objects are not destroyed here. mode and correctObjects
    // need no reset because BuildRow draws them anew.
    tapeableObjects.clear();
    cont = 0;
}

void SameDifferentDragAndDropGame::ResetVariables() {
    SameDifferentTapGame::ResetVariables();
    droppeableObjects.clear();
}

void SameDifferentTapGame::SetUpGame() {
    // PlaceZone and BuildRow use dropArea and the object area without testing them, so this check
    // has to come before both. The tap game may lack a dropArea.
    if (!lesson::GetRoundVariables(*this) || !ObjectArea() ||
        (ObjectType() == TypeOfElement::Draggable && !dropArea)) {
        lesson::ReturnToExerciseSelection(*this, std::string(ClassName()) + " on '" + gameObject().path() +
                                                     "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    BuildRow();
}

void SameDifferentDragAndDropGame::PlaceZone() {
    // One zone is made, and CheckAnswer and SetGameText accordingly read just the front of
    // droppeableObjects.
    InstantiateElementsWithoutAnimation(1, 1, droppeableObjects, dropArea->transform(), TypeOfElement::DropZone,
                                        dropObjectScale, false);
    SetTypeScript(droppeableObjects, TypeOfElement::DropZone);
}

void SameDifferentTapGame::BuildRow() {
    int b = RandomBetween(numberObjectsMin, numberObjectsMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    if (b < 2 || correctObjects < 1 || correctObjects >= b) {
        // A row needs something that differs: at least one answer and one other object.
        engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() + "': the level row gives " +
                           std::to_string(correctObjects) + " right answers among " + std::to_string(b) +
                           " objects; it is played with one object that differs");
        // The total is raised first because the clamp depends on it: 4 right among 4 becomes 3
        // among 4, and 0 among 1 becomes 1 among 2.
        b = std::max(b, 2);
        correctObjects = std::clamp(correctObjects, 1, b - 1);
    }
    PlaceZone();
    mode = RandomBetween(0, 2);
    // A size round has a single odd object, whatever the level row drew. This must precede the
    // choice of k and the building of the list, which both use correctObjects.
    if (mode == 2) correctObjects = 1;
    // A kind round with one answer needs two kinds: the odd one and the one all the others share.
    // With more answers, the right ones are alike and the rest should differ from each other,
    // which takes 1 + b - correctObjects kinds, at most b - 1 since correctObjects is at least 2.
    // For 5 objects and 2 right that is 4. Colour and size rounds use one kind throughout.
    const int k = mode == 0 ? (correctObjects == 1 ? 2 : b - 1) : 1;
    objectsContainer->ResetIndexesAndShuffle();
    lesson::TemplateList kinds = GetElementsListToInstantiate(k, TypeOfElement::Tapeable);
    // Empty references go first, so that front() and the loops below can use root without testing
    // it.
    std::erase_if(kinds, [](const lesson::TemplateRef& t) { return !t || !t->root; });
    if (kinds.empty()) {
        lesson::ReturnToExerciseSelection(*this, std::string(ClassName()) + " on '" + gameObject().path() +
                                                     "': the tap deck dealt nothing; the round cannot be set up");
        return;
    }
    const std::string first = kinds.front()->root->name();
    // Only kinds other than the first fill the rest, so exactly correctObjects are of the first.
    lesson::TemplateList others;
    for (size_t i = 1; i < kinds.size(); ++i)
        if (kinds[i]->root->name() != first) others.push_back(kinds[i]);
    if (mode == 0 && others.empty()) {
        engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() +
                           "': the tap deck dealt one kind only; this round's odd one differs by size");
        // The switch happens before the list is built, so the list becomes b copies of the single
        // kind, as in any size round.
        mode = 2;
        correctObjects = 1;
    }
    lesson::TemplateList list(size_t(correctObjects), kinds.front());
    // The remainder wraps round when there are fewer other kinds than places: 4 places and kinds A
    // and B give A, B, A, B. With one right answer, two kinds are asked for, so the rest normally
    // come out alike.
    for (int i = 0; i < b - correctObjects; ++i)
        list.push_back(mode == 0 ? others[size_t(i) % others.size()] : kinds.front());

    engine::World& world = *gameObject().world();
    GameObject* area = ObjectArea();
    for (auto& t : lesson::DeckSystem::GetShuffleList(list)) {
        GameObject* copy = world.Instantiate(*t->root, &area->transform());
        // The factor multiplies the scale the template brings, so differences in size between
        // templates are kept.
        copy->transform().SetLocalScale(copy->transform().localScale() * objectScale);
        copy->transform().SetPosition(area->transform().position());
        tapeableObjects.push_back(copy->handle());
        SetTypeScript(*copy, ObjectType());
        if (auto* tap = copy->GetComponent<lesson::Tapeable>()) tap->tapped = true;  // the ResponseObject answers
        ResponseObject* response = &AnswerOf(*copy);
        // In the drag game the answer is the drop: a tap on the object answers nothing.
        if (ObjectType() == TypeOfElement::Draggable) response->buttonPressed = true;
        // Only a kind round is decided here, by comparing names with the first kind. In the other
        // modes every object starts as wrong and is marked further down.
        response->isCorrectAnswer = mode == 0 && lesson::BaseName(*copy) == first;
        if (auto* look = copy->GetComponent<ColorObject>()) look->Inicialization();
    }
    // This shuffles the handles, not the children of the area. The colour and size rounds pick the
    // right objects by index from the front, so without it the answer would be the first child
    // created every time.
    tapeableObjects = lesson::DeckSystem::GetShuffleList(tapeableObjects);

    auto colour = [](const lesson::ObjectRef& h) { return h ? h->GetComponent<ColorObject>() : nullptr; };
    auto markRight = [](const lesson::ObjectRef& h, bool right) {
        if (h) h->GetComponent<ResponseObject>()->isCorrectAnswer = right;
    };
    if (mode == 1) {
        // The flag is static, so setting it here affects every ColorObject, not just those of this
        // row.
        ColorObject::monochromatic = false;
        ColorObject* firstLook = colour(tapeableObjects.front());
        if (!firstLook) {
            engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() +
                               "': the objects have no ColorObject; the colour round has no right answer");
        } else {
            const int shared = firstLook->colorIndex;
            std::vector<int> listed{shared};
            // The alike objects share one colour, which no other object takes.
            const size_t alikeFrom = correctObjects == 1 ? 1 : 0;
            // With one answer, the alike objects are all but the front one, which is the odd one
            // out; with more, they are the first correctObjects. Of 5 objects, 1 right makes
            // indexes 1 to 4 alike, and 3 right makes 0 to 2 alike.
            const size_t alikeTo = correctObjects == 1 ? tapeableObjects.size() : size_t(correctObjects);
            for (size_t i = alikeFrom; i < alikeTo; ++i)
                if (ColorObject* look = colour(tapeableObjects[i])) look->SetColorElements(shared);
            if (correctObjects == 1) {
                // The front object gave its colour to the others and now has to leave it. own also
                // serves as the mark, so the object is right only if it ended up with a different
                // colour.
                bool own = lesson::RedrawUntil([&] { firstLook->SetRandomColorElements(); },
                                               [&] { return !Listed(listed, firstLook->colorIndex); });
                if (!own)
                    engine::Log::Warning(std::string(ClassName()) + " on '" + gameObject().path() +
                                         "': the objects have one colour; no object differs and any answer loses");
                markRight(tapeableObjects.front(), own);
            } else {
                for (size_t i = 0; i < size_t(correctObjects); ++i) markRight(tapeableObjects[i], true);
                for (size_t i = size_t(correctObjects); i < tapeableObjects.size();) {
                    ColorObject* look = colour(tapeableObjects[i]);
                    bool own = look && lesson::RedrawUntil([&] { look->SetRandomColorElements(); },
                                                           [&] { return !Listed(listed, look->colorIndex); });
                    if (own) {
                        // Each colour taken joins the list, so the remaining objects differ from
                        // one another as well as from the alike ones.
                        listed.push_back(look->colorIndex);
                        ++i;
                        continue;
                    }
                    // No colour of its own is left: the object leaves the row.
                    if (GameObject* o = tapeableObjects[i].Get()) world.Destroy(o);
                    // The index stays put because the next object moves into this place. Only
                    // objects past the right ones can go, so correctObjects stays reachable. With
                    // 5 objects, 2 right and 3 colours, one object is removed and 4 remain.
                    tapeableObjects.erase(tapeableObjects.begin() + long(i));
                }
            }
        }
    } else if (mode == 2) {
        const bool smaller = RandomBetween(0, 1) == 1;
        for (size_t i = 0; i < tapeableObjects.size(); ++i) {
            GameObject* o = tapeableObjects[i].Get();
            if (!o) continue;
            // The odd object, at index 0, gets one factor and the rest the other: 0.75 against 1.2
            // when it is the smaller, 1.2 against 0.75 when it is the larger. Both multiply the
            // scale already set, so objectScale still counts.
            const float factor = (i == 0) == smaller ? 0.75f : 1.2f;
            o->transform().SetLocalScale(o->transform().localScale() * factor);
            markRight(tapeableObjects[i], i == 0);
        }
    }
    // This waits until the colour round has removed objects and the size round has scaled them.
    if (ObjectType() == TypeOfElement::Draggable) shapes::FreezeLayout(*area);
    // The sentence takes singular or plural from correctObjects, which the steps above may have
    // changed, and in the drag game it also reads the zone made by PlaceZone.
    SetGameText(correctObjects == 1 ? GameTextType::Instruction : GameTextType::Auxiliar);
}

void SameDifferentTapGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    // An object without a ResponseObject is ignored, neither right nor wrong.
    if (auto* response = obj->GetComponent<ResponseObject>()) CheckAnswer(obj, response->isCorrectAnswer);
}

void SameDifferentTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (!correctAnswer) {
        lesson::JudgeAnswer(*this, obj, false);
        return;
    }
    // cont counts calls, not distinct objects, so a right object must arrive here once only for
    // the total to mean what correctObjects means.
    ++cont;
    lesson::Celebrate(*this, *obj);
    if (auto* tap = obj->GetComponent<lesson::Tapeable>()) tap->PlayTouchAnim();
    if (auto* look = obj->GetComponent<ColorObject>()) look->SetFinalState(1);
    if (cont == correctObjects) GameEnd(true);
}

void SameDifferentTapGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes = {kDifferentTextId};
    pluralVariables = {correctObjects != 1};
    specificVariables.clear();
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

void SameDifferentDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    if (auto* response = obj->GetComponent<ResponseObject>()) CheckAnswer(obj, response->isCorrectAnswer);
}

void SameDifferentDragAndDropGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (!correctAnswer) {
        lesson::JudgeAnswer(*this, obj, false);  // it shakes where it was released
        return;
    }
    ++cont;
    // The celebration takes place at the zone; the dropped object stands in if the zone's handle
    // no longer resolves.
    GameObject* zone = droppeableObjects.empty() ? nullptr : droppeableObjects.front().Get();
    lesson::Celebrate(*this, zone ? *zone : *obj);
    if (hideElementsOnDropArea) obj->SetActive(false);
    if (cont == correctObjects) GameEnd(true);
}

void SameDifferentDragAndDropGame::SetGameText(GameTextType gameTextType) {
    GameObject* zone = droppeableObjects.empty() ? nullptr : droppeableObjects.front().Get();
    const auto* name = zone ? zone->GetComponent<foundation::LoadText>() : nullptr;
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    if (name) {
        // The two lists run in parallel, entry by entry: the zone's noun comes first and is
        // singular, then the word for what differs, plural unless one object is sought.
        variableTextIndexes.push_back(name->textId);
        pluralVariables.push_back(false);
    } else {
        engine::Log::Error("SameDifferentDragAndDropGame on '" + gameObject().path() +
                           "': the drop zone has no LoadText naming it; the sentence goes without it");
    }
    variableTextIndexes.push_back(kDifferentTextId);
    pluralVariables.push_back(correctObjects != 1);
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

int SameDifferentTapGame::FewestColours(shapes::Problems* problems) const {
    // -1 means that no object of the deck has a ColorObject, which differs from 0, an object with
    // one but without colour entries. CheckLevelRow skips its colour test on -1.
    int fewest = -1;
    for (auto& t : shapes::PoolsOf(gameObject()).tap) {
        if (!t || !t->root) continue;
        if (!t->root->GetComponent<ColorObject>()) {
            // problems may be null: CheckLevelRow wants only the number, while CheckLayout passes
            // its list to have each object reported.
            if (problems) problems->Field("ObjectsContainer.tapElements", "the object '" + t->path + "' has no ColorObject");
            continue;
        }
        const int colours = ColoursOf(*t->root);
        if (problems && colours < 2)
            problems->Field("ObjectsContainer.tapElements", "the object '" + t->path + "' has " + std::to_string(colours) +
                                                                " colour; a round that differs by colour needs two at least");
        fewest = fewest < 0 ? colours : std::min(fewest, colours);
    }
    return fewest;
}

std::vector<std::string> SameDifferentTapGame::CheckLayout() const {
    shapes::Problems problems;
    shapes::Pools pools = shapes::PoolsOf(gameObject());
    if (pools.tap.empty()) problems.Field("ObjectsContainer.tapElements", "empty: no objects to compare");
    FewestColours(&problems);
    if (ObjectType() == TypeOfElement::Draggable) {
        if (pools.drop.empty()) problems.Field("ObjectsContainer.dropElements", "empty: the drag game has no zone");
        for (auto& t : pools.drop)
            if (t && t->root && !t->root->GetComponent<foundation::LoadText>())
                problems.Field("ObjectsContainer.dropElements", "the zone '" + t->path + "' has no LoadText naming it");
    }
    return problems.take();
}

std::vector<std::string> SameDifferentTapGame::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems problems;
    const int kinds = int(shapes::PoolsOf(gameObject()).tap.size());
    const int fewestColours = FewestColours(nullptr);
    if (r.correctObjectsMin < 1)
        problems.Column("CorrectObjects", "a round needs at least one right answer, not " + std::to_string(r.correctObjectsMin));
    // The two counts are drawn independently, so the worst pairing is tested: 4 to 6 objects with
    // 1 to 4 right could give 4 among 4.
    if (r.correctObjectsMax >= r.numberObjectsMin)
        problems.Column("CorrectObjects", std::to_string(r.correctObjectsMax) + " right answers among " +
                                              std::to_string(r.numberObjectsMin) +
                                              " objects leave none that differs; keep it below NumberObjects");
    // This follows k in BuildRow, taken for the largest row: up to 6 objects with 2 right need 5
    // kinds, while rows with a single answer need 2.
    const int needKinds = r.correctObjectsMax > 1 ? r.numberObjectsMax - 1 : 2;
    if (needKinds > kinds)
        problems.Column("NumberObjects", "a kind round of " + std::to_string(r.numberObjectsMax) + " objects needs " +
                                             std::to_string(needKinds) + " kinds in the tap deck, which has " +
                                             std::to_string(kinds));
    if (r.correctObjectsMax > 1 && fewestColours >= 0) {
        // One colour is for the alike objects and one for each other object, so the need is
        // greatest with the most objects and the fewest right answers above one. For 6 objects and
        // 1 to 3 right it is 1 + 6 - 2 = 5. Rounds with one answer need two colours, which
        // FewestColours already checks for CheckLayout.
        const int needColours = 1 + r.numberObjectsMax - std::max(r.correctObjectsMin, 2);
        if (needColours > fewestColours)
            problems.Column("NumberObjects", "a colour round of " + std::to_string(r.numberObjectsMax) + " objects needs " +
                                                 std::to_string(needColours) + " colours; an object of the tap deck has " +
                                                 std::to_string(fewestColours));
    }
    return problems.take();
}

}  // namespace minigames
