// Round set-up operations of Game: dealing templates from the layout's pools, placing them in
// an area or in the cells of a matrix, revealing them one by one, attaching the interaction
// components, answer objects, and the numbered answer buttons around the right value.
#include <algorithm>
#include <functional>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/color_object.hpp"
#include "lesson/interaction/draggable.hpp"
#include "lesson/interaction/markers.hpp"
#include "lesson/interaction/response.hpp"
#include "lesson/interaction/tapeable.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/objects_container.hpp"

namespace lesson {
namespace {
// Upper bound on the random draws spent looking for a free cell for one element. Without it a full
// matrix would loop forever; with it an element that finds no cell is left out and the list comes
// back shorter than asked.
constexpr int kMatrixTries = 101;

// Reaches the direct children only: the object's own picture and anything nested deeper keep their
// state. It switches components, not objects, so the children stay active and only their drawing
// is turned off.
void SetChildGraphicsEnabled(engine::GameObject& obj, bool on) {
    for (auto& ch : obj.children()) {
        if (auto* image = ch->GetComponent<engine::ui::Image>()) image->SetEnabled(on);
        for (auto* label : ch->GetComponents<engine::ui::Text>()) label->SetEnabled(on);  // plain and rich
    }
}

}  // namespace

// Here numberOfElements counts the different kinds to deal, not the instances to place; the
// callers pass their objectTypes. A count of zero or less, or type Nothing, gives an empty list
// without a log entry, while a missing container is logged.
TemplateList Game::GetElementsListToInstantiate(int numberOfElements, TypeOfElement typeOfElement) {
    if (numberOfElements <= 0 || typeOfElement == TypeOfElement::Nothing) return {};
    ObjectsContainer* pools = objectsContainer.Get();
    if (!pools) {
        engine::Log::Error("Game on '" + gameObject().path() +
                           "': no ObjectsContainer to deal from (FindAreas sets it from the layout's root)");
        return {};
    }
    switch (typeOfElement) {
        case TypeOfElement::Tapeable: return pools->GetTapElements(numberOfElements);
        case TypeOfElement::Draggable: return pools->GetDragElements(numberOfElements);
        case TypeOfElement::DropZone: return pools->GetDropElements(numberOfElements);
        case TypeOfElement::Matrix: return pools->GetMatrixElements(numberOfElements);
        case TypeOfElement::Auxiliar: return pools->GetAuxiliarElements(numberOfElements);
        default: return {};
    }
}

// Deals objectTypes kinds, then places numberOfElements instances drawn from them. With 2 kinds
// and 5 elements, each of the five is one of those two templates.
void Game::InstantiateElements(int numberOfElements, int objectTypes, ObjectList& objectListContainer,
                               engine::Transform& parent, TypeOfElement typeOfElement, float scale, bool firstSibling) {
    TemplateList kinds = GetElementsListToInstantiate(objectTypes, typeOfElement);
    // The list may already hold elements from earlier calls, so its size is noted before placing.
    // If it held 3 and 4 are added, the reveal gets entries 3 to 6.
    const size_t before = objectListContainer.size();
    InstantiateRandomElementsFromList(numberOfElements, objectListContainer, kinds, parent, scale, firstSibling);
    // Only the new elements appear one by one; those already in the list stay as they are.
    StartRoutine(ShowElementsInOrderByTime(ObjectList(objectListContainer.begin() + long(before), objectListContainer.end()), 0.15f));
}

// Same dealing and placing as InstantiateElements, but no routine is started, so the elements are
// left as their templates make them.
void Game::InstantiateElementsWithoutAnimation(int numberOfElements, int objectTypes, ObjectList& objectListContainer,
                                               engine::Transform& parent, TypeOfElement typeOfElement, float scale,
                                               bool firstSibling) {
    TemplateList kinds = GetElementsListToInstantiate(objectTypes, typeOfElement);
    InstantiateRandomElementsFromList(numberOfElements, objectListContainer, kinds, parent, scale, firstSibling);
}

// Takes the kinds in turn instead of drawing them, which makes the mix predictable: 5 elements of
// 2 kinds give three of the first and two of the second. The reveal runs only when animation is
// true.
void Game::InstantiateElementsInOrder(int numberOfElements, int objectTypes, ObjectList& objectListContainer,
                                      engine::Transform& parent, TypeOfElement typeOfElement, float scale,
                                      bool firstSibling, bool animation) {
    TemplateList kinds = GetElementsListToInstantiate(objectTypes, typeOfElement);
    const size_t before = objectListContainer.size();
    InstantiateElementsFromListInOrder(numberOfElements, objectListContainer, kinds, parent, scale, firstSibling);
    if (animation)
        StartRoutine(ShowElementsInOrderByTime(ObjectList(objectListContainer.begin() + long(before), objectListContainer.end()), 0.15f));
}

namespace {
// Places n instances under parent at its position; pick(i) names the template of instance i.
void Place(Game& game, int n, ObjectList& out, const TemplateList& templates, engine::Transform& parent, float scale,
           bool firstSibling, const std::function<size_t(int)>& pick) {
    if (n <= 0) return;
    // This check has to come before the loop, because both pick functions need at least one
    // template: one draws from the range 0 to size, the other takes a remainder by size.
    if (templates.empty()) {
        engine::Log::Error("Game on '" + game.gameObject().path() + "': no templates to place " + std::to_string(n) +
                           " elements from (is the pool empty?)");
        return;
    }
    engine::World& world = *game.gameObject().world();
    for (int i = 0; i < n; ++i) {
        const TemplateRef& t = templates[pick(i)];
        // An empty entry uses up its turn, so the output list can end up with fewer than n new
        // elements.
        if (!t || !t->root) {
            engine::Log::Error("Game on '" + game.gameObject().path() + "': an empty template entry; element skipped");
            continue;
        }
        engine::GameObject* inst = world.Instantiate(*t->root, &parent);
        inst->transform().SetPosition(parent.position());
        // The factor multiplies the scale the template already has: a template at 0.5 placed with
        // scale 2 ends at 1. The matrix placement differs, as it replaces the scale outright.
        inst->transform().SetLocalScale(inst->transform().localScale() * scale);
        // Each new instance goes in front of the previous one, so with firstSibling the sibling
        // order is the reverse of creation. The output list keeps creation order either way.
        if (firstSibling) inst->transform().SetAsFirstSibling();
        out.push_back(inst->handle());
    }
}
}  // namespace

// Each instance is an independent draw, so a kind can repeat and another may not appear at all,
// even when there are as many elements as kinds.
void Game::InstantiateRandomElementsFromList(int numberOfElements, ObjectList& objectListContainer,
                                             const TemplateList& elementsList, engine::Transform& parent, float scale,
                                             bool firstSibling) {
    int size = int(elementsList.size());
    Place(*this, numberOfElements, objectListContainer, elementsList, parent, scale, firstSibling,
          [size](int) { return size_t(engine::Random::Shared().Range(0, size)); });
}

// Walks the list and starts over at its end: with 3 templates, instances 0 to 4 use templates 0,
// 1, 2, 0, 1.
void Game::InstantiateElementsFromListInOrder(int numberOfElements, ObjectList& objectListContainer,
                                              const TemplateList& elementsList, engine::Transform& parent, float scale,
                                              bool firstSibling) {
    size_t size = elementsList.size();
    Place(*this, numberOfElements, objectListContainer, elementsList, parent, scale, firstSibling,
          [size](int i) { return size_t(i) % size; });
}

// The negative scale passed on is a marker, not a size; it asks the longer form to read the scale
// from each placed element.
void Game::InstantiateElementsInMatrix(int numberOfElements, int objectTypes, const CellMatrix& matrix,
                                       TypeOfElement typeOfElement, ObjectList& answerObjects) {
    InstantiateElementsInMatrix(numberOfElements, objectTypes, matrix, typeOfElement, -1.0f, answerObjects);
}

// Fills random free cells, one element per successful draw, and returns what was placed in
// answerObjects. The elements appear at once, since no reveal routine is started here.
void Game::InstantiateElementsInMatrix(int numberOfElements, int objectTypes, const CellMatrix& matrix,
                                       TypeOfElement typeOfElement, float scale, ObjectList& answerObjects) {
    // The list is replaced before any early return, so a failed call leaves it empty instead of
    // holding the previous round's handles. The objects behind those handles are not destroyed
    // here.
    answerObjects = ObjectList();
    const bool templateScale = scale < 0;  // the first form: each template's own matrix scale
    TemplateList kinds;
    ObjectsContainer* pools = objectsContainer.Get();
    switch (typeOfElement) {
        case TypeOfElement::DropZone:
        case TypeOfElement::Draggable:
            kinds = GetElementsListToInstantiate(objectTypes, typeOfElement);
            break;
        case TypeOfElement::Tapeable:
            // Tapeable elements come from the matrix pool when it has entries and fall back to the
            // ordinary tap pool otherwise. Other types than the three handled here leave kinds
            // empty, which ends in the error below.
            if (pools && pools->GetMatrixElementsSize() > 0)
                kinds = pools->GetMatrixElements(objectTypes);
            else
                kinds = GetElementsListToInstantiate(objectTypes, TypeOfElement::Tapeable);
            break;
        default: break;
    }
    if (numberOfElements <= 0) return;
    if (kinds.empty()) {
        engine::Log::Error("Game on '" + gameObject().path() + "': no templates to place " +
                           std::to_string(numberOfElements) + " elements in the matrix");
        return;
    }
    size_t rows = matrix.size();
    if (rows == 0) {
        engine::Log::Error("Game on '" + gameObject().path() + "': the matrix has no cells");
        return;
    }
    engine::World& world = *gameObject().world();
    for (int i = 0; i < numberOfElements; ++i) {
        // Each dealt kind is offered once before any is repeated. With 4 kinds and 6 elements, the
        // first four take kinds 0 to 3 in order and the last two are random draws.
        const TemplateRef& t = i < int(kinds.size()) ? kinds[i] : kinds[engine::Random::Shared().Range(0, int(kinds.size()))];
        if (!t || !t->root) continue;
        // A row is drawn first and then a cell inside it, so rows of different lengths are
        // possible, and in a short row each cell is likelier to be hit. An empty row, a gone cell
        // or an occupied one costs one attempt.
        for (int attempt = 0; attempt < kMatrixTries; ++attempt) {
            int r = engine::Random::Shared().Range(0, int(rows));
            const auto& row = matrix[r];
            if (row.empty()) continue;
            int c = engine::Random::Shared().Range(0, int(row.size()));
            engine::GameObject* cell = row[c].Get();
            if (!cell || !IsFreeCell(*cell)) continue;
            engine::GameObject* inst = world.Instantiate(*t->root, &cell->transform());
            float s = scale;
            if (templateScale) {
                // The scale is read from the instance, so each element can have its own. Without
                // the component 1 is used, because the negative marker must not reach the
                // transform.
                if (auto* scales = inst->GetComponent<Scales>()) {
                    s = scales->MatrixRandomScale;
                } else {
                    engine::Log::Error("matrix element '" + t->path + "' has no Scales component; placed at scale 1");
                    s = 1;
                }
            }
            inst->transform().SetLocalScale({s, s, s});
            inst->transform().SetPosition(cell->transform().position());
            answerObjects.push_back(inst->handle());
            // Leaves the attempt loop once the element is placed; without it the same element
            // would be placed again in further cells.
            break;
        }
    }
}

// Returns the one answer component of the object, adding it only when absent, so repeated calls do
// not stack components. The game handle is set each time, which also covers a component that came
// with the template.
ResponseObject& Game::AnswerOf(engine::GameObject& obj) {
    auto* answer = obj.GetComponent<ResponseObject>();
    if (!answer) answer = obj.AddComponent<ResponseObject>();
    answer->game = handle<Game>();
    return *answer;
}

// Picks the right answers at random by shuffling and marking the first correctObjects entries.
// With 5 objects and correctObjects 2, the objects at shuffled places 0 and 1 are right and the
// other three wrong. The caller's list keeps its order.
void Game::SetResponseObjects(const ObjectList& objectListContainer, int correctObjectsState, int incorrectObjectsState) {
    ObjectList order = DeckSystem::GetShuffleList(objectListContainer);
    for (size_t i = 0; i < order.size(); ++i) {
        engine::GameObject* obj = order[i].Get();
        if (!obj) continue;
        ResponseObject* answer = &AnswerOf(*obj);
        // Cleared first, so an object that was right in an earlier round does not stay right.
        answer->isCorrectAnswer = false;
        int state = incorrectObjectsState;
        if (int(i) < correctObjects) {
            answer->isCorrectAnswer = true;
            state = correctObjectsState;
        }
        if (auto* color = obj->GetComponent<ColorObject>()) {
            // The state must be set before the lock, because SetState does nothing once
            // canChangeState is false. The lock then keeps the look from being changed by later
            // SetState calls.
            color->SetState(state);
            color->canChangeState = false;
        }
    }
}

// A drop zone is a Draggable with isDropZone set, which is why both types share one branch. Types
// without an interaction component are left untouched.
void Game::SetTypeScript(engine::GameObject& obj, TypeOfElement typeOfElement) {
    switch (typeOfElement) {
        case TypeOfElement::DropZone:
        case TypeOfElement::Draggable: {
            // A template that carries its own component is configured, not given a second one.
            auto* drag = obj.GetComponent<Draggable>();
            if (!drag) drag = obj.AddComponent<Draggable>();
            drag->game = handle<Game>();
            if (typeOfElement == TypeOfElement::DropZone) drag->isDropZone = true;
            break;
        }
        case TypeOfElement::Tapeable: {
            auto* tap = obj.GetComponent<Tapeable>();
            if (!tap) tap = obj.AddComponent<Tapeable>();
            tap->game = handle<Game>();
            break;
        }
        default: break;
    }
}

// Handles whose object is gone are skipped, so a list kept from earlier can be passed.
void Game::SetTypeScript(const ObjectList& goList, TypeOfElement typeOfElement) {
    for (auto& h : goList)
        if (engine::GameObject* o = h.Get()) SetTypeScript(*o, typeOfElement);
}

// Returns count ascending numbers that include the answer. For range 1 to 10 and count 3, answer 2
// gives 1, 2, 3 and answer 5 gives 3, 4, 5.
std::vector<int> Game::ResponseButtonLabels(int answer, int count, int lo, int hi) {
    if (count <= 0) return {};
    // A range too small for count is widened downwards first. For 3 to 5 with count 5 the start
    // becomes 1, giving 1 to 5.
    int start = hi - lo + 1 < count ? hi - count + 1 : lo;
    // A child never sees a negative number, nor a 0 that neither the range nor the answer holds:
    // the candidates start at 1 (0 when the range or the answer has it) and reach far enough up.
    const int floor = (lo >= 1 && answer >= 1) ? 1 : 0;
    if (start < floor) start = floor;
    // If the floor cut the downward widening short, the missing numbers are added above. For 1 to
    // 3 with count 5 the start would be -1, is raised to 1, and the end becomes 5.
    int end = std::max(hi, start + count - 1);
    std::vector<int> values;
    for (int v = start; v <= end; ++v)
        if (v != answer) values.push_back(v);
    // The answer is kept out of the candidates and inserted at its sorted place, so it appears
    // exactly once even when it lies outside the range. k is its index afterwards.
    auto at = std::upper_bound(values.begin(), values.end(), answer);
    int k = int(at - values.begin());
    values.insert(at, answer);
    // When the answer is among the first count values the window starts at the beginning;
    // otherwise it ends exactly on the answer. Both windows hold count values, as the candidates
    // and the answer together number at least count.
    if (k < count) return std::vector<int>(values.begin(), values.begin() + count);
    return std::vector<int>(values.begin() + (k - count + 1), values.begin() + k + 1);
}

void Game::InstantiateResponseButtonsWithAnswers(int answer) {
    // Range leaves out its upper end for integers, so the added 1 makes buttonResponseMax itself
    // possible.
    int count = engine::Random::Shared().Range(buttonResponseMin, buttonResponseMax + 1);
    if (count <= 0) return;
    ObjectsContainer* pools = objectsContainer.Get();
    TemplateRef button = pools ? pools->GetResponseButton() : nullptr;
    engine::GameObject* area = responseArea.Get();
    // Everything needed is checked before the first button is made, so a missing area or template
    // leaves no half-built row.
    if (!button || !button->root || !area) {
        engine::Log::Error("Game on '" + gameObject().path() + "': " +
                           (!area ? "no \"ResponseArea\" for the answer buttons"
                                  : "no answer-button template in the layout's ObjectsContainer"));
        return;
    }
    engine::World& world = *gameObject().world();
    std::vector<int> labels = ResponseButtonLabels(answer, count, numberObjectsMin, numberObjectsMax);
    // Buttons are created in label order, so the numbers rise from the first button to the last. A
    // button lacking a component or label is logged but still kept in buttonsResponse.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* inst = world.Instantiate(*button->root, &area->transform());
        buttonsResponse.push_back(inst->handle());
        if (auto* rb = inst->GetComponent<ResponseButton>())
            rb->game = handle<Game>();
        else
            engine::Log::Error("answer button '" + button->path + "' has no ResponseButton component");
        engine::GameObject* tag = FindDescendant(*inst, "ValueTag");
        engine::ui::Text* label = tag ? tag->GetComponent<engine::ui::Text>() : nullptr;
        if (label)
            label->SetText(std::to_string(labels[i]));
        else
            engine::Log::Error("answer button '" + button->path + "' has no \"ValueTag\" label for its number");
    }
    // Hiding comes last, after the numbers are written, and covers the whole list, including
    // buttons added by earlier calls.
    if (hideResponse)
        for (auto& b : buttonsResponse)
            if (engine::GameObject* o = b.Get()) o->SetActive(false);
}

// Clears the contents but keeps the object itself. A direct child carrying DontDestroyOnReset
// survives together with everything below it.
void Game::EmptyElement(engine::GameObject& obj) {
    engine::World* world = obj.world();
    if (!world) return;
    for (auto& ch : obj.children())
        if (!ch->GetComponent<DontDestroyOnReset>()) world->Destroy(ch.get());
}

// An area the layout does not have is skipped, so this works for layouts with only some of them.
void Game::EmptyGame() {
    for (ObjectRef* area : {&tapNormalArea, &responseArea, &dropArea, &dragArea, &sendButtonArea})
        if (engine::GameObject* o = area->Get()) EmptyElement(*o);
}

// The list is taken by value because the routine outlives the call that starts it. All elements
// are first blanked together, then switched on one after another: with 0.15 seconds between them
// the fourth appears about 0.45 seconds after the first.
engine::Routine Game::ShowElementsInOrderByTime(ObjectList objectList, float timeBetweenObjects) {
    for (auto& h : objectList)
        if (engine::GameObject* o = h.Get()) SetChildGraphicsEnabled(*o, false);
    for (auto& h : objectList) {
        if (engine::GameObject* o = h.Get()) {
            o->SetActive(true);
            SetChildGraphicsEnabled(*o, true);
            if (auto* tap = o->GetComponent<Tapeable>()) tap->PlayAppearAnim();
        }
        // The pause is outside the check for the object, so an element destroyed in the meantime
        // still takes its time slot and the rhythm of the others does not change.
        co_await engine::WaitSeconds(timeBetweenObjects);
    }
    co_await engine::NextFrame();
}

}  // namespace lesson
