// A headless engine on its own preferences file with the foundation's types registered, an
// analytics service of the test's choosing, and a parental gate that only records the
// addresses it was asked to open.
#pragma once
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/analytics.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/prefs.hpp"
#include "engine/types.hpp"
#include "foundation/consent/gdpr.hpp"
#include "foundation/registry.hpp"
#include "foundation/services/external_links.hpp"

namespace servicestest {

namespace fs = std::filesystem;

// An analytics service whose dependency check answers from a worker thread, as a hosted one
// does, and which records what it is asked to log.
class FakeAnalytics final : public engine::IAnalytics {
public:
    struct Logged {
        std::string name;
        std::vector<engine::AnalyticsParameter> params;
    };
    engine::DependencyStatus status = engine::DependencyStatus::Available;
    std::vector<Logged> logged;
    std::map<std::string, std::string> defaults, remote;
    int setDefaultsCalls = 0, fetches = 0;
    engine::TaskOutcome fetchOutcome = engine::TaskOutcome::Completed;

    ~FakeAnalytics() override {
        for (auto& t : workers_) t.join();
    }
    void CheckDependencies(std::function<void(engine::DependencyStatus)> done) override {
        auto s = status;
        workers_.emplace_back([done = std::move(done), s] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            done(s);  // on the worker: the manager must hand it over
        });
    }
    void LogEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& params) override {
        logged.push_back({std::string(name), params});
    }
    void SetDefaults(std::map<std::string, std::string> d) override {
        defaults = std::move(d);
        ++setDefaultsCalls;
    }
    void FetchAndActivate(std::function<void(const engine::FetchResult&)> done) override {
        ++fetches;
        auto outcome = fetchOutcome;
        workers_.emplace_back([done = std::move(done), outcome] { done({outcome, true, ""}); });
    }
    std::string GetString(std::string_view key) const override {
        std::string k(key);
        if (auto it = remote.find(k); it != remote.end()) return it->second;
        if (auto it = defaults.find(k); it != defaults.end()) return it->second;
        return "";
    }

private:
    std::vector<std::thread> workers_;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        dir_ = fs::temp_directory_path() / ("services_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Device::SetDataFolderOverride(dir_ / "files");
        engine::Device::SetLocaleCountryOverride("US");
        StartEngine();
        foundation::ExternalLinks::SetGuard(
            [this](const std::string& address, engine::Component&) { opened.push_back(address); });
    }
    void TearDown() override {
        eng.reset();
        engine::SetAnalyticsService(nullptr);
        foundation::ExternalLinks::SetGuard(nullptr);
        engine::Device::SetLocaleCountryOverride(std::nullopt);
        engine::Device::SetLanguageOverride(std::nullopt);
        engine::Device::SetDataFolderOverride(std::nullopt);
        fs::remove_all(dir_);
    }
    void StartEngine() {
        engine::EngineOptions options;
        options.prefsPath = dir_ / "prefs.sqlite";
        eng = std::make_unique<engine::Engine>(std::move(options));
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
    }
    // A fake service installed as the process's analytics service.
    FakeAnalytics& UseFake() {
        auto fake = std::make_unique<FakeAnalytics>();
        FakeAnalytics& ref = *fake;
        engine::SetAnalyticsService(std::move(fake));
        return ref;
    }
    void StoreConsent(const char* answer) {
        eng->prefs().SetInt(foundation::GDPR::kShownKey, 1);
        eng->prefs().SetString(foundation::GDPR::kAnswerKey, answer);
    }
    // Frames (which drain the main-thread queue) until the condition holds or 5 s of real time pass.
    bool RunUntil(const std::function<bool()>& condition) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            eng->Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    engine::World& w() { return eng->world(); }

    fs::path dir_;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> opened;  // addresses handed to the parental gate
};

}  // namespace servicestest
