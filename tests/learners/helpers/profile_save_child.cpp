// The child process of the kill test (profile_kill_test.cpp): records rounds for ever, as fast as
// the game can, and tells its parent on standard output what it recorded and what the store
// reports committed:
//   R <attempts>   a round was recorded; the profile now holds that many attempts of the day
//   C <attempts>   every round up to that one is on disk
// The parent kills it at a random moment and reads the store back.
// Usage: profile_save_child <preferences file>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "engine/prefs.hpp"
#include "learners/day_key.hpp"
#include "learners/profile_manager.hpp"

namespace {

using learners::GameKey;
using learners::Grade;
using learners::ProfileManager;

constexpr GameKey kPlayed = GameKey::PreK_1b_LearnToCount5;

void Say(char what, int attempts) {
    std::string line = std::string(1, what) + " " + std::to_string(attempts) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) _exit(3);
}

// Two learners with three years of five exercises a day: saves take long enough for kills to
// land inside them.
learners::Profile HeavyProfile(const engine::DateTime& today) {
    learners::Profile profile;
    for (int s = 0; s < 2; ++s) {
        learners::Student& st = profile.AddStudent();
        st.name = "Learner" + std::to_string(s);
        auto& exercises = st.exerciseResults[Grade::PreK];
        for (int day = 1; day <= 3 * 365; ++day) {
            std::string key = learners::DayKey(today.AddSeconds(-86400.0 * day));
            for (int k = 0; k < 5; ++k) exercises[GameKey(2 + (day * 5 + k) % 60)].history[key] = {8, 6, 3};
        }
    }
    return profile;
}

int TodaysAttempts(const engine::DateTime& today) {
    const learners::Student* st = ProfileManager::CurrentStudent();
    if (!st) return 0;
    const auto* exercises = st->exerciseResults.get(Grade::PreK);
    const auto* result = exercises ? exercises->get(kPlayed) : nullptr;
    const auto* day = result ? result->history.get(learners::DayKey(today)) : nullptr;
    return day ? day->attempts : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: profile_save_child <preferences file>\n");
        return 2;
    }
    engine::EngineOptions options;
    options.prefsPath = argv[1];
    const engine::DateTime today{2026, 1, 5, 9, 0, 0, 0};
    options.clock = std::make_unique<engine::ManualClock>(today);
    engine::Engine eng(std::move(options));
    engine::Preferences& prefs = eng.prefs();

    ProfileManager::LoadProfile();
    if (!ProfileManager::myProfile()) {
        ProfileManager::SetProfile(HeavyProfile(today));
        if (!ProfileManager::SaveProfile() || !ProfileManager::WaitForSaves()) return 4;
    }
    int attempts = TodaysAttempts(today);
    Say('C', attempts);
    std::deque<std::pair<uint64_t, int>> inFlight;  // save number -> attempts it holds
    for (;;) {
        ProfileManager::SendResult(kPlayed, Grade::PreK, true, 1);
        ++attempts;
        inFlight.emplace_back(prefs.Progress().requested, attempts);
        Say('R', attempts);
        const uint64_t committed = prefs.Progress().committed;
        int done = -1;
        while (!inFlight.empty() && inFlight.front().first <= committed) {
            done = inFlight.front().second;
            inFlight.pop_front();
        }
        if (done >= 0) Say('C', done);
        usleep(1000);
    }
}
