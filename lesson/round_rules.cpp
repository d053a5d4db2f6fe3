/*
 * Holds the steps minigames share around a round: finding the layout's objects, passing a verdict
 * to Game::GameEnd with visible feedback on the pressed object, formatting numbers for sentences
 * and running the mascot's talking. The round's state stays in the Game passed in, whose canPlay
 * flag gates both verdict functions.
 */
#include "lesson/round_rules.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/effects/shaker.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/mascot.hpp"

namespace lesson {

int RandomBetween(int min, int max) {
    if (max < min) return min;
    // The upper end of Range is exclusive, hence the + 1: for 1 to 3 the call is Range(1, 4). An
    // inverted range has already returned min without drawing.
    return engine::Random::Shared().Range(min, max + 1);
}

bool GetRoundVariables(lesson::Game& game) {
    game.FindAreas();
    engine::GameObject* root = game.gameLayout ? game.gameLayout.Get() : &game.gameObject();
    if (!game.mascot)
        engine::Log::Warning("layout '" + root->path() + "': no Mascot on an object tagged \"" +
                             lesson::Game::kMascotTag + "\"; nobody reacts to the rounds");
    return game.objectsContainer && root->transform().Find(lesson::Game::kGameAreasName);
}

void Celebrate(lesson::Game& game, engine::GameObject& answered) {
    if (game.sparkleEffect && game.sparkleEffect->root)
        game.gameObject().world()->Instantiate(*game.sparkleEffect->root, &answered.transform());
    else
        engine::Log::Warning("Game on '" + game.gameObject().path() + "': no sparkleEffect for a right answer");
}

void ShakeWrong(lesson::Game& game, engine::GameObject& answered, float seconds) {
    auto* shaker = answered.GetComponent<foundation::Shaker>();
    // The Shaker is added at the object's first wrong answer and reused for later ones.
    if (!shaker) shaker = answered.AddComponent<foundation::Shaker>();
    game.StartRoutine(shaker->Shake(seconds));
}

void JudgeAnswer(lesson::Game& game, engine::GameObject* pressed, bool right, float delay) {
    if (!game.canPlay) return;  // the round has ended: no second verdict, no second feedback
    // Ending the round may remove the pressed object, so a handle is kept across GameEnd and
    // resolved afterwards; if the object is gone, the verdict stands and only the feedback is
    // skipped.
    engine::Handle<engine::GameObject> target = pressed ? pressed->handle() : engine::Handle<engine::GameObject>();
    game.GameEnd(right, delay);
    engine::GameObject* o = target.Get();
    if (!o) return;
    if (right)
        Celebrate(game, *o);
    else
        ShakeWrong(game, *o);
}

void JudgeAnswerAfter(lesson::Game& game, engine::GameObject* pressed, bool right, float before, float after) {
    if (!game.canPlay) return;
    game.StartRoutine(game.GameEnd(right, before, after));
    if (!pressed) return;
    if (right)
        Celebrate(game, *pressed);
    else
        ShakeWrong(game, *pressed);
}

std::string SentenceNumber(int number, std::string colour, NumberTags order) {
    const std::string n = std::to_string(number);
    // This test has to come before front(), which is undefined on an empty string. After it,
    // "FF0000" becomes "#FF0000", while a colour that already has its "#" is unchanged.
    if (colour.empty()) return "<size=40>" + n + "</size>";
    if (colour.front() != '#') colour = "#" + colour;
    if (order == NumberTags::ColourOutside) return "<color=" + colour + "><size=40>" + n + "</size></color>";
    return "<size=40><color=" + colour + ">" + n + "</color></size>";
}

bool ButtonValue(const engine::GameObject& button, int& value) {
    auto* rb = button.GetComponent<lesson::ResponseButton>();
    return rb && rb->ReadValue(value);
}

void HideOtherButtons(const lesson::ObjectList& buttons, int userAnswer) {
    for (const auto& b : buttons) {
        engine::GameObject* o = b.Get();
        int value = 0;
        // A button whose number cannot be read is hidden as well. Several buttons showing
        // userAnswer would all stay, since values are compared, not objects.
        if (o && (!ButtonValue(*o, value) || value != userAnswer)) o->SetActive(false);
    }
}

engine::Routine TalkWhileReading(engine::Handle<lesson::Mascot> mascot) {
    if (lesson::Mascot* m = mascot.Get()) m->SetTalkingMascot();
    co_await engine::WaitWhile([] { return foundation::AudioController::readingText; });
    // The mascot may have gone during the wait, so its handle is resolved again. Rest is set only
    // while it still talks, because SetNormalMascot would cut a running reaction short.
    if (lesson::Mascot* m = mascot.Get())
        if (m->currentAnimation() == lesson::Mascot::kTalking) m->SetNormalMascot();
}

}  // namespace lesson
