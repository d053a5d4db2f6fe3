// The profile document: its exact shape, the reader's all-or-nothing failures, what it reads
// leniently, and documents written under other regional settings.
#include "learners/profile_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "learners/day_key.hpp"
#include "learners/game_key.hpp"

namespace learners {
namespace {

// A small document with every level in it; rows below break one thing each.
std::string Doc(const std::string& learner = "", const std::string& top = "") {
    // An empty learner text picks the built-in learner, so a caller replaces the whole object or
    // nothing. The argument is pasted in as it stands, which lets a row pass "7" to put a bare
    // number where a learner belongs.
    std::string student = learner.empty()
                              ? R"({"name":"Ana","costumeIndex":2,"unlockedCostumes":[3,1],"grade":"K",)"
                                R"("exerciseResults":{"K":{"K_2c_CountBlocks10":{"starLevel":3,"history":)"
                                R"({"01/05/2026":{"attempts":2,"successes":1,"starLevel":3}}}},"PreK":{}},)"
                                R"("completedMissions":{"01/05/2026":1}})"
                              : learner;
    // A caller that passes its own top members replaces the whole set, so leaving one out here is
    // how a row tests a missing member. The text must not end in a comma, because the next line
    // adds one before "students".
    std::string head = top.empty() ? R"("id":null,"lastModified":"01/05/2026 09:00:00","studentIndex":"0","language":"Spanish")"
                                   : top;
    return "{" + head + R"(,"students":[)" + student + "]}";
}

// Two learners are needed because the current index is 1, which names a learner only when the list
// holds at least two. K is filled before PreK so that creation order shows in the written text.
Profile SampleProfile() {
    Profile p;
    p.lastModified = engine::DateTime{2026, 1, 5, 9, 0, 0, 0};
    p.currentStudentIndex = 1;
    p.language = engine::SystemLanguage::Spanish;
    Student& ana = p.AddStudent();
    ana.name = "Ana";
    ana.costumeIndex = 2;
    ana.unlockedCostumes = {3, 1};
    ana.grade = Grade::K;
    ana.exerciseResults[Grade::K][GameKey::K_2c_CountBlocks10] = {3, {}};
    ana.exerciseResults[Grade::K][GameKey::K_2c_CountBlocks10].history["01/05/2026"] = {2, 1, 3};
    // The bare subscript is enough to create the entry. It has no exercises, so it is written as
    // "PreK":{} and must survive reading.
    ana.exerciseResults[Grade::PreK];
    ana.completedMissions["01/05/2026"] = 1;
    // This learner keeps its default values, which is how the null name, costume 0 and empty
    // containers get into the expected text.
    p.AddStudent();
    return p;
}

// The comparison is on the whole string, so a moved member, an added space or a changed default
// fails here. Change the expected text only together with what the reader accepts, since stored
// documents have this shape.
TEST(ProfileDocument, WritesTheExactDocumentShape) {
    // Member order fixed, maps in creation order (K before PreK here), enumerations by name,
    // the index as a text, a learner without a name as null, compact.
    EXPECT_EQ(WriteProfileText(SampleProfile()),
              R"({"id":null,"lastModified":"01/05/2026 09:00:00","studentIndex":"1","language":"Spanish","students":[)"
              R"({"name":"Ana","costumeIndex":2,"unlockedCostumes":[3,1],"grade":"K","exerciseResults":{"K":)"
              R"({"K_2c_CountBlocks10":{"starLevel":3,"history":{"01/05/2026":{"attempts":2,"successes":1,"starLevel":3}}}},)"
              R"("PreK":{}},"completedMissions":{"01/05/2026":1}},)"
              R"({"name":null,"costumeIndex":0,"unlockedCostumes":[],"grade":"PreK","exerciseResults":{},"completedMissions":{}}]})");
}

TEST(ProfileDocument, TheTextIsTheTreeWritersByteForByte) {
    // The document is written without building the tree; the tree operations stay the reference.
    Profile p = SampleProfile();
    // Mixes characters that JSON must escape with ones it may leave alone. The space after \x07
    // ends the hex escape; without it the d and e of "del" would be taken as further hex digits.
    p.id = std::string("q\"uote \\ tab\t nl\n bell\x07 del\x7F é 名");
    // The explicit length of 4 counts J, o, s and the lone byte \xC3, which opens a two-byte
    // sequence that never gets its second byte.
    p.students[1].name = std::string("Jos\xC3", 4);  // not UTF-8
    p.students[1].unlockedCostumes = {0, 5, -1};
    p.language = engine::SystemLanguage(999);  // no name: written as its number
    // The two subscripts create the grade and the exercise on the way, and the reference then
    // points into the new entry, so the loop below fills the profile itself.
    DailyHistory& days = p.students[1].exerciseResults[Grade::PreK][GameKey::PreK_1a_IdentifyNumbers5].history;
    // Sixty days give a history that crosses month ends: d = 1 is 2 January 2026 and d = 60 is 2
    // March. The counts vary with d, so a swapped member would show; d = 60 stores {60, 30, 5}.
    for (int d = 1; d <= 60; ++d) days[DayKey(engine::DateTime{2026, 1, 1}.AddSeconds(86400.0 * d))] = {d, d / 2, d % 11};
    // A key that is no date and holds quotes checks that map keys are escaped like values, and the
    // count checks the minus sign.
    p.students[1].completedMissions["weird \"day\""] = -7;
    EXPECT_EQ(WriteProfileText(p),
              GetProfileDictionary(p).dump(-1, ' ', false, ProfileJson::error_handler_t::replace));
}

TEST(ProfileDocument, ReadsBackWhatItWrites) {
    Profile p = SampleProfile();
    // The sample leaves the id null, so a text is set here to take the other branch through the
    // round trip.
    p.id = "device-7";
    ProfileReadResult r = ReadProfileText(WriteProfileText(p));
    // The assertion has to stop the test on a failed read, because the next line dereferences the
    // optional profile.
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(*r.profile, p);
    // The writer's own output must need none of the reader's leniency, so a warning here means the
    // two disagree about the format.
    EXPECT_TRUE(r.warnings.empty());
}

TEST(ProfileDocument, NamesThatAreNotUtf8AreWrittenNotRefused) {
    Profile p;
    p.AddStudent().name = std::string("Jos\xC3", 4);  // a cut-off two-byte sequence
    ProfileReadResult r = ReadProfileText(WriteProfileText(p));
    ASSERT_TRUE(r) << r.error;
    // The three bytes are U+FFFD in UTF-8, put in place of the lone \xC3. Such a name does not
    // come back unchanged: 4 bytes go in and 6 come out.
    EXPECT_EQ(*r.profile->students[0].name, "Jos\xEF\xBF\xBD");
}

// One row of the failure table: a label for the trace, the whole document text and the part of the
// message that must appear.
struct BrokenCase {
    const char* what;
    std::string text;
    const char* where;  // a fragment of the reported error
};

TEST(ProfileDocument, ReaderFailsAsAWholeOnTheFirstBrokenRule) {
    // Leaves out the language on purpose. One row uses it as it is for the missing member, and
    // another appends a null language.
    const std::string top = R"("id":null,"lastModified":"x","studentIndex":"0")";
    // Closes a learner body, so it has no trailing comma. The base text below ends in one, so
    // whatever follows it must be a further member.
    const std::string okResults = R"("exerciseResults":{},"completedMissions":{})";
    auto learner = [](const std::string& body) { return "{" + body + "}"; };
    const std::string base = R"("name":"Ana","costumeIndex":0,"grade":"PreK",)";
    // Wraps one exercise in a learner that is otherwise complete, so the exercise is the only
    // thing that can fail. The two braces close the grade and exerciseResults; the learner helper
    // adds the last one.
    auto withExercise = [&](const std::string& exercise) {
        return Doc(learner(base + R"("completedMissions":{},"exerciseResults":{"PreK":{"PreK_1a_IdentifyNumbers5":)" +
                           exercise + "}}"));
    };
    // Each row is meant to break one rule, so the message can be tied to it. Some values sit just
    // past a limit: 2147483648 is one more than a 32-bit int holds, and 71 falls between the last
    // PreK number, 70, and the first K number, 100. The two "named twice" rows spell one thing in
    // two ways: "1" is the grade K, and "100" is K_1a_IdentifyNumbers5.
    const std::vector<BrokenCase> cases = {
        {"not JSON", R"({"id":null,)", "not valid JSON"},
        {"not an object", "[1,2]", "not a JSON object"},
        {"empty text", "", "not valid JSON"},
        {"no id", Doc("", R"("lastModified":"x","studentIndex":"0","language":"English")"), "\"id\" is missing"},
        {"no lastModified", Doc("", R"("id":null,"studentIndex":"0","language":"English")"), "\"lastModified\" is missing"},
        {"no language", Doc("", top), "\"language\" is missing"},
        {"null language", Doc("", top + R"(,"language":null)"), "language: must not be null"},
        {"index not a number", Doc("", R"("id":null,"lastModified":"x","studentIndex":"1.5","language":"English")"),
         "studentIndex: the text \"1.5\""},
        {"students not an array", R"({"id":null,"lastModified":"x","studentIndex":"0","language":"English","students":{}})",
         "students: must be an array"},
        {"a learner not an object", Doc("7"), "students[0]: a learner must be an object"},
        {"no costumeIndex", Doc(learner(R"("name":"Ana","grade":"PreK",)" + okResults)), "students[0]: the required member \"costumeIndex\""},
        {"costume outside 32 bits", Doc(learner(R"("name":null,"costumeIndex":2147483648,"grade":"PreK",)" + okResults)),
         "students[0].costumeIndex: the number 2147483648"},
        {"no name member", Doc(learner(R"("costumeIndex":0,"grade":"PreK",)" + okResults)), "\"name\" is missing"},
        {"grade in the wrong case", Doc(learner(R"("name":"Ana","costumeIndex":0,"grade":"Prek",)" + okResults)),
         "students[0].grade: \"Prek\" names no grade"},
        {"grade not a text", Doc(learner(R"("name":"Ana","costumeIndex":0,"grade":1,)" + okResults)), "students[0].grade"},
        {"no completedMissions", Doc(learner(base + R"("exerciseResults":{})")), "\"completedMissions\" is missing"},
        {"no exerciseResults", Doc(learner(base + R"("completedMissions":{})")), "\"exerciseResults\" is missing"},
        {"exerciseResults an array", Doc(learner(base + R"("completedMissions":{},"exerciseResults":[])")),
         "students[0].exerciseResults: must be an object"},
        {"mission count not a number", Doc(learner(base + R"("exerciseResults":{},"completedMissions":{"01/05/2026":"two"})")),
         "completedMissions.\"01/05/2026\""},
        {"unlockedCostumes not an array", Doc(learner(base + R"("unlockedCostumes":3,)" + okResults)), "unlockedCostumes: must be an array"},
        {"unknown grade key", Doc(learner(base + R"("completedMissions":{},"exerciseResults":{"G2":{}})")),
         "exerciseResults.G2: \"G2\" names no grade"},
        {"grade named twice", Doc(learner(base + R"("completedMissions":{},"exerciseResults":{"K":{},"1":{}})")),
         "exerciseResults.1: names a grade"},
        {"unknown exercise", Doc(learner(base + R"("completedMissions":{},"exerciseResults":{"PreK":{"PreK_1a_IdentifyNumber5":{}}})")),
         "names no exercise"},
        {"exercise number that names none", Doc(learner(base + R"("completedMissions":{},"exerciseResults":{"PreK":{"71":{}}})")),
         "\"71\" names no exercise"},
        {"exercise named twice",
         Doc(learner(base + R"("completedMissions":{},"exerciseResults":{"K":{"K_1a_IdentifyNumbers5":{"starLevel":0,"history":{}},"100":{"starLevel":0,"history":{}}}})")),
         "exerciseResults.K.100: names an exercise"},
        {"no history", withExercise(R"({"starLevel":1})"), "\"history\" is missing"},
        {"history an array", withExercise(R"({"starLevel":1,"history":[]})"), "history: must be an object"},
        {"star not a number", withExercise(R"({"starLevel":"three","history":{}})"), "starLevel: the text \"three\""},
        {"star an object", withExercise(R"({"starLevel":{},"history":{}})"), "starLevel: must be an integer"},
        {"day missing successes", withExercise(R"({"starLevel":1,"history":{"01/05/2026":{"attempts":1,"starLevel":1}}})"),
         "history.\"01/05/2026\": the required member \"successes\""},
        {"day not an object", withExercise(R"({"starLevel":1,"history":{"01/05/2026":3}})"), "a day must be an object"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileReadResult r = ReadProfileText(c.text);
        // A failure deep inside one learner must not hand back the parts that were already read.
        EXPECT_FALSE(r.profile.has_value());
        EXPECT_NE(r.error.find(c.where), std::string::npos) << r.error;
        // Errors say where, never whose: no learner's name in them.
        EXPECT_EQ(r.error.find("Ana"), std::string::npos) << r.error;
    }
}

// Covers values of an unexpected type that still convert. The failure table above holds the
// counterparts that do not, such as "1.5" for the index or "three" for a star level.
TEST(ProfileDocument, ReaderTakesWhatTheIntegerAndNameRulesAllow) {
    // The id and the index are numbers where the writer puts a text or null, and the language is
    // given by number; "34" must come out as Spanish.
    const std::string head = R"("id":7,"lastModified":"01/05/2026 09:00:00","studentIndex":2,"language":"34")";
    // Integers arrive as a padded text, booleans, a null and fractions: " -3 " reads as -3, true
    // as 1, and null and false as 0. The grade "1" and the exercise "100" are numbers standing for
    // names.
    const std::string student =
        R"({"name":5,"costumeIndex":" -3 ","grade":"1","completedMissions":{"01/05/2026":true},)"
        R"("exerciseResults":{"1":{"100":{"starLevel":2.5,"history":{"01/05/2026":{"attempts":3.5,"successes":null,"starLevel":false}}}}}})";
    ProfileReadResult r = ReadProfileText(Doc(student, head));
    ASSERT_TRUE(r) << r.error;
    const Profile& p = *r.profile;
    EXPECT_FALSE(p.id.has_value());  // a number is no id
    // Index 2 of one learner: the first learner is current (else no round would be recorded).
    EXPECT_EQ(p.currentStudentIndex, 0);
    // Comparing find with 0 demands that the warning begins with this text, so the member's path
    // has to come first in the message.
    EXPECT_TRUE(std::any_of(r.warnings.begin(), r.warnings.end(),
                            [](const std::string& w) { return w.find("studentIndex: 2 is past") == 0; }));
    EXPECT_EQ(p.language, engine::SystemLanguage::Spanish);
    const Student& s = p.students[0];
    // The name 5 is dropped and the learner kept. Only a missing name member fails the read.
    EXPECT_FALSE(s.name.has_value());
    EXPECT_EQ(s.costumeIndex, -3);
    EXPECT_TRUE(s.unlockedCostumes.empty());  // absent: empty
    EXPECT_EQ(s.grade, Grade::K);
    EXPECT_EQ(s.completedMissions.at("01/05/2026"), 1);
    const ExerciseResult& ex = s.exerciseResults.at(Grade::K).at(GameKey::K_1a_IdentifyNumbers5);
    // 2.5 becomes 2 while the 3.5 below becomes 4, since both go to the even neighbour. Rounding
    // halves up would give 3 here.
    EXPECT_EQ(ex.starLevel, 2);  // halves to even
    EXPECT_EQ(ex.history.at("01/05/2026"), (DailyResult{4, 0, 0}));
}

TEST(ProfileDocument, UnknownLanguageReadsAsEnglish) {
    ProfileReadResult r = ReadProfileText(Doc("", R"("id":null,"lastModified":"x","studentIndex":"0","language":"Englsh")"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.profile->language, engine::SystemLanguage::English);
    // The profile falls back to English, but the result still carries the text as it was written,
    // so a caller can tell a fallback from a real "English".
    EXPECT_EQ(r.languageText, "Englsh");
}

TEST(ProfileDocument, DatesFromOtherRegionalSettingsStillLoadAndNothingIsLost) {
    // Written by a device set to German, then US, then an unknown shape; the stamp in a 12-hour
    // shape. The same day under two shapes merges into one entry.
    const std::string head = R"("id":null,"lastModified":"1/5/2026 9:30:00 PM","studentIndex":"0","language":"German")";
    // Three mission keys and four history keys cover fewer real days. "05.01.2026", "1/5/2026" and
    // "2026-01-05" all mean 5 January 2026, and in "13/01/2026" the 13 can only be a day.
    const std::string student =
        R"({"name":"Ana","costumeIndex":0,"grade":"PreK","completedMissions":{"05.01.2026":1,"1/5/2026":2,"Montag":1},)"
        R"("exerciseResults":{"PreK":{"PreK_1a_IdentifyNumbers5":{"starLevel":4,"history":{)"
        R"("04.01.2026":{"attempts":5,"successes":4,"starLevel":3},)"
        R"("05.01.2026":{"attempts":2,"successes":1,"starLevel":4},)"
        R"("2026-01-05":{"attempts":3,"successes":3,"starLevel":2},)"
        R"("13/01/2026":{"attempts":1,"successes":0,"starLevel":4}}}}}})";
    ProfileReadResult r = ReadProfileText(Doc(student, head));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.profile->lastModified, (engine::DateTime{2026, 1, 5, 21, 30, 0, 0}));
    const Student& s = r.profile->students[0];
    EXPECT_EQ(s.completedMissions.size(), 2u);
    // Merged mission counts are added: 1 from "05.01.2026" and 2 from "1/5/2026" make 3.
    EXPECT_EQ(s.completedMissions.at("01/05/2026"), 3);
    EXPECT_EQ(s.completedMissions.at("Montag"), 1);  // names no day: kept as it is
    const DailyHistory& h = s.exerciseResults.at(Grade::PreK).at(GameKey::PreK_1a_IdentifyNumbers5).history;
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h.at("01/04/2026"), (DailyResult{5, 4, 3}));
    // Merging adds attempts (2 + 3) and successes (1 + 3) but keeps the better star level, 4
    // rather than 2.
    EXPECT_EQ(h.at("01/05/2026"), (DailyResult{5, 4, 4}));
    EXPECT_EQ(h.at("01/13/2026"), (DailyResult{1, 0, 4}));
    EXPECT_FALSE(r.warnings.empty());
}

TEST(ProfileDocument, AStampThatNamesNoDateNeverFailsTheRead) {
    // The values are raw JSON, so the quotes belong to them: null and 12 are not texts at all. The
    // last one has the right shape, but 31 is no month in either order.
    for (const char* stamp : {R"("gestern")", "null", "12", R"("")", R"("31/31/2026 10:00:00")"}) {
        SCOPED_TRACE(stamp);
        ProfileReadResult r =
            ReadProfileText(Doc("", std::string(R"("id":null,"lastModified":)") + stamp + R"(,"studentIndex":"0","language":"English")"));
        ASSERT_TRUE(r) << r.error;
        // The stamp is left empty and a warning is given. Leaving the member out altogether still
        // fails the read, as the failure table shows.
        EXPECT_FALSE(r.profile->lastModified.has_value());
        EXPECT_FALSE(r.warnings.empty());
    }
}

TEST(DayKeys, ReadTheShapesOfOtherRegionalSettings) {
    struct Row {
        const char* text;
        std::optional<engine::DateTime> day;
    };
    using D = engine::DateTime;
    // The separator decides the order when both readings are possible: slashes put the month
    // first, dots and dashes the day, and a four-digit number in front is the year. So 1/5/2026
    // and 5-1-2026 are the same day. With slashes, a first number above 12 is taken as the day.
    // 02/29 is accepted for 2024 but not for 2026, which is no leap year.
    const Row rows[] = {
        {"01/05/2026", D{2026, 1, 5}},  {"1/5/2026", D{2026, 1, 5}},   {"1/5/26", D{2026, 1, 5}},
        {"13/01/2026", D{2026, 1, 13}}, {"05.01.2026", D{2026, 1, 5}}, {"5-1-2026", D{2026, 1, 5}},
        {"2026-01-05", D{2026, 1, 5}},  {"2026/1/5", D{2026, 1, 5}},   {"2026. 01. 05.", D{2026, 1, 5}},
        {"02/29/2024", D{2024, 2, 29}}, {"02/29/2026", std::nullopt},  {"13/13/2026", std::nullopt},
        {"Montag", std::nullopt},       {"", std::nullopt},            {"1/5", std::nullopt},
        {"01/05/20261", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseDayKey(row.text), row.day);
    }
    struct StampRow {
        const char* text;
        std::optional<engine::DateTime> stamp;
    };
    // The date part follows the same order rules, so 05/01/2026 is 1 May. 12:05 AM becomes 00:05,
    // and a date without a time means midnight. An impossible time such as 25:00 or 13:00 PM
    // rejects the whole stamp, not only its time part.
    const StampRow stamps[] = {
        {"01/05/2026 09:30:15", D{2026, 1, 5, 9, 30, 15}},
        {"05.01.2026 21:30:15", D{2026, 1, 5, 21, 30, 15}},
        {"1/5/2026 12:05:00 AM", D{2026, 1, 5, 0, 5, 0}},
        {"05/01/2026 9:30:15 p. m.", D{2026, 5, 1, 21, 30, 15}},
        {"2026-01-05 09.30.15", D{2026, 1, 5, 9, 30, 15}},
        {"2026-01-05", D{2026, 1, 5}},
        {"01/05/2026 25:00:00", std::nullopt},
        {"01/05/2026 13:00:00 PM", std::nullopt},
    };
    for (const StampRow& row : stamps) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseStamp(row.text), row.stamp);
    }
}

TEST(GameKeys, HoldAllExercisesWithTheirNumbers) {
    // Adding or removing an exercise means changing this count.
    ASSERT_EQ(AllGameKeys().size(), 157u);
    EXPECT_EQ(AllGameKeys().front(), GameKey::PreK_1a_IdentifyNumbers5);
    // The numbers are part of the stored format, because the reader accepts "100" as an exercise
    // key. Renumbering would make such a document count for another exercise, so the ends of both
    // ranges are pinned.
    EXPECT_EQ(int(GameKey::PreK_14d_SubstractionProblemsWithPictures10), 70);
    EXPECT_EQ(int(GameKey::K_1a_IdentifyNumbers5), 100);
    EXPECT_EQ(int(GameKey::K_14d_SubstractionProblemsWithPictures10), 185);
    // Names must survive the trip to a key and back, and the K_ prefix must agree with the number
    // range from 100 up. "PreK_" does not begin with "K_", so the prefix tells the grades apart.
    for (GameKey k : AllGameKeys()) {
        std::string_view name = GameKeyName(k);
        EXPECT_EQ(GameKeyFromName(name), k) << name;
        EXPECT_EQ(std::count(name.begin(), name.end(), '_'), 2) << name;
        EXPECT_EQ(name.starts_with("K_"), int(k) >= 100) << name;
    }
    EXPECT_EQ(GameKeyFromNumber(71), std::nullopt);
    EXPECT_EQ(GradeFolder(Grade::K), "1_K");
}

}  // namespace
}  // namespace learners
