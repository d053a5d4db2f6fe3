// The learner profile: the app's only persistent record of its users. A device holds one
// profile; it holds the learners, the index of the learner now playing, the app's language and
// a time stamp. These are plain records: every change that must last goes through the profile
// store (ProfileManager), which rewrites the whole document after it.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/device.hpp"
#include "engine/time.hpp"
#include "learners/event.hpp"
#include "learners/game_key.hpp"
#include "learners/ordered_map.hpp"

namespace learners {

// One learner's rounds on one day of one exercise.
struct DailyResult {
    int attempts = 0;   // rounds answered that day
    int successes = 0;  // rounds won that day
    int starLevel = 0;  // best star level recorded that day
    bool operator==(const DailyResult&) const = default;
};

// Day key ("MM/dd/yyyy", see day_key.hpp) -> that day's entry, in creation order.
using DailyHistory = OrderedMap<std::string, DailyResult>;

// One exercise of one learner. Every result always has its history map (empty when never played).
struct ExerciseResult {
    int starLevel = 0;  // best star level reached, 0..10 (10 = all stars earned)
    DailyHistory history;
    bool operator==(const ExerciseResult&) const = default;
};

using ExerciseResults = OrderedMap<GameKey, ExerciseResult>;
using GradeResults = OrderedMap<Grade, ExerciseResults>;
// Day key -> missions completed that day.
using MissionCounts = OrderedMap<std::string, int>;

class Student {
public:
    std::optional<std::string> name;  // none for a learner not yet named
    int costumeIndex = 0;
    std::vector<int> unlockedCostumes;  // costumes won, in the order won
    Grade grade = Grade::PreK;          // recorded and stored; the grade played lives elsewhere
    GradeResults exerciseResults;
    MissionCounts completedMissions;

    // Raised when the name or the costume changes. Handlers belong to this learner: copies of
    // the record start without any.
    Event<> onStudentChangeEvent;

    // Sets the name unchanged (no cut, no save) and raises the change event. The app renames
    // learners through ProfileManager::SetName, which cuts and saves.
    void SetName(std::string newName);
    // Sets the costume, raises the change event, then saves the stored profile when the store
    // holds one (a learner being created is not in it yet; the save then writes it unchanged).
    void SetCostume(int newCostumeIndex);

    // Equal records; event handlers are not compared.
    bool operator==(const Student& other) const;
};

class Profile {
public:
    // Member names of the profile document.
    static constexpr std::string_view idKey = "id";
    static constexpr std::string_view lastModifiedKey = "lastModified";
    static constexpr std::string_view studentIndexKey = "studentIndex";
    static constexpr std::string_view languageKey = "language";
    static constexpr std::string_view studentsKey = "students";
    static constexpr std::string_view nameKey = "name";
    static constexpr std::string_view costumeIndexKey = "costumeIndex";
    static constexpr std::string_view unlockedCostumesKey = "unlockedCostumes";
    static constexpr std::string_view gradeKey = "grade";
    static constexpr std::string_view exerciseResultsKey = "exerciseResults";
    static constexpr std::string_view completedMissionsKey = "completedMissions";
    static constexpr std::string_view starLevelKey = "starLevel";
    static constexpr std::string_view historyKey = "history";
    static constexpr std::string_view attemptsKey = "attempts";
    static constexpr std::string_view successesKey = "successes";

    std::optional<std::string> id;  // written to the document; no flow of the app sets it
    // The learners; a learner's index is its identity for selection. A deque, so adding a
    // learner never moves the others (screens hold a learner while a new one is added).
    std::deque<Student> students;
    int currentStudentIndex = 0;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::optional<engine::DateTime> lastModified;  // set at every save

    // True when currentStudentIndex lies inside the learner list.
    bool HasCurrentStudent() const {
        return currentStudentIndex >= 0 && size_t(currentStudentIndex) < students.size();
    }
    // students[currentStudentIndex]; throws std::out_of_range when the index lies outside.
    Student& CurrentStudent();
    const Student& CurrentStudent() const;

    // Appends a learner with the defaults (no name, costume 0, PreK, empty lists and maps).
    // Neither selects it nor saves.
    Student& AddStudent();

    bool operator==(const Profile&) const = default;
};

}  // namespace learners
