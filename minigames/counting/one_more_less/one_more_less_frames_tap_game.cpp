/*
 * Shows a number of things in one frame and one more or one less in another, and asks for the
 * second number on a keyboard. SetUpGame draws the case and the number, fills both frames from a
 * single template, then places the keyboard and picks the sentence. SetGameText reads the first
 * thing created for its noun, so it has to run after the frames are filled.
 */
#include "minigames/counting/one_more_less/one_more_less_frames_tap_game.hpp"

#include <tuple>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/round_rules.hpp"

namespace minigames {

using engine::GameObject;

// Takes the part before the first underscore: "M_apple|apples" gives "M" and the masculine id. Any
// other prefix gives the feminine id, as does a name without an underscore unless it is just "M".
int OneMoreLessFramesTapGame::GenderCarrier(const std::string& name) {
    return name.substr(0, name.find('_')) == "M" ? kMasculineId : kFeminineId;
}

void OneMoreLessFramesTapGame::SetUpGame() {
    const std::string who = "OneMoreLessFramesTapGame on '" + gameObject().path() + "'";
    if (!lesson::GetRoundVariables(*this) || !tapNormalArea || !questionContainer || !answerContainer) {
        engine::Log::Error(who + ": the layout lacks its areas, pools or frames (questionContainer, "
                                 "answerContainer); the round cannot be set up");
        return;
    }
    caseMoreOrLess = lesson::RandomBetween(0, 1);
    // Both ends of the level range are left out, so both frames stay within it.
    questionNumber = lesson::RandomBetween(numberObjectsMin + 1, numberObjectsMax - 1);
    // Case 0 asks for one more, case 1 for one less; the same value picks the sentence at the end.
    answer = caseMoreOrLess == 0 ? questionNumber + 1 : questionNumber - 1;
    // The range must span at least two: 3 to 5 leaves 4, while 3 to 4 leaves nothing in between.
    // The error is only logged and the set-up continues.
    if (questionNumber <= numberObjectsMin || questionNumber >= numberObjectsMax || answer > 9)
        engine::Log::Error(who + ": the level row of " + std::string(learners::GameKeyName(gameKey)) +
                           " leaves no number between the ends of its NumberObjects, or an answer of two digits; "
                           "the range needs two numbers between 1 and 9 around the one asked");

    lesson::TemplateRef thing = objectsContainer->GetTapElement();
    // The filling loop calls the Container of each frame without a check, so one is added where
    // the layout has none.
    for (GameObject* frame : {questionContainer.Get(), answerContainer.Get()})
        if (!frame->GetComponent<lesson::Container>()) frame->AddComponent<lesson::Container>();
    if (thing && thing->root) {
        engine::World& world = *gameObject().world();
        // The question frame is filled first, so the first entry of tapeableObjects, which names
        // the noun, comes from it.
        for (auto [frame, count, name] : {std::tuple{questionContainer.Get(), questionNumber, "obj_q"},
                                          std::tuple{answerContainer.Get(), answer, "obj_a"}})
            for (int i = 0; i < count; ++i) {
                GameObject* o = world.Instantiate(*thing->root, &tapNormalArea->transform());
                o->SetName(name);
                // Multiplies the template's own scale, so objectScale is relative.
                o->transform().SetLocalScale(o->transform().localScale() * objectScale);
                frame->GetComponent<lesson::Container>()->SetNextObjectParent(*o, false);
                // The thing was created under tapNormalArea, so it is moved onto the position of
                // its new parent.
                if (GameObject* slot = o->parent()) o->transform().SetPosition(slot->transform().position());
                // Has to precede the next statement, which uses the Tapeable without a null check.
                SetTypeScript(*o, TypeOfElement::Tapeable);
                // Counted aloud when tapped, each frame on its own; never an answer.
                o->GetComponent<lesson::Tapeable>()->callCheckObjectEffect = false;
                tapeableObjects.push_back(o->handle());
            }
    }
    // Without a keyboard there is no way to answer, so neither the number nor the sentence is set.
    if (!PlaceKeyboard(KeyMode::Replace)) return;
    if (engine::ui::Text* q = questionText.Get()) q->SetText(std::to_string(questionNumber));
    SetGameText(caseMoreOrLess == 0 ? GameTextType::Question : GameTextType::Auxiliar);
}

void OneMoreLessFramesTapGame::SetGameText(GameTextType gameTextType) {
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
    GameObject* first = tapeableObjects.empty() ? nullptr : tapeableObjects.front().Get();
    if (auto* name = first ? first->GetComponent<foundation::LoadText>() : nullptr) {
        variableTextIndexes.push_back(name->textId);
        // Agrees with the number asked, not with the answer: for 1 the noun is singular even when
        // the answer is 2.
        pluralVariables.push_back(questionNumber > 1);
        // The later pieces ("one more", "how many") agree with the name.
        const int carrier = GenderCarrier(foundation::LanguageController::GetText(name->textId));
        // Together with the noun this makes three text ids and three flags, matched by index; the
        // two carriers are always singular.
        for (int i = 0; i < 2; ++i) {
            variableTextIndexes.push_back(carrier);
            pluralVariables.push_back(false);
        }
    } else if (first) {
        engine::Log::Error("OneMoreLessFramesTapGame on '" + gameObject().path() + "': the thing '" + first->name() +
                           "' has no LoadText naming it; the sentence goes without its noun");
    }
    // Added outside the noun branch, so the number is passed on even when the noun is missing.
    specificVariables.push_back(lesson::SentenceNumber(questionNumber, "#4D86D7", lesson::NumberTags::ColourOutside));
    SetText(variableTextIndexes, pluralVariables, gameTextType, specificVariables);
    StartRoutine(lesson::TalkWhileReading(mascot));
}

}  // namespace minigames
