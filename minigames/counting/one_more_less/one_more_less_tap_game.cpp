/*
 * Runs a counting round in two parts that share one list, tapeableObjects. SetUpGame draws the
 * number and the direction, fills one box through FillBox and starts the SecondPartOfGame routine,
 * which waits until everything in the list is tapped, then empties it and refills it with the
 * answer boxes. FillBox serves both parts and leaves the things of the box it filled last in
 * objectsToHide, so a caller that needs them must read them before the next call. Each part words
 * its own sentence, and CheckAnswer judges the button the child picks.
 */
#include "minigames/counting/one_more_less/one_more_less_tap_game.hpp"

#include <algorithm>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/deck_system.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using engine::GameObject;
using lesson::DirectChild;

namespace {
constexpr const char* kSelectionName = "botonSeleccion";

// A thing kept in its place but not shown: its picture and its children's pictures are off, so
// no finger reaches it.
void HidePictures(GameObject& o) {
    if (auto* image = o.GetComponent<engine::ui::Image>()) image->SetEnabled(false);
    for (auto& ch : o.children())
        if (auto* image = ch->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
}

// The object's own picture decides when it has one; the children are looked at only when it has
// none, and then one enabled picture is enough. HidePictures turns off both levels, so a hidden
// thing reads as not shown either way.
bool ShowsPicture(const GameObject& o) {
    if (auto* image = o.GetComponent<engine::ui::Image>()) return image->enabled();
    for (auto& ch : o.children())
        if (auto* image = ch->GetComponent<engine::ui::Image>(); image && image->enabled()) return true;
    return false;
}
}  // namespace

void OneMoreLessTapGame::Start() { StartRound(); }

void OneMoreLessTapGame::ResetVariables() {
    tapeableObjects.clear();
    objectsToHide.clear();
    options.clear();
    secondPart_ = false;
}

// Counts enabled pictures, not children, because FillBox puts ten things in a box whatever number
// it shows. A filled box showing 4 has ten children under its container and gives 4; a box without
// a container gives 0.
int OneMoreLessTapGame::ShownCount(const GameObject& box) {
    GameObject* holder = DirectChild(box, "container");
    if (!holder) return 0;
    int n = 0;
    for (auto& ch : holder->children())
        if (ch->Alive() && ShowsPicture(*ch)) ++n;
    return n;
}

// On a missing container or thing this logs and returns with objectsToHide already emptied, so a
// caller finds no things rather than those of the box filled before.
void OneMoreLessTapGame::FillBox(GameObject& box, const std::string& name, int shown) {
    objectsToHide.clear();
    GameObject* holder = DirectChild(box, "container");
    if (!holder || !objToFillContainers || !objToFillContainers->root) {
        engine::Log::Error("OneMoreLessTapGame on '" + gameObject().path() + "': the box '" + box.name() +
                           "' has no \"container\" or its RelatedObject names nothing to fill it with");
        return;
    }
    engine::World& world = *gameObject().world();
    for (int i = 0; i < kPlaces; ++i) {
        GameObject* o = world.Instantiate(*objToFillContainers->root, &holder->transform());
        o->SetName(name);
        o->transform().SetLocalScale({objectScale, objectScale, objectScale});
        SetTypeScript(*o, TypeOfElement::Tapeable);
        // The Tapeable is used without a null check, so this has to follow the SetTypeScript call
        // that makes the thing tapeable.
        o->GetComponent<lesson::Tapeable>()->callCheckObjectEffect = false;
        objectsToHide.push_back(o->handle());
    }
    // Places from `shown` up are hidden: with shown = 4, indices 4 to 9 are hidden and 0 to 3
    // stay. A negative count hides all ten, and a count of ten or more hides none.
    for (int i = std::max(shown, 0); i < int(objectsToHide.size()); ++i)
        if (GameObject* o = objectsToHide[size_t(i)].Get()) HidePictures(*o);
}

void OneMoreLessTapGame::SetUpGame() {
    const std::string who = "OneMoreLessTapGame on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea) {
        engine::Log::Error(who + ": the layout lacks its areas or pools; the round cannot be set up");
        return;
    }
    caseMoreOrLess = lesson::RandomBetween(0, 1);
    // Drawing strictly inside the range keeps both neighbours in it: with 0 to 10, q is 1 to 9 and
    // the answer 0 to 10. A range with no number between its ends always trips the check below,
    // which logs and lets the round go on.
    questionNumber = lesson::RandomBetween(numberObjectsMin + 1, numberObjectsMax - 1);
    answer = caseMoreOrLess == 0 ? questionNumber + 1 : questionNumber - 1;
    // The right count is marked as used from the start, so the search for the other boxes' counts
    // passes over it.
    options = {answer};
    objectTypes = lesson::RandomBetween(objectTypesMin, objectTypesMax);
    numberAreas = lesson::RandomBetween(areasMin, areasMax);
    if (questionNumber <= numberObjectsMin || questionNumber >= numberObjectsMax || answer < 0 || answer > kPlaces ||
        numberAreas > kMostAnswerBoxes)
        engine::Log::Error(who + ": the level row of " + std::string(learners::GameKeyName(gameKey)) +
                           " does not fit the boxes: NumberObjects needs a number between its ends and at most " +
                           std::to_string(kPlaces) + ", Areas at most " + std::to_string(kMostAnswerBoxes));

    lesson::TemplateList dealt = objectsContainer->GetTapElements(1);
    lesson::TemplateRef box = dealt.empty() ? nullptr : dealt.front();
    if (!box || !box->root) {
        engine::Log::Error(who + ": the tap pool deals no box; the round cannot be set up");
        return;
    }
    // The template is shared by every round: the things are drawn from a shuffled copy.
    if (auto* related = box->root->GetComponent<lesson::RelatedObject>()) {
        lesson::TemplateList things = lesson::DeckSystem::GetShuffleList(related->relatedObjects);
        if (!things.empty()) objToFillContainers = things.front();
    }
    GameObject* question = gameObject().world()->Instantiate(*box->root, &tapNormalArea->transform());
    questionBox = question->handle();
    // The first box is only counted, never chosen, so its selection button is switched off.
    if (GameObject* select = DirectChild(*question, kSelectionName)) select->SetActive(false);
    FillBox(*question, "base", questionNumber);
    // Only the visible things go into the list the second part waits for. A hidden one could not
    // be tapped and would keep the round waiting.
    for (int i = 0; i < questionNumber && i < int(objectsToHide.size()); ++i) tapeableObjects.push_back(objectsToHide[size_t(i)]);
    // The noun of the sentence comes from the first entry of tapeableObjects, so the list must be
    // filled before this call.
    SetGameText(GameTextType::Instruction);
    StartRoutine(SecondPartOfGame());
}

engine::Routine OneMoreLessTapGame::SecondPartOfGame() {
    // An entry that is gone or has no Tapeable counts as not tapped, so the wait goes on. An empty
    // list passes at once, since all_of is true for an empty range.
    auto allTapped = [this] {
        return std::all_of(tapeableObjects.begin(), tapeableObjects.end(), [](const lesson::ObjectRef& o) {
            auto* tap = o ? o->GetComponent<lesson::Tapeable>() : nullptr;
            return tap && tap->tapped;
        });
    };
    while (!allTapped()) co_await engine::NextFrame();
    // Set before the pause, so secondPartStarted() is already true while no answer box exists yet.
    secondPart_ = true;
    co_await engine::WaitSeconds(2);

    tapeableObjects.clear();
    engine::World& world = *gameObject().world();
    if (gameText && gameText->root) {
        GameObject* label = world.Instantiate(*gameText->root, &tapNormalArea->transform());
        label->SetName("textInstruction2");
        textInstruction2 = label->handle();
    } else {
        engine::Log::Error("OneMoreLessTapGame on '" + gameObject().path() + "': no gameText label template for the "
                           "second sentence; it is shown on the lesson's line");
    }
    InstantiateElements(numberAreas, objectTypes, tapeableObjects, tapNormalArea->transform(), TypeOfElement::Tapeable,
                        1, false);
    // Only the list is shuffled, after the boxes are placed. Taking its first entry as the right
    // box therefore puts the right answer at a random place.
    tapeableObjects = lesson::DeckSystem::GetShuffleList(tapeableObjects);

    for (size_t i = 0; i < tapeableObjects.size(); ++i) {
        GameObject* holder = tapeableObjects[i].Get();
        if (!holder) continue;
        if (GameObject* select = DirectChild(*holder, kSelectionName)) {
            auto* pick = select->GetComponent<lesson::ResponseObject>();
            if (!pick) pick = select->AddComponent<lesson::ResponseObject>();
            pick->game = handle<Game>();
            pick->isCorrectAnswer = i == 0;  // the first box of the shuffled list is the right one
            // The button answers through its ResponseObject only, never as a thing tapped.
            SetTypeScript(*select, TypeOfElement::Tapeable);
            select->GetComponent<lesson::Tapeable>()->tapped = true;
        } else {
            engine::Log::Error("OneMoreLessTapGame on '" + gameObject().path() + "': the box '" + holder->name() +
                               "' has no \"" + kSelectionName + "\" button");
        }
        // Counts are handed out in a fixed order: the answer, then q, then what is left of q - 1
        // to q + 1. With q = 4 and one more, the first box shows 5, the second 4, and the third
        // redraws from 3 to 5 until it gets 3. A fourth box would find no count left and keep its
        // last draw.
        int shown = answer;
        if (i > 0) {
            if (std::find(options.begin(), options.end(), questionNumber) == options.end()) {
                shown = questionNumber;
            } else {
                const bool found = lesson::RedrawUntil(
                    [&] { shown = questionNumber + lesson::RandomBetween(-1, 1); },
                    [&] { return std::find(options.begin(), options.end(), shown) == options.end(); });
                if (!found)
                    engine::Log::Warning("OneMoreLessTapGame on '" + gameObject().path() + "': no count left for box " +
                                         std::to_string(i + 1) + " after " + std::to_string(lesson::kMaxDraws) +
                                         " draws; it shows " + std::to_string(shown));
            }
        }
        options.push_back(shown);
        FillBox(*holder, "respuesta" + std::to_string(i), shown);
    }
    SetGameText2(caseMoreOrLess == 0 ? GameTextType::Question : GameTextType::Auxiliar);
}

// Taps are ignored while canPlay is false. The swell uses the Tapeable that SecondPartOfGame puts
// on the selection button.
void OneMoreLessTapGame::CheckAnswer(GameObject* obj, bool correctAnswer) {
    if (!obj || !canPlay) return;
    if (auto* swell = obj->GetComponent<lesson::Tapeable>()) swell->PlayTouchAnim(0.4f, 1.1f);
    lesson::JudgeAnswer(*this, obj, correctAnswer);
}

void OneMoreLessTapGame::ObjectEffect(GameObject* obj) {
    if (!obj) return;
    auto* look = obj->GetComponent<lesson::ColorObject>();
    // An object is right when the number on its ColorObject equals `answer`; one without a
    // ColorObject is judged wrong.
    CheckAnswer(obj, look && look->GetNumberText() == answer);
}

// The two lists run in parallel: each text id has its plural flag at the same index. With no named
// thing to ask about, both stay empty and the sentence is set without a noun.
void OneMoreLessTapGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    GameObject* first = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    if (auto* name = first ? first->GetComponent<foundation::LoadText>() : nullptr) {
        variableTextIndexes.push_back(name->textId);
        pluralVariables.push_back(true);
    }
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

void OneMoreLessTapGame::SetGameText2(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    // tapeableObjects holds the answer boxes by now, so the name is read from the template the
    // things were made from.
    const auto* name = objToFillContainers && objToFillContainers->root
                           ? objToFillContainers->root->GetComponent<foundation::LoadText>()
                           : nullptr;
    if (name) {
        variableTextIndexes.push_back(name->textId);
        pluralVariables.push_back(false);
        if (foundation::LanguageController::CurrentLanguage() == engine::SystemLanguage::Spanish) {
            const std::string text = foundation::LanguageController::GetText(name->textId);
            // The part before the underscore picks the id: "M" gives 543 and anything else 544.
            // With no underscore the whole text is compared.
            variableTextIndexes.push_back(text.substr(0, text.find('_')) == "M" ? 543 : 544);
            pluralVariables.push_back(true);
        }
    }
    // The label has to be switched before SetText. If it could not be made, gameTextLoadText stays
    // as it was.
    if (GameObject* label = textInstruction2.Get())
        if (auto* text = label->GetComponent<foundation::LoadText>()) gameTextLoadText = text;
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

}  // namespace minigames
