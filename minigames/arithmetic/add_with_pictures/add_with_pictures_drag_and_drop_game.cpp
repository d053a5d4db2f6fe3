/*
 * Runs a sum in three steps on a balance: the child taps a basket holding the first group, drags
 * the second group into it, then drags a number tile to the other side. gameCase (0, 1, 2) records
 * the step and decides both how ObjectEffect reads a touch and which sentence SetGameText builds.
 * Each step starts a routine that waits and then builds what the next one needs: SetUpGame, then
 * BasketTapped and SecondPart, then ThirdPart. All pictures come from the one template chosen in
 * SetUpGame. CheckAnswer judges the tile.
 */
#include "minigames/arithmetic/add_with_pictures/add_with_pictures_drag_and_drop_game.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/world.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/balanza.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/arithmetic/add_with_cubes/colour_variants.hpp"
#include "minigames/arithmetic/operand_rule.hpp"

namespace minigames {

using engine::GameObject;
using lesson::ColorObject;
using lesson::Draggable;

namespace {

constexpr const char* kWho = "AddWithPicturesDragAndDropGame";

// A picture's colour: its "elemento" picture when it has one, else its painted one.
engine::Color PictureColour(const GameObject& picture) {
    // Only a direct child counts; if it has no Image, the group colour below is used, and white if
    // that is missing too.
    if (const GameObject* e = lesson::DirectChild(picture, "elemento"))
        if (const auto* image = e->GetComponent<engine::ui::Image>()) return image->color;
    return arithmetic::GroupColor(picture).value_or(engine::Color::White());
}

void Channels(engine::Color c, std::string& r, std::string& g, std::string& b) {
    // Relies on at least six digits, two per channel: "E53935" is cut into "E5", "39" and "35".
    const std::string digits = arithmetic::ColorDigits(c);
    r = digits.substr(0, 2);
    g = digits.substr(2, 2);
    b = digits.substr(4, 2);
}

// The basket's slots in the layout template: "DropArea/BalanzaGrande/izquierda/Cesta/container".
const engine::Transform* Find(const GameObject& root, const char* path) {
    // Paths are relative to the game areas; a missing step anywhere gives null, which the layout
    // checks turn into a message.
    const engine::Transform* areas = root.transform().Find(lesson::Game::kGameAreasName);
    return areas ? areas->Find(path) : nullptr;
}

}  // namespace

void AddWithPicturesDragAndDropGame::Start() { StartRoutine(LateStart()); }

// The round starts only at the end of the frame, so the members SetUpGame fills are not ready
// before then.
engine::Routine AddWithPicturesDragAndDropGame::LateStart() {
    co_await engine::EndOfFrame();
    StartRound();
}

void AddWithPicturesDragAndDropGame::SetUpGame() {
    // Stays null when the variables or an area are missing. The lookups below then give null too,
    // so the single test after them covers each of these failures.
    engine::Transform* scale = nullptr;
    if (GetRoundVariables(*this) && dropArea && dragArea && tapNormalArea)
        scale = dropArea->transform().Find("BalanzaGrande");
    engine::Transform* right = scale ? scale->Find("derecha/dropAreaDerecha") : nullptr;
    engine::Transform* cesta = scale ? scale->Find("izquierda/Cesta") : nullptr;
    engine::Transform* label = scale ? scale->Find("izquierda/GameText2") : nullptr;
    // A rich text label is preferred and a plain Text is the fallback.
    engine::ui::Text* text = label ? label->gameObject().GetComponent<engine::ui::RichTextLabel>() : nullptr;
    if (label && !text) text = label->gameObject().GetComponent<engine::ui::Text>();
    if (!right || !cesta || !text) {
        engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() +
                           "': the layout lacks its areas, pools or the balance \"DropArea/BalanzaGrande\" with "
                           "\"izquierda/Cesta\", \"izquierda/GameText2\" and \"derecha/dropAreaDerecha\"");
        return;
    }
    // The parts are kept as members because the later steps run in routines and touch handlers,
    // long after these local pointers are gone.
    balanza = scale->gameObject().handle();
    rightArea = right->gameObject().handle();
    basket = cesta->gameObject().handle();
    gameText2 = text;
    text->SetText("");

    if (substract)
        engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() +
                           "': 'substract' is set, but the balance builds sums only; the round is a sum");
    // The last argument is fixed to false, so `substract` cannot change the numbers drawn.
    const arithmetic::Operands o = arithmetic::DrawOperands(numberObjectsMin, numberObjectsMax, false);
    n1 = o.n1;
    n2 = o.n2;
    answer = o.answer;

    // Chosen once for the round: SecondPart makes its pictures from the same template and
    // SetGameText takes the noun from it, so both groups show the same thing.
    objectToInstantiate = objectsContainer->GetTapElement();
    if (!objectToInstantiate || !objectToInstantiate->root) {
        engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() + "': no picture in the tap pool");
        return;
    }
    auto* holder = basket->GetComponent<lesson::Container>();
    if (!holder) holder = basket->AddComponent<lesson::Container>();
    basketContainer = holder;

    // -1 means that no picture has set the group's colour yet. The first one with a ColorObject
    // does, and the rest copy its index: if it comes up as variant 2, the others are repainted to
    // 2.
    int firstIndex = -1;
    for (int i = 0; i < n1; ++i) {
        GameObject* picture = gameObject().world()->Instantiate(*objectToInstantiate->root, &tapNormalArea->transform());
        // Multiplies the template's own scale instead of replacing it, so differences between
        // templates survive.
        picture->transform().SetLocalScale(picture->transform().localScale() * objectScale);
        IntoBasket(*picture);
        ActivateRaycaster(*picture, false);  // a touch on the basket's pictures is a tap on the basket
        auto* look = picture->GetComponent<ColorObject>();
        if (!look) continue;
        look->Inicialization();
        if (firstIndex < 0) {
            firstIndex = look->colorIndex;
            color1 = PictureColour(*picture);
        } else {
            look->SetColorElements(firstIndex);
        }
    }
    // Has to follow the loop, which is what sets color1; the pieces colour the first number in the
    // texts.
    Channels(color1, r1, g1, b1);

    auto* weighing = balanza->GetComponent<lesson::Balanza>();
    if (!weighing) weighing = balanza->AddComponent<lesson::Balanza>();
    balance = weighing;
    StartRoutine(weighing->Weigh(false, 0, false));  // the basket's side down

    SetTypeScript(*basket, TypeOfElement::Tapeable);
    // The component is fetched only after SetTypeScript has made the basket tapeable.
    if (auto* tap = basket->GetComponent<lesson::Tapeable>()) tap->playTouchAnimationOnTap = false;
    // Comes last because the sentence needs the template chosen above and gameCase still at 0.
    SetGameText(GameTextType::Instruction);
}

// Used for both groups, so dragged pictures continue in the slots after those placed at the start.
// The container picks the parent, and the picture is then moved onto it.
void AddWithPicturesDragAndDropGame::IntoBasket(GameObject& picture) {
    if (lesson::Container* holder = basketContainer.Get()) {
        holder->SetNextObjectParent(picture, false);
        if (engine::Transform* slot = picture.transform().parent()) picture.transform().SetPosition(slot->position());
    }
}

// Handles taps and drops alike; gameCase tells which is expected, and a drop in the wrong place
// goes to SendBack without advancing the step.
void AddWithPicturesDragAndDropGame::ObjectEffect(GameObject* obj) {
    if (!canPlay || !obj) return;
    switch (gameCase) {
        case 0:
            if (obj != basket.Get()) return;
            // Moved on before the routine starts, so a second tap during its waits cannot start it
            // again.
            gameCase = 1;
            if (engine::ui::Text* t = gameText2.Get())
                t->SetText("<size=70><color=#" + Hex1() + ">" + std::to_string(n1) + "</color></size>");
            StartRoutine(BasketTapped());
            return;
        case 1:
            // underObject is static, shared by all Draggables, and tells what lies under the
            // current drop.
            if (Draggable::underObject.Get() != basket.Get()) return SendBack(*obj);
            // Counts only pictures that landed on the basket. With n2 = 2, the first drop makes
            // cont 1 and nothing more happens; the second makes it 2 and brings the tiles.
            ++cont;
            IntoBasket(*obj);
            if (cont == n2) {
                // Set at once, although ThirdPart waits two seconds before making tiles, so a drop
                // in between is no longer counted as a picture.
                gameCase = 2;
                StartRoutine(ThirdPart());
            }
            return;
        default: {
            GameObject* plate = Draggable::underObject.Get();
            // The null test comes first: with nothing under the drop and rightArea gone, the two
            // pointers would otherwise compare equal.
            if (!plate || plate != rightArea.Get()) return SendBack(*obj);
            obj->transform().SetParent(&plate->transform(), true);
            obj->transform().SetPosition(plate->transform().position());
            const auto* tile = obj->GetComponent<lesson::ResponseObject>();
            // A tile without a ResponseObject counts as a wrong answer.
            CheckAnswer(obj, tile && tile->isCorrectAnswer);
            return;
        }
    }
}

void AddWithPicturesDragAndDropGame::SendBack(GameObject& obj) {
    // A drop this step does not take: the element goes back to where its drag began.
    if (auto* drag = obj.GetComponent<Draggable>()) {
        obj.transform().SetPosition({drag->originalPosition.x, drag->originalPosition.y, 0});
        // Turned back on so that the element can be picked up again.
        drag->ActivateRaycaster(true);
    }
}

engine::Routine AddWithPicturesDragAndDropGame::BasketTapped() {
    // The first number is said after the instruction, never over it.
    co_await engine::WaitWhile([] { return foundation::AudioController::readingText; });
    foundation::AudioController::PlayAudioClip(std::to_string(n1));
    // Awaited here, so the second group's two-second wait begins only after the clip has been
    // started.
    co_await SecondPart();
}

engine::Routine AddWithPicturesDragAndDropGame::SecondPart() {
    co_await engine::WaitSeconds(2);
    // Works as in SetUpGame, except that the picture that sets the colour must also differ from
    // the first group.
    int firstIndex = -1;
    for (int i = 0; i < n2; ++i) {
        GameObject* picture = gameObject().world()->Instantiate(*objectToInstantiate->root, &dragArea->transform());
        picture->transform().SetLocalScale(picture->transform().localScale() * objectScale);
        drageableObjects.push_back(picture->handle());
        auto* look = picture->GetComponent<ColorObject>();
        if (!look) continue;
        look->Inicialization();
        if (firstIndex >= 0) {
            look->SetColorElements(firstIndex);
            continue;
        }
        // The second group in a colour of its own: bounded redraws of this picture's colour.
        color2 = PictureColour(*picture);
        // Compares the colours as digits, the form in which they are written into the texts, and
        // captures color2 by reference so that each redraw is tested afresh.
        auto same = [&] { return arithmetic::ColorDigits(color2) == arithmetic::ColorDigits(color1); };
        // Draws again only when the first colour clashes. Each draw repaints the picture and reads
        // color2 back from it.
        if (same() && !lesson::RedrawUntil(
                          [&] {
                              look->SetRandomColorElements();
                              color2 = PictureColour(*picture);
                          },
                          [&] { return !same(); }))
            engine::Log::Warning(std::string(kWho) + " on '" + gameObject().path() + "': no second colour for '" +
                                 picture->name() + "' in " + std::to_string(lesson::kMaxDraws) +
                                 " draws; both groups show the same colour");
        // Read after the redraws, so the other pictures copy the final variant and not the
        // rejected one.
        firstIndex = look->colorIndex;
    }
    Channels(color2, r2, g2, b2);
    SetTypeScript(drageableObjects, TypeOfElement::Draggable);
    // From here the basket receives drops instead of taps, which is what step 1 of ObjectEffect
    // expects.
    SetTypeScript(*basket, TypeOfElement::DropZone);
    ActivateRaycaster(*basket, true);
    if (engine::ui::Text* t = gameText2.Get())
        t->SetText("<size=70><color=#" + Hex1() + ">" + std::to_string(n1) + "</color> + <color=#" + Hex2() + ">" +
                   std::to_string(n2) + "</color></size>");
    // Follows the Channels call above, because the sentence writes n2 in the second colour.
    SetGameText(GameTextType::Help);
    // Without this the round would stop here: cont is raised before it is compared, so it could
    // never equal 0.
    if (n2 == 0) {
        // No second group (a total of one): nothing to drag, so the tiles come at once.
        gameCase = 2;
        co_await ThirdPart();
    }
}

// Returns the answer and up to count - 1 other values, without duplicates. With answer 5, count 3
// and range 2 to 5, draws of 3, 5 and 2 give {2, 3, 5}, the second 5 being refused.
std::vector<int> AddWithPicturesDragAndDropGame::TileValues(int answer, int count, int lo, int hi) {
    std::vector<int> values{answer};
    auto has = [&](int v) { return std::find(values.begin(), values.end(), v) != values.end(); };
    for (int i = 1; i < count; ++i) {
        // Checked before drawing, so no draws are spent on a range that is used up. With range 3
        // to 3, answer 3 and count 3, the first pass adds 1 and the second adds nothing, leaving
        // {1, 3}: fewer tiles than asked for.
        bool left = false;  // a value of the range is still free
        for (int v = lo; v <= hi && !left; ++v) left = !has(v);
        int v = 0;
        if (left && lesson::RedrawUntil([&] { v = lesson::RandomBetween(lo, hi); }, [&] { return !has(v); }))
            values.push_back(v);
        else if (!has(1))
            values.push_back(1);
    }
    // The answer was put in first; sorting stops its place in the row from giving it away.
    std::sort(values.begin(), values.end());
    return values;
}

float AddWithPicturesDragAndDropGame::TileScale(int value, int numberObjectsMax) {
    // Larger numbers get larger tiles, from a lower base when the range is wide: value 4 gives
    // 0.95 with a maximum of 5, but 0.7 with a maximum of 10.
    return (numberObjectsMax < 6 ? 0.75f : 0.5f) + 0.05f * float(value);
}

engine::Routine AddWithPicturesDragAndDropGame::ThirdPart() {
    co_await engine::WaitSeconds(2);
    const int count = lesson::RandomBetween(buttonResponseMin, buttonResponseMax);
    // Empties the list of the second group's pictures, which stay in the basket, so that the
    // SetTypeScript call below applies to the tiles alone.
    drageableObjects.clear();
    lesson::TemplateRef tileTemplate = objectsContainer ? objectsContainer->GetAuxiliarElement() : nullptr;
    if (!tileTemplate || !tileTemplate->root) {
        engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() + "': no number tile in the auxiliary pool");
        co_return;
    }
    for (int v : TileValues(answer, count, numberObjectsMin, numberObjectsMax)) {
        GameObject* tile = gameObject().world()->Instantiate(*tileTemplate->root, &dragArea->transform());
        tile->transform().SetLocalScale(tile->transform().localScale() * objectScale * TileScale(v, numberObjectsMax));
        drageableObjects.push_back(tile->handle());
        if (auto* look = tile->GetComponent<ColorObject>()) {
            // Set up first, so that its own set-up does not hide the number again.
            look->Inicialization();
            look->SetNumberObjectEnabled(true);
            look->SetNumberText(std::to_string(v));
        }
        // The tile carries its own verdict here, which ObjectEffect reads when it is dropped; a
        // component from the template is reused.
        auto* pick = tile->GetComponent<lesson::ResponseObject>();
        if (!pick) pick = tile->AddComponent<lesson::ResponseObject>();
        pick->game = handle<Game>();
        pick->buttonPressed = true;  // a tap on a tile answers nothing: it is dragged
        pick->isCorrectAnswer = v == answer;
    }
    SetTypeScript(drageableObjects, TypeOfElement::Draggable);
    // The basket loses its Draggable before the right side becomes the drop zone, leaving one
    // target for the tiles.
    if (auto* zone = basket ? basket->GetComponent<Draggable>() : nullptr) gameObject().world()->Destroy(zone);
    SetTypeScript(*rightArea, TypeOfElement::DropZone);
    // Both callers set gameCase to 2 beforehand, which selects the question's words.
    SetGameText(GameTextType::Question);
}

void AddWithPicturesDragAndDropGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!canPlay) return;
    if (correctAnswer)
        if (lesson::Balanza* b = balance.Get()) StartRoutine(b->WeighMiddle(2));
    JudgeAnswer(*this, obj, correctAnswer, 3);
}

// The words depend on gameCase and not on the type passed in, so callers must set the step before
// calling.
void AddWithPicturesDragAndDropGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    // Read from the template and not from a picture, so it works whichever pictures exist at that
    // step.
    const auto* name = objectToInstantiate && objectToInstantiate->root
                           ? objectToInstantiate->root->GetComponent<foundation::LoadText>()
                           : nullptr;
    const int noun = name ? name->textId : 0;
    if (!name)
        engine::Log::Error(std::string(kWho) + " on '" + gameObject().path() +
                           "': the picture has no LoadText naming it");
    switch (gameCase) {
        case 0:
            variableTextIndexes = {noun};
            pluralVariables = {true};
            break;
        case 1:
            // The number goes in as a coloured specific variable, and the noun agrees with it:
            // singular for n2 = 1, plural from 2.
            specificVariables.push_back(lesson::SentenceNumber(n2, Hex2()));
            variableTextIndexes = {noun};
            pluralVariables = {n2 >= 2};
            break;
        default:
            variableTextIndexes = {162, noun};
            pluralVariables = {n2 > 1, true};
            break;
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

std::vector<std::string> AddWithPicturesDragAndDropGame::CheckLevelRow(const lesson::GameRoundParams& row) const {
    std::vector<std::string> problems;
    if (row.numberObjectsMin < 2)
        problems.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMin) + "-" +
                           std::to_string(row.numberObjectsMax) +
                           " can draw a total of 1, which leaves no second group to drag into the basket; start "
                           "the range at 2");
    // The basket ends up holding both groups, so the largest total must fit: 3 + 2 needs 5 slots.
    // A missing container is passed over here because CheckLayout reports it.
    if (const engine::Transform* slots = Find(gameObject(), "DropArea/BalanzaGrande/izquierda/Cesta/container"))
        if (row.numberObjectsMax > slots->childCount())
            problems.push_back("column 'NumberObjects': " + std::to_string(row.numberObjectsMax) +
                               " pictures do not fit the basket's " + std::to_string(slots->childCount()) + " slots");
    return problems;
}

std::vector<std::string> AddWithPicturesDragAndDropGame::CheckLayout() const {
    std::vector<std::string> problems;
    if (substract) problems.push_back("field 'substract': the balance builds sums only; set it false");
    const auto* pools = gameObject().GetComponent<lesson::ObjectsContainer>();
    if (pools) {
        for (auto& p : arithmetic::TwoColourPoolProblems(pools->tapElements, "tap pool")) problems.push_back(p);
        if (pools->auxiliarElements.empty()) problems.push_back("the auxiliary pool has no number tile");
        // ThirdPart writes each value through the tile's ColorObject, so a tile without one would
        // show no number.
        for (const auto& t : pools->auxiliarElements)
            if (t && t->root && (!t->root->GetComponent<ColorObject>() || !lesson::DirectChild(*t->root, "Number")))
                problems.push_back("auxiliary pool element '" + t->path +
                                   "': a number tile needs a ColorObject and a \"Number\" label");
    }
    for (const char* path : {"DropArea/BalanzaGrande/aguja", "DropArea/BalanzaGrande/bien",
                             "DropArea/BalanzaGrande/izquierda/GameText2",
                             "DropArea/BalanzaGrande/derecha/dropAreaDerecha"})
        if (!Find(gameObject(), path)) problems.push_back(std::string("no \"GameAreas/") + path + "\"");
    // Checked apart from the paths above because the basket must also have a Button and a
    // "container" child.
    const engine::Transform* cesta = Find(gameObject(), "DropArea/BalanzaGrande/izquierda/Cesta");
    if (!cesta)
        problems.push_back("no basket \"GameAreas/DropArea/BalanzaGrande/izquierda/Cesta\"");
    else if (!cesta->gameObject().GetComponent<engine::ui::Button>() || !cesta->Find("container"))
        problems.push_back("the basket 'Cesta' needs a Button (to be tapped) and slots under \"container\"");
    return problems;
}

}  // namespace minigames
