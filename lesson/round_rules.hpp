// What every minigame does alike: find the round's areas, mascot and pools, draw a value from
// a level range, redraw at most a hundred times, give the answer's feedback (a sparkle on a right
// answer, a half-second shake on a wrong one), keep only the pressed button when the round ends,
// write numbers into sentences, and let the mascot talk while the round's sentence is spoken.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace lesson {

class Mascot;

// Searches for a free slot or a distinct value give up after this many draws.
inline constexpr int kMaxDraws = 100;

// Calls draw() until accept() holds, at most `limit` times (at least once). True when a draw was
// accepted; otherwise the last draw stays and the caller logs that it kept it.
template <class Draw, class Accept>
bool RedrawUntil(Draw&& draw, Accept&& accept, int limit = kMaxDraws) {
    for (int i = 0; i < limit || i == 0; ++i) {
        draw();
        if (accept()) return true;
    }
    return false;
}

// A random integer from min to max, both included, from the shared generator the round reseeds.
int RandomBetween(int min, int max);

// The round's collaborators from its layout (Game::FindAreas): the six areas under "GameAreas",
// the layout's ObjectsContainer, and the mascot tagged "Mascot" (the one inside this layout
// first). What is missing is logged with the layout's name. False when the layout has no
// "GameAreas" or no pools; each minigame checks the areas it needs itself.
bool GetRoundVariables(lesson::Game& game);

// The answer's feedback on an object: a copy of the game's sparkle under it (logged when the
// game has none), or a half-second shake (the shake runs on the game, so it ends with it).
void Celebrate(lesson::Game& game, engine::GameObject& answered);
void ShakeWrong(lesson::Game& game, engine::GameObject& answered, float seconds = 0.5f);

// An answer: right ends the round won (the next round `delay` seconds later) and celebrates the
// answered object; wrong ends it lost and shakes the object. Nothing once the round has ended.
void JudgeAnswer(lesson::Game& game, engine::GameObject* pressed, bool right, float delay = 3.0f);
// The same with the verdict itself `before` seconds later (the timed GameEnd), the feedback now.
void JudgeAnswerAfter(lesson::Game& game, engine::GameObject* pressed, bool right, float before, float after);

// A number as sentences show it: enlarged and coloured, by default in the blue of numbers:
// "<size=40><color=#4D86D7>7</color></size>". A colour may be given with or without "#"; an
// empty colour gives the size alone; ColourOutside puts the colour tag around the size tag.
enum class NumberTags { SizeOutside, ColourOutside };
std::string SentenceNumber(int number, std::string colour = "#4D86D7", NumberTags order = NumberTags::SizeOutside);

// The number on an answer button's "ValueTag" label; false without a readable number.
bool ButtonValue(const engine::GameObject& button, int& value);

// At the end of a round only the pressed number button stays: every button of the list whose
// label differs from userAnswer is hidden.
void HideOtherButtons(const lesson::ObjectList& buttons, int userAnswer);

// Timed routine for the game: the mascot talks while the sentence just composed is spoken, then
// rests, unless it has started a reaction meanwhile.
[[nodiscard]] engine::Routine TalkWhileReading(engine::Handle<lesson::Mascot> mascot);

}  // namespace lesson
