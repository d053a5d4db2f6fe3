/*
 * Moves the player's progress between memory and the preferences, and also covers pausing, objects
 * kept across scene loads, and text parsing. GameManager works on the PlayerProperties that Init
 * creates; until then its progress methods return without effect. Its own score and level saves
 * only raise a value, while those of PlayerProperties write whatever they are given. LoadSettings
 * starts a coroutine that fills Localization through Parse, so the texts are not there yet when it
 * returns.
 */
#include "kit/core/game_manager.hpp"

#include <charconv>
#include <cmath>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/kit_prefs.hpp"

namespace kit::core {

// ---- PlayerProperties ----

void PlayerProperties::LoadPlayerInfo() {
    CurrentMinigame = GetCurrentChallengeLoaded();
    LoadMinigamesLevelRecords();
}

int PlayerProperties::GetCurrentChallengeLoaded() const { return KitPrefs::GetInt(ProgressKeys::CurrentChallenge, 3); }

void PlayerProperties::LoadMinigamesLevelRecords() {
    // The fallback level 1 is also the level MissionComplete returns to after a failure.
    CurrentMissionLevel = KitPrefs::GetInt(ProgressKeys::CurrentMissionLevel, 1);
    CurrentMinigameScore = KitPrefs::GetInt(ProgressKeys::CurrentMinigameScore, 0);
}

void PlayerProperties::SavePlayerInfo() {
    KitPrefs::SetInt(ProgressKeys::CurrentMinigame, CurrentMinigame);
    KitPrefs::SetInt(ProgressKeys::CurrentMinigameScore, CurrentMinigameScore);
    KitPrefs::SetInt(ProgressKeys::CurrentMissionLevel, CurrentMissionLevel);
    KitPrefs::Save();
}

void PlayerProperties::SaveCurrentChallengeLoaded(int curChal) {
    KitPrefs::SetInt(ProgressKeys::CurrentChallenge, curChal);
    KitPrefs::Save();
}

void PlayerProperties::SaveCurrentMissionLevel() {
    KitPrefs::SetInt(ProgressKeys::CurrentMissionLevel, CurrentMissionLevel);
    KitPrefs::Save();
}

// Writes the score even when it is lower than the current one; the check for a better score is in
// GameManager.
void PlayerProperties::SaveCurrentMinigameScore(int curScore) {
    CurrentMinigameScore = curScore;
    KitPrefs::SetInt(ProgressKeys::CurrentMinigameScore, curScore);
    KitPrefs::Save();
}

void PlayerProperties::SaveCurrentMinigameLevel(int curLev) {
    CurrentMissionLevel = curLev;
    KitPrefs::SetInt(ProgressKeys::CurrentMissionLevel, curLev);
    KitPrefs::Save();
}

// ---- GameManager ----

void GameManager::Init() {
    // A repeated Init replaces the whole record, so progress not yet saved is lost.
    PlayerData = std::make_unique<PlayerProperties>();
    PlayerData->CurrentMinigame = PlayerData->GetCurrentChallengeLoaded();
    PlayerData->LoadMinigamesLevelRecords();
    config::Settings::SetFramerate();
}

void GameManager::LoadSettings() {
    CurrentLanguage = KitPrefs::GetInt(ProgressKeys::CurrentLanguage, 0);
    StartRoutine(LoadTexts());
}

engine::Routine GameManager::LoadTexts() {
    // Puts the file read off to a later frame, so LoadSettings returns before it happens.
    co_await engine::NextFrame();
    Localization = Parse::CsvToList(config::Values::Localization::GameTexts);
}

void GameManager::MissionComplete(bool success) {
    if (!PlayerData) return;
    // A success at level 3 stores 4; a failure at any level stores 1.
    PlayerData->CurrentMissionLevel = success ? PlayerData->CurrentMissionLevel + 1 : 1;
    PlayerData->SaveCurrentMissionLevel();
}

void GameManager::ResetCurrentMinigameScore() {
    if (!PlayerData) return;
    // Set directly, because SaveCurrentMinigameScore would refuse a 0 as no improvement.
    PlayerData->CurrentMinigameScore = 0;
    PlayerData->SavePlayerInfo();
}

void GameManager::SaveCurrentMinigameScore(int currScore) {
    // An equal score is ignored too, which spares a write: with 7 stored, 5 and 7 change nothing
    // and 8 is saved.
    if (!PlayerData || currScore <= PlayerData->CurrentMinigameScore) return;
    PlayerData->CurrentMinigameScore = currScore;
    PlayerData->SavePlayerInfo();
}

void GameManager::SaveCurrentMinigameLevel(int currLevel) {
    if (!PlayerData || currLevel <= PlayerData->CurrentMissionLevel) return;
    PlayerData->CurrentMissionLevel = currLevel;
    PlayerData->SavePlayerInfo();
}

// ---- DontDestroyObject ----

void DontDestroyObject::Awake() {
    // A child subscribes as well, so it is destroyed at the end of the minigame even though only
    // roots are registered to survive loads.
    EventDispatcher::MinigameEndedEvent.Subscribe(this, &DontDestroyObject::KillElement);
    if (engine::World* w = gameObject().world()) {
        // Only a root can be kept across loads; a child goes with its root.
        if (!gameObject().parent()) w->DontDestroyOnLoad(&gameObject());
    }
}

void DontDestroyObject::OnDestroy() {
    EventDispatcher::MinigameEndedEvent.Unsubscribe(this, &DontDestroyObject::KillElement);
}

void DontDestroyObject::KillElement() {
    // This runs inside the raise of MinigameEndedEvent. The raise walks a snapshot, so the
    // unsubscription in OnDestroy cannot disturb the remaining listeners.
    if (engine::World* w = gameObject().world()) w->Destroy(&gameObject());
}

// ---- GarbageManager, PauseManager ----

void GarbageManager::UnloadAssets() {
    if (engine::Engine* eng = engine::Engine::CurrentOrNull()) eng->resources().ClearCache();
}

// The flag and the time scale change before the event, so listeners already see the new state. The
// event is raised even when the state stays the same, and the collection waits until the listeners
// have returned.
void PauseManager::SetPause(bool pause) {
    IsPaused = pause;
    if (engine::Engine* eng = engine::Engine::CurrentOrNull()) eng->time().SetTimeScale(pause ? 0.0f : 1.0f);
    EventDispatcher::OnGamePaused(IsPaused);
    GarbageManager::Collect();
}

// ---- Parse ----

namespace {
// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
bool ReadInt(std::string_view text, int& out) {
    text = Trim(text);
    // from_chars accepts a minus sign but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed. "12a" leaves 12 in out and still returns false, so callers
    // must check the result before using the number. Values beyond the range of int fail too.
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

int Parse::IntParseFast(std::string_view value) {
    int v = 0;
    return ReadInt(value, v) ? v : 0;
}

int Parse::StringToInt(std::string_view value) {
    int v = 0;
    if (!ReadInt(value, v)) {
        engine::Log::Error("Parse.StringToInt: \"" + std::string(value) + "\" is not a whole number; 0 is used");
        return 0;
    }
    return v;
}

// Any nonzero number is true, but the word "true" is not a number and gives false.
bool Parse::StringToBool(std::string_view value) { return IntParseFast(value) != 0; }

float Parse::StringToFloat(std::string_view value) {
    std::string s(Trim(value));
    // A decimal comma becomes a point, so "3,5" reads as 3.5. With a thousands comma, "1,234.5"
    // turns into "1.234.5", which is not fully consumed and gives 0.
    for (char& c : s)
        if (c == ',') c = '.';
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // from_chars also reads "inf" and "nan"; the finite check turns those into 0.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d)) return 0;
    return float(d);
}

// Each line gives the text before its first dot and the text up to the second dot or the line's
// end: "a·b·c" becomes (a, b). Lines without a dot are skipped, and repeated keys stay in file
// order.
std::vector<std::pair<std::string, std::string>> Parse::SplitPairs(std::string_view text) {
    static constexpr std::string_view kDot = "\xC2\xB7";  // U+00B7, the middle dot
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    // The equality lets a text ending in a newline yield one last empty line, which has no dot and
    // adds nothing.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t dot = line.find(kDot);
        if (dot != std::string_view::npos) {
            // The dot takes two bytes in UTF-8, so its full size is skipped; skipping one would
            // leave a stray byte in the value.
            std::string_view rest = line.substr(dot + kDot.size());
            size_t next = rest.find(kDot);
            out.emplace_back(std::string(line.substr(0, dot)), std::string(rest.substr(0, next)));
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> Parse::CsvToList(std::string_view filePath) {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    if (!eng) return {};
    std::optional<std::string> text = eng->resources().LoadText(filePath);
    // A text that could not be loaded gives an empty list, just like a file without pairs, so
    // callers cannot tell the two apart.
    return text ? SplitPairs(*text) : std::vector<std::pair<std::string, std::string>>{};
}

}  // namespace kit::core
