/*
 * Keeps a learner's mission progress as text and a number in the preferences, and turns slots into
 * tokens and back. Keys are built from the current learner on every call, so switching learners
 * switches the values without any reset here. The active star count takes another route: it lives
 * in memory on the engine and is not written to the preferences.
 */
#include "learners/mission_keys.hpp"

#include <charconv>

#include "engine/engine.hpp"
#include "engine/prefs.hpp"
#include "learners/profile_manager.hpp"

namespace learners {
namespace {

struct MissionState {
    explicit MissionState(engine::Engine&) {}
    int activeMissionExerciseStar = -1;
};

std::string LearnerName() {
    const Student* st = ProfileManager::CurrentStudent();
    return st ? st->name.value_or("") : std::string();
}

engine::Preferences& Prefs() { return engine::Engine::Current().prefs(); }

bool ReadDecimal(std::string_view s, int& out) {
    if (s.empty()) return false;
    // The digit test turns away a minus sign, which from_chars would accept. A number too large
    // for int fails through ec, while leading zeros pass: "007" reads as 7.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string MissionKeys::StarKey() { return LearnerName() + std::string(STAR_SUFFIX); }
std::string MissionKeys::GamesKey() { return LearnerName() + std::string(GAMES_SUFFIX); }

int MissionKeys::DoneCount() { return Prefs().GetInt(StarKey(), 0); }
void MissionKeys::SetDoneCount(int done) { Prefs().SetInt(StarKey(), done); }
std::string MissionKeys::MissionText() { return Prefs().GetString(GamesKey(), ""); }
void MissionKeys::SetMissionText(const std::string& text) { Prefs().SetString(GamesKey(), text); }
// Sets no upper limit; the mission screen compares with >=, so a surplus still counts as finished.
void MissionKeys::AddSlotDone() { SetDoneCount(DoneCount() + 1); }

// Writes the same values the getters use as defaults, so a reset mission and one never stored read
// alike.
void MissionKeys::Reset() {
    SetDoneCount(0);
    SetMissionText("");
}

int& MissionKeys::activeMissionExerciseStar() {
    return engine::Engine::Current().Extension<MissionState>().activeMissionExerciseStar;
}

std::string MissionKeys::Token(const MissionGameData& slot) {
    return std::string(GameKeyName(slot.gameKey)) + "_" + std::to_string(slot.star) + "_" +
           std::to_string(slot.missionOrder);
}

std::string MissionKeys::JoinTokens(const std::vector<MissionGameData>& slots) {
    std::string out;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i) out += TOKEN_SEPARATOR;
        out += Token(slots[i]);
    }
    return out;
}

std::optional<MissionGameData> MissionKeys::ParseToken(std::string_view token) {
    size_t last = token.rfind('_');
    // With "_5", last - 1 would wrap round and the second search would find the same underscore
    // again, reading 5 for both numbers.
    if (last == std::string_view::npos || last == 0) return std::nullopt;
    size_t middle = token.rfind('_', last - 1);
    if (middle == std::string_view::npos) return std::nullopt;
    MissionGameData slot;
    if (!ReadDecimal(token.substr(last + 1), slot.missionOrder)) return std::nullopt;
    if (!ReadDecimal(token.substr(middle + 1, last - middle - 1), slot.star)) return std::nullopt;
    std::optional<GameKey> key = GameKeyFromName(token.substr(0, middle));
    if (!key) return std::nullopt;
    slot.gameKey = *key;
    return slot;
}

std::vector<std::string> MissionKeys::SplitTokens(std::string_view text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    // Running to i == size emits the final token, which has no separator after it: "a#b" gives "a"
    // at 1 and "b" at 3. Doubled or trailing separators give empty tokens, which ParseToken
    // rejects.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == TOKEN_SEPARATOR) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

}  // namespace learners
