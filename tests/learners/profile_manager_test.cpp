// The profile store: loading, legacy migration, keeping unreadable documents, the store
// operations, durability across a relaunch, and what reaches the log.
#include "learners/profile_manager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/world.hpp"
#include "learners/day_key.hpp"
#include "profile_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::ProfileFixture;
namespace fs = std::filesystem;
using PM = ProfileManager;

// Its name, language and date differ from what a new profile would get, so a test can tell that
// the values came from this document.
const std::string kLegacyDoc =
    R"({"id":null,"lastModified":"12/24/2025 18:00:00","studentIndex":"0","language":"French","students":[)"
    R"({"name":"Lou","costumeIndex":1,"unlockedCostumes":[1],"grade":"PreK","exerciseResults":{"PreK":)"
    R"({"PreK_1a_IdentifyNumbers5":{"starLevel":2,"history":{"12/24/2025":{"attempts":9,"successes":8,"starLevel":2}}}}},)"
    R"("completedMissions":{}}]})";

// Gives this suite its own name on top of the fixture, whose SetUp starts an engine for each test
// with the clock at 5 January 2026, 09:00.
class ProfileStoreTest : public ProfileFixture {};

TEST_F(ProfileStoreTest, FirstLaunchLeavesNoProfile) {
    // The capture has to exist before the call whose messages are checked.
    LogCapture log;
    PM::LoadProfile();
    EXPECT_TRUE(log.Contains("CAN'T LOAD FILE</color>: file not found " + PM::GetPath().string()));
    EXPECT_EQ(PM::myProfile(), nullptr);
    EXPECT_EQ(PM::CurrentStudent(), nullptr);
    // Having no saved profile is a normal start, so it is logged below the error level.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ProfileStoreTest, RoundTripOfTwoLearnersOverSeveralDaysSurvivesARelaunch) {
    PM::CreateNewProfile();
    PM::SetName("Ana");
    PM::SendResult(GameKey::PreK_1a_IdentifyNumbers5, Grade::PreK, true, 1);
    // The first two rounds fall on the same day and share one entry: 2 attempts, 1 success and the
    // best star level, 1.
    PM::SendResult(GameKey::PreK_1a_IdentifyNumbers5, Grade::PreK, false, 0);  // lower star: kept best
    PM::MissionCompleted();
    PM::MissionCompleted();
    // The clock moves to 6 January, so the next round of the same exercise opens a second history
    // entry.
    NextDay();
    PM::SendResult(GameKey::K_2c_CountBlocks10, Grade::K, true, 3);
    PM::SendResult(GameKey::PreK_1a_IdentifyNumbers5, Grade::PreK, true, 2);
    PM::myProfile()->AddStudent();
    // The operations act on the current learner, so from here on the rounds, the mission and the
    // name belong to Bruno and Ana's data must stay as it is.
    PM::SetCurrentStudent(1);
    PM::SetName("Bruno");
    PM::SetCourse(Grade::K);
    EXPECT_EQ(PM::GetLevelStar(Grade::K, GameKey::K_9a_Circles), 0);  // adds an empty entry
    PM::SendResult(GameKey::K_9a_Circles, Grade::K, true, 1);
    NextDay();
    PM::MissionCompleted();
    PM::SetLanguage(engine::SystemLanguage::Italian);

    // A copy is needed, because the restart below drops the live profile and a reference to it
    // would not outlive that.
    const Profile saved = *PM::myProfile();
    const Student& ana = saved.students[0];
    const auto& identify = ana.exerciseResults.at(Grade::PreK).at(GameKey::PreK_1a_IdentifyNumbers5);
    EXPECT_EQ(identify.starLevel, 2);
    EXPECT_EQ(identify.history.at("01/05/2026"), (DailyResult{2, 1, 1}));
    EXPECT_EQ(identify.history.at("01/06/2026"), (DailyResult{1, 1, 2}));
    EXPECT_EQ(ana.completedMissions.at("01/05/2026"), 2);
    EXPECT_EQ(saved.students[1].completedMissions.at("01/07/2026"), 1);

    // Every change was committed: a relaunch (a new engine on the same file) reads it all back.
    StartEngine();
    // The new engine starts without a profile, which proves that what is compared below was read
    // from the store and not left in memory.
    EXPECT_EQ(PM::myProfile(), nullptr);
    PM::LoadProfile();
    ASSERT_NE(PM::myProfile(), nullptr);
    EXPECT_EQ(*PM::myProfile(), saved);
    EXPECT_EQ(PM::CurrentStudent()->name, "Bruno");
}

TEST_F(ProfileStoreTest, NamesNeverReachTheLog) {
    LogCapture log;
    PM::CreateNewProfile();
    PM::SetName("Anaïs");
    PM::SendResult(GameKey::PreK_1a_IdentifyNumbers5, Grade::PreK, true, 1);
    StartEngine();
    PM::LoadProfile();
    // The closing brace is missing, so parsing fails with the name in the text. The logged error
    // must not quote the document.
    prefs().SetString(PM::PROFILE, R"({"students":"Anaïs")");
    PM::LoadProfile();
    // Searching for "Ana" also finds "Anaïs", whatever becomes of the two-byte letter after it.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("Ana"), std::string::npos) << e.message;
    // These two checks keep the loop above from passing on an empty log: saving did write
    // messages, and they give the number of learners instead of names.
    EXPECT_TRUE(log.Contains("saving profile ("));
    EXPECT_TRUE(log.Contains("1 learner"));
}

TEST_F(ProfileStoreTest, AnUnreadableStoredProfileIsKeptAsideNotOverwritten) {
    // This is valid JSON that lacks required members, so it fails on the document's rules; the
    // later "not json" fails in the parser. Both must be kept.
    const std::string broken = R"({"id":null,"students":[{"name":"Ana"}]})";
    prefs().SetString(PM::PROFILE, broken);
    LogCapture log;
    PM::LoadProfile();
    EXPECT_EQ(PM::myProfile(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PLAYER PREFFS READING</color>: loading profile failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "profile_unreadable"));

    // Profile creation after the failed load writes a new document; the old one stays aside,
    // on disk, and a second unreadable document gets a key of its own.
    PM::CreateNewProfile();
    StartEngine();
    EXPECT_EQ(prefs().GetString("profile_unreadable"), broken);
    prefs().SetString(PM::PROFILE, "not json");
    PM::LoadProfile();
    // The first text must still stand under its key. The second goes to a numbered one, so a later
    // failure does not replace an earlier copy.
    EXPECT_EQ(prefs().GetString("profile_unreadable"), broken);
    EXPECT_EQ(prefs().GetString("profile_unreadable_2"), "not json");
}

TEST_F(ProfileStoreTest, AFailedReadKeepsTheLiveProfile) {
    PM::CreateNewProfile();
    PM::SetName("Ana");
    // An empty object has none of the required members, so this load fails while a profile is
    // already live.
    prefs().SetString(PM::PROFILE, "{}");
    PM::LoadProfile();
    ASSERT_NE(PM::myProfile(), nullptr);
    EXPECT_EQ(PM::CurrentStudent()->name, "Ana");
}

TEST_F(ProfileStoreTest, LegacyFileIsMigratedAndDeletedOnlyOnceStored) {
    // The text is no readable profile, yet it must be kept exactly as it was, since the migrated
    // document takes over its key.
    const std::string older = R"({"older":"prefs copy"})";
    prefs().SetString(PM::PROFILE, older);
    // Commits the older copy first, so the migration meets a value that is already on disk, as
    // after a real earlier launch.
    prefs().Save();
    WriteLegacy(kLegacyDoc);
    LogCapture log;
    PM::LoadProfile();
    EXPECT_TRUE(log.Contains("FILE LOAD</color>: loading profile from " + legacyFile().string()));
    ASSERT_NE(PM::myProfile(), nullptr);
    EXPECT_EQ(PM::CurrentStudent()->name, "Lou");
    EXPECT_EQ(PM::myProfile()->language, engine::SystemLanguage::French);
    // The legacy file goes once its profile has been taken over. The restart below then shows that
    // the preferences hold the data without it.
    EXPECT_FALSE(fs::exists(legacyFile()));

    StartEngine();  // on disk: the migrated profile, and the copy it replaced kept aside
    EXPECT_EQ(prefs().GetString("profile_replaced"), older);
    PM::LoadProfile();
    ASSERT_NE(PM::myProfile(), nullptr);
    EXPECT_EQ(PM::CurrentStudent()->exerciseResults.at(Grade::PreK).at(GameKey::PreK_1a_IdentifyNumbers5).history.at("12/24/2025"),
              (DailyResult{9, 8, 2}));
}

TEST_F(ProfileStoreTest, UnreadableLegacyFileIsKeptAsideAndThePreferencesCopyIsRead) {
    PM::CreateNewProfile();
    PM::SetName("Ana");
    // The restart clears the live profile, so the name Ana can only come back through the load
    // under test.
    StartEngine();
    WriteLegacy("{\"students\": [trunc");
    LogCapture log;
    PM::LoadProfile();
    EXPECT_TRUE(log.Contains("FILE LOAD</color>: loading profile from "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "holds no readable profile"));
    // The damaged text moves to the preferences, so the next launch does not stumble over the same
    // file again. The last check reads it back after a restart.
    EXPECT_FALSE(fs::exists(legacyFile()));
    ASSERT_NE(PM::myProfile(), nullptr);  // read from the preferences in the same load
    EXPECT_EQ(PM::CurrentStudent()->name, "Ana");
    StartEngine();
    EXPECT_EQ(prefs().GetString("profile_unreadable"), "{\"students\": [trunc");
}

TEST_F(ProfileStoreTest, LegacyFileThatCannotBeReadIsLeftInPlace) {
    // A folder at the file's path exists but gives no content. With nothing read there is nothing
    // to keep aside, so it must stay where it is.
    fs::create_directories(legacyFile());  // exists, but is no file
    LogCapture log;
    PM::LoadProfile();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    EXPECT_TRUE(fs::exists(legacyFile()));
    EXPECT_EQ(PM::myProfile(), nullptr);
}

TEST_F(ProfileStoreTest, DocumentFromOtherRegionalSettingsKeepsCountingTheSameDay) {
    // Stored by an older build on a device set to German: day-first dates with dots.
    prefs().SetString(PM::PROFILE,
                      R"({"id":null,"lastModified":"05.01.2026 08:15:00","studentIndex":"0","language":"German","students":[)"
                      R"({"name":"Ana","costumeIndex":0,"grade":"PreK","completedMissions":{"05.01.2026":1},)"
                      R"("exerciseResults":{"PreK":{"PreK_1a_IdentifyNumbers5":{"starLevel":1,"history":{)"
                      R"("04.01.2026":{"attempts":4,"successes":2,"starLevel":1},"05.01.2026":{"attempts":1,"successes":1,"starLevel":1}}}}}}]})");
    // Loading turns the dotted dates into the app's own day keys. Without that, the round below
    // would open a third history entry beside "05.01.2026".
    PM::LoadProfile();
    ASSERT_NE(PM::myProfile(), nullptr);
    PM::SendResult(GameKey::PreK_1a_IdentifyNumbers5, Grade::PreK, true, 1);  // today is 5 January 2026
    PM::MissionCompleted();
    const Student& s = *PM::CurrentStudent();
    const auto& h = s.exerciseResults.at(Grade::PreK).at(GameKey::PreK_1a_IdentifyNumbers5).history;
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.at("01/04/2026"), (DailyResult{4, 2, 1}));
    // The stored {1, 1, 1} and the new successful round add up to 2 attempts and 2 successes.
    EXPECT_EQ(h.at("01/05/2026"), (DailyResult{2, 2, 1}));
    EXPECT_EQ(s.completedMissions.at("01/05/2026"), 2);
    // Saving renews the stamp from the clock, still at 09:00, and writes it in the fixed format in
    // place of the dotted 08:15.
    EXPECT_NE(prefs().GetString(PM::PROFILE).find(R"("lastModified":"01/05/2026 09:00:00")"), std::string::npos);
}

TEST_F(ProfileStoreTest, NameIsCutAtFifteenCharactersNeverInsideOne) {
    struct Row {
        const char* typed;
        const char* stored;
    };
    // The limit counts characters, not bytes. The three-byte and four-byte rows have 16 characters
    // and lose just the last, leaving 45 and 60 bytes.
    const Row rows[] = {
        {"Maximilianotheodore", "Maximilianotheo"},
        {"ÁngelesÑúñezÇaço", "ÁngelesÑúñezÇaç"},         // two-byte letters: 15 letters, 30 bytes
        {"学生学生学生学生学生学生学生学生", "学生学生学生学生学生学生学生学"},  // three-byte
        {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},  // four-byte
        {"Zoë", "Zoë"},
        {"", ""},
    };
    PM::CreateNewProfile();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        PM::SetName(r.typed);
        // The last row stores an empty text as a name, which differs from having no name: an empty
        // optional would not compare equal to "".
        EXPECT_EQ(PM::CurrentStudent()->name, r.stored);
    }
    // The bad byte becomes U+FFFD and counts as one character: abc, the replacement and the 11
    // letters d to n make 15. The literal is split so that the d, e and f are not read as part of
    // the hex escape.
    EXPECT_EQ(PM::CutName("abc\xFF" "defghijklmnopq"), "abc\xEF\xBF\xBD" "defghijklmn");
}

TEST_F(ProfileStoreTest, OperationsWithoutAProfileOrLearnerLogAndChangeNothing) {
    LogCapture log;
    PM::SendResult(GameKey::K_1a_IdentifyNumbers5, Grade::K, true, 1);
    EXPECT_EQ(PM::GetLevelStar(Grade::K, GameKey::K_1a_IdentifyNumbers5), 0);
    PM::ExerciseReset(GameKey::K_1a_IdentifyNumbers5, Grade::K);
    PM::MissionCompleted();
    // One error for each of the four calls above. GetLevelStar still returns a usable 0, so its
    // callers need no profile check.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No profile loaded"));
    EXPECT_FALSE(PM::SaveProfile());
    EXPECT_FALSE(prefs().HasKey(PM::PROFILE));

    // The second half needs a profile that exists but is empty, which takes a different path and
    // message from having none.
    PM::SetProfile(Profile{});  // a profile without learners
    log.Clear();
    PM::SendResult(GameKey::K_1a_IdentifyNumbers5, Grade::K, true, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Profile doesn't have any students asociated"));
    // With no learners even index 0 is out of range.
    PM::SetCurrentStudent(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to set the student index to a non-existing student"));
}

TEST_F(ProfileStoreTest, StarLevelsResetsAndLearnerSelection) {
    PM::CreateNewProfile();
    PM::ExerciseReset(GameKey::PreK_2a_IdentifyNumbers10, Grade::PreK);  // never played: creates nothing
    EXPECT_TRUE(PM::CurrentStudent()->exerciseResults.empty());
    // Unlike the reset above, asking for a star level creates the grade and exercise entries, as
    // the next check shows. It is not a read-only call.
    EXPECT_EQ(PM::GetLevelStar(Grade::PreK, GameKey::PreK_2a_IdentifyNumbers10), 0);
    EXPECT_TRUE(PM::CurrentStudent()->exerciseResults.at(Grade::PreK).contains(GameKey::PreK_2a_IdentifyNumbers10));
    PM::SendResult(GameKey::PreK_2a_IdentifyNumbers10, Grade::PreK, true, 4);
    EXPECT_EQ(PM::GetLevelStar(Grade::PreK, GameKey::PreK_2a_IdentifyNumbers10), 4);
    PM::ExerciseReset(GameKey::PreK_2a_IdentifyNumbers10, Grade::PreK);
    // A reset empties the entry instead of removing it: the star level returns to 0 and the
    // history is cleared.
    const auto& r = PM::CurrentStudent()->exerciseResults.at(Grade::PreK).at(GameKey::PreK_2a_IdentifyNumbers10);
    EXPECT_EQ(r.starLevel, 0);
    EXPECT_TRUE(r.history.empty());

    std::vector<int> previous;
    // The handler receives the index that was current before the change. It captures a local by
    // reference, so it is removed by its id further down, before that local goes away.
    int id = PM::CurrentStudentUpdatedEvent().Add([&](int prev) { previous.push_back(prev); });
    Student* first = PM::CurrentStudent();
    PM::myProfile()->AddStudent();
    EXPECT_EQ(PM::GetStudent(0), first);  // adding a learner moves no other
    LogCapture log;
    PM::SetCurrentStudent(2);  // equal to the count: refused
    EXPECT_EQ(PM::myProfile()->currentStudentIndex, 0);
    PM::SetCurrentStudent(1);
    // Only the accepted change raised the event. The refused index 2 would have added a second
    // element.
    EXPECT_EQ(previous, std::vector<int>{0});
    EXPECT_EQ(PM::GetStudent(2), nullptr);
    EXPECT_EQ(PM::GetStudent(-1), nullptr);
    PM::CurrentStudentUpdatedEvent().Remove(id);

    // Removing learner 0 moves the selected one from index 1 to 0, so the index has to follow for
    // the selection to stay on the same learner.
    PM::RemoveSaveStudent(0);  // the selected learner stays selected
    EXPECT_EQ(PM::myProfile()->currentStudentIndex, 0);
    EXPECT_EQ(PM::myProfile()->students.size(), 1u);
}

TEST_F(ProfileStoreTest, ComponentLoadsOnCreationAndASecondOneLosesItsComponent) {
    PM::CreateNewProfile();
    StartEngine();
    engine::GameObject* a = eng_->world().CreateObject("GameManager");
    // No LoadProfile call is made here; adding the component has to load the profile saved before
    // the restart.
    a->AddComponent<ProfileManager>();
    ASSERT_NE(PM::myProfile(), nullptr);
    EXPECT_EQ(PM::CurrentStudent()->name, "Student");
    engine::GameObject* b = eng_->world().CreateObject("Other");
    b->AddComponent<ProfileManager>();
    // The second component is taken off its object, and the first remains the one that Ref
    // returns.
    EXPECT_EQ(b->GetComponent<ProfileManager>(), nullptr);
    EXPECT_EQ(PM::Ref(), a->GetComponent<ProfileManager>());
}

TEST_F(ProfileStoreTest, ACostumeChangeSavesWhenAProfileIsLoaded) {
    Student outside;
    int changes = 0;
    outside.onStudentChangeEvent.Add([&] { ++changes; });
    outside.SetCostume(3);  // no profile: nothing to save
    EXPECT_FALSE(prefs().HasKey(PM::PROFILE));
    PM::CreateNewProfile();
    // The costume change has to save by itself, since no SaveProfile call follows before the
    // restart.
    PM::CurrentStudent()->SetCostume(4);
    // The handler hangs on the outside learner alone, so the change to the profile's learner is
    // not counted.
    EXPECT_EQ(changes, 1);
    StartEngine();
    PM::LoadProfile();
    EXPECT_EQ(PM::CurrentStudent()->costumeIndex, 4);
}

TEST_F(ProfileStoreTest, ChangeHandlersOfDestroyedOwnersAreDroppedAndAFailingOneStopsNoOther) {
    PM::CreateNewProfile();
    PM::myProfile()->AddStudent();
    engine::GameObject* button = eng_->world().CreateObject("LearnerButton");
    int ownedCalls = 0, laterCalls = 0;
    // The handle ties this handler to the button. Once the button is destroyed the handler must no
    // longer run, though nobody removes it by id.
    PM::CurrentStudentUpdatedEvent().Add([&](int) { ++ownedCalls; }, engine::Handle<engine::Object>(button));
    // Stands between the two counting handlers, so the last one runs only if the exception is
    // caught per handler.
    PM::CurrentStudentUpdatedEvent().Add([](int) { throw std::runtime_error("stale display"); });
    PM::CurrentStudentUpdatedEvent().Add([&](int) { ++laterCalls; });
    LogCapture log;
    PM::SetCurrentStudent(1);
    eng_->world().DestroyImmediate(button);
    PM::SetCurrentStudent(0);
    // Two changes were made, one before and one after the button was destroyed. The owned handler
    // saw the first, the last handler saw both, and the throwing one logged an error each time.
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(laterCalls, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(ProfileStoreTest, NewProfileTakesTheDefaultLanguage) {
    PM::SetDefaultLanguageProvider([] { return engine::SystemLanguage::Portuguese; });
    PM::CreateNewProfile();
    EXPECT_EQ(PM::myProfile()->language, engine::SystemLanguage::Portuguese);
    // The return type must be spelled out, since a lambda that only throws would be deduced as
    // void. A failing provider must not stop the creation; the profile gets English instead.
    PM::SetDefaultLanguageProvider([]() -> engine::SystemLanguage { throw std::runtime_error("no table"); });
    PM::CreateNewProfile();
    EXPECT_EQ(PM::myProfile()->language, engine::SystemLanguage::English);
    // Takes the throwing provider away again, so that no later profile creation meets it.
    PM::SetDefaultLanguageProvider(nullptr);
    const Student& s = *PM::CurrentStudent();
    EXPECT_EQ(s.name, "Student");
    EXPECT_EQ(s.grade, Grade::PreK);
    // The second creation replaced the first profile, so there is still one learner and not two.
    EXPECT_EQ(PM::myProfile()->students.size(), 1u);
}

}  // namespace
}  // namespace learners
