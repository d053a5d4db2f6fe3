// Developer switches of the lesson. The keyboard shortcuts that end rounds, grant or reset stars
// are for the people who make the game: they stay off unless the game was started with a
// developer option, so a child pressing R on an attached keyboard cannot wipe an exercise.
#pragma once

namespace lesson {

struct DeveloperOptions {
    // Process-wide; off by default. The executable turns it on for its developer option.
    static inline bool keysEnabled = false;
};

}  // namespace lesson
