// The on-device analytics service: asynchronous readiness, remote values from a local file or a
// configured address, and the capped event log.
#include "engine/device/analytics.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/main_thread.hpp"
#include "engine/log.hpp"
#include "test_http_server.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs the analytics service on real files in a temporary folder and, for a configured address,
// against a small local HTTP server. The usual path is to write a configuration, build the
// service, set defaults, fetch, and then read values or the event log. Callbacks arrive through
// the shared main-thread queue, so a test has to drain it before it can see a result. The fixture
// gives each test an empty folder and deletes it afterwards.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps requests to the loopback server from going through a proxy set in the environment;
        // the final 1 replaces an existing value.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("em-analytics-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    LocalAnalyticsOptions Options() {
        LocalAnalyticsOptions o;
        o.folder = dir;
        return o;
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a service reads it. Opening it also discards the previous contents.
    void WriteConfig(const std::string& text) { std::ofstream(dir / "remote_config.json") << text; }

    // Drains the main-thread queue until the fetch completes (5 s at most).
    FetchResult Fetch(IAnalytics& service) {
        std::optional<FetchResult> result;
        service.FetchAndActivate([&](const FetchResult& r) { result = r; });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!result && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::Shared().Drain();
            // Gives the fetch time to finish without spinning on the queue.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(result) << "the fetch never completed";
        // After a timeout the expectation above has already failed; the stand-by value lets the
        // caller's checks go on instead of reading an empty optional.
        return result.value_or(FetchResult{TaskOutcome::Cancelled, false, "never completed"});
    }

    static std::map<std::string, std::string> Defaults() {
        return {{"cross_promo_img_android", "DEFAULT"}, {"cross_promo_url_android", "DEFAULT"}};
    }

    fs::path dir;
};

TEST_F(AnalyticsTest, ReadinessArrivesOnTheNextDrainNotInline) {
    LocalAnalytics service(Options());
    std::optional<DependencyStatus> status;
    service.CheckDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    MainThreadQueue::Shared().Drain();
    EXPECT_EQ(status, DependencyStatus::Available);
}

TEST_F(AnalyticsTest, LocalFileValuesOverrideDefaultsAndUnknownKeysAreEmpty) {
    WriteConfig(R"({"version": 1, "values": {"cross_promo_img_android": "https://example.org/p.png", "ratio": 0.5}})");
    LocalAnalytics service(Options());
    service.SetDefaults(Defaults());
    // The file is already on disk, but its values count only once a fetch has activated them.
    EXPECT_EQ(service.GetString("cross_promo_img_android"), "DEFAULT");  // before the fetch

    FetchResult r = Fetch(service);
    EXPECT_EQ(r.outcome, TaskOutcome::Completed);
    EXPECT_TRUE(r.activated);
    EXPECT_EQ(service.GetString("cross_promo_img_android"), "https://example.org/p.png");
    EXPECT_EQ(service.GetString("cross_promo_url_android"), "DEFAULT");  // no remote value: default
    // A JSON number is handed back as text, and a remote key needs no default to be readable.
    EXPECT_EQ(service.GetString("ratio"), "0.5");
    EXPECT_EQ(service.GetString("nowhere"), "");
}

TEST_F(AnalyticsTest, MissingFileCompletesWithTheDefaults) {
    LocalAnalytics service(Options());
    service.SetDefaults(Defaults());
    LogCapture log;
    FetchResult r = Fetch(service);
    EXPECT_EQ(r.outcome, TaskOutcome::Completed);
    // Completed alone does not mean that new values arrived; the activated flag tells the two
    // apart.
    EXPECT_FALSE(r.activated);
    EXPECT_EQ(service.GetString("cross_promo_img_android"), "DEFAULT");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnalyticsTest, MalformedFileLogsTheFileAndFieldAndKeepsCurrentValues) {
    struct Case {
        const char* text;
        const char* fragment;  // expected in the error line
    };
    // The cases run from text that does not parse, through a wrong root, a missing or unsupported
    // version and a wrong type for the values, to one bad entry beside a good one.
    const Case cases[] = {
        {R"({"version": 1, "values": {"cross_promo_img_android": "https://x/)", "not valid JSON"},
        {R"(["https://x/p.png"])", "not a JSON object"},
        {R"({"values": {}})", "\"version\""},
        {R"({"version": 2, "values": {}})", "\"version\""},
        {R"({"version": 1, "values": "https://x/p.png"})", "\"values\""},
        {R"({"version": 1, "values": {"cross_promo_url_android": "https://ok/", "cross_promo_img_android": null}})",
         "values.\"cross_promo_img_android\""},
    };
    for (const auto& c : cases) {
        // Each round first activates a valid document, so there is a remote value that the bad one
        // could wrongly replace or clear.
        WriteConfig(R"({"version": 1, "values": {"cross_promo_url_android": "https://earlier/"}})");
        LocalAnalytics service(Options());
        service.SetDefaults(Defaults());
        ASSERT_TRUE(Fetch(service).activated);

        WriteConfig(c.text);
        // Starts after the good fetch, so the error lines can only come from the second one.
        LogCapture log;
        FetchResult r = Fetch(service);
        EXPECT_EQ(r.outcome, TaskOutcome::Faulted) << c.text;
        EXPECT_FALSE(r.activated) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "remote_config.json")) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment)) << c.text;
        // Nothing of the bad document is taken; the values activated before stay.
        EXPECT_EQ(service.GetString("cross_promo_url_android"), "https://earlier/") << c.text;
        // The good document did not set this key, so its default must still show.
        EXPECT_EQ(service.GetString("cross_promo_img_android"), "DEFAULT") << c.text;
    }
}

TEST_F(AnalyticsTest, ConfiguredAddressIsFetchedAndItsFailureKeepsTheDefaults) {
    devicetest::TestHttpServer server(
        {{"/config.json", {200, R"({"version": 1, "values": {"cross_promo_img_android": "https://cdn/p.png"}})"}}});
    auto options = Options();
    WriteConfig(R"({"version": 1, "values": {"cross_promo_img_android": "local"}})");  // not read
    // Set before the service is built from the options. The local file holds a different value for
    // the same key, so reading it by mistake would show.
    options.remoteConfigUrl = server.Url("/config.json");
    LocalAnalytics service(options);
    service.SetDefaults(Defaults());
    EXPECT_EQ(Fetch(service).outcome, TaskOutcome::Completed);
    EXPECT_EQ(service.GetString("cross_promo_img_android"), "https://cdn/p.png");

    // The server has no route for this path and answers 404, which counts as a failed fetch.
    options.remoteConfigUrl = server.Url("/gone.json");
    LocalAnalytics failing(options);
    failing.SetDefaults(Defaults());
    LogCapture log;
    EXPECT_EQ(Fetch(failing).outcome, TaskOutcome::Faulted);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "404"));
    EXPECT_EQ(failing.GetString("cross_promo_img_android"), "DEFAULT");
}

TEST_F(AnalyticsTest, EventsAreJsonLinesAndTheLogStaysUnderItsCap) {
    auto options = Options();
    options.eventLogCap = 1000;
    LocalAnalytics service(options);
    service.LogEvent("level_end", {{"game", std::string("count_apples")}, {"stars", int64_t(3)}, {"time", 12.5}});
    {
        // The enclosing block closes this reader before more events are written and the log is
        // rotated.
        std::ifstream in(service.EventLogPath());
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["event"], "level_end");
        EXPECT_EQ(j["params"]["game"], "count_apples");
        EXPECT_EQ(j["params"]["stars"], 3);
        EXPECT_EQ(j["params"]["time"], 12.5);
    }

    LogCapture log;
    // Four parameters draw a warning that names the event; level_end above carries three, and all
    // of them are read back.
    service.LogEvent("too_many", {{"a", int64_t(1)}, {"b", int64_t(2)}, {"c", int64_t(3)}, {"d", int64_t(4)}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "too_many"));

    // Each line holds 500 filler characters plus its JSON, so two of them exceed the 1000-byte cap
    // and a file has room for only one. The loop therefore forces many rotations.
    for (int i = 0; i < 100; ++i) service.LogEvent("tap", {{"n", int64_t(i)}, {"long", std::string(500, 'z')}});
    auto rotated = service.EventLogPath();
    // Appends to the file name itself, without a path separator.
    rotated += ".1";
    EXPECT_LE(fs::file_size(service.EventLogPath()), options.eventLogCap);
    // file_size throws when the file is missing, so this line also proves that a rotation took
    // place.
    EXPECT_LE(fs::file_size(rotated), options.eventLogCap);
    // The newest event is in the current file.
    std::ifstream in(service.EventLogPath());
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(nlohmann::json::parse(last)["params"]["n"], 99);
}

}  // namespace
}  // namespace engine
