/*
 * Chooses the exercises of a mission and decides whether a stored one can go on.
 * GetAllGradeGamesData prepares two lists for Generate, which picks by star count, shuffles and
 * may put a replay in front. Restore starts from stored text instead and compares the slots with
 * the present tables. Nothing is kept between calls, and since a seed must replay a mission, the
 * number and order of the random draws are part of the behaviour.
 */
#include "learners/mission_plan.hpp"

#include <algorithm>

namespace learners::mission {
namespace {
bool Holds(const std::vector<GameData>& list, GameKey key) {
    return std::any_of(list.begin(), list.end(), [&](const GameData& d) { return d.gameKey == key; });
}
}  // namespace

Candidates GetAllGradeGamesData(const std::vector<GameKey>& keys, const std::function<int(GameKey)>& stars,
                                const std::function<int(GameKey)>& step) {
    Candidates out;
    for (GameKey key : keys) out.all.emplace_back(key, stars(key), step(key));
    for (const GameData& d : out.all)
        if (d.star >= 1) out.previous.emplace_back(d.gameKey, d.star - 1, d.missionOrder);
    return out;
}

std::vector<GameData> GetShuffleList(const std::vector<GameData>& list, engine::Random& rng) {
    std::vector<GameData> result;
    for (const GameData& d : list) {
        // Range excludes its upper bound, so with two entries placed it gives 0, 1 or 2, and 2
        // appends. The first entry uses no draw.
        int at = result.empty() ? 0 : rng.Range(0, int(result.size()) + 1);
        result.insert(result.begin() + at, d);
    }
    return result;
}

std::vector<GameData> Generate(const Candidates& c, engine::Random& rng) {
    std::vector<GameData> mission;
    // Two exercises at 3 stars or more raise the limit from 6 to 8, which admits mission steps up
    // to 8.
    int limit = kMaxMissionGames;
    bool repeatOneGame = false;
    for (const GameData& d : c.all) {
        if (d.star > 0 && d.star < kMaxStars) repeatOneGame = true;
        if (d.star >= kUnlockingStar) ++limit;
    }
    std::vector<GameData> candidates;
    for (const GameData& d : c.all)
        if (d.missionOrder <= limit) candidates.push_back(d);

    // The weakest first: whole groups of equal stars while they leave slots free; the group
    // that would fill the rest (or more) is drawn from at random below.
    std::vector<GameData> leftover;
    for (int j = 0; j < kMaxStars; ++j) {
        std::vector<GameData> group;
        for (const GameData& d : candidates)
            if (d.star == j) group.push_back(d);
        // With groups of 2, 3 and 4, the first two are taken (2 < 6, 3 < 4) and the third is not
        // (4 < 1), so it becomes leftover. The strict test keeps mission at five slots at most,
        // which leaves room for a replay.
        if (int(group.size()) < kMaxMissionGames - int(mission.size())) {
            mission.insert(mission.end(), group.begin(), group.end());
            continue;
        }
        leftover = std::move(group);
        break;
    }

    const int target = repeatOneGame ? kMaxMissionGames - 1 : kMaxMissionGames;
    // A leftover group is at least as large as the free slots, so this branch runs only when every
    // group was taken whole.
    if (int(mission.size() + leftover.size()) < kMaxMissionGames) {
        // Fill from the whole table, each exercise once; a small table gives a short mission.
        while (int(mission.size()) < target) {
            std::vector<const GameData*> remaining;
            for (const GameData& d : c.all)
                if (!Holds(mission, d.gameKey)) remaining.push_back(&d);
            if (remaining.empty()) break;
            const GameData& pick = *remaining[size_t(rng.Range(0, int(remaining.size())))];
            // A finished exercise gets a random count from 0 to 9, because Restore refuses 10.
            int star = pick.star >= kMaxStars ? rng.Range(0, kMaxStars) : pick.star;
            mission.emplace_back(pick.gameKey, star, pick.missionOrder);
        }
    }

    leftover = GetShuffleList(leftover, rng);
    for (int j = int(mission.size()); j < target && !leftover.empty(); ++j) {
        size_t at = size_t(rng.Range(0, int(leftover.size())));
        mission.push_back(leftover[at]);
        leftover.erase(leftover.begin() + long(at));
    }
    mission = GetShuffleList(mission, rng);
    // Inserted after the shuffle so that the replay stays at index 0, the one place where Restore
    // accepts a count one below the learner's.
    if (repeatOneGame && !c.previous.empty())
        mission.insert(mission.begin(), c.previous[size_t(rng.Range(0, int(c.previous.size())))]);
    return mission;
}

Restored Restore(std::string_view text, int done, const Tables& tables) {
    Restored out;
    std::vector<std::string> tokens = MissionKeys::SplitTokens(text);
    if (tokens.empty()) return out;
    auto fail = [&](std::string reason) {
        out.slots.clear();
        out.reason = std::move(reason);
        return out;
    };
    if (int(tokens.size()) > kMaxMissionGames)
        return fail("it holds " + std::to_string(tokens.size()) + " slots, more than " +
                    std::to_string(kMaxMissionGames));
    for (const std::string& token : tokens) {
        std::optional<GameData> slot = MissionKeys::ParseToken(token);
        if (!slot) return fail("the slot \"" + token + "\" does not read as exercise_star_step");
        std::string name(GameKeyName(slot->gameKey));
        if (std::find(tables.keys.begin(), tables.keys.end(), slot->gameKey) == tables.keys.end())
            return fail(name + " is not in the level table");
        std::optional<int> step = tables.step(slot->gameKey);
        if (!step) return fail(name + " is not in the exercise catalogue");
        if (*step != slot->missionOrder)
            return fail(name + " now has mission step " + std::to_string(*step) + ", not " +
                        std::to_string(slot->missionOrder));
        if (slot->star < 0 || slot->star >= kMaxStars)
            return fail(name + " has the star count " + std::to_string(slot->star) + ", outside 0..9");
        out.slots.push_back(*slot);
    }
    // Slots already done are skipped, since playing them may have changed their stars. A negative
    // done counts as 0.
    for (int i = std::max(done, 0); i < int(out.slots.size()); ++i) {
        const GameData& slot = out.slots[size_t(i)];
        int s = tables.stars(slot.gameKey);
        // A first slot stored at 2 passes when the learner has 2 or 3 stars; later slots need the
        // exact count unless the learner has reached 10.
        bool unchanged = s == slot.star || (i == 0 && s == slot.star + 1);
        if (!unchanged && s < kMaxStars)
            return fail(std::string(GameKeyName(slot.gameKey)) + " was played outside the mission since");
    }
    return out;
}

}  // namespace learners::mission
