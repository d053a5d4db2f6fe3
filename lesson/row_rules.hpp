// What a minigame asks of the level rows that play it and of its own layout settings. Each
// minigame may register a rule under its type name; before a lesson starts (and in the data
// tests) every row of the exercise is checked against every layout of the family the row
// selects, so that a row the minigame cannot play (a round with no possible answer, a value
// the game does not support) is reported with the level table, the row and the column instead
// of reaching a child.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/game_params.hpp"

namespace engine {
struct Template;
}

namespace lesson {

class Game;

// One problem: the level-table column it concerns ("" for a setting of the layout itself,
// then `what` names the field) and what is wrong, said so that the fix is plain.
struct RowProblem {
    std::string column;
    std::string what;
};

// A rule reads the layout's own Game (as configured on the template, never run) and one row.
using RowRule = std::function<std::vector<RowProblem>(const Game& layoutGame, const engine::Template& layout,
                                                      const GameRoundParams& row)>;

// Registers the rule of a minigame type by its registered type name; a later call replaces it.
void SetRowRule(std::string gameType, RowRule rule);
// The rule registered for a type name, or nullptr.
const RowRule* FindRowRule(std::string_view gameType);

// The problems of one level row for one layout, each as
// "<levels file>: <GameKey> StarLevel <range>: column '<column>': <what> (layout <path>)"
// or, for a layout setting, "<layout path>: <what> (row <GameKey> StarLevel <range>)".
// A row whose ranges do not read, or a layout without a Game or a rule, gives nothing here
// (the level table and the template checks report those).
std::vector<std::string> CheckRowAgainstLayout(const GameParams& row, const engine::Template& layout,
                                               std::string_view levelsFile);

}  // namespace lesson
