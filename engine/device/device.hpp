// What the game asks of the machine it runs on: screen size and density, the system language
// and locale country, the application's files folder, and opening an address in the browser.
// Everything here is process-wide; values the platform cannot tell are overridable so tests
// and the window code can set them.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The system languages by the names the localisation table uses for its columns. The numbers
// are stable: stored profiles may hold them (English is 10, Spanish 34).
enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish = 34, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified = 40, ChineseTraditional, Unknown = 42,
};

// "English", "Spanish", ...; "" for a value outside the list.
std::string_view SystemLanguageName(SystemLanguage language);
// Exact, case-sensitive match of a name; nullopt when no language has it.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

// The POSIX locale variables, as read from the environment.
struct LocaleSettings {
    std::string lcAll{}, lcMessages{}, lang{}, language{};
    static LocaleSettings FromEnvironment();
};

// Language of a POSIX locale name such as "es_ES.UTF-8", "pt_BR", "de" or "zh_TW@euro", from its
// ISO 639 code; nullopt for "C", "POSIX", "" or a code not in the table.
std::optional<SystemLanguage> LanguageOfLocale(std::string_view locale);
// Two-letter country of a locale name, upper case ("es_ES.UTF-8" -> "ES"); "" when it has none
// or its territory is not two letters (e.g. "es_419").
std::string CountryOfLocale(std::string_view locale);

// The gettext rule for messages: LANGUAGE (a colon list, first known entry) unless the locale is
// "C"/"POSIX", then LC_ALL, LC_MESSAGES, LANG. English when nothing known is set.
SystemLanguage DetectLanguage(const LocaleSettings& settings);
// The country of the first of LC_ALL, LC_MESSAGES, LANG that is set, else of LANGUAGE's first entry
// that carries one; "" when none does.
std::string DetectCountry(const LocaleSettings& settings);

// Starts a program with an argument vector (argv[0] is the program, looked up in PATH).
// Returns false when it could not be started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

class Device {
public:
    // Screen size in pixels and density in dots per inch. The window code sets them when the
    // window is created or resized; 0 until then. Density 0 means unknown.
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
    static void SetScreenSize(int width, int height);  // negative values are stored as 0
    static void SetScreenDpi(float dpi);                // negative or not finite: 0

    // From the POSIX locale settings unless overridden; English / "" when unknown.
    static SystemLanguage Language();
    static std::string_view LanguageName() { return SystemLanguageName(Language()); }
    static std::string LocaleCountry();
    // Tests and the developer console pin these; nullopt returns to the environment.
    static void SetLanguageOverride(std::optional<SystemLanguage> language);
    static void SetLocaleCountryOverride(std::optional<std::string> country);

    // Folder for the application's own files (logs, local configuration): the override, else
    // $EARLYMATHS_DATA, else $XDG_DATA_HOME/earlymaths (only an absolute XDG_DATA_HOME counts),
    // else ~/.local/share/earlymaths, else ./earlymaths. Not created here; writers create it.
    static std::filesystem::path DataFolder();
    static void SetDataFolderOverride(std::optional<std::filesystem::path> folder);

    // The application identifier used in store addresses ("market://details?id=<identifier>").
    static std::string ApplicationIdentifier();
    static void SetApplicationIdentifier(std::string identifier);

    // Opens an address in the system browser or store app with `xdg-open <address>`, started
    // with an argument vector, never through a shell. Only http://, https:// and market://
    // addresses made of printable ASCII without spaces, quotes, angle brackets, backslashes or
    // braces are opened; anything else ("DEFAULT", "file:...", "", a text with spaces) is
    // refused with a warning. Returns true when the address was handed to the launcher.
    static bool OpenURL(std::string_view address);
    // Empty when the address may be opened, else why not.
    static std::string UrlRefusal(std::string_view address);
    // Replaces the program launcher (tests record the argument vector). Null restores the real one.
    static void SetLauncher(ProgramLauncher launcher);
};

}  // namespace engine
