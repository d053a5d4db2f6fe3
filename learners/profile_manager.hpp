// The profile store: the one place where the learner profile lives and changes. It loads the
// profile when its component is created (migrating the legacy file copy into the preferences
// store), hands out the current learner, records every answered round, resets exercises, counts
// missions, renames and selects learners, stores the language, and rewrites the whole document
// into the preferences store after each change that must last. A save costs the frame only a
// copy of the records: the store's writer thread writes the document from the copy and commits
// it, saves landing in order; the engine's end waits for the last one.
//
// The live profile belongs to the current engine (one per process in the app) and survives
// scene loads. Every operation is static and runs on the main thread. Operations that find no
// profile or no current learner log an error and change nothing.
//
// Nothing stored is lost silently: a stored document that cannot be read is moved to the
// preferences key "profile_unreadable" (or "profile_unreadable_2", ...) with a logged error
// before anything can overwrite it; a stored document replaced by a legacy migration is kept
// under "profile_replaced"; the legacy file is deleted only once its content is safely stored.
// Learners' names never reach the log.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/singleton.hpp"
#include "learners/event.hpp"
#include "learners/profile.hpp"
#include "learners/profile_document.hpp"

namespace learners {

class ProfileManager : public foundation::Singleton<ProfileManager> {
public:
    static constexpr std::string_view DEFAULT_NAME = "Student";
    static constexpr int NAME_LENGTH_MAX = 15;  // characters (code points), never bytes
    static constexpr int MAX_STUDENTS = 3;      // what the learner screens lay out; not enforced
    static constexpr std::string_view PROFILE = "profile";
    static constexpr std::string_view SAVE_FILE = "save.data";
    static constexpr std::string_view UNREADABLE_KEY = "profile_unreadable";
    static constexpr std::string_view REPLACED_KEY = "profile_replaced";

    // On creation: LoadProfile().
    void InheritedAwake() override;

    // ---- The live profile ----
    // Null until a load succeeds or a profile is created (and when no engine is current).
    static Profile* myProfile();
    // Replaces the live profile without saving (nullopt: no profile).
    static void SetProfile(std::optional<Profile> profile);
    // Raised after the current learner changes, with the previous index.
    static Event<int>& CurrentStudentUpdatedEvent();

    // ---- Loading and saving ----
    // Migrates the legacy file when there is one, else reads the preferences copy. A successful
    // read replaces the live profile wholesale; a failed one leaves it as it was.
    static void LoadProfile();
    // Stamps the profile and hands a copy to the preferences store's writer thread, which writes
    // the document under "profile" and commits it with every other pending preference change
    // (reading "profile" before then writes it at once). False (logged) without a profile. While a
    // migrated legacy file waits for deletion the save waits for the disk and answers whether
    // the document reached it.
    static bool SaveProfile();
    // Waits for every save handed over so far; true when all of them reached the disk.
    static bool WaitForSaves();
    // The legacy profile file: the application files folder followed by "/save.data".
    static std::filesystem::path GetPath();

    // ---- Learners ----
    // The current learner; when there is no profile or the index lies outside the learner list,
    // loads the profile once first. Null when there is still none. The pointer stays valid until
    // the next load or removal of a learner.
    static Student* CurrentStudent();
    // The learner at the index; null outside the list or without a profile.
    static Student* GetStudent(int studentIndex);
    // Selects a learner and raises CurrentStudentUpdatedEvent; not saved.
    static void SetCurrentStudent(int studentIndex);
    // Renames the current learner: the first 15 characters (code points; bytes that are not
    // UTF-8 become U+FFFD), raises its change event, saves.
    static void SetName(std::string_view newName);
    // The first `maxChars` characters of a name, never splitting a UTF-8 sequence.
    static std::string CutName(std::string_view name, int maxChars = NAME_LENGTH_MAX);

    // A new profile with one learner "Student" (PreK, costume 0) and the default language; saved.
    static void CreateNewProfile();
    // Where CreateNewProfile takes the default language from (the localisation layer installs
    // one); without one, English.
    static void SetDefaultLanguageProvider(std::function<engine::SystemLanguage()> provider);

    // ---- Results ----
    // Records one answered round for the current learner and saves.
    static void SendResult(GameKey exercise, Grade grade, bool success, int starLevel);
    // The current learner's best star level of an exercise; an exercise never asked about gets
    // an entry with star 0 and an empty history (written with the next save). 0 without learner.
    static int GetLevelStar(Grade grade, GameKey gameKey);
    // Clears one exercise of the current learner (star 0, empty history) and saves.
    static void ExerciseReset(GameKey exercise, Grade grade);
    // Counts one completed mission today for the current learner and saves.
    static void MissionCompleted();
    // Adds an exercise map under the grade (when absent), then the exercise's entry.
    static void CreateGradeDictionary(GradeResults& results, Grade grade, GameKey gameKey);
    // Adds a new result (star 0, empty history) under the key, unless it is there already.
    static void CreateExerciseDictionary(ExerciseResults& exercises, GameKey gameKey);

    // ---- Language ----
    // Sets the profile's language and saves; false (logged) without a profile.
    static bool SetLanguage(engine::SystemLanguage newLanguage);
    // The profile's language; nullopt without a profile.
    static std::optional<engine::SystemLanguage> ProfileLanguage();

    // ---- Setters no flow of the app calls ----
    static void SetCourse(Grade grade);  // the current learner's grade; saves
    static void SetAvatar(int costume);  // the current learner's costume; saves
    static void SetID(std::string id);  // saves
    static std::optional<std::string> GetID();
    // Removes the learner at an index inside the list, keeps the same learner selected (the
    // last one when the selected learner was removed), saves.
    static void RemoveSaveStudent(int studentIndex);
    static void RemoveCurrentStudentSave();

    // ---- The document ----
    static ProfileJson GetProfileDictionary(const Profile& profile) { return learners::GetProfileDictionary(profile); }
    static ProfileReadResult GetProfileFromDictionary(const ProfileJson* dictionaryProfile) {
        return learners::GetProfileFromDictionary(dictionaryProfile);
    }
};

}  // namespace learners
