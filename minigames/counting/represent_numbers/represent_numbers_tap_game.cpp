/*
 * Builds and judges a round in which one holder shows the number N and the rest show other counts.
 * SetUpGame draws N and the other amounts, deals and shuffles the holders, makes the first of the
 * shuffled list the right one, fills each holder with item copies or a picture, and then has
 * SetGameText compose the sentence. That order matters: the later steps rely on the right holder
 * standing at the front of tapeableObjects and on answer being drawn already. A reported tap runs
 * through ObjectEffect or CheckAnswer to the shared judging. CheckLayout and CheckLevelRow test
 * the same needs on the templates and the level row, with the same KindsDiffer rule, and return
 * messages.
 */
#include "minigames/counting/represent_numbers/represent_numbers_tap_game.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "foundation/load_text.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/counting/element_noun.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using lesson::Tapeable;

namespace {
// Splits at each "_" and keeps empty pieces: "apple_red" gives "apple" and "red", "apple_" gives
// "apple" and "". The loop runs one step past the end to push the last piece, so even an empty
// name yields one part and callers may use front() without a check.
std::vector<std::string> NameParts(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i)
        if (i == name.size() || name[i] == '_') {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}
// A missing template or root gives an empty name, so two such kinds count as the same kind in
// KindsDiffer.
std::string KindName(const lesson::TemplateRef& t) { return t && t->root ? t->root->name() : std::string(); }
// The object that takes the child's press: the holder's selection button, or the holder.
GameObject* PressedPart(GameObject& holder, bool selectionButton) {
    // The result is null when the button is asked for and the holder has none; SetUpGame then
    // falls back to the holder itself.
    return selectionButton ? lesson::DirectChild(holder, "botonSeleccion") : &holder;
}
}  // namespace

// "apple_red" and "car_red" do not differ, because both have two parts and share the second.
// "apple_red_1" and "car_red" do differ: with three parts against two, only the first part is
// compared. A name never differs from itself, which is what keeps one kind from being chosen
// twice.
bool RepresentNumbersTapGame::KindsDiffer(const std::string& a, const std::string& b) {
    auto pa = NameParts(a), pb = NameParts(b);
    if (pa.front() == pb.front()) return false;
    return !(pa.size() == 2 && pb.size() == 2 && pa[1] == pb[1]);
}

void RepresentNumbersTapGame::Start() { StartRound(); }

// Draws from the row's range until the value is not N. It needs answer to be set, and it compares
// with N alone, so two wrong holders may show the same count.
int RepresentNumbersTapGame::WrongCount() {
    int v = 0;
    if (lesson::RedrawUntil([&] { v = RandomBetween(numberObjectsMin, numberObjectsMax); }, [&] { return v != answer; }))
        return v;
    // The best draw: the nearest count of the range that is not N, or next to N when the range
    // holds nothing else. A holder like the right one would make two right answers.
    int best = answer + 1 <= numberObjectsMax ? answer + 1 : answer - 1;
    // Keeps the fallback at 1 or more. With a range of 1-1 and N = 1, 2 is above the range, the
    // step down gives 0, and this line turns it into 2. With 5-5 and N = 5 the step down gives 4,
    // which stands.
    if (best < 1) best = answer + 1;
    engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() + "': the level row of " +
                       std::string(learners::GameKeyName(gameKey)) + " gives no count besides " +
                       std::to_string(answer) + " in " + std::to_string(lesson::kMaxDraws) +
                       " draws for a holder that must differ; it holds " + std::to_string(best) +
                       " (give NumberObjects a range of two values or more)");
    return best;
}

// The steps depend on each other: the amounts are drawn, the holders placed and given a
// ResponseObject, the list shuffled and its front marked right, the kinds chosen from that front
// holder, the holders filled, and the sentence set last. Either early return leaves the round
// without newly dealt holders and without a sentence.
void RepresentNumbersTapGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    // N is drawn before any holder exists because WrongCount and SetGameText both read it.
    answer = RandomBetween(numberObjectsMin, numberObjectsMax);
    const int kinds = RandomBetween(objectTypesMin, objectTypesMax);
    const int holders = RandomBetween(areasMin, areasMax);
    correctObjects = RandomBetween(correctObjectsMin, correctObjectsMax);
    lesson::ObjectList placed;
    InstantiateElementsWithoutAnimation(holders, kinds, placed, tapNormalArea->transform(), TypeOfElement::Tapeable, 1,
                                        false);
    if (placed.empty()) {
        engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() + "': no holder could be placed");
        return;
    }
    // The turn is set on the holder before anything is put into it, so items added later as its
    // children turn with it.
    if (randomRotation)
        for (auto& h : placed) h->transform().SetLocalEulerAngles({0, 0, float(RandomBetween(0, 359))});
    // All holders start as wrong answers, and one is marked right after the shuffle. A
    // ResponseObject already on the part is reused, and its flag is reset here too.
    for (auto& h : placed) {
        GameObject* part = PressedPart(*h, useSelectionButton);
        if (!part) {
            engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() + "': the holder '" + h->name() +
                               "' has no \"botonSeleccion\" to answer with; the holder itself takes the press");
            part = h.Get();
        }
        auto* response = part->GetComponent<lesson::ResponseObject>();
        if (!response) response = part->AddComponent<lesson::ResponseObject>();
        response->game = handle<Game>();
        response->isCorrectAnswer = false;
    }
    // From here on, position 0 means the right holder. The fill loop gives N to index 0, and
    // SetGameText takes the holder's noun from the front, so reordering this list later would
    // break both.
    tapeableObjects = lesson::DeckSystem::GetShuffleList(placed);
    // Follows the same choice as the loop above: where the button was missing, the ResponseObject
    // was put on the holder itself, so the flag has to be set there.
    if (GameObject* part = PressedPart(*tapeableObjects.front(), useSelectionButton))
        part->GetComponent<lesson::ResponseObject>()->isCorrectAnswer = true;
    else
        tapeableObjects.front()->GetComponent<lesson::ResponseObject>()->isCorrectAnswer = true;

    // Item kinds from the first holder's list, told apart by the parts of their names.
    lesson::TemplateList candidates;
    // One list serves the whole round: the other holders are filled from the right holder's kinds
    // too, whatever their own RelatedObject lists.
    if (auto* related = tapeableObjects.front()->GetComponent<lesson::RelatedObject>())
        candidates = lesson::DeckSystem::GetShuffleList(related->relatedObjects);
    const bool pictures = !spritesToChangeInsteadInstantiateObjects.empty();
    // In the mixed mode the number of kinds aimed at is fixed at kKindsForAll and the row's draw
    // is ignored.
    const int kindCount = useAllObjectTypesForChildren ? kKindsForAll : kinds;
    lesson::TemplateList chosen;
    // Each pass adds one kind at most. Picks stay in candidates, and a pass that finds nothing new
    // adds nothing, so chosen can end up shorter than kindCount. Later code therefore goes by
    // chosen.size() when it indexes.
    for (int k = 0; k < kindCount && !candidates.empty(); ++k) {
        lesson::TemplateRef pick;
        // On the first pass chosen is empty and all_of is true, so any pick that is not null will
        // do.
        lesson::RedrawUntil([&] { pick = candidates[size_t(RandomBetween(0, int(candidates.size()) - 1))]; },
                            [&] {
                                return pick && std::all_of(chosen.begin(), chosen.end(), [&](const lesson::TemplateRef& c) {
                                           return KindsDiffer(KindName(pick), KindName(c));
                                       });
                            });
        // The condition is tested again because the redraws can run out and leave a pick that
        // clashes with a chosen kind, or a null one.
        if (pick && std::all_of(chosen.begin(), chosen.end(),
                                [&](const lesson::TemplateRef& c) { return KindsDiffer(KindName(pick), KindName(c)); }))
            chosen.push_back(pick);
    }
    if (chosen.empty() && !pictures)
        engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() + "': the holder '" +
                           tapeableObjects.front()->name() + "' lists no item to fill the holders with (RelatedObject)");

    // Comes before the fill loop, which looks up the Tapeable of each pressed part to set its
    // tapped flag.
    for (auto& h : tapeableObjects)
        if (GameObject* part = PressedPart(*h, useSelectionButton)) SetTypeScript(*part, TypeOfElement::Tapeable);

    engine::World& world = *gameObject().world();
    counts_.clear();
    // Index into chosen for the current holder. It moves on by one per holder and wraps round: two
    // kinds over three holders give 0, 1, 0.
    size_t kind = 0;
    for (size_t holderIndex = 0; holderIndex < tapeableObjects.size(); ++holderIndex) {
        GameObject& holder = *tapeableObjects[holderIndex];
        auto* container = holder.GetComponent<lesson::Container>();
        if (!container) container = holder.AddComponent<lesson::Container>();
        if (GameObject* part = PressedPart(holder, useSelectionButton))
            if (auto* tap = part->GetComponent<Tapeable>()) tap->tapped = true;  // presses go to the answer only
        const int v = holderIndex == 0 ? answer : WrongCount();
        // Recorded before the holder is filled, so CountOf reports the intended count even when
        // the picture or the items for it are lacking.
        counts_.emplace_back(holder.handle(), v);
        if (pictures) {
            GameObject* picture = lesson::DirectChild(holder, "cambiable");
            auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr;
            const auto& sprites = spritesToChangeInsteadInstantiateObjects;
            // Pictures are ordered by count starting at 1, so a count of 3 shows sprites[2]. A
            // count outside 1 to sprites.size() is logged and the image keeps the sprite it had.
            if (!image || v < 1 || v > int(sprites.size()))
                engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() + "': the holder '" + holder.name() +
                                   "' cannot show " + std::to_string(v) + (image ? " with " + std::to_string(sprites.size()) +
                                                                                       " pictures"
                                                                                 : ": it has no \"cambiable\" image"));
            else
                image->sprite = sprites[size_t(v - 1)];
        } else if (!chosen.empty()) {
            // Position and scale are set after SetNextObjectParent, so that they are local to the
            // parent the item has by then. Real items and fillers share this path and take up
            // places in the same container.
            auto placeCopy = [&](const lesson::TemplateRef& t) -> GameObject* {
                GameObject* item = world.Instantiate(*t->root, &holder.transform());
                container->SetNextObjectParent(*item, randomPosition);
                item->transform().SetLocalPosition({0, 0, 1});
                item->transform().SetLocalScale({objectScale, objectScale, objectScale});
                return item;
            };
            // In the mixed mode every single item draws its own kind; otherwise the whole holder
            // shows the one kind at index kind.
            for (int i = 0; i < v; ++i) {
                const lesson::TemplateRef& t = useAllObjectTypesForChildren
                                                   ? chosen[size_t(RandomBetween(0, int(chosen.size()) - 1))]
                                                   : chosen[kind];
                GameObject* item = placeCopy(t);
                // Items of different holders are counted and coloured apart.
                item->SetName(std::to_string(holderIndex) + item->name());
                if (numberObjectsMax <= 10) ActivateRaycaster(*item, false);
                // With a selection button the items can be tapped as well, to count them.
                // Switching off callCheckObjectEffect keeps such a tap apart from answering, which
                // belongs to the button.
                if (useSelectionButton) {
                    SetTypeScript(*item, TypeOfElement::Tapeable);
                    item->GetComponent<Tapeable>()->callCheckObjectEffect = false;
                }
                // With a single kind the sentence takes the item's own name, overwriting the
                // template's generalTextIndex. With several kinds the template's value stays, as
                // no one item names them all.
                if (kindCount == 1)
                    if (auto* name = item->GetComponent<foundation::LoadText>()) generalTextIndex = name->textId;
            }
            // When the range reaches 11 or more, a holder with 10 items or fewer is topped up to
            // kFilledPlaces with invisible copies. For v = 7 the loop runs from 7 to 10 and adds 4
            // fillers. They are left out of counts_ and do not get the holder index in their
            // names.
            if (v <= 10 && numberObjectsMax >= 11) {
                lesson::ObjectList fillers;
                for (int i = v; i < kFilledPlaces; ++i) {
                    GameObject* filler = placeCopy(chosen[kind]);
                    ActivateRaycaster(*filler, false);
                    fillers.push_back(filler->handle());
                }
                HideObjectImages(fillers, 0);
            }
        }
        // The test for an empty list avoids a remainder by zero in rounds that have pictures but
        // no item kinds.
        kind = chosen.empty() ? 0 : (kind + 1) % chosen.size();
    }
    // Runs last because the sentence reads answer, the front holder and generalTextIndex, which
    // the fill loop may have changed.
    SetGameText(GameTextType::Instruction);
}

// Only switches the images off; the objects stay and keep their places. With numberOk = 2 and five
// entries, entries 2, 3 and 4 are hidden. A negative numberOk counts as 0, handles that no longer
// resolve are skipped, and children are covered one level deep.
void RepresentNumbersTapGame::HideObjectImages(const lesson::ObjectList& list, int numberOk) {
    for (size_t i = size_t(std::max(numberOk, 0)); i < list.size(); ++i) {
        GameObject* o = list[i].Get();
        if (!o) continue;
        if (auto* image = o->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
        for (auto& child : o->children())
            if (auto* image = child->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
    }
}

// Gives -1 for an object that is not a holder of this round, and for every object before the
// set-up or after ResetVariables.
int RepresentNumbersTapGame::CountOf(const GameObject& holder) const {
    for (auto& [h, v] : counts_)
        if (h.Get() == &holder) return v;
    return -1;
}

// Drops the references to the holders without destroying them. The answer and generalTextIndex
// keep their values until the next set-up.
void RepresentNumbersTapGame::ResetVariables() {
    tapeableObjects.clear();
    counts_.clear();
}

// An object without a ColorObject is judged wrong rather than ignored. The verdict goes through
// CheckAnswer, so the canPlay test applies here too.
void RepresentNumbersTapGame::ObjectEffect(GameObject* obj) {
    if (!obj) return;
    auto* look = obj->GetComponent<lesson::ColorObject>();
    CheckAnswer(obj, look && look->GetNumberText() == answer);
}

// Taps that arrive while canPlay is false are dropped without animation or judgement.
void RepresentNumbersTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (auto* tap = obj->GetComponent<Tapeable>()) tap->PlayTouchAnim(0.4f, 1.1f);
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

// The old sentence is cleared first, since the calls below append. The order of the pushes is the
// order of the values: the number, the holder's noun, then the items' name. The plural flag is
// false for N = 1 and true from 2 up. Without holders the noun is built from null.
void RepresentNumbersTapGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    specificVariables.push_back(lesson::SentenceNumber(answer, "#4D86D7", lesson::NumberTags::ColourOutside));
    AddNoun(*this, tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get(), false, "holder");
    variableTextIndexes.push_back(generalTextIndex);
    pluralVariables.push_back(answer > 1);
    SayRound(*this, gameTextType);
}

// ---- Row rules ----

std::vector<std::string> RepresentNumbersTapGame::CheckLayout() const {
    // Reads templates only, so it needs no running round. Messages are gathered rather than
    // stopping at the first, except when there is no holder pool, as all the holder checks loop
    // over it.
    std::vector<std::string> out;
    const bool pictures = !spritesToChangeInsteadInstantiateObjects.empty();
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (!pools || pools->tapElements.empty()) {
        out.push_back("field 'tapElements': empty; the holders are dealt from it");
        return out;
    }
    for (auto& t : pools->tapElements) {
        if (!t || !t->root) continue;
        const GameObject& holder = *t->root;
        if (!holder.GetComponent<foundation::LoadText>())
            out.push_back("field 'tapElements': " + TemplateName(*t) + " has no LoadText naming it for the sentence");
        if (useSelectionButton && !lesson::DirectChild(holder, "botonSeleccion"))
            out.push_back("field 'useSelectionButton': " + TemplateName(*t) + " has no \"botonSeleccion\" to answer with");
        if (pictures && !lesson::DirectChild(holder, "cambiable"))
            out.push_back("field 'spritesToChangeInsteadInstantiateObjects': " + TemplateName(*t) +
                          " has no \"cambiable\" image for the pictures");
        // With pictures no items are created, so their names do not matter. Otherwise a round with
        // one kind takes its noun from the item's LoadText.
        if (!pictures)
            if (const auto* related = holder.GetComponent<lesson::RelatedObject>())
                for (auto& item : related->relatedObjects)
                    if (item && item->root && !item->root->GetComponent<foundation::LoadText>())
                        out.push_back("field 'tapElements': the item " + TemplateName(*item) + " of " + TemplateName(*t) +
                                      " has no LoadText naming it");
    }
    // In these two modes SetUpGame never replaces generalTextIndex with an item's own name:
    // pictures skip the item loop, and the mix aims at five kinds, not one. The template's value
    // is then the only source.
    if (generalTextIndex <= 0 && (pictures || useAllObjectTypesForChildren))
        out.push_back("field 'generalTextIndex': not set, and it names the " +
                      std::string(pictures ? "pictures' counts" : "mixed items") + " in the sentence");
    return out;
}

std::vector<std::string> RepresentNumbersTapGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> out;
    if (row.numberObjectsMin < 1)
        out.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "; one item in a holder at least");
    if (row.areasMin < 1) out.push_back("column 'Areas': " + std::to_string(row.areasMin) + "; one holder at least");
    // With a range of 4-4 and two holders, WrongCount could not draw anything but N and would have
    // to leave the range.
    if (row.areasMax > 1 && row.numberObjectsMin == row.numberObjectsMax)
        out.push_back("column 'NumberObjects': only " + std::to_string(row.numberObjectsMin) +
                      ", and with more than one holder the other holders need counts besides the right one; a range of "
                      "two values or more");
    const bool pictures = !spritesToChangeInsteadInstantiateObjects.empty();
    if (pictures && int(spritesToChangeInsteadInstantiateObjects.size()) < row.numberObjectsMax)
        out.push_back("column 'NumberObjects': up to " + std::to_string(row.numberObjectsMax) + " to show, but only " +
                      std::to_string(spritesToChangeInsteadInstantiateObjects.size()) +
                      " pictures (spritesToChangeInsteadInstantiateObjects); a picture for every count");
    // A row with at most one kind passes without generalTextIndex, because the single item names
    // itself.
    if (!pictures && !useAllObjectTypesForChildren && row.objectTypesMax > 1 && generalTextIndex <= 0)
        out.push_back("column 'ObjectTypes': up to " + std::to_string(row.objectTypesMax) +
                      " kinds of items, named in the sentence by generalTextIndex, which is not set; 1");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (pictures || !pools) return out;
    // The mixed mode draws from however many kinds were found, so one is enough to fill the
    // holders.
    const int kindsNeeded = useAllObjectTypesForChildren ? 1 : row.objectTypesMax;
    // Follows the threshold SetUpGame uses for fillers: a range up to 8 needs 8 slots, while one
    // that reaches 11 or more needs room for the filled places as well.
    const int places = row.numberObjectsMax >= 11 ? std::max(row.numberObjectsMax, int(kFilledPlaces)) : row.numberObjectsMax;
    for (auto& t : pools->tapElements) {
        if (!t || !t->root) continue;
        if (SlotCount(*t->root) < places)
            out.push_back("column 'NumberObjects': up to " + std::to_string(places) + " items, but " + TemplateName(*t) +
                          " has " + std::to_string(SlotCount(*t->root)) + " slots; a slot for every item");
        // Counts kinds greedily in list order, keeping an item only if it differs from all those
        // kept. For "a_x", "b_x", "b_y" the result is 2: "b_x" shares its second part with "a_x",
        // and "b_y" differs from "a_x" in both. A holder without a RelatedObject counts 0 and is
        // reported.
        lesson::TemplateList kinds;
        if (const auto* related = t->root->GetComponent<lesson::RelatedObject>())
            for (auto& item : related->relatedObjects)
                if (item && item->root && std::all_of(kinds.begin(), kinds.end(), [&](const lesson::TemplateRef& k) {
                        return KindsDiffer(KindName(item), KindName(k));
                    }))
                    kinds.push_back(item);
        if (int(kinds.size()) < kindsNeeded)
            out.push_back("column 'ObjectTypes': up to " + std::to_string(kindsNeeded) + " kinds, but " + TemplateName(*t) +
                          " lists " + std::to_string(kinds.size()) + " item kinds that its names tell apart; as many kinds");
    }
    return out;
}

}  // namespace minigames
