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
#include "lesson/row_rules.hpp"
#include "minigames/counting/element_noun.hpp"

namespace minigames {

using engine::GameObject;
using lesson::RandomBetween;
using lesson::Tapeable;

namespace {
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
std::string KindName(const lesson::TemplateRef& t) { return t && t->root ? t->root->name() : std::string(); }
// The object that takes the child's press: the holder's selection button, or the holder.
GameObject* PressedPart(GameObject& holder, bool selectionButton) {
    return selectionButton ? lesson::DirectChild(holder, "botonSeleccion") : &holder;
}
}  // namespace

bool RepresentNumbersTapGame::KindsDiffer(const std::string& a, const std::string& b) {
    auto pa = NameParts(a), pb = NameParts(b);
    if (pa.front() == pb.front()) return false;
    return !(pa.size() == 2 && pb.size() == 2 && pa[1] == pb[1]);
}

void RepresentNumbersTapGame::Start() { StartRound(); }

int RepresentNumbersTapGame::WrongCount() {
    int v = 0;
    if (lesson::RedrawUntil([&] { v = RandomBetween(numberObjectsMin, numberObjectsMax); }, [&] { return v != answer; }))
        return v;
    // The best draw: the nearest count of the range that is not N, or next to N when the range
    // holds nothing else. A holder like the right one would make two right answers.
    int best = answer + 1 <= numberObjectsMax ? answer + 1 : answer - 1;
    if (best < 1) best = answer + 1;
    engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() + "': the level row of " +
                       std::string(learners::GameKeyName(gameKey)) + " gives no count besides " +
                       std::to_string(answer) + " in " + std::to_string(lesson::kMaxDraws) +
                       " draws for a holder that must differ; it holds " + std::to_string(best) +
                       " (give NumberObjects a range of two values or more)");
    return best;
}

void RepresentNumbersTapGame::SetUpGame() {
    if (!GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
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
    if (randomRotation)
        for (auto& h : placed) h->transform().SetLocalEulerAngles({0, 0, float(RandomBetween(0, 359))});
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
    tapeableObjects = lesson::DeckSystem::GetShuffleList(placed);
    if (GameObject* part = PressedPart(*tapeableObjects.front(), useSelectionButton))
        part->GetComponent<lesson::ResponseObject>()->isCorrectAnswer = true;
    else
        tapeableObjects.front()->GetComponent<lesson::ResponseObject>()->isCorrectAnswer = true;

    // Item kinds from the first holder's list, told apart by the parts of their names.
    lesson::TemplateList candidates;
    if (auto* related = tapeableObjects.front()->GetComponent<lesson::RelatedObject>())
        candidates = lesson::DeckSystem::GetShuffleList(related->relatedObjects);
    const bool pictures = !spritesToChangeInsteadInstantiateObjects.empty();
    const int kindCount = useAllObjectTypesForChildren ? kKindsForAll : kinds;
    lesson::TemplateList chosen;
    for (int k = 0; k < kindCount && !candidates.empty(); ++k) {
        lesson::TemplateRef pick;
        lesson::RedrawUntil([&] { pick = candidates[size_t(RandomBetween(0, int(candidates.size()) - 1))]; },
                            [&] {
                                return pick && std::all_of(chosen.begin(), chosen.end(), [&](const lesson::TemplateRef& c) {
                                           return KindsDiffer(KindName(pick), KindName(c));
                                       });
                            });
        if (pick && std::all_of(chosen.begin(), chosen.end(),
                                [&](const lesson::TemplateRef& c) { return KindsDiffer(KindName(pick), KindName(c)); }))
            chosen.push_back(pick);
    }
    if (chosen.empty() && !pictures)
        engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() + "': the holder '" +
                           tapeableObjects.front()->name() + "' lists no item to fill the holders with (RelatedObject)");

    for (auto& h : tapeableObjects)
        if (GameObject* part = PressedPart(*h, useSelectionButton)) SetTypeScript(*part, TypeOfElement::Tapeable);

    engine::World& world = *gameObject().world();
    counts_.clear();
    size_t kind = 0;
    for (size_t holderIndex = 0; holderIndex < tapeableObjects.size(); ++holderIndex) {
        GameObject& holder = *tapeableObjects[holderIndex];
        auto* container = holder.GetComponent<lesson::Container>();
        if (!container) container = holder.AddComponent<lesson::Container>();
        if (GameObject* part = PressedPart(holder, useSelectionButton))
            if (auto* tap = part->GetComponent<Tapeable>()) tap->tapped = true;  // presses go to the answer only
        const int v = holderIndex == 0 ? answer : WrongCount();
        counts_.emplace_back(holder.handle(), v);
        if (pictures) {
            GameObject* picture = lesson::DirectChild(holder, "cambiable");
            auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr;
            const auto& sprites = spritesToChangeInsteadInstantiateObjects;
            if (!image || v < 1 || v > int(sprites.size()))
                engine::Log::Error("RepresentNumbersTapGame on '" + gameObject().path() + "': the holder '" + holder.name() +
                                   "' cannot show " + std::to_string(v) + (image ? " with " + std::to_string(sprites.size()) +
                                                                                       " pictures"
                                                                                 : ": it has no \"cambiable\" image"));
            else
                image->sprite = sprites[size_t(v - 1)];
        } else if (!chosen.empty()) {
            auto placeCopy = [&](const lesson::TemplateRef& t) -> GameObject* {
                GameObject* item = world.Instantiate(*t->root, &holder.transform());
                container->SetNextObjectParent(*item, randomPosition);
                item->transform().SetLocalPosition({0, 0, 1});
                item->transform().SetLocalScale({objectScale, objectScale, objectScale});
                return item;
            };
            for (int i = 0; i < v; ++i) {
                const lesson::TemplateRef& t = useAllObjectTypesForChildren
                                                   ? chosen[size_t(RandomBetween(0, int(chosen.size()) - 1))]
                                                   : chosen[kind];
                GameObject* item = placeCopy(t);
                // Items of different holders are counted and coloured apart.
                item->SetName(std::to_string(holderIndex) + item->name());
                if (numberObjectsMax <= 10) ActivateRaycaster(*item, false);
                if (useSelectionButton) {
                    SetTypeScript(*item, TypeOfElement::Tapeable);
                    item->GetComponent<Tapeable>()->callCheckObjectEffect = false;
                }
                if (kindCount == 1)
                    if (auto* name = item->GetComponent<foundation::LoadText>()) generalTextIndex = name->textId;
            }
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
        kind = chosen.empty() ? 0 : (kind + 1) % chosen.size();
    }
    SetGameText(GameTextType::Instruction);
}

void RepresentNumbersTapGame::HideObjectImages(const lesson::ObjectList& list, int numberOk) {
    for (size_t i = size_t(std::max(numberOk, 0)); i < list.size(); ++i) {
        GameObject* o = list[i].Get();
        if (!o) continue;
        if (auto* image = o->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
        for (auto& child : o->children())
            if (auto* image = child->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
    }
}

int RepresentNumbersTapGame::CountOf(const GameObject& holder) const {
    for (auto& [h, v] : counts_)
        if (h.Get() == &holder) return v;
    return -1;
}

void RepresentNumbersTapGame::ResetVariables() {
    tapeableObjects.clear();
    counts_.clear();
}

void RepresentNumbersTapGame::ObjectEffect(GameObject* obj) {
    if (!obj) return;
    auto* look = obj->GetComponent<lesson::ColorObject>();
    CheckAnswer(obj, look && look->GetNumberText() == answer);
}

void RepresentNumbersTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay || !obj) return;
    if (auto* tap = obj->GetComponent<Tapeable>()) tap->PlayTouchAnim(0.4f, 1.1f);
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

void RepresentNumbersTapGame::SetGameText(GameTextType gameTextType) {
    ClearSentence(*this);
    specificVariables.push_back(lesson::SentenceNumber(answer, "#4D86D7", lesson::NumberTags::ColourOutside));
    AddNoun(*this, tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get(), false, "holder");
    variableTextIndexes.push_back(generalTextIndex);
    pluralVariables.push_back(answer > 1);
    SayRound(*this, gameTextType);
}

// ---- Row rules ----

void RegisterRepresentNumbersRules() {
    lesson::SetRowRule("RepresentNumbersTapGame", [](const lesson::Game& g, const engine::Template&,
                                                      const lesson::GameRoundParams& row) {
        std::vector<lesson::RowProblem> out;
        const auto& game = static_cast<const RepresentNumbersTapGame&>(g);
        if (row.numberObjectsMin < 1) out.push_back({"NumberObjects", "a holder shows at least one item"});
        if (row.areasMin < 1) out.push_back({"Areas", "a round needs at least one holder"});
        if (row.areasMax > 1 && row.numberObjectsMin == row.numberObjectsMax)
            out.push_back({"NumberObjects", "with more than one holder the other holders need counts besides the "
                                            "right one: give a range of two values or more"});
        const bool pictures = !game.spritesToChangeInsteadInstantiateObjects.empty();
        if (pictures && int(game.spritesToChangeInsteadInstantiateObjects.size()) < row.numberObjectsMax)
            out.push_back({"NumberObjects", "up to " + std::to_string(row.numberObjectsMax) + " to show, but only " +
                                                std::to_string(game.spritesToChangeInsteadInstantiateObjects.size()) +
                                                " pictures (spritesToChangeInsteadInstantiateObjects)"});
        const auto* pools = g.gameObject().GetComponent<lesson::ObjectsContainer>();
        if (!pools || pools->tapElements.empty()) {
            out.push_back({"", "the tap pool (tapElements) holds no holder"});
            return out;
        }
        const int kindsNeeded = game.useAllObjectTypesForChildren ? 1 : row.objectTypesMax;
        for (auto& t : pools->tapElements) {
            if (!t || !t->root) continue;
            const GameObject& holder = *t->root;
            if (!holder.GetComponent<foundation::LoadText>())
                out.push_back({"", TemplateName(*t) + " has no LoadText naming it for the sentence"});
            if (game.useSelectionButton && !lesson::DirectChild(holder, "botonSeleccion"))
                out.push_back({"", TemplateName(*t) + " has no \"botonSeleccion\" to answer with (useSelectionButton)"});
            if (pictures) {
                if (!lesson::DirectChild(holder, "cambiable"))
                    out.push_back({"", TemplateName(*t) + " has no \"cambiable\" image for the pictures"});
                continue;
            }
            const int places = row.numberObjectsMax >= 11 ? std::max(row.numberObjectsMax, int(RepresentNumbersTapGame::kFilledPlaces))
                                                          : row.numberObjectsMax;
            if (SlotCount(holder) < places)
                out.push_back({"NumberObjects", TemplateName(*t) + " has " + std::to_string(SlotCount(holder)) +
                                                    " slots for up to " + std::to_string(places) + " items"});
            const auto* related = holder.GetComponent<lesson::RelatedObject>();
            lesson::TemplateList kinds;
            if (related)
                for (auto& item : related->relatedObjects)
                    if (item && item->root &&
                        std::all_of(kinds.begin(), kinds.end(), [&](const lesson::TemplateRef& k) {
                            return RepresentNumbersTapGame::KindsDiffer(KindName(item), KindName(k));
                        }))
                        kinds.push_back(item);
            if (int(kinds.size()) < kindsNeeded)
                out.push_back({"ObjectTypes", TemplateName(*t) + " lists " + std::to_string(kinds.size()) +
                                                  " item kinds that can be told apart by name, for up to " +
                                                  std::to_string(kindsNeeded)});
            for (auto& item : kinds)
                if (!item->root->GetComponent<foundation::LoadText>())
                    out.push_back({"", "item " + TemplateName(*item) + " has no LoadText naming it"});
        }
        if (!pictures && (game.useAllObjectTypesForChildren || row.objectTypesMax > 1) && game.generalTextIndex <= 0)
            out.push_back({game.useAllObjectTypesForChildren ? "" : "ObjectTypes",
                           "items of several kinds are named by generalTextIndex, which is not set"});
        if (pictures && game.generalTextIndex <= 0)
            out.push_back({"", "the pictures' name comes from generalTextIndex, which is not set"});
        return out;
    });
}

}  // namespace minigames
