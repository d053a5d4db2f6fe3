// What the counting minigames share when they word a round: the sentence lists emptied before
// each sentence, and the noun of a placed element (the text id of its LoadText) added with its
// number. Also the small template readings their row rules share.
#pragma once
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "lesson/game.hpp"

namespace engine {
struct Template;
}

namespace minigames {

// Empties variableTextIndexes, pluralVariables and specificVariables.
void ClearSentence(lesson::Game& game);

// Adds the noun of `element` (its LoadText's text id) with the plural flag. Without an element
// nothing is added; an element that names nothing is logged, naming the game and `what`.
bool AddNoun(lesson::Game& game, const engine::GameObject* element, bool plural, std::string_view what);

// Composes, shows and speaks the sentence of the kind from the game's lists, the mascot talking
// meanwhile.
void SayRound(lesson::Game& game, lesson::Game::GameTextType type);

// The numbered slots "0", "1", ... under a holder's child "container" (or under the holder
// itself with `self`), counted from "0" until the first missing number.
int SlotCount(const engine::GameObject& holder, bool self = false);

// "the 'Name' template" for messages about a pool entry.
std::string TemplateName(const engine::Template& t);

}  // namespace minigames
