/*
 * Exercises the preference store against real SQLite files in a temporary directory. Most tests
 * write through one Preferences object, save, and read back through a second one on the same path,
 * so what they check has come from disk and not from memory. Changes stay in memory until Save
 * commits them. Damage, a killed process and a lost directory are produced for real, and the last
 * test covers only how the default path is picked from the environment.
 */
#include "engine/prefs.hpp"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and neighbouring tests out of each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("prefs_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // The nested directory is deliberately not created here, so a test that opens the store
        // straight away also relies on the store to make the parent directories.
        file_ = dir_ / "nested" / "prefs.sqlite";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Throws if the parent directory does not exist, so call it only once a store or the test has
    // created it.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(file_.parent_path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) found.push_back(entry.path());
        return found;
    }

    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_, file_;
};

TEST_F(PrefsTest, AKillLosesOnlyWhatWasNotSaved) {
    // The child plays the process that dies; the parent then reads what it left on disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences prefs(file_);
        prefs.SetInt("score", 7);
        prefs.SetString("name", "Zoë");
        prefs.SetInt("temporary", 1);
        bool ok = prefs.Save();
        // This key is already on disk from the first save, so the second save has to carry a
        // deletion as well as a new value.
        prefs.DeleteKey("temporary");
        prefs.SetInt("level", 3);
        // Save stands first so that it runs even when the earlier one failed.
        ok = prefs.Save() && ok;
        prefs.SetInt("score", 8);  // none of these reach the disk
        prefs.DeleteKey("name");
        prefs.SetString("draft", "x");
        // _exit skips destructors, so the store gets no chance to write on the way out. The exit
        // code is how the child's result reaches the parent, since its gtest state is a separate
        // copy.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Preferences prefs(file_);
    EXPECT_EQ(prefs.GetInt("score"), 7);
    EXPECT_EQ(prefs.GetString("name"), "Zoë");
    EXPECT_EQ(prefs.GetInt("level"), 3);
    EXPECT_FALSE(prefs.HasKey("temporary"));
    EXPECT_FALSE(prefs.HasKey("draft"));

    // Delete-all and the sets after it commit together.
    prefs.DeleteAll();
    prefs.SetInt("after", 1);
    ASSERT_TRUE(prefs.Save());
    Preferences reread(file_);
    EXPECT_FALSE(reread.HasKey("score"));
    EXPECT_EQ(reread.GetInt("after"), 1);
}

TEST_F(PrefsTest, UnusableDatabaseIsMovedAsideIntactAndTheStoreStartsEmpty) {
    // Goes to SQLite directly, so a case can plant a table that the store did not create.
    auto sql = [](const fs::path& file, const char* statements) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::ofstream out(file, std::ios::binary);
             // The cast keeps the low byte, so i = 7 gives 259 and writes 3. The first byte is 0,
             // where an SQLite file starts with its text signature.
             for (int i = 0; i < 3000; ++i) out.put(static_cast<char>(i * 37));
         }},
        {"foreign schema", [&](const fs::path& file) { sql(file, "CREATE TABLE prefs (k TEXT, v INTEGER);"); }},
        {"truncated",
         [&](const fs::path& file) {
             {
                 // The inner scope closes the store before the file is cut. 500 values of 100
                 // characters fill many pages, so half the file keeps a valid header but loses
                 // data.
                 Preferences prefs(file);
                 for (int i = 0; i < 500; ++i) prefs.SetString("key " + std::to_string(i), std::string(100, 'x'));
                 prefs.Save();
             }
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(file_.parent_path());
        c.damage(file_);
        const std::string damaged = ReadAll(file_);

        // Capture must start before the store is constructed, because opening the file is what
        // moves it and logs the error.
        LogCapture log;
        Preferences prefs(file_);
        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadAll(moved[0]), damaged);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, moved[0].string()));
        EXPECT_FALSE(prefs.HasKey("key 1"));

        prefs.SetInt("fresh", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file_).GetInt("fresh"), 1);
        // Still one: the replacement file is sound, so reopening it moves nothing.
        EXPECT_EQ(MovedAside().size(), 1u);
    }
}

TEST_F(PrefsTest, KeysAreOpaqueText) {
    const std::vector<std::string> keys = {
        "it's", "a \"quoted\" key", "  spaces  ", "Zoë's best", "名前", "'); DROP TABLE prefs; --", "", "Ana", "ana",
    };
    {
        Preferences prefs(file_);
        // Each value is derived from its key, so if "Ana" and "ana" were merged, one would read
        // back the other's value.
        for (const auto& key : keys) prefs.SetString(key, key + "!");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(file_);
    for (const auto& key : keys) EXPECT_EQ(prefs.GetString(key), key + "!") << key;
}

TEST_F(PrefsTest, DeletingByPrefixKeepsEveryOtherKeyOnDisk) {
    {
        Preferences prefs(file_);
        for (const char* key : {"kit.A1_level", "kit.", "kit.B_mission_level", "kit", "kits", "profile", "Ana_MissionStar"})
            prefs.SetInt(key, 1);
        ASSERT_TRUE(prefs.Save());
        // Keys come back sorted, not in insertion order, and a key equal to the prefix counts as a
        // match. "kit" and "kits" lack the dot and stay out.
        EXPECT_EQ(prefs.KeysWithPrefix("kit."), (std::vector<std::string>{"kit.", "kit.A1_level", "kit.B_mission_level"}));
        EXPECT_EQ(prefs.DeleteKeysWithPrefix(""), 0) << "an empty prefix deletes nothing";
        EXPECT_EQ(prefs.DeleteKeysWithPrefix("kit."), 3);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(file_);
    // An empty prefix lists every key, although deleting by it removes none. Upper case sorts
    // before lower case.
    EXPECT_EQ(prefs.KeysWithPrefix(""), (std::vector<std::string>{"Ana_MissionStar", "kit", "kits", "profile"}));
}

TEST_F(PrefsTest, AKeyHoldsOneKindAndTheOtherKindReadsAsDefault) {
    {
        Preferences prefs(file_);
        prefs.SetInt("k", 5);
        // Setting the other kind replaces the integer, so from here on GetInt falls back to its
        // default.
        prefs.SetString("k", "five");
        EXPECT_EQ(prefs.GetInt("k", -1), -1);
        prefs.SetInt("low", INT_MIN);
        prefs.SetInt("high", INT_MAX);
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(file_);
    EXPECT_EQ(prefs.GetString("k"), "five");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetInt("low"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("high"), INT_MAX);
    EXPECT_TRUE(prefs.HasKey("empty"));
    // A stored empty string is a value, not a missing key, so the default is not used.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    prefs.SetInt("k", 6);
    EXPECT_EQ(prefs.GetString("k", "none"), "none");
    EXPECT_EQ(prefs.GetInt("missing", 12), 12);
}

TEST_F(PrefsTest, FailedSaveReportsFalseAndKeepsTheValues) {
    Preferences prefs(file_);
    prefs.SetInt("stars", 3);
    fs::remove_all(dir_);  // the journal can no longer be created
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
    EXPECT_EQ(prefs.GetInt("stars"), 3);
}

TEST(PrefsDefaultPath, EnvironmentChoosesTheFile) {
    struct Case {
        const char* prefs;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // In order: the explicit file wins; without it the XDG directory is used; an empty variable
    // counts as unset and a relative XDG path is ignored, which leaves the home directory.
    const Case cases[] = {
        {"/tmp/p.sqlite", "/xdg", "/home/u", "/tmp/p.sqlite"},
        {nullptr, "/xdg", "/home/u", "/xdg/earlymaths/prefs.sqlite"},
        {"", "relative/xdg", "/home/u", "/home/u/.local/share/earlymaths/prefs.sqlite"},
    };
    // Copies the value, because a later setenv may invalidate the pointer getenv returned.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // No value removes the variable, while an empty string sets it to empty; the cases need both.
    auto put = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    const char* names[] = {"EARLYMATHS_PREFS", "XDG_DATA_HOME", "HOME"};
    std::optional<std::string> before[3];
    for (int i = 0; i < 3; ++i) before[i] = saved(names[i]);
    for (const auto& c : cases) {
        // Must keep the same order as names, since the two are paired by index.
        const char* values[] = {c.prefs, c.xdg, c.home};
        for (int i = 0; i < 3; ++i) put(names[i], values[i] ? std::optional<std::string>(values[i]) : std::nullopt);
        EXPECT_EQ(Preferences::DefaultPath(), fs::path(c.expected));
    }
    // The environment belongs to the whole process, so it is put back for later tests. EXPECT_EQ
    // does not return early, so a failed case still gets here.
    for (int i = 0; i < 3; ++i) put(names[i], before[i]);
}

}  // namespace
}  // namespace engine
