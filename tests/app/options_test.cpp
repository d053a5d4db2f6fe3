// Command-line options and a headless run of the demo scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/options.hpp"
#include "app/startup.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"

// Argument lists go through app::ParseOptions, which gives either options or an error text;
// app::Run then takes such options in process and is judged by its return code, the captured log
// and the preferences file it leaves. The tests reuse one Options object over several runs or
// checks, so a field set earlier stays in force until it is changed. Each startup test keeps its
// store under a name with the process id and removes it at the end.
TEST(Options, ParsesGoodAndRefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* error;
    } cases[] = {
        {{"--headless", "--seed", "42", "--seconds", "2.5", "--prefs", "/tmp/x.sqlite"}, true, ""},
        {{"--screenshot", "out.png", "--at", "1"}, true, ""},
        {{"--seed", "-3"}, false, "--seed needs a whole number"},
        {{"--seconds", "soon"}, false, "--seconds needs a number of seconds"},
        {{"--data"}, false, "option --data needs a value"},
        {{"--data", "--headless"}, false, "option --data needs a value"},
        {{"--fly"}, false, "unknown option \"--fly\""},
        {{"--size", "800x1280"}, true, ""},
        {{"--size", "800"}, false, "--size needs a width and a height"},
        {{"--size", "0x600"}, false, "--size needs a width and a height"},
    };
    for (auto& c : cases) {
        std::string error;
        auto o = app::ParseOptions(c.args, error);
        EXPECT_EQ(o.has_value(), c.ok) << c.args.front();
        // The expected text need only be part of the message; for accepted arguments the error
        // string is not looked at.
        if (!c.ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::string error;
    auto o = app::ParseOptions({"--screenshot", "a.png", "--at", "1.5", "--seed", "7"}, error);
    ASSERT_TRUE(o);
    // No --headless was passed: asking for a screenshot turns it on.
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->screenshotAt, 1.5);
    EXPECT_EQ(o->seed, 7u);
    // No --size was given, so this is the default width.
    EXPECT_EQ(o->width, 1280);
    o = app::ParseOptions({"--size", "1024x768"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
}

TEST(Startup, HeadlessDemoRunPrintsItsLogAndBadDataFolderFails) {
    auto prefs = std::filesystem::temp_directory_path() / ("app_test_" + std::to_string(::getpid()) + ".sqlite");
    app::Options o;
    o.headless = true;
    // Just over two seconds, enough for the "heartbeat 2" line expected below.
    o.seconds = 2.1;
    o.seed = 1;
    o.prefsPath = prefs.string();
    o.scene = "Scenes/Demo";
    {
        engine::LogCapture log;
        EXPECT_EQ(app::Run(o), 0);
        EXPECT_TRUE(log.Contains("Demo scene started"));
        EXPECT_TRUE(log.Contains("heartbeat 2"));
    }
    // Without a scene the game starts on the splash; with no stored profile it goes on to
    // profile creation.
    o.scene.clear();
    o.seconds = 6;
    {
        engine::LogCapture log;
        EXPECT_EQ(app::Run(o), 0);
        EXPECT_TRUE(log.Contains("GO TO PROFILE CREATION"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    // The scene is still empty here, so the data folder alone makes the run fail; it is cleared
    // again so that the next failure comes from the scene name alone.
    o.dataDir = "/nonexistent/earlymaths-data";
    EXPECT_NE(app::Run(o), 0);
    o.dataDir.clear();
    o.scene = "Scenes/NoSuchScene";
    EXPECT_NE(app::Run(o), 0);
    std::filesystem::remove(prefs);
    engine::Log::SetEcho(false);
}

TEST(Startup, TheKitOpensOnItsOwnBuildListAndLeavesTheGamesStoreAlone) {
    std::string error;
    auto parsed = app::ParseOptions({"--kit", "--headless"}, error);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->kit);
    EXPECT_FALSE(app::ParseOptions({"--headless"}, error)->kit);
    EXPECT_NE(app::Usage().find("--kit"), std::string::npos);

    auto prefs = std::filesystem::temp_directory_path() / ("app_kit_test_" + std::to_string(::getpid()) + ".sqlite");
    // Copying the parsed options carries both flags from the command line into the run.
    app::Options o = *parsed;
    o.seconds = 2;
    o.seed = 3;
    o.prefsPath = prefs.string();
    {
        engine::LogCapture log;
        EXPECT_EQ(app::Run(o), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    {
        // The store is opened after the run has returned and closed before the file is removed.
        // The fallback of -1 cannot pass for a stored 1.
        engine::Preferences stored(prefs);
        EXPECT_EQ(stored.GetInt("kit.CurrentScene", -1), 1) << "the loading scene went on to the kit's main menu";
        EXPECT_FALSE(stored.HasKey("profile")) << "the kit makes no learner profile";
    }
    std::filesystem::remove(prefs);
    engine::Log::SetEcho(false);
}
