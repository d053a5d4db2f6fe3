// Memory figures of the game in a window, each the peak resident memory of a process of its own:
//   - a bare SDL window with a renderer, clearing and presenting (the baseline);
//   - the same window drawing one rectangle: under a software GL driver (a virtual display) the
//     first shader the driver compiles brings in most of its compiler, which any drawing pays;
//   - the game on its first screen, 10 s after a first start;
//   - the game after a scripted hour of play: the first start, lessons played round after round
//     by the robot child through real taps, and visits to the grown-ups' area (through the
//     parental gate, its tabs, and a change of language). Game time runs fast: frames are
//     stepped as quickly as they render, each 1/30 s of game time.
// Needs a display: without $DISPLAY it starts Xvfb (tools/deps.sh installs it) at 1280x800.
// Sounds play on SDL's dummy audio device, so clips are decoded as on a device with speakers.
// Run on demand: build/release/bench/memory_bench [--hours H]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/options.hpp"
#include "app/startup.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/test_player.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/menus/game_star_menu.hpp"
#include "support/robot_counting.hpp"

extern char** environ;

namespace fs = std::filesystem;
using learners::GameKey;

namespace {

// Peak and current resident memory of this process, in KiB.
long StatusKib(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return -1;
}
long PeakKib() { return StatusKib("VmHWM:"); }
long CurrentKib() { return StatusKib("VmRSS:"); }

void Report(long kib) { std::printf("peak_kib %ld\n", kib); }

// ---- The game's first screen ----------------------------------------------------------------

int FirstScreen(const fs::path& dir, double seconds) {
    app::Options options;
    options.prefsPath = (dir / "prefs.sqlite").string();
    options.seconds = seconds;
    int code = app::Run(options);
    Report(PeakKib());
    return code;
}

// ---- An hour of play ------------------------------------------------------------------------

class Player {
public:
    explicit Player(double hours) : hours_(hours) {}

    int Run(const fs::path& dir) {
        engine::EngineOptions eo;
        eo.prefsPath = dir / "prefs.sqlite";
        eo.seed = 20261226;
        eo.headless = false;
        eo.clock = std::make_unique<engine::ManualClock>(engine::SystemClock().Now());
        engine::Engine eng(std::move(eo));
        eng_ = &eng;
        app::RegisterAllTypes();
        robot::LearnCounting();
        eng.world().SetBuildList(app::BuildList());
        auto window = engine::render::OpenWindowRenderer(eng);
        if (!window) {
            std::fprintf(stderr, "memory_bench: no window could be opened\n");
            return 6;
        }
        window_ = window.get();
        // Every frame is drawn and presented, those the robot steps too, as the game's loop does.
        eng.SetRenderPhase([this, w = window.get()] {
            w->RenderFrame();
            w->PollEvents();
            w->Present(0);
            Sample();
        });
        if (!eng.world().LoadSceneNow(app::BuildList().front())) return 4;
        engine::TestPlayer player(eng);
        player.frameDelta = kDelta;
        robot::RobotChild child(eng, player);
        child.waitDelta = kDelta;
        player_ = &player;
        child_ = &child;

        if (!FirstStart()) Trouble("the first start");
        const GameKey lessons[] = {GameKey::PreK_1b_LearnToCount5, GameKey::PreK_2b_LearnToCount10,
                                   GameKey::PreK_3b_LearnToCount20, GameKey::K_1b_LearnToCount5,
                                   GameKey::K_2b_LearnToCount10,    GameKey::K_3b_LearnToCount20};
        for (int visit = 0; eng.time().time() < hours_ * 3600 && troubles_ < 20; ++visit) {
            if (!Lesson(lessons[visit % 6], 8)) Trouble("a lesson");
            if (visit % 2 == 1 && !GrownUps(visit % 4 == 3)) Trouble("the grown-ups' area");
        }
        std::printf("played %.0f s of game time: %d rounds, %d lessons, %d visits to the grown-ups' area, %d troubles\n",
                    eng.time().time(), rounds_, lessonsPlayed_, parentVisits_, troubles_);
        Report(PeakKib());
        window_ = nullptr;
        window.reset();
        return troubles_ < 20 ? 0 : 7;
    }

private:
    static constexpr double kDelta = 1.0 / 15;

    // Frames of the game while the script waits: drawn, presented, with the window's events.
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += kDelta) Frame();
    }
    void Frame() { eng_->Step(kDelta); }
    // The resident memory every five minutes of game time.
    void Sample() {
        double now = eng_->time().time();
        if (now < nextSample_) return;
        nextSample_ = now + 60;
        std::printf("sample %.0f %ld %ld %s\n", now, CurrentKib(), PeakKib(), eng_->world().activeScene().path.c_str());
        std::fflush(stdout);
    }
    bool Until(const std::function<bool()>& condition, double seconds) {
        for (double t = 0; t < seconds; t += kDelta) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    // The scene is shown and the curtain of the switch has lifted.
    bool ArriveIn(const std::string& scene) {
        bool arrived = Until(
            [&] {
                auto* loader = foundation::SceneLoader::Ref();
                return eng_->world().activeScene().path == scene && loader && !loader->inTransition;
            },
            15);
        return arrived && Until([&] { return !eng_->world().Find("GameManager/TransitionInOutPanel"); }, 3);
    }
    bool Tap(std::string_view path) {
        bool ok = player_->Tap(path);
        Frames(0.3);
        return ok;
    }
    void Trouble(const char* where) {
        ++troubles_;
        std::fprintf(stderr, "memory_bench: the script lost its way in %s, at %s (%s); back to the main menu\n", where,
                     step_.c_str(), child_->problem.c_str());
        child_->problem.clear();
        if (auto* loader = foundation::SceneLoader::Ref()) loader->GoToMenu(false);
        ArriveIn("Scenes/MainMenu");
    }

    bool FirstStart() {
        if (!ArriveIn("Scenes/ProfileCreation")) return false;
        Tap("Canvas/Background");
        Tap("Canvas/Background");
        Tap("Canvas/Creation/Avatar");
        engine::GameObject* grid = eng_->world().Find("Canvas/CostumeChooser/Board/Grid");
        if (grid && grid->transform().childCount() > 1) player_->Tap(grid->transform().GetChild(1).gameObject());
        Frames(0.5);
        player_->Type("Canvas/Creation/Name", "Lola");
        Tap("Canvas/Creation/Create");
        if (!ArriveIn("Scenes/MainMenu")) return false;
        Frames(1);
        return true;
    }

    bool Lesson(GameKey key, int rounds) {
        step_ = "the way to the exercise selection";
        if (!Tap("Canvas/Play") || !ArriveIn("Scenes/ExerciseSelection")) return false;
        // The grade's tab: the selection loads again for the other grade.
        const learners::Grade grade = int(key) >= 100 ? learners::Grade::K : learners::Grade::PreK;
        auto* controller = learners::GradeLevelController::OnGameManager();
        if (controller && controller->grade != grade) {
            step_ = "the grade tab";
            Tap(grade == learners::Grade::K ? "Canvas/Grades/K" : "Canvas/Grades/PreK");
            Until([] { return foundation::SceneLoader::Ref() && foundation::SceneLoader::Ref()->inTransition; }, 2);
            if (!ArriveIn("Scenes/ExerciseSelection")) return false;
        }
        Frames(0.5);
        // The exercise's card when it is on screen, as a child taps it; else the way the card does.
        engine::GameObject* card = nullptr;
        for (auto* menu : eng_->world().FindObjectsOfType<learners::GameStarMenu>())
            if (menu->myGameKey == key && player_->IsOnScreen(menu->gameObject())) card = &menu->gameObject();
        step_ = "the exercise's card";
        if (card) {
            player_->Tap(*card);
        } else if (controller) {
            controller->grade = grade;
            controller->StartLesson(key, false);
            foundation::SceneLoader::Ref()->GoToLesson(false);
        }
        if (!ArriveIn("Scenes/Lesson")) return false;
        ++lessonsPlayed_;
        step_ = "a round";
        for (int r = 0; r < rounds; ++r) {
            if (!child_->PlayRound(r % 4 != 3)) return false;
            ++rounds_;
        }
        Frames(1);
        step_ = "the way home";
        if (!Tap("Canvas_Game/Home") || !ArriveIn("Scenes/ExerciseSelection")) return false;
        return Tap("Canvas/Home") && ArriveIn("Scenes/MainMenu");
    }

    bool GrownUps(bool changeLanguage) {
        step_ = "the parental gate";
        if (!Tap("Canvas/Parents")) return false;
        for (const char* key : {"Key1", "Key9", "Key8", "Key5"}) player_->Tap(key);
        if (!ArriveIn("Scenes/ParentsMenu")) return false;
        ++parentVisits_;
        step_ = "the grown-ups' tabs";
        for (const char* tab : {"Canvas/Tabs/Progress", "Canvas/Tabs/Players", "Canvas/Tabs/Activity"}) {
            Tap(tab);
            Frames(2);
        }
        if (changeLanguage) Tap("Canvas/Tabs/Language/Next");
        step_ = "the way back from the grown-ups' area";
        return Tap("Canvas/TopBar/Back") && ArriveIn("Scenes/MainMenu");
    }

    double hours_;
    engine::Engine* eng_ = nullptr;
    engine::render::RenderSystem* window_ = nullptr;
    engine::TestPlayer* player_ = nullptr;
    robot::RobotChild* child_ = nullptr;
    double nextSample_ = 0;
    std::string step_;  // what the script was doing, for its messages
    int rounds_ = 0, lessonsPlayed_ = 0, parentVisits_ = 0, troubles_ = 0;
};

// ---- The parent: a display, then one child process per figure ---------------------------------

// Starts Xvfb on a free display when there is none; stops it when destroyed.
class VirtualDisplay {
public:
    bool Start() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
        for (int n = 90; n < 120; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            std::string display = ":" + std::to_string(n);
            std::string program = "Xvfb", screen = "1280x800x24";
            char* argv[] = {program.data(), display.data(), const_cast<char*>("-screen"), const_cast<char*>("0"),
                            screen.data(), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
            int rc = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ);
            posix_spawn_file_actions_destroy(&actions);
            if (rc != 0) {
                std::fprintf(stderr, "memory_bench: no $DISPLAY and Xvfb cannot be started; run tools/deps.sh\n");
                return false;
            }
            for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            setenv("DISPLAY", display.c_str(), 1);
            return true;
        }
        return false;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = 0;
};

struct ChildResult {
    long peakKib = -1;
    struct Sample {
        double gameSeconds;
        long currentKib, peakKib;
    };
    std::vector<Sample> samples;
    std::string summary;
};

// Runs this program in `mode` as a child process with its own folder, and reads what it says.
ChildResult RunChild(const std::string& self, const std::string& mode, const std::string& argument) {
    fs::path dir = fs::temp_directory_path() / ("memory_bench_" + std::to_string(getpid()) + "_" + mode);
    fs::remove_all(dir);
    fs::create_directories(dir / "files");
    std::string command = "EARLYMATHS_DATA='" + (dir / "files").string() + "' '" + self + "' --child " + mode + " " +
                          argument + " '" + dir.string() + "'";
    ChildResult result;
    if (FILE* out = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, out)) {
            std::istringstream in(line);
            std::string what;
            in >> what;
            if (what == "peak_kib") in >> result.peakKib;
            else if (what == "sample") {
                ChildResult::Sample sample{};
                in >> sample.gameSeconds >> sample.currentKib >> sample.peakKib;
                result.samples.push_back(sample);
            } else if (what == "played") result.summary = line;
        }
        pclose(out);
    }
    fs::remove_all(dir);
    return result;
}

double MiB(long kib) { return kib / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
    app::ConfigureAllocator();  // as the game's executable does
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "--child") {
        engine::Log::SetEcho(false);
        const std::string& mode = args[1];
        const double value = std::atof(args[2].c_str());
        const fs::path dir = args.size() > 3 ? fs::path(args[3]) : fs::temp_directory_path();
        if (mode == "first") return FirstScreen(dir, value);
        if (mode == "hour") return Player(value).Run(dir);
        return 2;
    }
    double hours = 1;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--hours") hours = std::atof(args[i + 1].c_str());
    VirtualDisplay display;
    if (!display.Start()) return 3;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string self = fs::canonical("/proc/self/exe").string();
    // The bare window is a program of its own, linked with SDL alone.
    const std::string window = (fs::path(self).parent_path() / "memory_bench_window").string();

    ChildResult bare = RunChild(window, "bare", "10");
    ChildResult rectangle = RunChild(window, "rectangle", "10");
    ChildResult first = RunChild(self, "first", "10");
    ChildResult hour = RunChild(self, "hour", std::to_string(hours));

    std::printf("Peak resident memory (VmHWM), display %s\n", std::getenv("DISPLAY"));
    std::printf("  bare SDL window, renderer, clear and present, 10 s     %7.1f MiB\n", MiB(bare.peakKib));
    std::printf("  the same window drawing one rectangle, 10 s            %7.1f MiB  (+%.1f over the bare window)\n",
                MiB(rectangle.peakKib), MiB(rectangle.peakKib - bare.peakKib));
    std::printf("  the game, first screen 10 s after a first start        %7.1f MiB  (+%.1f over the bare window)\n",
                MiB(first.peakKib), MiB(first.peakKib - bare.peakKib));
    std::printf("  the game after %.2g h of scripted play                   %7.1f MiB  (%+.1f %% over the first screen)\n",
                hours, MiB(hour.peakKib), 100.0 * double(hour.peakKib - first.peakKib) / double(first.peakKib));
    if (!hour.summary.empty()) std::printf("  %s", hour.summary.c_str());
    // Growth while playing on: from the peak after the first ten minutes (every screen and
    // both grades seen) to the end.
    const ChildResult::Sample* settled = nullptr;
    for (const auto& sample : hour.samples)
        if (sample.gameSeconds >= 600) {
            settled = &sample;
            break;
        }
    if (settled)
        std::printf("  peak after the first 10 minutes of play %.1f MiB; the remaining %.0f minutes add %+.1f %%\n",
                    MiB(settled->peakKib), (hour.samples.back().gameSeconds - settled->gameSeconds) / 60,
                    100.0 * double(hour.peakKib - settled->peakKib) / double(settled->peakKib));
    if (!hour.samples.empty()) {
        std::printf("  resident memory during play, every 5 minutes of game time (MiB):");
        for (size_t i = 0; i < hour.samples.size(); i += 5) std::printf(" %.1f", MiB(hour.samples[i].currentKib));
        std::printf("\n");
    }
    return bare.peakKib > 0 && first.peakKib > 0 && hour.peakKib > 0 ? 0 : 1;
}
