/*
 * Deals a number of stickers beside a picture and keeps a running count, `cont`, of those placed
 * on it, which the send button compares with `answer`. Setup finds the picture first, then draws
 * the stickers before the answer so that the answer can be capped by what lies on the table, and
 * writes the sentence last, once a sticker exists to name. During play ObjectEffect moves a
 * sticker between area and picture, using a flag on its Draggable to remember which side it is on,
 * and CheckAnswer judges the total. ColorBatidora works apart from the game: it finds the fruit by
 * name in the world and colours its parent.
 */
#include "minigames/counting/stickers/count_using_stickers_drag_and_drop_game.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::DirectChild;
using lesson::Draggable;

namespace {
// The child list can still hold objects that are no longer alive, so a slot counts as taken only
// when one of its children is.
bool HasLiveChild(const GameObject& o) {
    for (auto& ch : o.children())
        if (ch->Alive()) return true;
    return false;
}
}  // namespace

void CountUsingStickersDragAndDropGame::Start() { StartRound(); }

void CountUsingStickersDragAndDropGame::ResetVariables() {
    cont = 0;
    draggableObjects.clear();
}

// On false SetUpGame stops at once, before anything uses `dropObject` or the areas.
bool CountUsingStickersDragAndDropGame::GetVariables() {
    if (!lesson::GetRoundVariables(*this) || !dropArea || !dragArea || !sendButtonArea) {
        engine::Log::Error("CountUsingStickersDragAndDropGame on '" + gameObject().path() +
                           "': the layout lacks its areas or pools; the round cannot be set up");
        return false;
    }
    // Only the first live child is considered, since the break stands outside the name test. With
    // the children "container" then "cake", the picture is "DropArea" itself and "cake" is not
    // looked at.
    GameObject* picture = dropArea.Get();
    for (auto& ch : dropArea->children())
        if (ch->Alive()) {
            if (ch->name() != "container") picture = ch.get();
            break;
        }
    dropObject = picture->handle();
    return true;
}

void CountUsingStickersDragAndDropGame::SetUpGame() {
    if (!GetVariables()) return;
    GameObject& picture = *dropObject;
    SetTypeScript(picture, TypeOfElement::DropZone);
    // A Container already on the picture is kept as it is. ObjectEffect needs one there to hand
    // each dropped sticker its slot.
    if (!picture.GetComponent<lesson::Container>()) picture.AddComponent<lesson::Container>();

    int stickers = lesson::RandomBetween(numberObjectsMin, numberObjectsMax);
    if (stickers < 1) {
        // A round with nothing to place would be won by pressing send: it always has a sticker.
        engine::Log::Error("CountUsingStickersDragAndDropGame on '" + gameObject().path() + "': the level row of " +
                           std::string(learners::GameKeyName(gameKey)) + " gives " + std::to_string(stickers) +
                           " stickers; its NumberObjects must be at least 1");
        stickers = 1;
    }
    // The cap keeps the round winnable: with 5 stickers dealt, a draw of 7 becomes 5. The inner
    // max keeps the upper bound from falling below 1 when the row's maximum is 0.
    answer = std::min(lesson::RandomBetween(1, std::max(1, numberObjectsMax)), stickers);

    const int kinds = useJustOneObjectType ? 1 : lesson::RandomBetween(objectTypesMin, objectTypesMax);
    lesson::TemplateList dealt = GetElementsListToInstantiate(kinds, TypeOfElement::Draggable);
    engine::World& world = *gameObject().world();
    int next = 0;
    for (int i = 0; i < stickers && !dealt.empty(); ++i) {
        lesson::TemplateRef t = lesson::DeckSystem::GetNextElementInList(next, next, dealt, dealt);
        if (!t || !t->root) continue;
        // The sticker is created directly under "DragArea"; SetPosition then scales it there or
        // moves it into a slot.
        GameObject* sticker = world.Instantiate(*t->root, &dragArea->transform());
        SetPosition(*sticker);
        draggableObjects.push_back(sticker->handle());
    }
    SetTypeScript(draggableObjects, TypeOfElement::Draggable);

    if (sendButtonArea->transform().childCount() > 0) {
        GameObject& send = sendButtonArea->transform().GetChild(0).gameObject();
        sendButton = send.handle();
        send.AddComponent<lesson::SendButton>()->game = handle<Game>();
    } else {
        engine::Log::Error("CountUsingStickersDragAndDropGame on '" + gameObject().path() +
                           "': \"SendButtonArea\" has no send button (its first child)");
    }
    SetGameText(GameTextType::Instruction);
}

// Serves both the first deal and the return of a sticker taken off the picture, so it must set
// parent and scale anew each time.
void CountUsingStickersDragAndDropGame::SetPosition(GameObject& sticker) {
    const engine::Vec3 scale{objectScale, objectScale, objectScale};
    if (!useFixedPositions) {
        sticker.transform().SetParent(&dragArea->transform(), false);
        sticker.transform().SetLocalScale(scale);
        return;
    }
    // A hundred draws among the slots; the sticker goes to the last free one drawn.
    GameObject* chosen = nullptr;
    // This counts every child of "DragArea", including a sticker just created there. With slots
    // "0" to "9" and one new sticker the count is 11, so a draw of 10 finds no slot and is simply
    // wasted.
    const int slots = dragArea->transform().childCount();
    for (int draw = 0; draw < lesson::kMaxDraws && slots > 0; ++draw) {
        GameObject* slot = DirectChild(*dragArea, std::to_string(engine::Random::Shared().Range(0, slots)));
        if (slot && !HasLiveChild(*slot)) chosen = slot;
    }
    if (!chosen) {
        engine::Log::Warning("CountUsingStickersDragAndDropGame on '" + gameObject().path() + "': no free slot in "
                             "\"DragArea\" for the sticker '" + sticker.name() + "'; it stays where it is");
        return;
    }
    sticker.transform().SetParent(&chosen->transform(), false);
    sticker.transform().SetLocalPosition({0, 0, 0});
    sticker.transform().SetLocalScale(scale);
}

// The flag is true while the sticker lies on the picture. With 2 placed, dropping a third makes
// `cont` 3 and sets its flag; releasing that same sticker again makes `cont` 2, clears the flag
// and sends it back through SetPosition.
void CountUsingStickersDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!obj) return;
    auto* drag = obj->GetComponent<Draggable>();
    if (!drag) return;
    if (drag->callCheckObjectEffectWithoutUnderObject) {
        --cont;
        Draggable::ActivateRaycaster(*obj, true);
        drag->callCheckObjectEffectWithoutUnderObject = false;
        SetPosition(*obj);
    } else {
        ++cont;
        Draggable::ActivateRaycaster(*obj, true);
        drag->callCheckObjectEffectWithoutUnderObject = true;
        if (auto* holder = dropObject->GetComponent<lesson::Container>()) {
            // The slot must become the parent before position and scale are set, because both are
            // local to the parent.
            holder->SetNextObjectParent(*obj, false);
            // Into its slot, at the sticker's size there (a picture's slots may be scaled).
            obj->transform().SetLocalPosition({0, 0, 0});
            obj->transform().SetLocalScale({objectScale, objectScale, objectScale});
        }
    }
    // `cont` has already changed here, so the clip is that of the new total: "3;" after the third
    // drop.
    foundation::AudioController::PlayAudioClip(std::to_string(cont) + ";");
    if (hideElementsOnDropArea) obj->SetActive(false);
    lesson::Celebrate(*this, *obj);
    // The condition passed along reads `cont` afresh each time it is called: with an answer of 4
    // it holds at the fourth sticker and turns false at a fifth.
    if (cont == answer)
        bounce_.Start(*this, sendButton, SendBounce::kRepeatSeconds, [this] { return cont == answer; });
}

void CountUsingStickersDragAndDropGame::CheckAnswer(GameObject* obj) {
    if (!canPlay) return;
    const bool right = cont == answer;
    // A wrong count leaves before any look is changed, so the picture stays as the child built it.
    if (!right) return lesson::JudgeAnswer(*this, obj, false);
    GameObject& picture = *dropObject;
    for (auto& ch : picture.children()) {
        if (!ch->Alive()) continue;
        if (hideElementsOnActivateButton)
            ch->SetActive(false);
        else if (auto* look = ch->GetComponent<lesson::ColorObject>())
            look->SetFinalState(1);
    }
    // The stickers sit one level deeper than the picture's own parts, inside the slots of
    // "container", so the loop above does not reach them. In each slot only the first live child
    // gets its finished look.
    if (GameObject* holder = DirectChild(picture, "container"))
        for (auto& slot : holder->children()) {
            if (!slot->Alive()) continue;
            if (hideElementsOnActivateButton) {
                slot->SetActive(false);
            } else {
                for (auto& placed : slot->children())
                    if (placed->Alive()) {
                        if (auto* look = placed->GetComponent<lesson::ColorObject>()) look->SetFinalState(1);
                        break;
                    }
            }
        }
    lesson::JudgeAnswer(*this, obj, true);
    if (auto* look = picture.GetComponent<lesson::ColorObject>()) look->SetFinalState(1);
    // Started after the final states are set, so that its colour is written over theirs.
    if (blender) StartRoutine(AvoidBlenderColorBug());
    for (auto& ch : sendButtonArea->children())
        if (auto* look = ch->Alive() ? ch->GetComponent<lesson::ColorObject>() : nullptr) look->SetFinalState(1);
}

// The name is compared whole, so it must come without a clone suffix: "fruta2" gives its colour,
// "fruta2(Clone)" gives white.
std::string CountUsingStickersDragAndDropGame::BlenderColour(const std::string& name) {
    static const std::pair<const char*, const char*> colours[] = {
        {"fruta1", "ff9292"}, {"fruta2", "9bd24b"}, {"fruta3", "7d52e0"}, {"fruta4", "f49c55"}, {"fruta5", "f9e667"}};
    for (auto [fruit, colour] : colours)
        if (name == fruit) return colour;
    return "ffffff";
}

engine::Routine CountUsingStickersDragAndDropGame::AvoidBlenderColorBug() {
    // The finished drink keeps the fruit's colour whatever the final state has just set.
    GameObject* first = draggableObjects.empty() ? nullptr : draggableObjects.front().Get();
    const engine::Color colour =
        lesson::ColorObject::GetColorFromString(BlenderColour(first ? lesson::BaseName(*first) : std::string()));
    // The routine keeps a handle and resolves it every frame, since the picture may go away
    // between two frames; it then ends.
    lesson::ObjectRef picture = dropObject;
    const double until = engine::GetTime().time() + kBlenderColourSeconds;
    // The colour is written again on each frame for the whole period, so a change made to the
    // image meanwhile does not last.
    while (engine::GetTime().time() < until) {
        GameObject* p = picture.Get();
        if (!p) co_return;
        if (GameObject* drink = DirectChild(*p, "elemento (1)"))
            if (auto* image = drink->GetComponent<engine::ui::Image>()) image->color = colour;
        co_await engine::NextFrame();
    }
}

// `variableTextIndexes` and `pluralVariables` run in parallel: whatever adds a text id must add
// its plural flag too. An answer of 1 gives the singular noun, 2 or more the plural, and the
// picture's name is singular throughout.
void CountUsingStickersDragAndDropGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    GameObject* first = draggableObjects.empty() ? nullptr : draggableObjects.front().Get();
    if (auto* name = first ? first->GetComponent<foundation::LoadText>() : nullptr) {
        variableTextIndexes.push_back(name->textId);
        pluralVariables.push_back(answer > 1);
    } else {
        engine::Log::Error("CountUsingStickersDragAndDropGame on '" + gameObject().path() +
                           "': the sticker has no LoadText naming it; the sentence goes without its noun");
    }
    if (containerTextId != -1) {
        variableTextIndexes.push_back(containerTextId);
        pluralVariables.push_back(false);
    }
    specificVariables.push_back(lesson::SentenceNumber(answer, "#4D86D7", lesson::NumberTags::ColourOutside));
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// ---- ColorBatidora ----------------------------------------------------------------------------

void ColorBatidora::Start() { StartRoutine(LateStart()); }

engine::Routine ColorBatidora::LateStart() {
    co_await engine::FixedStep();
    GameObject* blender = gameObject().parent();
    auto* look = blender ? blender->GetComponent<lesson::ColorObject>() : nullptr;
    if (!look) {
        engine::Log::Error("ColorBatidora on '" + gameObject().path() + "': its parent has no ColorObject to colour");
        co_return;
    }
    // Stays -1 when none of the fruit is found, and the blender then keeps its look.
    int index = -1;
    // There is no break, so every name is tried: with both "fruta2(Clone)" and "fruta3(Clone)" in
    // the world the index goes to 1 and ends at 3. The indexes do not follow the fruit numbers.
    for (auto [name, colour] : kFruitColours)
        if (gameObject().world()->Find(name)) index = colour;
    if (index >= 0) look->SetColorElements(index);
}

}  // namespace minigames
