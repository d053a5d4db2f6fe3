// The game's copy of a level-table row, with every range turned into a minimum and a maximum,
// and its one-line text form, which each minigame writes to the log when a round starts. The
// row itself (learners::GameParams) belongs to the level table; the lesson uses it by its name.
#pragma once
#include <string>
#include <string_view>

#include "learners/game_params.hpp"

namespace lesson {

using learners::GameKey;
using learners::GameParams;
using learners::SetUpRange;

// The game's copy of a row. Clone stops at the first range that does not read, leaving
// `exist` false: such a round cannot start.
struct GameRoundParams {
    GameKey gameKey = GameKey(0);
    int starLevelMin = 0, starLevelMax = 0;
    int numberObjectsMin = 0, numberObjectsMax = 0;
    int correctObjectsMin = 0, correctObjectsMax = 0;
    int objectTypesMin = 0, objectTypesMax = 0;
    bool monochromatic = false;
    int buttonResponseMin = 0, buttonResponseMax = 0;
    bool hideResponse = false;
    int areasMin = 0, areasMax = 0;
    std::string specialCase;
    bool exist = false;

    bool Clone(const GameParams& game);
    // "GameKey: K | StarLevel:  1-2 | NumberObjects: 3-3 | ... | SpecialCase: Tap"
    std::string ToString() const;
};

}  // namespace lesson
