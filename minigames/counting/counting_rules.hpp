// What the counting minigames do alike: find the round's areas, mascot and pools, judge a
// number answer (a sparkle on the right button, a shake on a wrong one), keep only the pressed
// button when the round ends, and let the mascot talk while the round's sentence is spoken.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace lesson {
class Mascot;
}

namespace minigames {

// A random integer from min to max, both included, from the shared generator the round reseeds.
int RandomBetween(int min, int max);

// The round's collaborators from its layout: the six areas under "GameAreas", the layout's
// ObjectsContainer, and the mascot tagged "Mascot" (the one inside this layout first). What is
// missing is logged with the layout's name. False when the layout has no areas or no pools.
bool GetRoundVariables(lesson::Game& game);

// A number answer: right ends the round won and puts a sparkle on the pressed object; wrong ends
// it lost and shakes the pressed object for half a second (the shake runs on the game).
void JudgeAnswer(lesson::Game& game, engine::GameObject* pressed, bool right);

// The number on an answer button's "ValueTag" label; false without a readable number.
bool ButtonValue(const engine::GameObject& button, int& value);

// At the end of a round only the pressed number button stays: every button of the list whose
// label differs from userAnswer is hidden.
void HideOtherButtons(const lesson::ObjectList& buttons, int userAnswer);

// Timed routine for the game: the mascot talks while the sentence just composed is spoken, then
// rests, unless it has started a reaction meanwhile.
[[nodiscard]] engine::Routine TalkWhileReading(engine::Handle<lesson::Mascot> mascot);

}  // namespace minigames
