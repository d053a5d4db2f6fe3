/*
 * Records analytics events and serves remote configuration, both without blocking on the network.
 * LogEvent appends one JSON object per line to the event log and rotates the file before it would
 * pass its cap. FetchAndActivate loads a document on a background thread, then posts the result to
 * the main thread, where it is parsed and replaces the active values. GetString looks in those
 * active values first and in the defaults second. Both maps live in a State block that pending
 * fetches hold weakly, so destroying the service turns their answer into Cancelled instead of
 * leaving a dangling pointer.
 */
#include "engine/device/analytics.hpp"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/time.hpp"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr std::size_t kMaxNameBytes = 40;
constexpr std::size_t kMaxValueBytes = 100;

// Counts bytes, not characters, so a UTF-8 sequence can be cut in half; LogEvent relies on its
// dump() error handler to cope with that.
std::string Truncated(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }

// Uses the engine's clock while an engine exists, so event times agree with the time the rest of
// the app sees, and the system clock otherwise.
DateTime NowForLog() {
    if (Engine* e = Engine::CurrentOrNull()) return e->clock().Now();
    return SystemClock().Now();
}

// What the worker hands back: the document text, or that there is none, or why it failed.
struct Fetched {
    // Starts as Failed, so a path that only fills in `message` already reports a failure.
    enum Kind { Text, Absent, Failed } kind = Failed;
    std::string text;
    std::string message;
};

// Runs on the background thread and therefore works only on its arguments, never on the service's
// state.
Fetched ReadLocalFile(const std::filesystem::path& file, std::size_t maxBytes) {
    Fetched f;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        f.kind = Fetched::Absent;
        return f;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        f.message = "cannot read the file: " + ec.message();
        return f;
    }
    // Checked before reading, so an oversized file is never loaded into memory. The limit is
    // inclusive: with 65536, a file of 65536 bytes is read and one of 65537 is refused.
    if (size > maxBytes) {
        f.message = "the file has " + std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes);
        return f;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // This catches a failed open. An empty file sets the fail bit of `text`, not of `in`, so it
    // passes on as empty text and is later rejected as invalid JSON.
    if (!in && !in.eof()) {
        f.message = "cannot read the file";
        return f;
    }
    f.kind = Fetched::Text;
    f.text = text.str();
    return f;
}

// {"version": 1, "values": {"key": "text", ...}}; numbers and booleans are kept as their text.
std::optional<std::map<std::string, std::string>> ParseRemoteValues(const std::string& text, std::string& why) {
    // The `false` turns exceptions off: bad input comes back as a discarded value, which has to be
    // tested before anything else.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "the document is not a JSON object";
        return std::nullopt;
    }
    auto version = doc.find("version");
    // The type is tested before get(), so "1" and 1.0 are refused rather than converted.
    if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() != 1) {
        why = "field \"version\": expected the integer 1";
        return std::nullopt;
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        why = "field \"values\": expected an object of key to text";
        return std::nullopt;
    }
    // Returned only after every entry has passed, so one null, array or nested object rejects the
    // whole document and no partial set is ever activated.
    std::map<std::string, std::string> out;
    for (auto& [key, value] : values->items()) {
        // Strings use get() because dump() would keep the quotes. Other scalars are re-rendered by
        // dump(): true becomes "true" and 1.50 becomes "1.5".
        if (value.is_string())
            out[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            out[key] = value.dump();
        else {
            why = "values.\"" + key + "\": expected a text, a number or a boolean, got " + value.type_name();
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

struct LocalAnalytics::State {
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;
    // Set by a failed write and cleared by the next good one, so a run of failures logs a single
    // error.
    bool writeErrorLogged = false;
};

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::string_view TaskOutcomeName(TaskOutcome outcome) {
    switch (outcome) {
        case TaskOutcome::Completed: return "completed";
        case TaskOutcome::Faulted: return "faulted";
        case TaskOutcome::Cancelled: return "cancelled";
    }
    return "faulted";
}

// A variable that is set but empty leaves the URL empty, which means the local file is used.
LocalAnalyticsOptions LocalAnalyticsOptions::FromEnvironment() {
    LocalAnalyticsOptions o;
    if (const char* url = std::getenv("EARLYMATHS_REMOTE_CONFIG_URL")) o.remoteConfigUrl = url;
    return o;
}

LocalAnalytics::LocalAnalytics(LocalAnalyticsOptions options)
    : options_(std::move(options)), state_(std::make_shared<State>()) {
    // Resolved once, so a later data folder override does not move this instance. It must come
    // before the next line, which builds its path from the folder.
    if (options_.folder.empty()) options_.folder = Device::DataFolder();
    if (options_.remoteConfigFile.empty()) options_.remoteConfigFile = options_.folder / "remote_config.json";
}

LocalAnalytics::~LocalAnalytics() = default;

std::filesystem::path LocalAnalytics::EventLogPath() const { return options_.folder / options_.eventLogName; }

// The posted closure holds `done` and not this object, so the answer still arrives if the service
// is destroyed first.
void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    // Everything this service needs is on the device; the answer still arrives asynchronously,
    // as a hosted service's would.
    MainThreadQueue::Shared().Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params) {
    if (name.empty()) {
        Log::Warning("Analytics: an event without a name was not logged; give it a name");
        return;
    }
    if (params.size() > 3) {
        Log::Warning("Analytics: event \"" + std::string(name) + "\" has " + std::to_string(params.size()) +
                     " parameters; at most 3 are logged, so it was dropped");
        return;
    }
    json line;
    line["time"] = NowForLog().ToIso();
    line["event"] = Truncated(name, kMaxNameBytes);
    // Created as an object, not null, so an event without parameters still writes "params":{}.
    // Names that agree in their first 40 bytes share one key, and the last value wins.
    json p = json::object();
    for (const auto& param : params) {
        auto key = Truncated(param.name, kMaxNameBytes);
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    p[key] = Truncated(v, kMaxValueBytes);
                else
                    p[key] = v;
            },
            param.value);
    }
    line["params"] = std::move(p);
    // Truncation may cut a multi-byte character; replace rather than throw on it.
    std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";

    auto path = EventLogPath();
    std::error_code ec;
    // The error is not examined here; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(options_.folder, ec);
    auto size = std::filesystem::file_size(path, ec);
    // A missing file sets `ec` and skips rotation, and an empty one is never rotated, even for a
    // line above the cap. With a cap of 262144, a 262000-byte file takes a 144-byte line as it is,
    // but a 145-byte line rotates it first.
    if (!ec && size > 0 && size + text.size() > options_.eventLogCap) {
        // Keep one previous file: the log never holds more than about twice the cap.
        auto old = path;
        old += ".1";
        std::filesystem::rename(path, old, ec);
        // If the file cannot be renamed it is deleted, giving up its events to keep the log within
        // its size.
        if (ec) std::filesystem::remove(path, ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    // The text may still sit in the stream's buffer; flushing makes a write error visible to the
    // test that follows.
    out.flush();
    if (!out) {
        if (!state_->writeErrorLogged)
            Log::Error("Analytics: cannot write the event log " + path.string() +
                       "; events are not recorded until the folder is writable");
        state_->writeErrorLogged = true;
    } else {
        state_->writeErrorLogged = false;
    }
}

void LocalAnalytics::SetDefaults(std::map<std::string, std::string> defaults) {
    state_->defaults = std::move(defaults);
}

std::string LocalAnalytics::GetString(std::string_view key) const {
    std::string k(key);
    // A key that is active with an empty value returns "" and hides its default.
    if (auto it = state_->active.find(k); it != state_->active.end()) return it->second;
    if (auto it = state_->defaults.find(k); it != state_->defaults.end()) return it->second;
    return "";
}

void LocalAnalytics::FetchAndActivate(std::function<void(const FetchResult&)> done) {
    if (!done) done = [](const FetchResult&) {};
    // The worker gets copies and a weak pointer, never `this`, because the service may be
    // destroyed while the fetch is running.
    std::weak_ptr<State> weak = state_;
    std::string url = options_.remoteConfigUrl;
    std::filesystem::path file = options_.remoteConfigFile;
    HttpLimits limits = options_.remoteLimits;
    // Shared because both the worker and the branch for a thread that did not start need the
    // callback.
    auto callback = std::make_shared<std::function<void(const FetchResult&)>>(std::move(done));
    bool started = RunInBackground([weak, url, file, limits, callback] {
        Fetched fetched;
        std::string source = url.empty() ? file.string() : url;
        if (url.empty()) {
            fetched = ReadLocalFile(file, limits.maxBytes);
        } else {
            HttpResult r = HttpGet(url, limits);
            if (r.ok()) {
                fetched.kind = Fetched::Text;
                fetched.text = std::move(r.body);
            } else {
                fetched.message = std::string(NetFailureName(r.failure)) + ": " + r.message;
            }
        }
        MainThreadQueue::Shared().Post([weak, source, fetched = std::move(fetched), callback] {
            auto& done = *callback;
            auto state = weak.lock();
            if (!state) {
                done({TaskOutcome::Cancelled, false, "the analytics service was closed"});
                return;
            }
            FetchResult result;
            // Having no file is a normal state: the outcome stays Completed with `activated`
            // false, and the active values are kept.
            if (fetched.kind == Fetched::Absent) {
                result.message = "no remote configuration at " + source;
            } else {
                std::string why = fetched.message;
                std::optional<std::map<std::string, std::string>> values;
                if (fetched.kind == Fetched::Text) values = ParseRemoteValues(fetched.text, why);
                if (values) {
                    // Replaces the whole map. If {a, b} was active and the new document holds only
                    // a, b falls back to its default.
                    state->active = std::move(*values);
                    result.activated = true;
                } else {
                    Log::Error("Remote configuration " + source + ": " + why + "; keeping the current values");
                    result.outcome = TaskOutcome::Faulted;
                    result.message = why;
                }
            }
            done(result);
        });
    });
    if (!started) {
        Log::Error("Remote configuration: no background thread could be started; keeping the current values");
        // Posted rather than called directly, so `done` does not run inside FetchAndActivate here
        // either.
        MainThreadQueue::Shared().Post([callback] { (*callback)({TaskOutcome::Faulted, false, "no background thread"}); });
    }
}

namespace {
std::unique_ptr<IAnalytics>& ServiceSlot() {
    static std::unique_ptr<IAnalytics> service;
    return service;
}
}  // namespace

// The reference is valid only until SetAnalyticsService replaces the service, so callers should
// ask again instead of storing it.
IAnalytics& AnalyticsService() {
    auto& slot = ServiceSlot();
    if (!slot) slot = std::make_unique<LocalAnalytics>();
    return *slot;
}

void SetAnalyticsService(std::unique_ptr<IAnalytics> service) { ServiceSlot() = std::move(service); }

}  // namespace engine
