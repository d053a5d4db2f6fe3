// Between the kit's scenes: a self-creating singleton base, the kit's game manager (the mission
// flag and the player record, kept across every scene load; not the app's "GameManager" object,
// with which it shares nothing), the player record, an object kept until the minigame ends,
// pausing, memory clean-up and the text parsing helpers.
#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "foundation/component_base.hpp"

namespace kit::core {

// A component that exists once and makes itself: the first read of Instance creates an object
// named T::kFullName, adds a T to it and keeps it across scene loads. An instance placed in a
// scene by hand is not found by this lookup; one whose object was destroyed counts as absent,
// so the next read makes a new one. The lock makes the creation safe should Instance ever be
// read off the main thread; the check is repeated under it so only one instance is made.
template <class T>
class SingletonBase : public foundation::core::MonoBehaviourBase {
public:
    static T* Instance() {
        if (T* t = instance_.Get()) return t;
        std::lock_guard lock(Lock());
        if (T* t = instance_.Get()) return t;
        engine::Engine* eng = engine::Engine::CurrentOrNull();
        if (!eng) return nullptr;
        engine::GameObject* o = eng->world().CreateObject(T::kFullName);
        eng->world().DontDestroyOnLoad(o);
        T* made = o->AddComponent<T>();
        instance_ = engine::Handle<T>(made);
        return made;
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

private:
    static std::mutex& Lock() {
        static std::mutex m;
        return m;
    }
    static inline engine::Handle<T> instance_;
};

// The player record of the kit; its values live in the preferences (kit/core/kit_prefs.hpp).
class PlayerProperties {
public:
    int CurrentMinigame = 0;
    int CurrentMinigameScore = 0;
    int CurrentMissionLevel = 1;

    void LoadPlayerInfo();
    // "CurrentChallenge", 3 when absent.
    int GetCurrentChallengeLoaded() const;
    void LoadMinigamesLevelRecords();
    // Writes "CurrentMinigame", "CurrentMinigameScore" and "CurrentMissionLevel".
    void SavePlayerInfo();
    void SaveCurrentChallengeLoaded(int curChal);
    void SaveCurrentMissionLevel();
    void SaveCurrentMinigameScore(int curScore);
    void SaveCurrentMinigameLevel(int curLev);
};

class GameManager : public SingletonBase<GameManager> {
public:
    static constexpr const char* kFullName = "core.gameManagers.GameManager";

    // Absent until Init has run.
    std::unique_ptr<PlayerProperties> PlayerData;
    int CurrentLanguage = 0;
    std::vector<std::pair<std::string, std::string>> Localization;
    bool PlayingMission = false;

    // A new player record loaded from the preferences; the kit's frame rate.
    void Init();
    // The language number, then, a frame later, the kit's text file.
    void LoadSettings();
    // A mission step finished: the record's mission level goes up on success, back to 1 otherwise.
    void MissionComplete(bool success);
    void ResetCurrentMinigameScore();
    void SaveCurrentMinigameScore(int currScore);
    void SaveCurrentMinigameLevel(int currLevel);

private:
    [[nodiscard]] engine::Routine LoadTexts();
};

// Keeps its object across scene loads until the minigame ends (the hub's MinigameEndedEvent,
// raised when a menu loads), then destroys it. Randomizers and the scene shuffler carry one.
class DontDestroyObject : public foundation::core::MonoBehaviourBase {
public:
    void Awake() override;
    void OnDestroy() override;
    void KillElement();
};

class GarbageManager {
public:
    // Destroyed objects are freed at the end of every frame, the engine's safe point; there is
    // nothing more to collect.
    static void Collect() {}
    // Drops the cached resources; those still in use stay alive with their users.
    static void UnloadAssets();
};

class PauseManager {
public:
    static inline bool IsPaused = false;
    // Time scale 0 while paused, 1 otherwise; then the hub's GamePausedEvent.
    static void SetPause(bool pause);
};

class Parse {
public:
    // The decimal integer of the text, 0 when it is not one.
    static int IntParseFast(std::string_view value);
    // The decimal integer of a label the kit wrote; 0 (logged) when it is not one.
    static int StringToInt(std::string_view value);
    // The text as an integer; true when it is not 0.
    static bool StringToBool(std::string_view value);
    // A number with "." or "," as its decimal mark, whatever the device's number format; 0 when
    // the text is not a number.
    static float StringToFloat(std::string_view value);
    // One (key, text) pair per line of the text resource that holds a "·"; lines without one are
    // skipped. The key is the part before the first "·", the text runs to the next one.
    static std::vector<std::pair<std::string, std::string>> CsvToList(std::string_view filePath);
    // The same, from text in memory.
    static std::vector<std::pair<std::string, std::string>> SplitPairs(std::string_view text);
};

}  // namespace kit::core
