/*
 * Turns a learner's stored results into the numbers and short texts of the reports. Functions that
 * need a date pass their day keys through ReadDay, and those that need the catalogue pass exercise
 * keys through Listed; both drop what they cannot resolve and warn through SkipOnce. Dates are
 * compared as day numbers, so differences across months and years are plain subtractions. The only
 * thing remembered between calls is the set of warnings already given, which is held per engine.
 */
#include "learners/parents/report_figures.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/device/culture.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "learners/day_key.hpp"
#include "learners/game_data_manager.hpp"

namespace learners::reports {
namespace {

// Messages already given in one engine.
struct SkipMessages {
    explicit SkipMessages(engine::Engine&) {}
    std::set<std::string> given;
};

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long DayNumber(const engine::DateTime& d) {
    // January and February count towards the previous year, which puts the leap day at the very
    // end of the counted year.
    long y = d.year - (d.month <= 2 ? 1 : 0);
    // Subtracting 399 makes the truncating division round down for negative years, so yoe stays
    // within 0 to 399.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    // March becomes month 0 and February month 11.
    long mp = (d.month + 9) % 12;
    long doy = (153 * mp + 2) / 5 + d.day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970: y is 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080, so 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// The day a key names, or nullopt after a one-time warning naming where it was found.
std::optional<engine::DateTime> ReadDay(const std::string& key, std::string_view where) {
    if (auto day = ParseDayKey(key)) return day;
    SkipOnce("Parents' reports: the " + std::string(where) + " key \"" + key +
             "\" names no day; that entry is left out of the reports");
    return std::nullopt;
}

bool Listed(const GameDataManager& catalogue, Grade grade, GameKey key) {
    if (catalogue.FindExerciseData(key, grade)) return true;
    SkipOnce("Parents' reports: " + std::string(GameKeyName(key)) + " is not in the " +
             std::string(GradeName(grade)) + " exercise catalogue; its results are left out of the reports");
    return false;
}

}  // namespace

bool SkipOnce(const std::string& message) {
    // Without a current engine there is nowhere to remember the message, so it is logged on every
    // call.
    if (engine::Engine* eng = engine::Engine::CurrentOrNull())
        if (!eng->Extension<SkipMessages>().given.insert(message).second) return false;
    engine::Log::Warning(message);
    return true;
}

float SuccessRate(const DailyHistory& history) {
    long long successes = 0, attempts = 0;
    for (const auto& [key, day] : history) {
        // An empty key is passed over before ReadDay sees it, so it causes no warning.
        if (key.empty() || !ReadDay(key, "history")) continue;
        successes += day.successes;
        attempts += day.attempts;
    }
    if (attempts <= 0) return kNoRate;
    return float(successes) / float(attempts);
}

int SuccessIndicator(float rate) {
    // The sentinel has to be caught first; as -1 it would otherwise fall through to 4, the image
    // for low rates.
    if (rate == kNoRate) return 0;
    if (rate > 0.9f) return 1;
    if (rate > 0.8f) return 2;
    if (rate > 0.6f) return 3;
    return 4;
}

int PercentOf(int part, int whole) {
    if (whole <= 0) return 0;
    // Widening before the multiplication matters: with a 32-bit int, part * 100 would overflow
    // once part exceeds 21,474,836.
    return int((long long)part * 100 / whole);
}

Completion CompletionOf(int stars, int maxStars) {
    Completion c;
    if (maxStars <= 0) return c;
    c.complete = stars == maxStars;
    c.percent = PercentOf(stars, maxStars);
    c.fill = std::clamp(float(stars) / float(maxStars), 0.0f, 1.0f);
    return c;
}

std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

int DaysBetween(const engine::DateTime& from, const engine::DateTime& to) {
    return int(DayNumber(to) - DayNumber(from));
}

int MissionsInLastDays(int days, const MissionCounts& missions, const engine::DateTime& now) {
    int total = 0;
    for (const auto& [key, count] : missions) {
        auto day = ReadDay(key, "completed-missions");
        if (!day) continue;
        if (DaysBetween(*day, now) < days) total += count;
    }
    return total;
}

std::optional<int> DaysSinceLastPlayed(const DailyHistory& history, const engine::DateTime& now) {
    std::optional<long> newest;
    for (const auto& [key, entry] : history) {
        auto day = ReadDay(key, "history");
        if (!day) continue;
        long n = DayNumber(*day);
        if (!newest || n > *newest) newest = n;
    }
    if (!newest) return std::nullopt;
    // A newest day later than now would give a negative count, which is raised to 0.
    return std::max(0, int(DayNumber(now) - *newest));
}

std::vector<ExerciseEntry> PlayedExercises(const Student& student, const GameDataManager& catalogue) {
    std::vector<ExerciseEntry> out;
    for (const auto& [grade, exercises] : student.exerciseResults)
        for (const auto& [key, result] : exercises) {
            // Tested before the catalogue, so an unplayed entry never causes a warning about an
            // unlisted exercise.
            if (result.history.empty()) continue;
            if (!Listed(catalogue, grade, key)) continue;
            // The entry points into the student's own results, so it may be used only while those
            // stay in place.
            out.push_back({grade, key, &result});
        }
    return out;
}

std::vector<Category> CategoriesOf(Grade grade) {
    std::vector<Category> out;
    for (Category c : AllCategories())
        if (CategoryGrade(c) == grade) out.push_back(c);
    return out;
}

GradeProgress ProgressByCategory(Grade grade, const ExerciseResults& results, const GameDataManager& catalogue,
                                 int maxStars) {
    GradeProgress p;
    for (const auto& [key, result] : results) {
        if (!Listed(catalogue, grade, key)) continue;
        Category category = catalogue.GetCategory(grade, key);
        p.byCategory[category].insert(key, result);
        // The sum is created on first use, so a category without a listed entry is missing from
        // sums instead of being there with zeros.
        StarSum& sum = p.sums[category];
        sum.stars += result.starLevel;
        sum.possible += maxStars;
    }
    return p;
}

std::vector<PlayDay> RecentPlayDays(const Student& student, int dayAmount) {
    // Sorted by day number, so walking it backwards yields the newest days first.
    std::map<long, PlayDay> days;  // by day number
    for (const auto& [grade, exercises] : student.exerciseResults)
        for (const auto& [key, result] : exercises)
            for (const auto& [dayKey, entry] : result.history) {
                auto date = ReadDay(dayKey, "history");
                if (!date) continue;
                PlayDay& day = days[DayNumber(*date)];
                day.date = *date;
                day.key = DayKey(*date);
                day.sum.attempts += entry.attempts;
                day.sum.successes += entry.successes;
                day.sum.starLevel += entry.starLevel;
            }
    std::vector<PlayDay> newestFirst;
    for (auto it = days.rbegin(); it != days.rend(); ++it) {
        PlayDay& day = it->second;
        // Checked before the limit below, so a day without attempts does not use up one of the
        // dayAmount places and an older day can fill it.
        if (day.sum.attempts <= 0) {
            SkipOnce("Parents' reports: the day " + day.key +
                     " has no answered round; the recent-days graph leaves it out");
            continue;
        }
        if (int(newestFirst.size()) >= dayAmount) break;
        day.rate = float(day.sum.successes) / float(day.sum.attempts);
        newestFirst.push_back(day);
    }
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

std::string RoundedPercentText(float rate) {
    float scaled = rate * 100.0f;
    double rounded = std::nearbyint(double(scaled));  // the default rounding mode: halves to even
    return engine::FormatInteger((long long)rounded) + "%";
}

std::string WeekdayInitial(const engine::DateTime& date, engine::SystemLanguage language) {
    bool spanish = language == engine::SystemLanguage::Spanish;
    std::string_view name = engine::DayName(date.Weekday(), spanish ? "es-ES" : "en-US");
    // The cast keeps toupper defined for bytes above 127. Only the first byte is taken, so the
    // names must start with a single-byte letter.
    if (name.empty()) return "";
    return std::string(1, char(std::toupper((unsigned char)name[0])));
}

}  // namespace learners::reports
