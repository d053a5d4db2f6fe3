// Opening addresses (what is refused, and how an accepted one is launched) and the system
// language and country read from the POSIX locale variables.
#include "engine/device/device.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace engine {
namespace {

// Checks which addresses Device passes to the system opener, and how it works out language and
// country from locale settings. The address tests put in a launcher that records its arguments, so
// no program is started. Most locale tests hand over a settings struct and leave the environment
// alone. The launcher and the overrides outlast a single test, so whichever test sets one must
// clear it again.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::SetLauncher([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return true;
        });
    }
    // The launcher holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { Device::SetLauncher(nullptr); }
    std::vector<std::vector<std::string>> launches;
};

TEST_F(OpenUrlTest, RefusesAnythingButWebAndStoreAddressesWithALogLine) {
    const char* refused[] = {
        "DEFAULT",                          // the remote link when nothing is configured
        "",
        "file:///etc/passwd",
        "FILE:///home/user/.ssh/id_rsa",
        "javascript:alert(1)",
        "https://example.org/a b",          // a space
        "https://example.org/\nrm -rf ~",   // a control character
        "https://example.org/\"quoted\"",
        "https:///no-host",
        "https:",
        "--help",                           // would read as an option of the opener
        "https://ex\xC3\xA4mple.org/",      // raw non-ASCII
    };
    for (const char* address : refused) {
        // A new capture for each address, so a warning left by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(Device::OpenURL(address)) << address;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenURL: refused")) << address;
    }
    EXPECT_TRUE(launches.empty());
}

TEST_F(OpenUrlTest, WebAndStoreAddressesGoToXdgOpenAsOneArgument) {
    // The upper-case scheme is accepted, and each address must reach the opener exactly as
    // written, without being normalised.
    const std::string addresses[] = {
        "https://example.org/privacy?lang=es&x=1;$(id)",  // shell characters stay inert: no shell
        "HTTP://example.org/",
        "market://details?id=org.earlymaths.game",
    };
    for (const auto& address : addresses) EXPECT_TRUE(Device::OpenURL(address)) << address;
    // Stops the test here on a wrong count, since the loop below indexes the first three launches.
    ASSERT_EQ(launches.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(launches[i], (std::vector<std::string>{"xdg-open", addresses[i]}));
}

TEST(OpenUrlLauncher, AFailedLaunchIsReportedAsFailure) {
    Device::SetLauncher([](const std::vector<std::string>&) { return false; });
    // The address itself is acceptable, so the false result can only come from the launcher.
    EXPECT_FALSE(Device::OpenURL("https://example.org/"));
    Device::SetLauncher(nullptr);
}

// One row of the table. Settings a row does not name stay empty strings, which count as variables
// that are not set.
struct LocaleCase {
    LocaleSettings settings;
    SystemLanguage language;
    std::string country;
};

TEST(SystemLocale, LanguageAndCountryFromTheLocaleVariables) {
    // In es_ES.UTF-8 the part before the underscore gives Spanish and the part after it the
    // country ES; an encoding after the dot or a modifier after the @ is dropped, and en_gb still
    // yields GB in capitals. With LANGUAGE as xx:es_MX:fr, the unknown xx is skipped and es_MX
    // gives Spanish, while the country US still comes from LANG.
    const LocaleCase cases[] = {
        {{.lang = "es_ES.UTF-8"}, SystemLanguage::Spanish, "ES"},
        {{.lang = "fr_CA"}, SystemLanguage::French, "CA"},
        {{.lang = "pt_BR.utf8"}, SystemLanguage::Portuguese, "BR"},
        {{.lang = "it_IT@euro"}, SystemLanguage::Italian, "IT"},
        {{.lang = "de"}, SystemLanguage::German, ""},
        {{.lang = "en_gb"}, SystemLanguage::English, "GB"},
        {{.lang = "nb_NO.UTF-8"}, SystemLanguage::Norwegian, "NO"},
        {{.lang = "zh_TW.UTF-8"}, SystemLanguage::ChineseTraditional, "TW"},
        {{.lang = "zh_CN"}, SystemLanguage::ChineseSimplified, "CN"},
        {{.lang = "es_419"}, SystemLanguage::Spanish, ""},       // a region, not a country
        {{.lang = "xx_YY"}, SystemLanguage::English, "YY"},      // unknown language
        {{.lang = "C.UTF-8"}, SystemLanguage::English, ""},
        {{.lang = "POSIX"}, SystemLanguage::English, ""},
        {{}, SystemLanguage::English, ""},
        // Precedence: LC_ALL, then LC_MESSAGES, then LANG.
        {{.lcAll = "it_IT.UTF-8", .lcMessages = "de_DE", .lang = "fr_FR"}, SystemLanguage::Italian, "IT"},
        {{.lcMessages = "de_AT", .lang = "fr_FR"}, SystemLanguage::German, "AT"},
        // LANGUAGE picks the messages language (first known entry), not the country...
        {{.lang = "en_US.UTF-8", .language = "xx:es_MX:fr"}, SystemLanguage::Spanish, "US"},
        // ...is ignored under the C locale, and gives the country only when nothing else does.
        {{.lcAll = "C", .language = "es_ES"}, SystemLanguage::English, ""},
        {{.language = "pt_PT:en"}, SystemLanguage::Portuguese, "PT"},
    };
    for (const auto& c : cases) {
        // Names all four variables, so a failing row can be found from the message.
        std::string label = "LC_ALL=" + c.settings.lcAll + " LC_MESSAGES=" + c.settings.lcMessages +
                            " LANG=" + c.settings.lang + " LANGUAGE=" + c.settings.language;
        EXPECT_EQ(DetectLanguage(c.settings), c.language) << label;
        EXPECT_EQ(DetectCountry(c.settings), c.country) << label;
    }
}

TEST(SystemLocale, LanguageNamesAndNumbersMatchTheStoredValues) {
    // Inserting a language ahead of either of these would shift its number and fail here.
    EXPECT_EQ(int(SystemLanguage::English), 10);
    EXPECT_EQ(int(SystemLanguage::Spanish), 34);
    // Walks the numbers from 0, so the languages must stay contiguous with Unknown last, and each
    // name must lead back to its own number.
    for (int i = 0; i <= int(SystemLanguage::Unknown); ++i) {
        auto name = SystemLanguageName(SystemLanguage(i));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(SystemLanguageFromName(name), SystemLanguage(i)) << name;
    }
    // A number past the last language gives an empty name, and the lookup by name is
    // case-sensitive.
    EXPECT_EQ(SystemLanguageName(SystemLanguage(43)), "");
    EXPECT_EQ(SystemLanguageFromName("spanish"), std::nullopt);
}

TEST(SystemLocale, OverridesWinOverTheEnvironmentUntilCleared) {
    Device::SetLanguageOverride(SystemLanguage::Italian);
    Device::SetLocaleCountryOverride("FR");
    EXPECT_EQ(Device::LanguageName(), "Italian");
    EXPECT_EQ(Device::LocaleCountry(), "FR");
    Device::SetLanguageOverride(std::nullopt);
    Device::SetLocaleCountryOverride(std::nullopt);
    // Compared with detection on the real environment, so the check holds whatever locale the
    // machine uses.
    EXPECT_EQ(Device::Language(), DetectLanguage(LocaleSettings::FromEnvironment()));
}

}  // namespace
}  // namespace engine
