// A real child process records rounds and is killed with SIGKILL at random moments, over and
// over, on one preferences file: every time, the store holds the document of the last commit or
// the new one (never a torn or empty one), with every round the child was told was committed.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "learners/day_key.hpp"
#include "learners/profile_document.hpp"

extern char** environ;

namespace learners {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the child said before it died.
struct ChildReport {
    int recorded = -1;   // attempts after the last round it recorded
    int committed = -1;  // attempts known to be on disk
    bool started = false;
};

void ReadLines(int fd, std::string& pending, ChildReport& report) {
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    pending.append(buffer, size_t(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        std::istringstream line(pending.substr(0, end));
        char what = 0;
        int attempts = 0;
        line >> what >> attempts;
        if (what == 'R') report.recorded = std::max(report.recorded, attempts);
        if (what == 'C') report.committed = std::max(report.committed, attempts), report.started = true;
    }
}

// Runs the child until `delay` after it first reports, then kills it; returns what it said.
ChildReport RunAndKill(const fs::path& prefsFile, std::chrono::milliseconds delay) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::string program = EM_PROFILE_SAVE_CHILD, file = prefsFile.string();
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);

    ChildReport report;
    std::string pending;
    std::optional<Clock::time_point> killAt;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < giveUp) {
        if (report.started && !killAt) killAt = Clock::now() + delay;
        if (killAt && Clock::now() >= *killAt) break;
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, 2) > 0) ReadLines(pipeFds[0], pending, report);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (pollfd p{pipeFds[0], POLLIN, 0}; poll(&p, 1, 0) > 0 && (p.revents & POLLIN);) {
        std::string before = pending;
        ReadLines(pipeFds[0], pending, report);
        if (pending == before) break;  // end of the pipe
    }
    close(pipeFds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;
    return report;
}

TEST(ProfileSaveKill, EveryCommittedRoundSurvivesAKillAtAnyMoment) {
    const fs::path dir = fs::temp_directory_path() / ("profile_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefsFile = dir / "prefs.sqlite";
    std::mt19937 random(20260105);
    int killedWithASavePending = 0;
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 400)(random));
        ChildReport report = RunAndKill(prefsFile, delay);
        ASSERT_TRUE(report.started) << "the child never reported";
        if (report.recorded > report.committed) ++killedWithASavePending;

        engine::Preferences prefs(prefsFile);
        const std::string text = prefs.GetString("profile");
        ProfileReadResult r = ReadProfileText(text);
        ASSERT_TRUE(r) << "after the kill the stored document does not read (" << text.size() << " bytes): " << r.error;
        const Student& st = r.profile->students.at(0);
        const ExerciseResults* exercises = st.exerciseResults.get(Grade::PreK);
        const ExerciseResult* played = exercises ? exercises->get(GameKey::PreK_1b_LearnToCount5) : nullptr;
        const DailyResult* day = played ? played->history.get(DayKey(engine::DateTime{2026, 1, 5})) : nullptr;
        const int stored = day ? day->attempts : 0;
        EXPECT_GE(stored, report.committed);
        EXPECT_LE(stored, std::max(report.recorded, report.committed));
    }
    EXPECT_GT(killedWithASavePending, 0) << "no kill landed while a save was on its way";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace learners
