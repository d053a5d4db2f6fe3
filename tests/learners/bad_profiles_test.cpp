// Stored and legacy profiles that once broke the reader (inputs are fixtures under
// tests/fixtures/learners/BadProfiles): each is an unreadable document like any other, kept
// aside, and the game goes on without a profile.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "learners/profile_document.hpp"
#include "learners/profile_manager.hpp"
#include "profile_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using PM = ProfileManager;

// Reads the bytes unchanged in binary mode, since the tests later compare the kept text with this
// one exactly. A missing file is recorded as a failure and gives an empty string; ASSERT_TRUE
// cannot be used in a function that returns a value.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(EM_TEST_FIXTURES) / "learners" / "BadProfiles" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

struct BadProfile {
    const char* file;
    const char* error;  // a fragment of the reader's error
};
// The last two fragments contain the path to the fault. An empty key leaves nothing after its dot,
// which is why "exerciseResults." is followed directly by the colon.
const BadProfile kBadProfiles[] = {
    {"number_beyond_double.json", "beyond the range of a double"},
    {"number_beyond_double_in_an_id.json", "beyond the range of a double"},
    {"nested_200000_levels.json", "nested deeper than 256 levels"},
    {"empty_grade_key.json", "students[0].exerciseResults.: \"\" names no grade"},
    {"empty_exercise_key.json", "students[0].exerciseResults.PreK.: \"\" names no exercise"},
};

TEST(BadProfileDocuments, FailTheReadWithItsPlace) {
    for (const BadProfile& c : kBadProfiles) {
        SCOPED_TRACE(c.file);
        ProfileReadResult r = ReadProfileText(Fixture(c.file));
        EXPECT_FALSE(r.profile.has_value());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // The message has to tell the place of the fault, but this text must stay out of it.
        EXPECT_EQ(r.error.find("Ana"), std::string::npos) << r.error;
    }
}

class BadStoredProfile : public testing::ProfileFixture {};

TEST_F(BadStoredProfile, IsKeptAsideAndTheGameStartsWithoutAProfile) {
    for (const BadProfile& c : kBadProfiles) {
        SCOPED_TRACE(c.file);
        const std::string text = Fixture(c.file);
        // All cases share one store. Without the wipe, the text kept aside for the previous case
        // would still be there when this one loads.
        prefs().DeleteAll();
        prefs().SetString(PM::PROFILE, text);
        ASSERT_TRUE(prefs().Save());
        // Drops the profile that the previous case created in memory, so the null check after
        // loading speaks for this case alone.
        PM::SetProfile(std::nullopt);
        LogCapture log;
        PM::LoadProfile();
        EXPECT_EQ(PM::myProfile(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(prefs().GetString(std::string(PM::UNREADABLE_KEY)), text);
        PM::CreateNewProfile();  // profile creation goes on, over nothing that was kept
        // The new profile may still be on its way to the store; only after the wait can the second
        // look at the kept text show that the save did not overwrite it.
        ASSERT_TRUE(PM::WaitForSaves());
        EXPECT_EQ(prefs().GetString(std::string(PM::UNREADABLE_KEY)), text);
    }
}

TEST_F(BadStoredProfile, InTheLegacyFileIsKeptAsideAndTheFileGoes) {
    for (const BadProfile& c : kBadProfiles) {
        SCOPED_TRACE(c.file);
        const std::string text = Fixture(c.file);
        prefs().DeleteAll();
        // The emptied store is saved first, so no stored profile is there and loading has to turn
        // to the legacy file.
        ASSERT_TRUE(prefs().Save());
        PM::SetProfile(std::nullopt);
        WriteLegacy(text);
        LogCapture log;
        PM::LoadProfile();
        EXPECT_EQ(PM::myProfile(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "holds no readable profile"));
        // The legacy file is removed although it could not be read, so the copy under the
        // unreadable key must hold the whole text.
        EXPECT_FALSE(std::filesystem::exists(legacyFile()));
        EXPECT_EQ(prefs().GetString(std::string(PM::UNREADABLE_KEY)), text);
    }
}

}  // namespace
}  // namespace learners
