// The profile document: the JSON text in which the whole learner profile is stored.
//
// One compact JSON object. Members of every object are written in a fixed order; members of the
// maps (grades, exercises, days) in the order their entries were created:
//   {"id": text|null, "lastModified": "MM/dd/yyyy HH:mm:ss", "studentIndex": "<digits>",
//    "language": "<language name>", "students": [
//      {"name": text|null, "costumeIndex": int, "unlockedCostumes": [int...], "grade": "<Grade>",
//       "exerciseResults": {"<Grade>": {"<GameKey>": {"starLevel": int,
//                                       "history": {"<day>": {"attempts": int, "successes": int,
//                                                             "starLevel": int}}}}},
//       "completedMissions": {"<day>": int}}]}
//
// The reader is all or nothing: on the first violation it yields no profile and says where the
// document broke (by position, never by a learner's name). It does not depend on member order.
// Integers follow one rule everywhere: a JSON integer as it is (outside 32 bits fails); a
// fraction rounded to the nearest integer, halves to even; a text holding a decimal integer
// (sign and surrounding blanks allowed); true/false as 1/0; null as 0.
// Grade and GameKey keys are exact names or the decimal number of a value; two members naming
// the same value fail. Two things never fail the read, so that a change of the device's
// regional settings cannot lose a profile: "lastModified" (read tolerantly; when it names no
// date and time the profile simply has no stamp) and day keys (a key in an older short-date
// shape is rewritten to the fixed shape and merged with that day's entry; a key naming no day is
// kept as it is). A language name the app does not know reads as English.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "learners/profile.hpp"

namespace learners {

using ProfileJson = nlohmann::ordered_json;

// ---- Writer: one level of the records each ----
ProfileJson GetProfileDictionary(const Profile& profile);
ProfileJson GetStudentList(const std::deque<Student>& students);
ProfileJson GetUnlockedCostumes(const std::vector<int>& unlockedCostumes);
ProfileJson GetGradeResults(const GradeResults& gradeResults);
ProfileJson GetExerciseResults(const ExerciseResults& exerciseResults);
ProfileJson GetHistory(const DailyHistory& history);
ProfileJson GetMissionsCompleted(const MissionCounts& completedMissions);

// The compact document text: the same bytes as GetProfileDictionary(profile).dump(), written
// without building the tree, in time linear in the profile. Text that is not valid UTF-8 (a name
// typed on a broken keyboard driver) is written with U+FFFD in place of the bad bytes, never
// refused. Only reads the profile, so it may run on a copy on another thread.
std::string WriteProfileText(const Profile& profile);

// ---- Reader ----
struct ProfileReadResult {
    std::optional<Profile> profile;     // set only when the whole document was read
    std::string error;                  // why it was not: "students[1].grade: ..."
    std::vector<std::string> warnings;  // what was read leniently (stamp, day keys, language)
    std::string languageText;           // the "language" member's text form, as read

    explicit operator bool() const { return profile.has_value(); }
};

// Reads a profile from the top-level value of a parsed document (null: the text held no value).
ProfileReadResult GetProfileFromDictionary(const ProfileJson* dictionaryProfile);
// Parses the text as JSON (engine/json.hpp: nesting and numbers bounded, linear in the text)
// and reads a profile from it. Never throws: any text that is not a profile document is a
// failed read.
ProfileReadResult ReadProfileText(std::string_view text);

// The integer rule above, for a single value; nullopt when the value breaks it.
std::optional<int> ReadProfileInteger(const ProfileJson& value);

}  // namespace learners
