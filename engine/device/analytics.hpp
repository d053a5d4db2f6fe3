// The analytics and remote-configuration service the app talks to, behind an interface so a
// hosted service can be plugged in later. The default, LocalAnalytics, keeps everything on the
// device: events go to a size-capped JSON-lines file in the data folder, remote values come from
// a local JSON file, or from an http(s) address only when a person configures one. Nothing
// leaves the device otherwise.
//
// All calls are made on the main thread. Completions (the readiness check, fetch-and-activate)
// never run inside the call that starts them: they are handed to the main thread through
// MainThreadQueue::Shared() and run at the next frame's drain.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/device/net.hpp"

namespace engine {

enum class DependencyStatus {
    Available,  // the only success
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

// How an asynchronous task ended. Only Completed counts as success.
enum class TaskOutcome { Completed, Faulted, Cancelled };
std::string_view TaskOutcomeName(TaskOutcome outcome);

struct FetchResult {
    TaskOutcome outcome = TaskOutcome::Completed;
    bool activated = false;  // new values replaced the previous ones
    std::string message;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Checks that the service can work; `done` runs later on the main thread with the status.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // An event with up to three parameters. More than three: a warning, nothing logged.
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params = {}) = 0;

    // Remote configuration. SetDefaults replaces the set of defaults; GetString gives the
    // activated remote value of a key, else its default, else "".
    virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
    virtual void FetchAndActivate(std::function<void(const FetchResult&)> done) = 0;
    virtual std::string GetString(std::string_view key) const = 0;
};

struct LocalAnalyticsOptions {
    std::filesystem::path folder;                 // empty: Device::DataFolder() at construction
    std::string eventLogName = "analytics_events.jsonl";
    std::uintmax_t eventLogCap = 256 * 1024;      // bytes; the full file becomes "<name>.1"
    // Local remote-configuration file: {"version": 1, "values": {"key": "text", ...}}.
    // Empty: "<folder>/remote_config.json". A missing file means "nothing configured".
    std::filesystem::path remoteConfigFile;
    // An http(s) address serving the same document. Empty (the default) keeps the fetch local;
    // when set it replaces the local file.
    std::string remoteConfigUrl;
    HttpLimits remoteLimits{.maxBytes = 64 * 1024, .timeoutSeconds = 10};

    // Defaults with the address taken from $EARLYMATHS_REMOTE_CONFIG_URL (unset: off).
    static LocalAnalyticsOptions FromEnvironment();
};

class LocalAnalytics final : public IAnalytics {
public:
    explicit LocalAnalytics(LocalAnalyticsOptions options = LocalAnalyticsOptions::FromEnvironment());
    ~LocalAnalytics() override;

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params = {}) override;
    void SetDefaults(std::map<std::string, std::string> defaults) override;
    void FetchAndActivate(std::function<void(const FetchResult&)> done) override;
    std::string GetString(std::string_view key) const override;

    std::filesystem::path EventLogPath() const;
    const LocalAnalyticsOptions& options() const { return options_; }

private:
    struct State;
    LocalAnalyticsOptions options_;
    std::shared_ptr<State> state_;  // completions hold it weakly: a late one after destruction is dropped
};

// The process-wide service the app's managers use: a LocalAnalytics made on first use unless one
// was installed. Main thread only. Installing null returns to the default on next use.
IAnalytics& AnalyticsService();
void SetAnalyticsService(std::unique_ptr<IAnalytics> service);

}  // namespace engine
