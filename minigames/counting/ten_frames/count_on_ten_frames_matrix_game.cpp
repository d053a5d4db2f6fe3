/*
 * Plays two kinds of round on ten-frames: with `useButtons` the child builds a number from tokens
 * of 1 and 5 and sends it, otherwise the counters are already laid out and the child picks their
 * number. Frames are placed first in setup, because both the room for counters and the counter
 * template come from them. Counters fill the cells in frame and cell order without gaps, and the
 * adding, removing and counting-off methods keep that packing and `cont` in step. When a counter
 * is lifted out, a new one fills its cell and the last one goes. A small button component at the
 * end passes presses to the game as object effects.
 */
#include "minigames/counting/ten_frames/count_on_ten_frames_matrix_game.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/world.hpp"
#include "foundation/effects/fade.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::BaseName;
using lesson::DirectChild;
using lesson::Draggable;
using lesson::RandomBetween;
using lesson::ThisObjectWasDestroyed;

namespace {

constexpr float kTokenCounterScale = 0.5625f;
constexpr float kCountOffDelay = 0.25f;

// A cell is free when it holds nothing, or its first object is a counter on its way out.
bool CellIsFree(const GameObject& cell) {
    // The first live child alone decides, so a cell with a new counter in front of a departing one
    // is taken.
    for (auto& ch : cell.children())
        if (ch->Alive()) return ch->GetComponent<ThisObjectWasDestroyed>() != nullptr;
    return true;
}

GameObject* FirstLive(const GameObject& cell) {
    for (auto& ch : cell.children())
        if (ch->Alive()) return ch.get();
    return nullptr;
}

// A counter standing in a frame's cell: its parent's parent holds the cells.
bool InCell(const GameObject& obj) {
    const GameObject* cell = obj.parent();
    const GameObject* cells = cell ? cell->parent() : nullptr;
    // Once UpdateMatrix has moved a counter out to the game areas this is false, so its later
    // release no longer passes for one from a cell.
    return cells && cells->name() == CountOnTenFramesMatrixGame::kCellsName;
}

// Compares resolved handles: one whose object is gone resolves to null and so matches no counter.
bool Holds(const lesson::ObjectList& list, const GameObject& obj) {
    for (auto& h : list)
        if (h.Get() == &obj) return true;
    return false;
}

}  // namespace

void CountOnTenFramesMatrixGame::Start() { StartRound(); }

// `cont` must start at zero because placing counters adds to it rather than setting it.
void CountOnTenFramesMatrixGame::ResetVariables() {
    cont = 0;
    frameAreasList.clear();
    countedOff_.clear();
}

bool CountOnTenFramesMatrixGame::GetVariables() {
    const std::string who = TypeName() + " on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !matrixArea || !sendButtonArea) {
        engine::Log::Error(who + ": the layout lacks its areas or pools; the round cannot be set up");
        return false;
    }
    // The tokens are required only in building rounds; a layout for picking a number may lack
    // them.
    if (!useButtons) return true;
    engine::Transform* areas = (gameLayout ? gameLayout.Get() : &gameObject())->transform().Find(kGameAreasName);
    auto token = [&](const char* chain) {
        engine::Transform* t = areas->Find(chain);
        return t ? t->gameObject().handle() : lesson::ObjectRef();
    };
    drag1Obj = token("OtherButtons/1_obj_container/1_obj");
    drag5Obj = token("OtherButtons/5_obj_container/5_obj");
    if (!drag1Obj || !drag5Obj) {
        engine::Log::Error(who + ": a layout with useButtons needs \"GameAreas/OtherButtons/1_obj_container/1_obj\" and "
                                 "\"GameAreas/OtherButtons/5_obj_container/5_obj\"; the round cannot be set up");
        return false;
    }
    return true;
}

void CountOnTenFramesMatrixGame::PlaceFrames() {
    const int frames = RandomBetween(areasMin, areasMax);
    if (frames < 1)
        engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': the level row of " +
                           std::string(learners::GameKeyName(gameKey)) + " gives " + std::to_string(frames) +
                           " frames; its Areas must be at least 1");
    InstantiateElements(frames, 1, frameAreasList, matrixArea->transform(), TypeOfElement::Matrix, frameObjectScale,
                        false);
    SetTypeScript(frameAreasList, TypeOfElement::DropZone);
}

// Runs in both kinds of round. Picking a number needs no send button, so that button is hidden and
// the tokens are left untouched.
void CountOnTenFramesMatrixGame::SetUpTokens() {
    engine::GameObject* send = sendButtonArea->transform().childCount() > 0
                                   ? &sendButtonArea->transform().GetChild(0).gameObject()
                                   : nullptr;
    if (!useButtons) {
        if (send) send->SetActive(false);
        return;
    }
    if (!send) {
        engine::Log::Error(TypeName() + " on '" + gameObject().path() +
                           "': \"SendButtonArea\" has no send button (its first child)");
    } else {
        sendButton = send->handle();
        auto* button = send->AddComponent<lesson::SendButton>();
        button->game = handle<Game>();
    }
    engine::World& world = *gameObject().world();
    lesson::TemplateRef counter = CounterTemplate();
    for (const lesson::ObjectRef* token : {&drag1Obj, &drag5Obj}) {
        GameObject* t = token->Get();
        SetTypeScript(*t, TypeOfElement::Draggable);
        // Each token displays as many counters as it brings, the same 1 or 5 that ObjectEffect
        // adds when it is used.
        const int copies = token == &drag1Obj ? 1 : 5;
        for (int i = 0; counter && i < copies; ++i) {
            GameObject* c = world.Instantiate(*counter->root, &t->transform());
            // Multiplies the template's own scale instead of replacing it: a template at 0.8 shows
            // at 0.45 on the token.
            c->transform().SetLocalScale(c->transform().localScale() * kTokenCounterScale);
            // The token is what takes the finger: its counters only show what it brings.
            if (auto* b = c->GetComponent<engine::ui::Button>()) world.DestroyImmediate(b);
        }
        // The Fade goes on the token's parent, which is where FadeToken looks for it.
        if (GameObject* holder = t->parent()) holder->AddComponent<foundation::Fade>();
    }
    // Rounds whose maximum is 6 or less are built with the token of 1 alone. UpdateTokens leaves
    // the hidden token out.
    if (correctObjectsMax <= 6)
        if (GameObject* holder = drag5Obj->parent()) holder->SetActive(false);
}

// PlaceFrames must precede everything that asks for Capacity() or CounterTemplate(), since both
// depend on the frames. An answer outside the room is logged and the setup carries on.
void CountOnTenFramesMatrixGame::SetUpGame() {
    if (!GetVariables()) return;
    PlaceFrames();
    const std::string who = TypeName() + " on '" + gameObject().path() + "': the level row of " +
                            std::string(learners::GameKeyName(gameKey));
    if (useButtons) {
        answer = RandomBetween(correctObjectsMin, correctObjectsMax);
        if (answer < 1 || answer > Capacity())
            engine::Log::Error(who + " asks to build " + std::to_string(answer) + " counters on " +
                               std::to_string(Capacity()) + " cells; its CorrectObjects must lie within 1 and the cells");
        SetUpTokens();
    } else {
        answer = RandomBetween(numberObjectsMin, numberObjectsMax);
        if (answer > Capacity())
            engine::Log::Error(who + " shows " + std::to_string(answer) + " counters on " + std::to_string(Capacity()) +
                               " cells; its NumberObjects must not exceed the cells");
        InstantiateResponseButtonsWithAnswers(answer);
        SetUpTokens();
        // Here `cont` only follows the counters laid out; the answer is judged by the value of the
        // button pressed.
        AddElementsToMatrix(answer, true);
    }
    SetGameText(GameTextType::Instruction);
}

// Looks at the first frame only, for the tokens and the sentence. Counters placed in cells use the
// template of the frame they land in. Callers must accept null, which is returned after logging.
lesson::TemplateRef CountOnTenFramesMatrixGame::CounterTemplate() const {
    GameObject* frame = frameAreasList.empty() ? nullptr : frameAreasList.front().Get();
    auto* related = frame ? frame->GetComponent<lesson::RelatedObject>() : nullptr;
    if (!related || !related->relatedObject || !related->relatedObject->root) {
        engine::Log::Error(TypeName() + " on '" + gameObject().path() +
                           "': the frame has no RelatedObject naming its counter template");
        return nullptr;
    }
    return related->relatedObject;
}

// The cells come frame by frame in the order in which counters fill them; cells no longer alive
// are left out.
std::vector<GameObject*> CountOnTenFramesMatrixGame::Cells() const {
    std::vector<GameObject*> cells;
    for (auto& f : frameAreasList) {
        GameObject* frame = f.Get();
        GameObject* holder = frame ? DirectChild(*frame, kCellsName) : nullptr;
        if (!holder) continue;
        for (auto& cell : holder->children())
            if (cell->Alive()) cells.push_back(cell.get());
    }
    return cells;
}

// A negative number removes that many counters from the end: -1 takes one. `cont` rises once per
// counter actually placed, so a token of 5 used with 8 of 10 cells filled places 2 and leaves
// `cont` at 10.
void CountOnTenFramesMatrixGame::AddElementsToMatrix(int number, bool sparkle) {
    if (number < 0) {
        for (int i = 0; i < -number; ++i) RemoveLastCounter();
        return;
    }
    engine::World& world = *gameObject().world();
    // The search starts again at the first frame for every counter, so a gap in an early cell is
    // filled before any later free cell. UpdateMatrix relies on this to close the gap left by a
    // lifted counter.
    for (int i = 0; i < number; ++i) {
        GameObject* free = nullptr;
        GameObject* frame = nullptr;
        for (auto& f : frameAreasList) {
            GameObject* fr = f.Get();
            GameObject* holder = fr ? DirectChild(*fr, kCellsName) : nullptr;
            if (!holder) continue;
            for (auto& cell : holder->children())
                if (cell->Alive() && CellIsFree(*cell)) {
                    free = cell.get();
                    break;
                }
            if (free) {
                frame = fr;
                break;
            }
        }
        if (!free) return;  // every cell holds a counter
        auto* related = frame->GetComponent<lesson::RelatedObject>();
        if (!related || !related->relatedObject || !related->relatedObject->root) {
            engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': the frame '" + frame->name() +
                               "' has no RelatedObject naming its counter template; no counter placed");
            return;
        }
        GameObject* counter = world.Instantiate(*related->relatedObject->root, &free->transform());
        counter->transform().SetLocalScale(counter->transform().localScale() * objectScale);
        counter->transform().SetPosition(free->transform().position());
        // The cell may still hold a counter on its way out. If that one stayed in front,
        // CellIsFree would report the cell as free and a second counter would land in it.
        counter->transform().SetAsFirstSibling();
        if (useButtons) {
            // SetTypeScript has to come first, because the next statement uses the Draggable
            // without testing for it.
            SetTypeScript(*counter, TypeOfElement::Draggable);
            counter->GetComponent<Draggable>()->callCheckObjectEffectWithoutUnderObject = true;
        }
        if (sparkle && sparkleEffect && sparkleEffect->root) world.Instantiate(*sparkleEffect->root, &counter->transform());
        ++cont;
    }
}

// Walks in fill order and keeps the last counter met before the first free cell: with cells 1 to 7
// filled, the seventh goes. This finds the true last counter only while the cells are packed. With
// no counter before that point nothing happens and `cont` stays.
void CountOnTenFramesMatrixGame::RemoveLastCounter() {
    GameObject* candidate = nullptr;
    bool metFree = false;
    for (auto& f : frameAreasList) {
        GameObject* frame = f.Get();
        GameObject* holder = frame ? DirectChild(*frame, kCellsName) : nullptr;
        if (!holder) continue;
        for (auto& cell : holder->children()) {
            if (!cell->Alive()) continue;
            if (CellIsFree(*cell)) {
                metFree = true;
                break;
            }
            candidate = FirstLive(*cell);
        }
        if (metFree) break;
    }
    if (!candidate) return;
    // The mark makes the cell count as free at once, even if the destroyed object is still listed
    // under it for a while.
    candidate->AddComponent<ThisObjectWasDestroyed>();
    gameObject().world()->Destroy(candidate);
    --cont;
}

// `deleteWhenDragging` lets one drag count off one counter. The counter stays in its cell during
// the delay, so the test above holds for many frames, and the flag is raised again only when no
// counter in a cell is being dragged.
void CountOnTenFramesMatrixGame::Update() {
    if (!useButtons || !canPlay) return;
    GameObject* dragged = Draggable::draggedObject.Get();
    if (Draggable::dragging && dragged && InCell(*dragged)) {
        if (deleteWhenDragging) {
            deleteWhenDragging = false;
            CountOff(*dragged, kCountOffDelay);
        }
    } else {
        deleteWhenDragging = true;
    }
}

// Both Update and ObjectEffect can call this for the same counter, at the grab and at the release;
// the list makes sure it is subtracted once. `cont` drops immediately, ahead of the delayed
// tidying. Lifting one of 7 gives 6, then UpdateMatrix goes to 7 and back to 6.
void CountOnTenFramesMatrixGame::CountOff(GameObject& counter, float delay) {
    if (Holds(countedOff_, counter)) return;
    countedOff_.push_back(counter.handle());
    --cont;
    // Without a delay (a counter released in the frame it was grabbed) the routine runs to its
    // end at once.
    StartRoutine(UpdateMatrix(counter.handle(), delay));
}

// Takes a handle, not a pointer, because the counter may be gone when the delay ends; the cells
// are closed up in either case.
engine::Routine CountOnTenFramesMatrixGame::UpdateMatrix(lesson::ObjectRef counter, float delay) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // The counter leaves its cell (which becomes free); the counters then close up: a new one
    // fills the first free cell and the last one in fill order goes.
    if (GameObject* c = counter.Get())
        if (engine::Transform* areas = (gameLayout ? gameLayout.Get() : &gameObject())->transform().Find(kGameAreasName))
            c->transform().SetParent(areas, true);
    // Adding must come before removing. With the third of seven counters lifted, adding fills cell
    // 3 and removing then takes the seventh; the other way round, the removal would stop at the
    // empty third cell and take the second counter.
    AddElementsToMatrix(1, false);
    AddElementsToMatrix(-1, false);
}

// The base name tells a token from a counter. A token adds its counters and stays in use, while a
// counter is counted off, marked as leaving and hidden.
void CountOnTenFramesMatrixGame::ObjectEffect(GameObject* obj) {
    if (!obj || !useButtons) return;
    const std::string name = BaseName(*obj);
    if (name == "1_obj" || name == "5_obj") {
        AddElementsToMatrix(name == "1_obj" ? 1 : 5, true);
        // A dropped token goes back where its drag began; a tapped one has not moved.
        if (auto* drag = obj->GetComponent<Draggable>(); drag && Draggable::draggedObject.Get() == obj)
            obj->transform().SetPosition({drag->originalPosition.x, drag->originalPosition.y, 0});
        Draggable::ActivateRaycaster(*obj, true);
    } else {
        // If Update has already counted this one off during the drag, the call does nothing.
        if (InCell(*obj)) CountOff(*obj, 0);
        if (!obj->GetComponent<ThisObjectWasDestroyed>()) obj->AddComponent<ThisObjectWasDestroyed>();
        obj->SetActive(false);
    }
    // Must follow both branches: it needs the new `cont`, and it may switch off again the
    // raycaster just turned on for a token that no longer has room.
    UpdateTokens();
    if (cont == answer)
        bounce_.Start(*this, sendButton, SendBounce::kRepeatSeconds, [this] { return cont == answer; });
}

// Sets the touch and the look together: an unavailable token takes no finger and its holder fades
// to half opacity.
void CountOnTenFramesMatrixGame::FadeToken(const lesson::ObjectRef& token, bool available) {
    GameObject* t = token.Get();
    if (!t) return;
    Draggable::ActivateRaycaster(*t, available);
    if (GameObject* holder = t->parent())
        if (auto* fade = holder->GetComponent<foundation::Fade>())
            StartRoutine(fade->FadeAnimationAlphaObjective(1, available ? 1.f : 0.5f));
}

void CountOnTenFramesMatrixGame::UpdateTokens() {
    const int room = Capacity();
    FadeToken(drag1Obj, cont < room);
    // The token of 5 needs all five cells: with 10 cells it is available at a `cont` of 5 and not
    // at 6, while the token of 1 lasts up to 9.
    if (drag5Obj && drag5Obj->activeInHierarchy()) FadeToken(drag5Obj, cont <= room - 5);
}

// The send button's form of the check, for building rounds: it judges the counters on the frames.
// After a right answer the live children of the drop and send areas that have a ColorObject take
// their finished look.
void CountOnTenFramesMatrixGame::CheckAnswer(GameObject* obj) {
    if (!canPlay) return;
    const bool right = cont == answer;
    lesson::JudgeAnswer(*this, obj, right);
    if (!right) return;
    for (const lesson::ObjectRef* area : {&dropArea, &sendButtonArea})
        if (GameObject* a = area->Get())
            for (auto& ch : a->children())
                if (auto* look = ch->Alive() ? ch->GetComponent<lesson::ColorObject>() : nullptr) look->SetFinalState(1);
}

// The number button's form, judging the value it carries. That value is kept in `userAnswer`,
// which ShowResponse needs to tell the chosen button from the others.
void CountOnTenFramesMatrixGame::CheckAnswer(GameObject* obj, int value) {
    if (!canPlay) return;
    userAnswer = value;
    lesson::JudgeAnswer(*this, obj, userAnswer == answer);
}

void CountOnTenFramesMatrixGame::ShowResponse() { lesson::HideOtherButtons(buttonsResponse, userAnswer); }

void CountOnTenFramesMatrixGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    if (lesson::TemplateRef counter = CounterTemplate()) {
        if (auto* name = counter->root->GetComponent<foundation::LoadText>()) {
            variableTextIndexes.push_back(name->textId);
            // The noun is singular only when a building round asks for one counter; a round of
            // counting what is shown uses the plural even for an answer of 1.
            pluralVariables.push_back(!(useButtons && answer <= 1));
        } else {
            engine::Log::Error(TypeName() + " on '" + gameObject().path() + "': the counter '" + counter->path +
                               "' has no LoadText naming it; the sentence goes without its noun");
        }
    }
    specificVariables.push_back(lesson::SentenceNumber(answer, "#4D86D7", lesson::NumberTags::ColourOutside));
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

// ---- AddElementsToMatrix ----------------------------------------------------------------------

void AddElementsToMatrix::Start() {
    auto* b = GetComponent<engine::ui::Button>();
    button = engine::Handle<engine::ui::Button>(b);
    if (!b) {
        engine::Log::Error("AddElementsToMatrix on '" + gameObject().path() + "' has no Button to press");
        return;
    }
    // The game is looked up at each press, not here, so it may be assigned after Start has run.
    b->onClick.AddListener(
        [this] {
            if (lesson::Game* g = game.Get())
                g->CheckObjectEffect(&gameObject());
            else
                engine::Log::Error("AddElementsToMatrix on '" + gameObject().path() + "' has no game to tell");
        },
        this);
    // `addNumber` is used only for this label. The press hands over the object without the number,
    // so changing it alters what is shown and not what is passed to the game.
    if (GameObject* n = DirectChild(gameObject(), "Number"))
        if (auto* label = n->GetComponent<engine::ui::Text>()) label->SetText(std::to_string(addNumber));
}

}  // namespace minigames
