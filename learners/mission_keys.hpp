// The small state the mission path and the lesson share. Per learner, two preference values
// keyed by the learner's name: how many slots of the current mission are done
// ("<name>_MissionStar", integer, 0 when absent) and the mission itself ("<name>_MissionGames",
// the slot tokens joined by "#"; a token is "<GameKey name>_<star count>_<mission step>", e.g.
// "PreK_2b_LearnToCount10_3_2"). Per engine (the life of the app), the star count of the mission
// slot being played. A learner without a name uses the suffixes alone; learners with equal names
// share the values. Writes never commit the preferences store; the next profile save does.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "learners/game_key.hpp"

namespace learners {

// One mission slot: the exercise, the star count it plays (level star + 1) and the exercise's
// mission step from the catalogue.
struct MissionGameData {
    GameKey gameKey = GameKey(0);
    int star = 0;
    int missionOrder = 0;
    MissionGameData() = default;
    MissionGameData(GameKey _gameKey, int _star, int _missionOrder)
        : gameKey(_gameKey), star(_star), missionOrder(_missionOrder) {}
    bool operator==(const MissionGameData&) const = default;
};

class MissionKeys {
public:
    static constexpr std::string_view STAR_SUFFIX = "_MissionStar";
    static constexpr std::string_view GAMES_SUFFIX = "_MissionGames";
    static constexpr char TOKEN_SEPARATOR = '#';

    // The current learner's keys ("" + suffix without a learner or a name).
    static std::string StarKey();
    static std::string GamesKey();

    static int DoneCount();
    static void SetDoneCount(int done);
    static std::string MissionText();
    static void SetMissionText(const std::string& text);
    // The lesson's part: a mission slot's star was completed.
    static void AddSlotDone();
    // Done count 0 and an empty mission (the mission path's ResetMissionPlayerPrefs).
    static void Reset();

    // The star count of the mission slot to play: its lesson plays this + 1. -1 until the mission
    // path arms a slot; keeps its last value for the life of the engine.
    static int& activeMissionExerciseStar();

    // "PreK_2b_LearnToCount10_3_2".
    static std::string Token(const MissionGameData& slot);
    static std::string JoinTokens(const std::vector<MissionGameData>& slots);
    // Reads a token by its last two "_": nullopt when it has fewer, when the name is no GameKey,
    // or when either number is not a plain decimal integer.
    static std::optional<MissionGameData> ParseToken(std::string_view token);
    // The tokens of a mission text split at every "#"; an empty text has none.
    static std::vector<std::string> SplitTokens(std::string_view text);
};

}  // namespace learners
