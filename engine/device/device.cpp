/*
 * Answers questions about the device, such as its language, country, data folder and screen, and
 * opens web addresses in an external program. Language, country and folder come from an override
 * if one is set and are otherwise worked out from environment variables on each call. Overrides,
 * the application identifier and the launcher share one mutex-guarded state, while the screen
 * values are separate atomics. OpenURL first passes the address through UrlRefusal, then gives it
 * to the installed launcher or starts xdg-open itself.
 */
#include "engine/device/device.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/log.hpp"

// POSIX leaves this declaration to the program; it is handed to the spawned process so that it
// inherits the environment.
extern char** environ;

namespace engine {
namespace {

// The position is the numeric value of the SystemLanguage enumerator, and both name lookups rely
// on it, so the order must match the enum.
constexpr std::array<std::string_view, 43> kLanguageNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown",
};

struct IsoLanguage {
    std::string_view code;
    SystemLanguage language;
};
// ISO 639-1 codes (and the few 639-2 or legacy codes glibc locales use for the same languages).
constexpr IsoLanguage kIsoLanguages[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
    {"zh", SystemLanguage::ChineseSimplified},
};

// These helpers handle ASCII only and ignore the C locale, so a Turkish setting cannot change how
// 'I' is mapped.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Splits "ll_TT.codeset@modifier" (or "ll-TT") into its language and territory parts.
struct LocaleParts {
    std::string language, territory;
};
// "pt_BR.UTF-8" loses its codeset and splits into "pt" and "BR"; "fr" leaves the territory empty.
// The language is lowered to match the table, while the territory keeps its case and callers raise
// it.
LocaleParts SplitLocale(std::string_view locale) {
    auto end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    LocaleParts parts;
    auto sep = locale.find_first_of("_-");
    std::string_view lang = locale.substr(0, sep);
    for (char c : lang) parts.language += Lower(c);
    if (sep != std::string_view::npos)
        for (char c : locale.substr(sep + 1)) parts.territory += c;
    return parts;
}

// The dot in the prefix lets "C.UTF-8" count without catching other names that start with C.
bool IsCLocale(std::string_view locale) { return locale == "C" || locale == "POSIX" || locale.starts_with("C."); }

// The locale in effect for messages: the first of LC_ALL, LC_MESSAGES, LANG that is set.
std::string_view MessagesLocale(const LocaleSettings& s) {
    // An empty string counts as unset. The result is a view into `s`, so the settings must outlive
    // it.
    for (const std::string* v : {&s.lcAll, &s.lcMessages, &s.lang})
        if (!v->empty()) return *v;
    return {};
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Printable form of an address for a log line: control and non-ASCII bytes as \xNN.
std::string Printable(std::string_view text) {
    constexpr std::size_t kMax = 200;
    std::string out;
    // Unsigned, so a byte such as 0xC3 compares as 195 and prints as \xC3 instead of
    // sign-extending. The limit counts input bytes, so 200 escaped bytes produce 800 characters
    // before the dots.
    for (unsigned char c : text.substr(0, kMax)) {
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (text.size() > kMax) out += "...";
    return out;
}

// Starts the program without a shell and reaps it from a detached thread, so no zombie is left.
bool SpawnProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers borrow from `argv`, which stays alive throughout the call. The cast is there
    // because the POSIX signature takes non-const pointers.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array has to end with a null pointer.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Gives the child an empty standard input, so it cannot read from the app's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The error is returned and not left in errno, which is why strerror gets `rc`. The "p"
    // variant searches PATH.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("OpenURL: could not start " + argv[0] + ": " + std::strerror(rc) +
                   " (install xdg-utils to open addresses)");
        return false;
    }
    // `pid` is captured by value because this function returns before the child ends. The wait is
    // repeated when a signal interrupts it; the exit status is not reported to anyone.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// The mutex guards every other field. An empty optional means there is no override, and an empty
// launcher means SpawnProgram is used.
struct DeviceState {
    std::mutex mutex;
    std::optional<SystemLanguage> language;
    std::optional<std::string> country;
    std::optional<std::filesystem::path> dataFolder;
    std::string applicationId = "org.earlymaths.game";
    ProgramLauncher launcher;
};
// Built on first use, so it is ready even when called during static initialisation.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// Read without the state mutex. Zero is the value before any setter has run and after one is given
// an unusable size.
std::atomic<int> gScreenWidth{0}, gScreenHeight{0};
std::atomic<float> gScreenDpi{0};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A value outside the table, including a negative one that wraps to a huge index, gives an
    // empty name.
    auto i = std::size_t(language);
    return i < kLanguageNames.size() ? kLanguageNames[i] : std::string_view{};
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i] == name) return SystemLanguage(i);
    return std::nullopt;
}

LocaleSettings LocaleSettings::FromEnvironment() {
    // Positional initialisation: the order here must follow the field order of LocaleSettings.
    return {Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"), Env("LANGUAGE")};
}

std::optional<SystemLanguage> LanguageOfLocale(std::string_view locale) {
    // The C locale names no language, so the choice of a fallback is left to the caller.
    if (locale.empty() || IsCLocale(locale)) return std::nullopt;
    auto parts = SplitLocale(locale);
    // Handled apart from the table because the territory decides the script: "zh_TW" and "zh-Hant"
    // give Traditional, "zh_CN" and plain "zh" give Simplified.
    if (parts.language == "zh") {
        std::string t;
        for (char c : parts.territory) t += Upper(c);
        if (t == "TW" || t == "HK" || t == "MO" || t == "HANT") return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    for (const auto& entry : kIsoLanguages)
        if (entry.code == parts.language) return entry.language;
    return std::nullopt;
}

std::string CountryOfLocale(std::string_view locale) {
    if (locale.empty() || IsCLocale(locale)) return "";
    auto parts = SplitLocale(locale);
    // Only two-letter territories are countries here; "es_419" and "zh-Hant" give "".
    if (parts.territory.size() != 2 || !IsAlpha(parts.territory[0]) || !IsAlpha(parts.territory[1]))
        return "";
    // The braces build a two-character string, so "pt_br" yields "BR".
    return {Upper(parts.territory[0]), Upper(parts.territory[1])};
}

SystemLanguage DetectLanguage(const LocaleSettings& settings) {
    std::string_view messages = MessagesLocale(settings);
    // gettext ignores LANGUAGE when the messages locale is C.
    bool cLocale = !messages.empty() && IsCLocale(messages);
    if (!settings.language.empty() && !cLocale) {
        std::string_view list = settings.language;
        // Walks the colon-separated list in order of preference and takes the first entry it
        // recognises: "xx:fr:en" gives French. Empty entries match nothing and are passed over.
        while (!list.empty()) {
            auto colon = list.find(':');
            if (auto lang = LanguageOfLocale(list.substr(0, colon))) return *lang;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    if (auto lang = LanguageOfLocale(messages)) return *lang;
    return SystemLanguage::English;
}

std::string DetectCountry(const LocaleSettings& settings) {
    std::string_view messages = MessagesLocale(settings);
    // Unlike in DetectLanguage, the messages locale outranks LANGUAGE and is final once set:
    // LANG=fr with LANGUAGE=pt_BR gives "", not "BR".
    if (!messages.empty()) return CountryOfLocale(messages);
    std::string_view list = settings.language;
    while (!list.empty()) {
        auto colon = list.find(':');
        if (auto country = CountryOfLocale(list.substr(0, colon)); !country.empty()) return country;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return "";
}

int Device::ScreenWidth() { return gScreenWidth.load(); }
int Device::ScreenHeight() { return gScreenHeight.load(); }
float Device::ScreenDpi() { return gScreenDpi.load(); }

void Device::SetScreenSize(int width, int height) {
    gScreenWidth = width > 0 ? width : 0;
    gScreenHeight = height > 0 ? height : 0;
}

// NaN, infinities, zero and negative values are all stored as 0.
void Device::SetScreenDpi(float dpi) { gScreenDpi = (std::isfinite(dpi) && dpi > 0) ? dpi : 0.0f; }

SystemLanguage Device::Language() {
    {
        // The inner scope releases the lock before the environment is read.
        std::lock_guard lock(State().mutex);
        if (State().language) return *State().language;
    }
    return DetectLanguage(LocaleSettings::FromEnvironment());
}

std::string Device::LocaleCountry() {
    {
        std::lock_guard lock(State().mutex);
        // An override holding an empty string still counts and is returned as it is.
        if (State().country) return *State().country;
    }
    return DetectCountry(LocaleSettings::FromEnvironment());
}

void Device::SetLanguageOverride(std::optional<SystemLanguage> language) {
    std::lock_guard lock(State().mutex);
    State().language = language;
}

void Device::SetLocaleCountryOverride(std::optional<std::string> country) {
    std::lock_guard lock(State().mutex);
    State().country = std::move(country);
}

std::filesystem::path Device::DataFolder() {
    {
        std::lock_guard lock(State().mutex);
        if (State().dataFolder) return *State().dataFolder;
    }
    // Taken as given, even when relative, unlike XDG_DATA_HOME below, which is skipped unless
    // absolute. Nothing here creates the folder.
    if (auto path = Env("EARLYMATHS_DATA"); !path.empty()) return path;
    if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty() && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "earlymaths";
    if (auto home = Env("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local" / "share" / "earlymaths";
    return std::filesystem::path(".") / "earlymaths";
}

void Device::SetDataFolderOverride(std::optional<std::filesystem::path> folder) {
    std::lock_guard lock(State().mutex);
    State().dataFolder = std::move(folder);
}

std::string Device::ApplicationIdentifier() {
    // The identifier is copied out under the lock, so a later setter cannot change the caller's
    // string.
    std::lock_guard lock(State().mutex);
    return State().applicationId;
}

void Device::SetApplicationIdentifier(std::string identifier) {
    std::lock_guard lock(State().mutex);
    State().applicationId = std::move(identifier);
}

std::string Device::UrlRefusal(std::string_view address) {
    constexpr std::size_t kMaxLength = 2048;
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxLength) return "the address is longer than 2048 characters";
    for (unsigned char c : address) {
        if (c <= 0x20 || c >= 0x7f) return "the address holds a space, a control or a non-ASCII character";
        // strchr would also match the terminating zero, but a zero byte was already refused as a
        // control character.
        if (std::strchr("\"<>\\^`{|}", c)) return "the address holds a character that addresses never carry unencoded";
    }
    auto colon = address.find(':');
    if (colon == std::string_view::npos) return "the address has no scheme (expected http, https or market)";
    std::string scheme;
    for (char c : address.substr(0, colon)) scheme += Lower(c);
    if (scheme != "http" && scheme != "https" && scheme != "market")
        return "the scheme \"" + scheme + "\" is not opened (only http, https and market)";
    std::string_view rest = address.substr(colon + 1);
    if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/')
        return "the address names no host";
    return "";
}

bool Device::OpenURL(std::string_view address) {
    if (auto why = UrlRefusal(address); !why.empty()) {
        Log::Warning("OpenURL: refused \"" + Printable(address) + "\": " + why);
        return false;
    }
    ProgramLauncher launcher;
    {
        std::lock_guard lock(State().mutex);
        // Copied so that it can be called with the mutex released; a launcher that calls back into
        // Device would otherwise deadlock.
        launcher = State().launcher;
    }
    // The address is one argument of its own and no shell is involved, so characters such as '&'
    // and ';' reach the program literally.
    std::vector<std::string> argv = {"xdg-open", std::string(address)};
    bool started = launcher ? launcher(argv) : SpawnProgram(argv);
    if (started) Log::Info("OpenURL: opening " + std::string(address));
    return started;
}

// Passing an empty launcher brings back the built-in xdg-open path.
void Device::SetLauncher(ProgramLauncher launcher) {
    std::lock_guard lock(State().mutex);
    State().launcher = std::move(launcher);
}

}  // namespace engine
