/*
 * Keeps one live learner profile per engine and stores it as a text document in the preferences.
 * Loading first looks for a legacy file, migrates its content into the preferences, and otherwise
 * reads the stored copy. Changes are made directly in the live profile through pointers, then
 * SaveProfile copies it and hands the copy to the preferences to be written. Results, missions and
 * learner edits work on the current learner, so a profile must be loaded or created before them.
 * Text that cannot be read as a profile is put under a separate key before anything can overwrite
 * it.
 */
#include "learners/profile_manager.hpp"

#include <algorithm>
#include <climits>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/text/utf8.hpp"
#include "learners/day_key.hpp"

namespace learners {
namespace {

constexpr std::string_view kFileLoad = "<color=#FFFF77>FILE LOAD</color>: ";
constexpr std::string_view kCantLoad = "<color=#FFFF77>CAN'T LOAD FILE</color>: ";
constexpr std::string_view kPrefsReading = "<color=#FFFF77>PLAYER PREFFS READING</color>: ";
constexpr std::string_view kPrefsWriting = "<color=#FFFF77>PLAYER PREFFS WRITING</color>: ";

constexpr std::string_view kNoProfile = "No profile loaded";
constexpr std::string_view kNoStudent = "Profile doesn't have any students asociated";
constexpr std::string_view kBadIndex = "Trying to set the student index to a non-existing student";

std::string S(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// The store's state, one per engine, kept for the engine's life (scene loads do not touch it).
struct StoreState {
    explicit StoreState(engine::Engine&) {}
    std::optional<Profile> profile;
    // Kept here rather than in a scene object, so handlers stay subscribed when scenes change.
    Event<int> currentStudentUpdated;
    // A legacy file whose content is in the preferences store but not yet on disk: deleted by
    // the first save that reaches the disk.
    std::optional<std::filesystem::path> pendingLegacyDelete;
};

// A function-local static, empty until SetDefaultLanguageProvider is called. Unlike StoreState it
// belongs to the process, so it outlives an engine and applies to the next one too.
std::function<engine::SystemLanguage()>& DefaultLanguageProvider() {
    static std::function<engine::SystemLanguage()> provider;
    return provider;
}

// For callers that may run while no engine exists, such as myProfile, which then reports no
// profile. State() is for code that requires a current engine.
StoreState* StateOrNull() {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    return eng ? &eng->Extension<StoreState>() : nullptr;
}
StoreState& State() { return engine::Engine::Current().Extension<StoreState>(); }
engine::Preferences& Prefs() { return engine::Engine::Current().prefs(); }

// A short description of a document for the log: its size and learner count, never its content.
std::string Summary(size_t bytes, size_t learners) {
    return std::to_string(bytes) + " bytes, " + std::to_string(learners) + (learners == 1 ? " learner" : " learners");
}

// Stores `text` under the first free key of the family "<prefix>", "<prefix>_2", ... (or the one
// already holding the same text) and returns that key.
std::string KeepAside(engine::Preferences& prefs, std::string_view prefix, const std::string& text) {
    for (int i = 1;; ++i) {
        std::string key(prefix);
        if (i > 1) key += "_" + std::to_string(i);
        if (!prefs.HasKey(key)) {
            prefs.SetString(key, text);
            return key;
        }
        if (prefs.GetString(key, "\x01") == text) return key;
    }
}

// Sets `error` only when it returns nullopt. An empty file is a successful read of an empty
// string, which the profile reader then rejects.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "it is not a regular file";
        return std::nullopt;
    }
    // Binary mode keeps the bytes unchanged, since LoadProfile compares this text with the stored
    // document and may keep it aside.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        error = "reading it failed";
        return std::nullopt;
    }
    return out.str();
}

void DeleteLegacyFile(const std::filesystem::path& path) {
    // With an error code, remove does not throw, and a file that is already gone is not an error.
    // A failed deletion therefore never interrupts a load or a save.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec)
        engine::Log::Error(S(kFileLoad, "the legacy file " + path.string() + " could not be deleted (" + ec.message() +
                                            "); its content is stored, and the next load migrates it again"));
}

void LogWarnings(const ProfileReadResult& r) {
    for (const std::string& w : r.warnings) engine::Log::Warning(S("Profile: ", w));
}

// The usual checks of the result operations; null (logged) when one fails.
Student* CheckedCurrentStudent() {
    if (!ProfileManager::myProfile()) {
        engine::Log::Error(std::string(kNoProfile));
        return nullptr;
    }
    Student* st = ProfileManager::CurrentStudent();
    if (!st) engine::Log::Error(std::string(kNoStudent));
    return st;
}

// Adds in 64 bits and clamps to the int range, because signed int overflow is undefined. The
// document may hold any 32-bit count: INT_MAX plus 1 is 2147483648 in long long and comes back as
// INT_MAX.
int SaturatingAdd(int a, int b) {
    long long s = (long long)a + b;
    return s > INT_MAX ? INT_MAX : (s < INT_MIN ? INT_MIN : int(s));
}

// Reads the preferences copy (when there is one) into the live profile.
void LoadFromPreferences() {
    engine::Preferences& prefs = Prefs();
    std::string key(ProfileManager::PROFILE);
    if (!prefs.HasKey(key)) return;
    std::string text = prefs.GetString(key);
    ProfileReadResult r = ReadProfileText(text);
    if (!r) {
        // Move the unreadable document out of the way before anything can write a new profile
        // over it; both changes reach the disk in one transaction.
        std::string aside = KeepAside(prefs, ProfileManager::UNREADABLE_KEY, text);
        // Must follow KeepAside, which has already stored the text under another key; deleting
        // first would leave a moment with no copy in the preferences.
        prefs.DeleteKey(key);
        bool saved = prefs.Save();
        engine::Log::Error(S(kPrefsReading, "loading profile failed: " + r.error + ". The stored document (" +
                                                std::to_string(text.size()) + " bytes) is kept under the preferences key \"" + aside + "\"" +
                                                (saved ? "" : " (in memory only until the next save succeeds)") +
                                                "; a new profile will not overwrite it"));
        return;
    }
    // Warnings are logged before the profile is moved out of the result.
    LogWarnings(r);
    State().profile = std::move(r.profile);
    engine::Log::Info(S(kPrefsReading, "loading profile (" + Summary(text.size(), State().profile->students.size()) +
                                           ", language " + r.languageText + ")"));
}

}  // namespace

void ProfileManager::InheritedAwake() { LoadProfile(); }

Profile* ProfileManager::myProfile() {
    StoreState* s = StateOrNull();
    return s && s->profile ? &*s->profile : nullptr;
}

// Replaces the live profile in memory only; nullopt unloads it. Nothing is saved, and pointers to
// the old profile or its learners must not be used afterwards.
void ProfileManager::SetProfile(std::optional<Profile> profile) { State().profile = std::move(profile); }

Event<int>& ProfileManager::CurrentStudentUpdatedEvent() { return State().currentStudentUpdated; }

std::filesystem::path ProfileManager::GetPath() { return engine::Device::DataFolder() / SAVE_FILE; }

// A legacy file takes precedence over the stored copy whenever it holds a readable profile. When
// the file is absent, unopenable or unreadable as a profile, the preferences copy is used instead.
void ProfileManager::LoadProfile() {
    const std::filesystem::path path = GetPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        engine::Log::Info(S(kCantLoad, "file not found " + path.string()));
        LoadFromPreferences();
        return;
    }

    // Legacy migration: the file is deleted only once its content is stored on disk.
    std::string readError;
    std::optional<std::string> text = ReadWholeFile(path, readError);
    engine::Log::Info(S(kFileLoad, "loading profile from " + path.string()));
    if (!text) {
        engine::Log::Error(S(kFileLoad, "the legacy file " + path.string() + " cannot be read (" + readError +
                                            "); it is left in place and tried again at the next load"));
        LoadFromPreferences();
        return;
    }
    engine::Preferences& prefs = Prefs();
    ProfileReadResult r = ReadProfileText(*text);
    if (!r) {
        std::string aside = KeepAside(prefs, UNREADABLE_KEY, *text);
        engine::Log::Error(S(kFileLoad, "the legacy file " + path.string() + " holds no readable profile (" + r.error +
                                            "); its text is kept under the preferences key \"" + aside + "\""));
        // The file goes only if the kept copy reached the disk. Otherwise its path is remembered,
        // and the next SaveProfile that succeeds deletes it.
        if (prefs.Save()) DeleteLegacyFile(path);
        else State().pendingLegacyDelete = path;
        LoadFromPreferences();
        return;
    }
    LogWarnings(r);
    std::string key(PROFILE);
    if (prefs.HasKey(key)) {
        std::string previous = prefs.GetString(key);
        // Identical texts need no second copy. A different stored document is kept aside now,
        // because the SaveProfile call below writes over its key.
        if (previous != *text) {
            std::string aside = KeepAside(prefs, REPLACED_KEY, previous);
            engine::Log::Warning(S(kFileLoad, "the legacy file replaces the stored profile; the stored one (" +
                                                  std::to_string(previous.size()) +
                                                  " bytes) is kept under the preferences key \"" + aside + "\""));
        }
    }
    State().profile = std::move(r.profile);
    // Both assignments must come before SaveProfile: it writes the live profile, and the pending
    // path makes it commit synchronously instead of in the background.
    State().pendingLegacyDelete = path;
    SaveProfile();  // deletes the file once the document is on disk
}

// Returns false when there is no profile or a synchronous commit fails. In the usual background
// case true means only that the save was queued; WaitForSaves waits for the outcome.
bool ProfileManager::SaveProfile() {
    StoreState& state = State();
    if (!state.profile) {
        engine::Log::Error("SaveProfile: no profile is loaded; nothing was written");
        return false;
    }
    engine::DateTime now = engine::Engine::Current().clock().Now();
    // The document stores the stamp to whole seconds, so dropping the milliseconds keeps the live
    // value equal to what a later load reads back.
    now.millisecond = 0;
    state.profile->lastModified = now;
    // The frame pays only for a copy of the records; the writer thread writes the document from
    // the copy and commits it, in the order of the saves.
    auto snapshot = std::make_shared<const Profile>(*state.profile);
    engine::Preferences& prefs = Prefs();
    // Logged here: the writer thread must not call the log's listeners (the console, captures).
    const size_t learnerCount = snapshot->students.size();
    engine::Log::Info(S(kPrefsWriting, "saving profile (" + std::to_string(learnerCount) +
                                           (learnerCount == 1 ? " learner)" : " learners)")));
    prefs.SetStringLater(PROFILE, [snapshot] { return WriteProfileText(*snapshot); });
    if (!state.pendingLegacyDelete) {
        prefs.SaveInBackground();
        return true;
    }
    // A migrated legacy file goes only once its content is on disk: this save waits for that.
    bool saved = prefs.Save();
    if (saved) {
        DeleteLegacyFile(*state.pendingLegacyDelete);
        state.pendingLegacyDelete.reset();
    }
    return saved;
}

bool ProfileManager::WaitForSaves() {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    return !eng || eng->prefs().WaitForSaves();
}

// May load from storage as a side effect when there is no profile or its index names no learner.
// That load can replace the live profile, so learner pointers taken earlier may no longer be
// valid. Returns null if there is still no current learner.
Student* ProfileManager::CurrentStudent() {
    Profile* p = myProfile();
    if (!p || !p->HasCurrentStudent()) {
        LoadProfile();
        p = myProfile();
    }
    return p && p->HasCurrentStudent() ? &p->CurrentStudent() : nullptr;
}

Student* ProfileManager::GetStudent(int studentIndex) {
    Profile* p = myProfile();
    if (!p || studentIndex < 0 || size_t(studentIndex) >= p->students.size()) return nullptr;
    return &p->students[size_t(studentIndex)];
}

// Changes the index in memory without saving; it reaches storage with the next save. Handlers
// receive the previous index and run after the change, so they can read the new learner through
// CurrentStudent. They are also called when the index is the same as before.
void ProfileManager::SetCurrentStudent(int studentIndex) {
    Profile* p = myProfile();
    if (!p || studentIndex < 0 || size_t(studentIndex) >= p->students.size()) {
        engine::Log::Error(std::string(kBadIndex));
        return;
    }
    int previous = p->currentStudentIndex;
    p->currentStudentIndex = studentIndex;
    Event<int>& ev = CurrentStudentUpdatedEvent();
    if (ev.HasHandlers()) ev.Invoke(previous);
}

std::string ProfileManager::CutName(std::string_view name, int maxChars) {
    std::string clean = engine::text::SanitizeUtf8(name);
    // A negative limit becomes 0 before the cast; -1 converted straight to size_t would be a huge
    // limit and cut nothing. The text is sanitized first so that the prefix is taken from valid
    // UTF-8.
    return std::string(engine::text::Utf8Prefix(clean, size_t(std::max(0, maxChars))));
}

void ProfileManager::SetName(std::string_view newName) {
    Profile* p = myProfile();
    if (!p || !p->HasCurrentStudent()) {
        engine::Log::Error("SetName: there is no current learner to rename");
        return;
    }
    p->CurrentStudent().SetName(CutName(newName));
    SaveProfile();
}

void ProfileManager::CreateNewProfile() {
    // Built as a local and moved into the state only when complete, replacing any profile that was
    // live.
    Profile profile;
    profile.currentStudentIndex = 0;
    Student& st = profile.AddStudent();
    st.costumeIndex = 0;
    st.name = std::string(DEFAULT_NAME);
    st.grade = Grade::PreK;
    profile.language = engine::SystemLanguage::English;
    if (auto& provider = DefaultLanguageProvider()) {
        try {
            // If the provider throws, the assignment does not happen and the English set above
            // remains. A failing provider therefore cannot prevent a new profile.
            profile.language = provider();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("CreateNewProfile: the default language is unknown (") + e.what() +
                               "); the new profile starts in English");
        }
    }
    State().profile = std::move(profile);
    SaveProfile();
}

void ProfileManager::SetDefaultLanguageProvider(std::function<engine::SystemLanguage()> provider) {
    DefaultLanguageProvider() = std::move(provider);
}

// Indexing with `results[grade]` creates the grade when it is missing, and the exercise is then
// added to it.
void ProfileManager::CreateGradeDictionary(GradeResults& results, Grade grade, GameKey gameKey) {
    CreateExerciseDictionary(results[grade], gameKey);
}

void ProfileManager::CreateExerciseDictionary(ExerciseResults& exercises, GameKey gameKey) {
    exercises.insert(gameKey, ExerciseResult{});
}

// Missing grade and exercise entries are created on the way, so the first result of an exercise
// needs no preparation. With an overall best of 3 and a best today of 1, a result of 2 leaves the
// overall at 3 and raises today to 2. Failed attempts count as attempts and their star level is
// considered too.
void ProfileManager::SendResult(GameKey exercise, Grade grade, bool success, int starLevel) {
    Student* st = CheckedCurrentStudent();
    if (!st) return;
    if (!st->exerciseResults.contains(grade)) CreateGradeDictionary(st->exerciseResults, grade, exercise);
    ExerciseResults& exercises = st->exerciseResults.at(grade);
    if (!exercises.contains(exercise)) CreateExerciseDictionary(exercises, exercise);
    ExerciseResult& entry = exercises.at(exercise);
    entry.starLevel = std::max(entry.starLevel, starLevel);  // the best star never decreases
    DailyResult& day = entry.history[TodayKey()];
    day.attempts = SaturatingAdd(day.attempts, 1);
    if (success) day.successes = SaturatingAdd(day.successes, 1);
    day.starLevel = std::max(day.starLevel, starLevel);
    SaveProfile();
}

// Returns 0 for an exercise with no record, and also creates its empty entry in the live profile.
// That entry is not saved here; it is written with the next save.
int ProfileManager::GetLevelStar(Grade grade, GameKey gameKey) {
    Student* st = CheckedCurrentStudent();
    if (!st) return 0;
    if (const ExerciseResults* exercises = st->exerciseResults.get(grade)) {
        if (const ExerciseResult* r = exercises->get(gameKey)) return r->starLevel;
        CreateExerciseDictionary(st->exerciseResults.at(grade), gameKey);
    } else {
        CreateGradeDictionary(st->exerciseResults, grade, gameKey);
    }
    return 0;
}

// Clears the entry but keeps it in the map, and creates nothing when it does not exist. This is
// how a best star level, which SendResult only raises, returns to 0. The profile is saved in
// either case.
void ProfileManager::ExerciseReset(GameKey exercise, Grade grade) {
    Student* st = CheckedCurrentStudent();
    if (!st) return;
    if (ExerciseResults* exercises = st->exerciseResults.get(grade))
        if (ExerciseResult* r = exercises->get(exercise)) {
            r->starLevel = 0;
            r->history.clear();
        }
    SaveProfile();
}

void ProfileManager::MissionCompleted() {
    Student* st = CheckedCurrentStudent();
    if (!st) return;
    int& count = st->completedMissions[TodayKey()];
    count = SaturatingAdd(count, 1);
    SaveProfile();
}

bool ProfileManager::SetLanguage(engine::SystemLanguage newLanguage) {
    Profile* p = myProfile();
    if (!p) {
        engine::Log::Error("SetLanguage: no profile is loaded; the language is not stored");
        return false;
    }
    p->language = newLanguage;
    SaveProfile();
    return true;
}

std::optional<engine::SystemLanguage> ProfileManager::ProfileLanguage() {
    Profile* p = myProfile();
    if (!p) return std::nullopt;
    return p->language;
}

void ProfileManager::SetCourse(Grade grade) {
    Profile* p = myProfile();
    if (!p || !p->HasCurrentStudent()) {
        engine::Log::Error("SetCourse: there is no current learner");
        return;
    }
    p->CurrentStudent().grade = grade;
    SaveProfile();
}

void ProfileManager::SetAvatar(int costume) {
    Profile* p = myProfile();
    if (!p || !p->HasCurrentStudent()) {
        engine::Log::Error("SetAvatar: there is no current learner");
        return;
    }
    p->CurrentStudent().costumeIndex = costume;
    SaveProfile();
}

void ProfileManager::SetID(std::string id) {
    Profile* p = myProfile();
    if (!p) {
        engine::Log::Error(S("SetID: ", kNoProfile));
        return;
    }
    p->id = std::move(id);
    SaveProfile();
}

// nullopt means either that no profile is loaded or that the loaded one has no id.
std::optional<std::string> ProfileManager::GetID() {
    Profile* p = myProfile();
    return p ? p->id : std::nullopt;
}

void ProfileManager::RemoveSaveStudent(int studentIndex) {
    Profile* p = myProfile();
    if (!p || studentIndex < 0 || size_t(studentIndex) >= p->students.size()) {
        engine::Log::Error("RemoveSaveStudent: there is no learner at index " + std::to_string(studentIndex));
        return;
    }
    p->students.erase(p->students.begin() + studentIndex);
    // Removing an earlier learner shifts the current one down by one, so the index follows:
    // current 2 becomes 1 when learner 0 is removed.
    if (studentIndex < p->currentStudentIndex) --p->currentStudentIndex;
    // Handles removal of the current learner at the end of the list: with three learners and
    // current 2, removing 2 leaves two and selects 1. Removing the only learner gives index 0 with
    // an empty list, so there is no current learner. The cast to int keeps size minus 1 from
    // wrapping when the list is empty.
    if (p->currentStudentIndex >= int(p->students.size())) p->currentStudentIndex = std::max(0, int(p->students.size()) - 1);
    SaveProfile();
}

void ProfileManager::RemoveCurrentStudentSave() {
    Profile* p = myProfile();
    if (!p) {
        engine::Log::Error(S("RemoveCurrentStudentSave: ", kNoProfile));
        return;
    }
    // The index is checked there, so an empty list ends in a logged error and no save.
    RemoveSaveStudent(p->currentStudentIndex);
}

}  // namespace learners
