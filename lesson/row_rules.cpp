/*
 * Keeps one process-wide map from minigame type name to rule, and runs the rule matching a
 * layout's Game on a level row, turning each problem it returns into a line naming the table, the
 * row and the layout.
 */
#include "lesson/row_rules.hpp"

#include <map>

#include "engine/document.hpp"
#include "lesson/game.hpp"

namespace lesson {
namespace {
// A local static, so a registration made during static initialisation finds the map already built;
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, RowRule, std::less<>>& Rules() {
    static std::map<std::string, RowRule, std::less<>> rules;
    return rules;
}
}  // namespace

void SetRowRule(std::string gameType, RowRule rule) { Rules()[std::move(gameType)] = std::move(rule); }

// Map nodes do not move, so the pointer outlives later registrations; one under the same name
// changes the rule it points to.
const RowRule* FindRowRule(std::string_view gameType) {
    auto it = Rules().find(gameType);
    return it == Rules().end() ? nullptr : &it->second;
}

std::vector<std::string> CheckRowAgainstLayout(const GameParams& row, const engine::Template& layout,
                                               std::string_view levelsFile) {
    std::vector<std::string> out;
    const Game* game = layout.root ? layout.root->GetComponent<Game>() : nullptr;
    if (!game) return out;
    const RowRule* rule = FindRowRule(game->TypeName());
    if (!rule) return out;
    GameRoundParams round;
    if (!round.Clone(row)) return out;
    const std::string rowName =
        std::string(learners::GameKeyName(row.gameKey())) + " StarLevel " + row.starLevel();
    for (const RowProblem& p : (*rule)(*game, layout, round)) {
        if (p.column.empty())
            out.push_back(layout.path + ": " + p.what + " (row " + rowName + ")");
        else
            out.push_back(std::string(levelsFile) + ": " + rowName + ": column '" + p.column + "': " + p.what +
                          " (layout " + layout.path + ")");
    }
    return out;
}

}  // namespace lesson
