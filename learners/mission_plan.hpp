// How a mission is chosen, apart from the screen that shows it: the candidates of a learner, the
// generation of a new mission from the weakest exercises, and the check of a stored mission.
// Every random choice draws from the generator passed in, so a seed replays a mission.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.hpp"
#include "learners/mission_keys.hpp"

namespace learners::mission {

using GameData = MissionGameData;

inline constexpr int kMaxMissionGames = 6;  // slots per mission
inline constexpr int kUnlockingStar = 3;    // an exercise with this many stars opens one more mission step
inline constexpr int kMaxStars = 10;

struct Candidates {
    std::vector<GameData> all;       // every exercise of the level table with its stars and step
    std::vector<GameData> previous;  // every exercise with a star, at its stars minus one: replay slots
};

// `keys` in level-table order; `stars` the learner's stored stars, `step` the catalogue's
// mission step of an exercise.
Candidates GetAllGradeGamesData(const std::vector<GameKey>& keys, const std::function<int(GameKey)>& stars,
                                const std::function<int(GameKey)>& step);

// A new mission: up to six slots taken from the exercises with the fewest stars among those the
// learner's stars have opened, filled at random from the whole table when those run short, in
// random order, with a replay slot first when the learner has a partly starred exercise. A grade
// with fewer exercises than slots gets a shorter mission: each exercise at most once (the replay
// slot aside).
std::vector<GameData> Generate(const Candidates& candidates, engine::Random& rng);

// A new list with the entries in random order: each entry in turn is inserted at a random
// position of the result, both ends included.
std::vector<GameData> GetShuffleList(const std::vector<GameData>& list, engine::Random& rng);

// What a stored mission is checked against: the exercises of the level table, and for each the
// learner's stars and the catalogue's mission step (nullopt: the catalogue has no such exercise).
struct Tables {
    std::vector<GameKey> keys;
    std::function<int(GameKey)> stars;
    std::function<std::optional<int>(GameKey)> step;
};

struct Restored {
    std::vector<GameData> slots;  // empty when a new mission must be built
    std::string reason;           // why not, for the log ("" when kept or when there was none)
};

// The stored mission, when it can still be played: one to six tokens that read, each naming an
// exercise of the level table and the catalogue with the catalogue's mission step and a star
// count 0..9; and no slot not yet done whose exercise changed its stars since (outside the
// mission) without being complete. The first slot may hold one star below the stored count: a
// replay slot is built that way.
Restored Restore(std::string_view text, int done, const Tables& tables);

}  // namespace learners::mission
