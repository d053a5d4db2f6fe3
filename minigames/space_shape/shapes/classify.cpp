/*
 * Sets up and judges the sorting games, where items are dragged into zones by shape or by colour,
 * with or without a catch-all zone. SetUpGame draws the zones, shuffles and numbers them, then
 * deals copies of the items linked to each zone and gives them the zone's number. ObjectEffect
 * compares the two numbers on a drop, and the round ends when the count of right drops, cont,
 * reaches answer, the number of items dealt. CheckLayout and CheckLevelRow read the same templates
 * through ReadDecks and report rounds that could not be dealt.
 */
#include "minigames/space_shape/shapes/classify.hpp"

#include <algorithm>
#include <map>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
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
using lesson::Identifier;
using lesson::RandomBetween;
using lesson::RelatedObject;
using lesson::TemplateList;
using lesson::TemplateRef;
using shapes::KeyOf;
using shapes::KindOf;

namespace {

// Gives -1 both for a null object and for one without a LoadText. SetGameText leaves a negative
// noun out of the sentence.
int NounOf(const GameObject* o) {
    const auto* label = o ? o->GetComponent<foundation::LoadText>() : nullptr;
    return label ? label->textId : -1;
}

const RelatedObject* LinksOf(const GameObject& o) { return o.GetComponent<RelatedObject>(); }

// The templates of the list whose key is none of `keys`.
TemplateList WithoutKeys(const TemplateList& list, const std::set<std::string>& keys) {
    // The result may be empty. RandomOf then returns null, and the dealing loop logs the gap and
    // goes on with one item less.
    TemplateList out;
    for (auto& t : list)
        if (t && t->root && !keys.contains(KeyOf(t->root->name()))) out.push_back(t);
    return out;
}

// Range leaves out its upper bound, so a list of 4 gives an index from 0 to 3. The empty list is
// handled first because it has no valid index.
TemplateRef RandomOf(const TemplateList& list) {
    if (list.empty()) return nullptr;
    return list[size_t(engine::Random::Shared().Range(0, int(list.size())))];
}

// The colour an element shows: its first coloured child's variant `colorIndex` ("" when it has
// no preset colour).
std::string ShownColour(const GameObject& element) {
    const auto* look = element.GetComponent<lesson::ColorObject>();
    if (!look || look->colorIndex < 0) return {};
    for (auto& ch : element.children())
        if (auto* image = ch->GetComponent<engine::ui::Image>(); image && image->sprite) {
            // The first child image whose sprite has colour entries decides; later children are
            // not looked at. An index past the end gives "": with 3 entries, colorIndex 3 has no
            // colour.
            auto entries = lesson::ColorObject::ColorEntries(image->sprite->name());
            if (!entries.empty())
                return look->colorIndex < int(entries.size()) ? entries[size_t(look->colorIndex)] : std::string();
        }
    return {};
}

// Two templates whose names share a part (before or after "_") cannot stand together when the
// zones are picked one at a time.
bool ShareAPart(const std::string& a, const std::string& b) {
    // The parts are compared crosswise as well, so "a_b" and "b_c" clash over "b" although neither
    // half matches in its own place. An empty key is not compared, so two names without a key do
    // not clash for that reason.
    std::string ka = KindOf(a), kb = KindOf(b), ya = KeyOf(a), yb = KeyOf(b);
    return ka == kb || ka == yb || (!ya.empty() && (ya == kb || ya == yb));
}

}  // namespace

// Full size below five items, then a drop to 0.75 at 5 and 0.05 less for each further item: 6
// gives 0.70 and 8 gives 0.60, unless kMinManyItemsScale is higher.
float SortingGame::ManyItemsScale(int answer) {
    if (answer < 5) return 1;
    return std::max(kMinManyItemsScale, 0.75f - 0.05f * float(answer - 5));
}

const char* SortingGame::ClassName() const {
    if (ByShape()) return WithCatchAll() ? "ClassifyByShapeDragAndDrop2Game" : "ClassifyByShapeDragAndDropGame";
    return WithCatchAll() ? "ClassifyByColorDragAndDrop2Game" : "ClassifyByColorDragAndDropGame";
}

// By shape the whole name must match, and SetUpGame gives the catch-all copy that name. By colour
// nothing is renamed, so the template itself must carry the key "gris"; ReadDecks reports one that
// does not.
bool SortingGame::IsCatchAll(const GameObject& zone) const {
    return ByShape() ? zone.name() == "vertedero" : KeyOf(zone) == "gris";
}

void SortingGame::Start() { StartRound(); }

// cont has to return to 0 together with the lists. A count left from an earlier round would make
// it reach answer at the wrong drop.
void SortingGame::ResetVariables() {
    draggeableObjects.clear();
    dropeableObjects.clear();
    cont = 0;
    catchAll_.Reset();
}

// Returns templates that have a root, possibly fewer than n and possibly none. With
// RepeatDropObjectImage whole hands are redrawn until their keys differ; otherwise zones are
// picked singly under the stricter rule of ShareAPart. SetUpGame uses the entries without testing
// them for null.
TemplateList SortingGame::DrawZones(int n) {
    TemplateList drawn;
    if (RepeatDropObjectImage()) {
        auto distinct = [&] {
            std::set<std::string> keys;
            for (auto& t : drawn)
                if (!t || !t->root || !keys.insert(KeyOf(t->root->name())).second) return false;
            return true;
        };
        if (!lesson::RedrawUntil([&] { drawn = GetElementsListToInstantiate(n, TypeOfElement::DropZone); }, distinct)) {
            // Two zones of one key would both claim its items: the later ones stay away.
            engine::Log::Warning(std::string(ClassName()) + " on '" + gameObject().path() + "': no hand of " +
                                 std::to_string(n) + " zones with distinct keys in " + std::to_string(lesson::kMaxDraws) +
                                 " draws; the zones that repeat a key are left out");
            std::set<std::string> keys;
            // Keeps the first zone of each key and drops the later ones: keys a, b, a leave a, b.
            // The set is filled anew because the one inside distinct lasts for a single call.
            std::erase_if(drawn, [&](const TemplateRef& t) {
                return !t || !t->root || !keys.insert(KeyOf(t->root->name())).second;
            });
        }
        return drawn;
    }
    // One zone at a time: neither part of its name may be a part of a zone already picked.
    for (int z = 0; z < n; ++z) {
        TemplateRef pick;
        bool accepted = lesson::RedrawUntil(
            [&] {
                // A full hand is drawn, but its first template alone is the candidate. An empty
                // hand gives a null pick, which the test below refuses.
                TemplateList hand = GetElementsListToInstantiate(n, TypeOfElement::DropZone);
                pick = hand.empty() ? nullptr : hand.front();
            },
            [&] {
                if (!pick || !pick->root) return false;
                for (auto& t : drawn)
                    if (ShareAPart(t->root->name(), pick->root->name())) return false;
                return true;
            });
        if (!accepted) {
            engine::Log::Warning(std::string(ClassName()) + " on '" + gameObject().path() + "': no zone unlike the " +
                                 std::to_string(drawn.size()) + " picked in " + std::to_string(lesson::kMaxDraws) +
                                 " picks; the round has " + std::to_string(drawn.size()) + " zones");
            // The zones picked so far are kept and the search ends, so asking for 4 can give 3. No
            // later pick is tried, since it would have to pass the same test against the same
            // zones.
            break;
        }
        drawn.push_back(pick);
    }
    return drawn;
}

// Chooses where the next item starts. Without fixed start positions, or when the drag area has no
// child, that is the area itself. Otherwise random slots under the area's first child are tried,
// up to kMaxDraws times, and the area is the fallback. Each item must be put in place before the
// next call, so that its slot no longer counts as free. dragArea must be set.
engine::Transform& SortingGame::ItemParent() {
    GameObject& area = *dragArea;
    if (!UsesFixedStartPositions() || area.children().empty()) return area.transform();
    GameObject& slots = *area.children().front();
    const int count = int(slots.children().size());
    for (int i = 0; i < lesson::kMaxDraws && count > 0; ++i) {
        GameObject& slot = *slots.children()[size_t(engine::Random::Shared().Range(0, count))];
        if (lesson::IsFreeCell(slot)) return slot.transform();
    }
    return area.transform();
}

// Works in a fixed order: draw and make the zones, add the catch-all, shuffle, number, deal the
// items, then size them and choose the sentence's zone. Numbers must come after the shuffle and
// before the dealing, because an item copies its zone's index. Missing areas, no zone or no item
// each lead back to the exercise selection.
void SortingGame::SetUpGame() {
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea) {
        lesson::ReturnToExerciseSelection(*this, std::string(ClassName()) + " on '" + gameObject().path() +
                                                     "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    // This is the number of items wished for. It is replaced after the dealing by the number that
    // really came.
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    if (ByShape()) {
        // The cast holds as long as ByShape() is true just for ClassifyByShapeDragAndDropGame and
        // classes derived from it. A new shape game outside that branch would make it undefined
        // behaviour.
        auto* self = static_cast<ClassifyByShapeDragAndDropGame*>(this);
        // Makes the zones slightly larger than the items: an item scale of 0.5 gives a zone scale
        // of 0.525.
        if (self->dropObjectScaleCopyDragObjectScale) dropObjectScale = dragObjectScale + 0.025f;
    } else {
        objectTypes_ = RandomBetween(objectTypesMin, objectTypesMax);
    }
    const int n = RandomBetween(areasMin, areasMax);
    engine::World& world = *gameObject().world();

    TemplateList drawn = DrawZones(n);
    std::set<std::string> shownKeys;
    // Collects the keys of the drawn zones before the catch-all is made, so its own key is not
    // among them. The catch-all is later dealt items whose keys are absent from this set.
    for (auto& t : drawn) shownKeys.insert(KeyOf(t->root->name()));
    std::set<std::string> created;
    for (auto& t : drawn) {
        // Templates with the same BaseName are made once, so fewer zones may stand than were
        // drawn. The counts below therefore use dropeableObjects, not n.
        if (!created.insert(lesson::BaseName(t->root->name())).second) continue;
        GameObject* zone = world.Instantiate(*t->root, &dropArea->transform());
        zone->transform().SetLocalScale({dropObjectScale, dropObjectScale, dropObjectScale});
        dropeableObjects.push_back(zone->handle());
        if (!zone->GetComponent<lesson::Container>()) zone->AddComponent<lesson::Container>();
        if (ByShape())
            for (auto& icon : zone->children())
                if (KindOf(icon->name()) == "icono")
                    if (GameObject* line = lesson::DirectChild(*icon, "tachado")) line->SetActive(false);
    }
    // Read before the catch-all joins and before the shuffle, so it is the noun of the first zone
    // drawn. A game that supplies this pointer has that noun used in the sentence further down.
    if (int* firstNoun = FirstZoneTextId()) *firstNoun = dropeableObjects.empty() ? -1 : NounOf(dropeableObjects.front().Get());
    if (WithCatchAll()) {
        if (dropObjectForAllDragObjects && dropObjectForAllDragObjects->root) {
            GameObject* bin = world.Instantiate(*dropObjectForAllDragObjects->root, &dropArea->transform());
            bin->transform().SetLocalScale({dropObjectScale, dropObjectScale, dropObjectScale});
            // IsCatchAll recognises the shape game's bin by this name alone, so the name must be
            // set before the items are dealt.
            if (ByShape()) bin->SetName("vertedero");
            if (!bin->GetComponent<lesson::Container>()) bin->AddComponent<lesson::Container>();
            dropeableObjects.push_back(bin->handle());
            catchAll_ = bin->handle();
        } else {
            engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() +
                               "': no dropObjectForAllDragObjects template; the round has no catch-all zone");
        }
    }
    SetTypeScript(dropeableObjects, TypeOfElement::DropZone);
    // Zones earlier in the list can get one item more than later ones, so the shuffle also decides
    // which zones get the extra items.
    dropeableObjects = lesson::DeckSystem::GetShuffleList(dropeableObjects);
    for (auto& z : dropeableObjects)
        if (auto* look = z->GetComponent<lesson::ColorObject>()) look->Inicialization();
    const int zones = int(dropeableObjects.size());
    if (zones == 0) {
        lesson::ReturnToExerciseSelection(*this, std::string(ClassName()) + " on '" + gameObject().path() +
                                                     "': the drop deck dealt no zone; the round cannot be set up");
        return;
    }
    for (int i = 0; i < zones; ++i) {
        auto* id = dropeableObjects[size_t(i)]->GetComponent<Identifier>();
        if (!id) id = dropeableObjects[size_t(i)]->AddComponent<Identifier>();
        // The index in the shuffled list is the zone's number. ObjectEffect accepts an item when
        // it carries the same one.
        id->id = i;
    }

    // A kind every zone holds once, for rounds of one kind of item.
    std::string shared;
    if (!ByShape() && !WithCatchAll() && objectTypes_ == 1) {
        const RelatedObject* first = LinksOf(*dropeableObjects.front());
        // Tries random kinds from the first zone's list, at most kMaxDraws - 1 times. If none
        // fits, shared stays empty and each zone deals its relatedObject instead.
        for (int pick = 0; first && !first->relatedObjects.empty() && pick < lesson::kMaxDraws - 1; ++pick) {
            TemplateRef t = RandomOf(first->relatedObjects);
            if (!t || !t->root) continue;
            std::string kind = KindOf(t->root->name());
            // The first zone is skipped because the kind came from its list. In the others the
            // kind must occur exactly once, so that it points to a single template there.
            bool everywhere = std::all_of(dropeableObjects.begin() + 1, dropeableObjects.end(), [&](const lesson::ObjectRef& z) {
                const RelatedObject* links = LinksOf(*z);
                return links && std::count_if(links->relatedObjects.begin(), links->relatedObjects.end(), [&](const TemplateRef& r) {
                           return r && r->root && KindOf(r->root->name()) == kind;
                       }) == 1;
            });
            if (everywhere) {
                shared = kind;
                break;
            }
        }
    }

    for (int i = 0; i < zones; ++i) {
        GameObject& zone = *dropeableObjects[size_t(i)];
        const RelatedObject* links = LinksOf(zone);
        // Shares the items out evenly and gives the remainder to the first zones: 7 items over 3
        // zones make 3, 2 and 2, while 2 items over 3 zones make 1, 1 and 0.
        const int items = answer / zones + (i < answer % zones ? 1 : 0);
        for (int k = 0; k < items; ++k) {
            TemplateRef item;
            if (!links) {
                item = nullptr;
            } else if (IsCatchAll(zone)) {
                // Only items of a key no zone of the round shows.
                item = RandomOf(WithoutKeys(links->relatedObjects, shownKeys));
            } else if (ByShape()) {
                item = links->relatedObject;
            } else if (WithCatchAll() || objectTypes_ != 1) {
                // Each item is an independent draw, so a zone can be dealt the same template more
                // than once.
                item = RandomOf(links->relatedObjects);
            } else if (shared.empty()) {
                item = links->relatedObject;
            } else {
                item = links->relatedObject;
                if (!item)
                    for (auto& r : links->relatedObjects)
                        if (r && r->root && KindOf(r->root->name()) == shared) item = r;
            }
            if (!item || !item->root) {
                engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() + "': the zone '" +
                                   zone.name() + "' has no item to deal" +
                                   (IsCatchAll(zone) ? " of a key no other zone shows" : "") +
                                   " (its RelatedObject); the round has one item less");
                // A missing item does not stop the dealing. The total is counted again after the
                // loop, so the round can still be finished.
                continue;
            }
            engine::Transform& parent = ItemParent();
            GameObject* copy = world.Instantiate(*item->root, &parent);
            // Items are dealt zone by zone, so a random place among the siblings mixes them. The
            // copy is already a child here: with 4 children the index runs from 0 to 3. An item in
            // a fixed slot is centred there instead.
            if (&parent == &dragArea->transform())
                copy->transform().SetSiblingIndex(engine::Random::Shared().Range(0, dragArea->transform().childCount()));
            else
                shapes::CentreInParent(*copy);
            SetTypeScript(*copy, TypeOfElement::Draggable);
            auto* id = copy->GetComponent<Identifier>();
            if (!id) id = copy->AddComponent<Identifier>();
            // Gives the copy the number of the zone it was dealt for, which is the sole thing a
            // drop is judged by. Two items of the same template dealt for different zones would
            // belong to different zones.
            id->id = i;
            draggeableObjects.push_back(copy->handle());
            copy->transform().SetLocalScale({dragObjectScale, dragObjectScale, dragObjectScale});
            // Turns the item about z by a whole number of degrees from -70 to 69, added to the
            // angle it already has; x and y stay as they were.
            if (dragObjectsRandomRotation) {
                engine::Vec3 e = copy->transform().localEulerAngles();
                copy->transform().SetLocalEulerAngles({e.x, e.y, e.z + float(engine::Random::Shared().Range(-70, 70))});
            }
        }
    }
    answer = int(draggeableObjects.size());  // a round ends when every item that came is placed
    if (answer == 0) {
        lesson::ReturnToExerciseSelection(*this, std::string(ClassName()) + " on '" + gameObject().path() +
                                                     "': no item could be dealt; the round cannot be played");
        return;
    }
    if (!ByShape() && answer >= 5 && !UsesFixedStartPositions()) {
        // Uses the dealt count, not the planned one. With 6 items each scale is multiplied by 0.70
        // and the grid's horizontal spacing becomes 40; at 10 the spacing reaches 0, and beyond
        // that it is negative.
        const float factor = ManyItemsScale(answer);
        for (auto& h : draggeableObjects) h->transform().SetLocalScale(h->transform().localScale() * factor);
        if (auto* grid = dragArea->GetComponent<engine::ui::GridLayoutGroup>())
            grid->spacing = {100.0f - 10.0f * float(answer), 0};
    }
    // Comes after the last item, scale and spacing are set, so that the layout is frozen with all
    // of them in place.
    shapes::FreezeLayout(*dragArea);
    // The sentence names a zone the child sees, a zone of its own key before the catch-all.
    textZoneId_ = NounOf(dropeableObjects.front().Get());
    // After the shuffle the grey catch-all may be first in the list, so the colour game looks for
    // the first zone that is not one.
    if (WithCatchAll() && !ByShape())
        for (auto& z : dropeableObjects)
            if (!IsCatchAll(*z)) {
                textZoneId_ = NounOf(z.Get());
                break;
            }
    if (int* firstNoun = FirstZoneTextId()) textZoneId_ = *firstNoun;
    // Must follow the choice of textZoneId_ and the dealing, because the sentence takes its nouns
    // from that zone and from the first item.
    SetGameText(GameTextType::Instruction);
}

// Decides where a rightly dropped item ends up: in the zone's "container" child, or in the next
// slot its Container component gives. A single item generally goes to the holder and several go to
// slots, but the catch-all games and fixedDropPositions change this, so the cases are tested from
// the most special to the general one. If the child is missing, the zone itself becomes the
// parent.
void SortingGame::PlaceRightDrop(GameObject& item, GameObject& zone) {
    GameObject* holder = lesson::DirectChild(zone, "container");
    auto* slots = zone.GetComponent<lesson::Container>();
    if (!slots) slots = zone.AddComponent<lesson::Container>();
    auto intoHolder = [&](bool centre) {
        if (!holder)
            engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() + "': the zone '" + zone.name() +
                               "' has no child \"container\" to hold a single item; it stays on the zone");
        item.transform().SetParent(&(holder ? *holder : zone).transform(), true);
        if (centre) shapes::CentreInParent(item);
    };
    // The flag chooses between a random slot and the next one. Centring has to follow, since the
    // slot becomes the item's parent in the call before it.
    auto intoSlot = [&](bool random) {
        slots->SetNextObjectParent(item, random);
        shapes::CentreInParent(item);
    };
    if (ByShape() && WithCatchAll() && IsCatchAll(zone)) {
        if (fixedDropPositions && answer > 1) {
            intoSlot(randomFixedDropPositions);
        } else {
            // Reached when fixedDropPositions is off or the round has a single item. The item
            // takes a random slot; in a single-item round with fixed positions it is then moved to
            // the holder's position, while the slot stays its parent.
            intoSlot(true);
            if (fixedDropPositions && holder) item.transform().SetPosition(holder->transform().position());
        }
        return;
    }
    if (!ByShape() && WithCatchAll()) {
        // The colour game with a catch-all does not look at fixedDropPositions: one item goes to
        // the holder uncentred, several go to slots. CheckLevelRow requires the holder for this
        // case.
        if (answer == 1)
            intoHolder(false);
        else
            intoSlot(randomFixedDropPositions);
        return;
    }
    if (!fixedDropPositions) {
        // Sorting by colour leaves it where it was released; by shape it goes to the middle.
        item.transform().SetParent(&(holder ? *holder : zone).transform(), true);
        if (ByShape()) shapes::CentreInParent(item);
    } else if (answer == 1) {
        intoHolder(true);
    } else {
        intoSlot(randomFixedDropPositions);
    }
}

// Judges one drop. A release over no zone returns before any judging, so it costs nothing. A zone
// or item without an Identifier counts as a wrong match, and a wrong drop leaves cont unchanged.
void SortingGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    GameObject* zone = lesson::Draggable::underObject.Get();
    if (!zone) return;
    const auto* zoneId = zone->GetComponent<Identifier>();
    const auto* itemId = obj->GetComponent<Identifier>();
    if (!zoneId || !itemId || zoneId->id != itemId->id) {
        lesson::JudgeAnswer(*this, obj, false);  // a wrong drop shakes; it never sparkles
        return;
    }
    // Counted before the comparison with answer below: with 3 items the third right drop makes
    // cont 3 and ends the round.
    ++cont;
    const bool catchAll = IsCatchAll(*zone);
    if (ByShape() && !WithCatchAll()) lesson::Celebrate(*this, *zone);
    PlaceRightDrop(*obj, *zone);
    if (FadeObjects() && !(WithCatchAll() && catchAll)) {
        auto* fade = obj->GetComponent<foundation::Fade>();
        if (!fade) fade = obj->AddComponent<foundation::Fade>();
        StartRoutine(fade->FadeAnimation(1, 2));
    }
    if (cont == answer) GameEnd(true);
    // Items in the colour game's catch-all stay visible even when hideElementsOnDropArea is set.
    // When an item is hidden, the celebration goes to the zone, which remains in sight.
    const bool hide = hideElementsOnDropArea && !(WithCatchAll() && !ByShape() && catchAll);
    if (hide) {
        obj->SetActive(false);
        lesson::Celebrate(*this, *zone);
    } else {
        lesson::Celebrate(*this, *obj);
    }
}

// Passes the zone's noun first, in the singular, and the noun of the first dealt item second, in
// the plural. Both lists are filled together so that each noun keeps its flag; without a zone
// noun, the item's noun moves up to the first place.
void SortingGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    const int item = draggeableObjects.empty() ? -1 : NounOf(draggeableObjects.front().Get());
    if (textZoneId_ < 0 || item < 0)
        engine::Log::Error(std::string(ClassName()) + " on '" + gameObject().path() +
                           "': a zone or an item has no LoadText naming it; the sentence goes without it");
    if (textZoneId_ >= 0) {
        variableTextIndexes.push_back(textZoneId_);
        pluralVariables.push_back(false);
    }
    if (item >= 0) {
        variableTextIndexes.push_back(item);
        pluralVariables.push_back(true);
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// Reads the templates once for both checks. It writes layout problems to its argument and returns
// the facts a level row is tested against. The references below are other names for members of
// facts, so filling them fills the result.
SortingGame::DeckFacts SortingGame::ReadDecks(shapes::Problems& problems) const {
    DeckFacts facts;
    std::set<std::string>& deckKeys = facts.deckKeys;
    bool& everyZoneNamesItsItem = facts.everyZoneNamesItsItem;
    std::set<std::string>& sharedKinds = facts.sharedKinds;
    bool& everyZoneHasAHolder = facts.everyZoneHasAHolder;
    std::set<std::string>& catchAllKeys = facts.catchAllKeys;
    int& unlikeZones = facts.unlikeZones;
    shapes::Pools pools = shapes::PoolsOf(gameObject());
    const std::string self = ClassName();
    if (pools.drop.empty()) problems.Field("ObjectsContainer.dropElements", "empty: the round has no zone");
    bool firstZone = true;
    for (auto& t : pools.drop) {
        if (!t || !t->root) continue;
        const GameObject& zone = *t->root;
        const std::string key = KeyOf(zone.name());
        deckKeys.insert(key);
        if (!zone.transform().Find("container")) everyZoneHasAHolder = false;
        if (!zone.GetComponent<foundation::LoadText>())
            problems.Field("ObjectsContainer.dropElements", "the zone '" + t->path + "' has no LoadText naming it");
        const RelatedObject* links = LinksOf(zone);
        if (!links) {
            problems.Field("ObjectsContainer.dropElements", "the zone '" + t->path + "' has no RelatedObject with its items");
            continue;
        }
        if (!links->relatedObject) everyZoneNamesItsItem = false;
        // A copy, so that adding relatedObject for the checks does not change the template's own
        // list.
        TemplateList items = links->relatedObjects;
        if (links->relatedObject) items.push_back(links->relatedObject);
        if (ByShape() && !links->relatedObject)
            problems.Field("ObjectsContainer.dropElements", "the zone '" + t->path + "' names no item (relatedObject)");
        if (!ByShape() && links->relatedObjects.empty())
            problems.Field("ObjectsContainer.dropElements", "the zone '" + t->path + "' lists no items (relatedObjects)");
        std::map<std::string, int> kinds;
        for (auto& item : items) {
            if (!item || !item->root) continue;
            // Set-up deals whatever a zone links to without comparing keys, so an item of another
            // key would be accepted in a zone it does not match. This check is where that shows.
            if (KeyOf(item->root->name()) != key)
                problems.Field("ObjectsContainer.dropElements",
                               "the item '" + item->path + "' of the zone '" + t->path + "' has the key \"" +
                                   KeyOf(item->root->name()) + "\", not the zone's \"" + key + "\"");
            if (!item->root->GetComponent<foundation::LoadText>())
                problems.Field("ObjectsContainer.dropElements", "the item '" + item->path + "' has no LoadText naming it");
            if (!ByShape()) {
                const std::string zoneColour = ShownColour(zone), itemColour = ShownColour(*item->root);
                if (zoneColour.empty() || zoneColour != itemColour)
                    problems.Field("ObjectsContainer.dropElements",
                                   "the item '" + item->path + "' shows the colour \"" + itemColour + "\" and its zone '" +
                                       t->path + "' \"" + zoneColour + "\"; both preset the colour of their key");
            }
        }
        // Counts kinds in relatedObjects alone, without the single relatedObject, because set-up
        // looks for a shared kind in that list.
        for (auto& item : links->relatedObjects)
            if (item && item->root) ++kinds[KindOf(item->root->name())];
        std::set<std::string> once;
        for (auto& [k, n] : kinds)
            if (n == 1) once.insert(k);
        // Keeps the kinds found exactly once in each zone read so far. If the first zone has a and
        // b once and the second has b and c once, b remains. The first zone has to fill the set,
        // as cutting down an empty one would leave nothing.
        if (firstZone) {
            sharedKinds = once;
            firstZone = false;
        } else {
            std::erase_if(sharedKinds, [&](const std::string& k) { return !once.contains(k); });
        }
    }
    if (WithCatchAll()) {
        const char* field = "dropObjectForAllDragObjects";
        const RelatedObject* links =
            dropObjectForAllDragObjects && dropObjectForAllDragObjects->root ? LinksOf(*dropObjectForAllDragObjects->root) : nullptr;
        if (!dropObjectForAllDragObjects)
            problems.Field(self + "." + field, "no catch-all zone template");
        else if (!links || links->relatedObjects.empty())
            problems.Field(self + "." + field, "the catch-all zone lists no items (RelatedObject.relatedObjects)");
        else
            for (auto& item : links->relatedObjects)
                if (item && item->root) catchAllKeys.insert(KeyOf(item->root->name()));
        if (dropObjectForAllDragObjects && dropObjectForAllDragObjects->root && !ByShape() &&
            KeyOf(dropObjectForAllDragObjects->root->name()) != "gris")
            problems.Field(self + "." + field, "the catch-all zone's key is \"" +
                                                   KeyOf(dropObjectForAllDragObjects->root->name()) + "\", not \"gris\"");
        // Just the colour game's catch-all is tested for a holder. In the shape game the catch-all
        // takes its items into slots, and the holder lends at most its position.
        if (!ByShape() && dropObjectForAllDragObjects && dropObjectForAllDragObjects->root &&
            !dropObjectForAllDragObjects->root->transform().Find("container"))
            everyZoneHasAHolder = false;
    }
    // The largest set of zones whose names share no part, when zones are picked one at a time.
    if (ByShape() && !RepeatDropObjectImage()) {
        std::vector<std::string> names;
        for (auto& t : pools.drop)
            if (t && t->root) names.push_back(t->root->name());
        // Caps the search at the first 16 templates, which is 65536 subsets; without a cap the
        // work doubles with each template. With a larger deck the result covers those 16 alone.
        const size_t count = std::min<size_t>(names.size(), 16);
        // Each bit of mask stands for one name: mask 5 tries names 0 and 2 together. A subset in
        // which two names share a part is dropped, and the largest one left gives unlikeZones.
        // Mask 0 is valid with size 0.
        for (uint32_t mask = 0; mask < (1u << count); ++mask) {
            int size = 0;
            bool ok = true;
            for (size_t a = 0; a < count && ok; ++a)
                if (mask & (1u << a)) {
                    ++size;
                    for (size_t b = a + 1; b < count && ok; ++b)
                        if ((mask & (1u << b)) && ShareAPart(names[a], names[b])) ok = false;
                }
            if (ok) unlikeZones = std::max(unlikeZones, size);
        }
    }
    return facts;
}

std::vector<std::string> SortingGame::CheckLayout() const {
    shapes::Problems problems;
    ReadDecks(problems);
    return problems.take();
}

// Tests one level row against the decks. Layout problems found on the way go to ignored, since
// CheckLayout already reports them.
std::vector<std::string> SortingGame::CheckLevelRow(const lesson::GameRoundParams& r) const {
    shapes::Problems ignored, problems;
    const DeckFacts facts = ReadDecks(ignored);
    const std::set<std::string>& deckKeys = facts.deckKeys;
    const std::set<std::string>& catchAllKeys = facts.catchAllKeys;
    if (r.areasMin < 1) problems.Column("Areas", "a round needs at least one zone");
    if (r.numberObjectsMin < 1) problems.Column("NumberObjects", "a round needs at least one item");
    // deckKeys holds each key once, so ten templates with four keys allow four zones at most.
    if (r.areasMax > int(deckKeys.size()))
        problems.Column("Areas", std::to_string(r.areasMax) + " zones, but the drop deck has " +
                                       std::to_string(deckKeys.size()) + " keys; zones of one key cannot stand together");
    if (ByShape() && !RepeatDropObjectImage() && r.areasMax > facts.unlikeZones)
        problems.Column("Areas", std::to_string(r.areasMax) + " zones picked one at a time need as many zones "
                                   "whose name parts all differ; the drop deck has " + std::to_string(facts.unlikeZones));
    if (WithCatchAll() && !catchAllKeys.empty()) {
        // Whichever zones are shown, a key must be left for the catch-all's items.
        int overlap = 0;
        for (auto& k : catchAllKeys) overlap += deckKeys.contains(k) ? 1 : 0;
        // Assumes the worst draw, in which the zones shown use up as many of the catch-all's keys
        // as they can. With 4 keys, 3 of them also in the deck and up to 3 zones, 4 - 3 leaves 1
        // and the row passes; with all 4 in the deck and 4 zones nothing is left.
        if (int(catchAllKeys.size()) - std::min(r.areasMax, overlap) < 1)
            problems.Column("Areas", std::to_string(r.areasMax) + " zones can show every key of the catch-all "
                                       "zone's items; it would have no item of its own");
    }
    // Applies when the row's range includes 1, since one kind may then be drawn. Either a shared
    // kind or a relatedObject in each zone is enough, matching the two ways set-up deals such a
    // round.
    if (!ByShape() && !WithCatchAll() && r.objectTypesMin <= 1 && r.objectTypesMax >= 1 && facts.sharedKinds.empty() &&
        !facts.everyZoneNamesItsItem)
        problems.Column("ObjectTypes", "rounds of one kind need a kind every zone holds once, or every zone's "
                                         "relatedObject; the zones have neither");
    // Mirrors PlaceRightDrop: the colour game with a catch-all uses the holder for a single item
    // whatever fixedDropPositions says, and the other games are tested when that field is set.
    const bool singleHolder = WithCatchAll() && !ByShape() ? true : fixedDropPositions;
    if (singleHolder && r.numberObjectsMin <= 1 && !facts.everyZoneHasAHolder)
        problems.Column("NumberObjects", "a round of one item puts it into its zone's \"container\", and a zone "
                                           "of the layout has none");
    return problems.take();
}

}  // namespace minigames
