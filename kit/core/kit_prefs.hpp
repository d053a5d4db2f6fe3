// The kit's stored values: integers in the preferences store, each under "kit." followed by the
// kit's own key name ("kit.PK_ClickElements2_starLevel", "kit.CurrentScene"), so that the kit's
// reset deletes its keys and nothing of the rest of the game (the learner profile, missions,
// settings). Writes reach the disk at Save, which the kit calls after each step that must last.
#pragma once
#include <string>
#include <string_view>

namespace kit::core {

struct KitPrefs {
    static constexpr const char* kPrefix = "kit.";
    static std::string Key(std::string_view name) { return kPrefix + std::string(name); }

    static int GetInt(std::string_view name, int def = 0);
    static void SetInt(std::string_view name, int value);
    static bool HasKey(std::string_view name);
    // Commits the changes to disk (errors are logged by the store).
    static void Save();
    // Deletes every key of the kit; returns how many.
    static int DeleteAll();
};

// The kit's key names. K is a game's key, d its difficulty in decimal, appended without separator.
struct ProgressKeys {
    static std::string Game(std::string_view k, int d) { return std::string(k) + std::to_string(d); }
    static std::string MaxDifficulty(std::string_view k) { return std::string(k) + "_maxDifficulty"; }
    static std::string Level(std::string_view k, int d) { return Game(k, d) + "_level"; }
    static std::string StarLevel(std::string_view k, int d) { return Game(k, d) + "_starLevel"; }
    static std::string BarLevel(std::string_view k, int d) { return Game(k, d) + "_barLevel"; }
    static std::string Present(std::string_view k, int d) { return Game(k, d) + "_present"; }
    static std::string MissionLevel(std::string_view k) { return std::string(k) + "_mission_level"; }
    static std::string MissionStarLevel(std::string_view k) { return std::string(k) + "_mission_starLevel"; }
    static std::string MissionBarLevel(std::string_view k) { return std::string(k) + "_mission_barLevel"; }
    static std::string MissionPresent(std::string_view k) { return std::string(k) + "_mission_present"; }
    static constexpr const char* CurrentScene = "CurrentScene";
    static constexpr const char* PreviousScene = "PreviousScene";
    static constexpr const char* CurrentChallenge = "CurrentChallenge";
    static constexpr const char* CurrentMinigame = "CurrentMinigame";
    static constexpr const char* CurrentMinigameScore = "CurrentMinigameScore";
    static constexpr const char* CurrentMissionLevel = "CurrentMissionLevel";
    static constexpr const char* CurrentLanguage = "CurrentLanguage";
};

}  // namespace kit::core
