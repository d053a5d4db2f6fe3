// The figures of the parents' reports, computed from a learner's stored record: success rates
// and their indicator, completion, missions over recent days, days since an exercise was last
// played, stars per category and the recent play days of the graph. The report components only
// put these figures on screen, so everything a parent reads is decided here, without a scene.
//
// Stored data is read as it is, never repaired: a day key that names no day and an exercise the
// catalogue does not list are left out of every figure, with one warning per key and engine
// (see SkipOnce), so a report never breaks on an old or hand-edited document.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/device.hpp"
#include "engine/time.hpp"
#include "learners/category.hpp"
#include "learners/profile.hpp"

namespace learners {

class GameDataManager;

namespace reports {

// The rate of a history with no attempts: "never attempted".
inline constexpr float kNoRate = -1.0f;

// Successes over attempts of every day of the history (entries under a key that names no day
// are left out), in single precision; kNoRate when the attempts add up to 0 or less. Never NaN.
float SuccessRate(const DailyHistory& history);

// Which of the five indicator images shows a rate: 0 never attempted (kNoRate), 1 above 0.9,
// 2 above 0.8, 3 above 0.6, 4 the rest. Strict comparisons in single precision, so exactly
// 9/10, 8/10 and 6/10 fall to the next lower indicator.
int SuccessIndicator(float rate);

// The integer part of part / whole as a percentage, in exact integer arithmetic (1 of 30 is 3,
// 7 of 10 is 70); 0 when whole is 0 or less.
int PercentOf(int part, int whole);

// An exercise's completion: complete at maxStars stars (the check mark), else a percentage.
struct Completion {
    bool complete = false;
    int percent = 0;   // integer part of stars / maxStars x 100
    float fill = 0;    // stars / maxStars, for bars
};
Completion CompletionOf(int stars, int maxStars);

// "70%".
std::string PercentText(int percent);

// Whole calendar days from `from` to `to` (negative when `to` is earlier); times of day ignored.
int DaysBetween(const engine::DateTime& from, const engine::DateTime& to);

// Missions completed in the last `days` calendar days, today included: 1 is today only, 7 today
// and the six days before. Keys that name no day are skipped (warned once). Days after today (a
// clock moved back) count, as nothing can tell them from today's.
int MissionsInLastDays(int days, const MissionCounts& missions, const engine::DateTime& now);

// Whole days from the newest day of the history to today (0 when played today; never negative);
// nullopt when no key names a day.
std::optional<int> DaysSinceLastPlayed(const DailyHistory& history, const engine::DateTime& now);

// The exercises of a learner that the activity list shows: every grade, every exercise with a
// non-empty history, in the order the entries were created. Exercises the grade's catalogue does
// not list are skipped (warned once).
struct ExerciseEntry {
    Grade grade = Grade::PreK;
    GameKey gameKey = GameKey(0);
    const ExerciseResult* result = nullptr;
};
std::vector<ExerciseEntry> PlayedExercises(const Student& student, const GameDataManager& catalogue);

// Stars earned and possible in one category.
struct StarSum {
    int stars = 0;
    int possible = 0;
    bool operator==(const StarSum&) const = default;
};

// One grade's entries grouped by category, with their star sums. Every entry counts, also the
// empty ones a menu creates when it reads a star level; entries the catalogue does not list are
// skipped (warned once).
struct GradeProgress {
    OrderedMap<Category, StarSum> sums;
    OrderedMap<Category, ExerciseResults> byCategory;
};
GradeProgress ProgressByCategory(Grade grade, const ExerciseResults& results, const GameDataManager& catalogue,
                                 int maxStars);
// The categories of a grade in ascending numeric order.
std::vector<Category> CategoriesOf(Grade grade);

// One play day of the recent-days graph: the rounds of every grade and exercise on that day.
struct PlayDay {
    std::string key;          // the day's key in the fixed "MM/dd/yyyy" shape
    engine::DateTime date;    // midnight of the day
    DailyResult sum;          // attempts, successes and star levels added up
    float rate = 0;           // successes / attempts (always some attempts: see RecentPlayDays)
};

// The newest `dayAmount` play days of a learner, oldest first. Keys of one calendar day written
// in different shapes fall on the same day. Keys that name no day, and days whose rounds add up
// to no attempt (no rate can be drawn for them), are left out (warned once).
std::vector<PlayDay> RecentPlayDays(const Student& student, int dayAmount);

// A day's percentage as the graph writes it: rate x 100 in single precision, rounded to the
// nearest integer with halves to even (62.5 gives 62, 87.5 gives 88), then "%".
std::string RoundedPercentText(float rate);

// The weekday initial of a column: Spanish initials (D L M M J V S, Sunday first) when the
// language is Spanish, the English ones (S M T W T F S) for every other language.
std::string WeekdayInitial(const engine::DateTime& date, engine::SystemLanguage language);

// Logs a warning the first time a message is given in the current engine; later calls with the
// same message stay quiet. Returns whether it logged.
bool SkipOnce(const std::string& message);

}  // namespace reports
}  // namespace learners
