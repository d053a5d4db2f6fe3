// What the ten-frame, robot, sticker, keypad and one-more-one-less games ask of the level rows
// that play them and of their layouts, so that a row a game cannot play (a round with no answer,
// nothing to count, a count the layout has no room for, a negative answer) or a layout setting
// it cannot honour is reported by the data checks with the column to mend, instead of reaching
// a child. The games themselves also log such a row when a round draws from it.
#pragma once
#include <string>
#include <vector>

#include "lesson/game_params.hpp"

namespace engine {
class GameObject;
struct Template;
}

namespace minigames {

// One problem: the level-table column it concerns (empty for a setting of the layout itself)
// and what is wrong, worded so that the fix is plain.
struct RowProblem {
    std::string column;
    std::string what;
};

// The problems of one level row played on one layout of the family it selects. A layout whose
// root carries none of these games gives nothing.
std::vector<RowProblem> CheckCountingRow(const lesson::GameRoundParams& row, const engine::Template& layout);

// The problems of a layout's own settings, whatever the row: each names the layout (`path`), the
// object and the field. The second form checks a template.
std::vector<std::string> CheckCountingLayout(const engine::GameObject& root, const std::string& path);
std::vector<std::string> CheckCountingLayout(const engine::Template& layout);

}  // namespace minigames
