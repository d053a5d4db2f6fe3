// The figures of the grown-ups' reports on the fixture learner: success rates and their
// indicator thresholds, completion, missions per day, week and month, days since last played,
// stars per category, and the entries that are left out (bad day keys, unknown exercises).
#include "learners/parents/report_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "parents_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using testing::CountWarnings;
using testing::FixtureStudent;
using testing::kToday;
using testing::ParentsFixture;

// Calls the report functions directly on hand-made histories and on the fixture learner, with no
// scene or panel between. Days are text keys measured against a fixed date, so the real clock
// plays no part. Keys that name no day and exercises the catalogue lacks are left out of the sums,
// and a history with nothing to count gives a special value instead of a rate. Captured logs show
// that such an entry is reported once, however many figures meet it.
class ReportFiguresTest : public ParentsFixture {};

TEST_F(ReportFiguresTest, SuccessRateAndItsIndicator) {
    struct Case {
        const char* what;
        DailyHistory history;
        float rate;
        int indicator;
    };
    // Uses Result only to fill a history from pairs; the star level of 0 is not kept.
    auto history = [](std::initializer_list<std::pair<std::string, DailyResult>> days) {
        return testing::Result(0, days).history;
    };
    // The first number of a day is the rounds played and the second the rounds won, so {10, 9, 0}
    // gives 0.9. A rate exactly on a threshold belongs to the weaker indicator. With the bad keys
    // counted, the case with three keys would give 4 of 24 instead of 4 of 4.
    const Case cases[] = {
        {"no day at all", {}, reports::kNoRate, 0},
        {"a day with no attempt", history({{"01/14/2026", {0, 0, 0}}}), reports::kNoRate, 0},
        {"10 of 10", history({{"01/14/2026", {10, 10, 0}}}), 1.0f, 1},
        {"exactly 9 of 10 falls to the next indicator", history({{"01/14/2026", {10, 9, 0}}}), 0.9f, 2},
        {"exactly 8 of 10", history({{"01/14/2026", {10, 8, 0}}}), 0.8f, 3},
        {"exactly 6 of 10", history({{"01/14/2026", {10, 6, 0}}}), 0.6f, 4},
        {"summed over days", history({{"01/13/2026", {5, 5, 0}}, {"01/14/2026", {5, 4, 0}}}), 0.9f, 2},
        {"empty and unreadable keys left out",
         history({{"", {10, 0, 0}}, {"13/45/2026", {10, 0, 0}}, {"01/14/2026", {4, 4, 0}}}), 1.0f, 1},
        {"only unreadable keys", history({{"garbage", {3, 3, 0}}}), reports::kNoRate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float rate = reports::SuccessRate(c.history);
        // Dividing 0 by 0 in floating point gives NaN, so a history without attempts must be
        // caught before the division.
        EXPECT_FALSE(std::isnan(rate));
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(reports::SuccessIndicator(rate), c.indicator);
    }
}

TEST_F(ReportFiguresTest, CompletionAndPercentagesAreExact) {
    EXPECT_TRUE(reports::CompletionOf(10, 10).complete);
    EXPECT_FALSE(reports::CompletionOf(9, 10).complete);
    EXPECT_EQ(reports::CompletionOf(9, 10).percent, 90);
    EXPECT_EQ(reports::CompletionOf(7, 10).percent, 70);  // no 69 from 0.7 x 100 in floating point
    EXPECT_EQ(reports::CompletionOf(0, 10).percent, 0);
    // 100 / 30 is 3.33 and shows as 3. A total of 0 gives 0 percent and is never divided by.
    EXPECT_EQ(reports::PercentOf(1, 30), 3);
    EXPECT_EQ(reports::PercentOf(5, 0), 0);
    EXPECT_EQ(reports::PercentText(70), "70%");
}

TEST_F(ReportFiguresTest, MissionsPerDayWeekAndMonthByCalendarDays) {
    Student ana = FixtureStudent();
    LogCapture log;
    // Today counts as the first day. Seven days reach back to 8 January, giving 2 + 1 = 3, and
    // thirty reach back to 16 December, which takes in the 20th but not the 1st.
    EXPECT_EQ(reports::MissionsInLastDays(1, ana.completedMissions, kToday), 2);
    EXPECT_EQ(reports::MissionsInLastDays(7, ana.completedMissions, kToday), 3);    // not the one 7 days ago
    EXPECT_EQ(reports::MissionsInLastDays(30, ana.completedMissions, kToday), 15);  // 2 + 1 + 4 + 8
    EXPECT_EQ(CountWarnings(log, "\"someday\""), 1);                                // skipped, told once

    // At the stroke of midnight yesterday is still not today.
    engine::DateTime midnight{2026, 1, 14, 0, 0, 0, 0};
    // 13 January began exactly 24 hours before this moment, so a count by elapsed hours could let
    // it in; a count by dates does not.
    EXPECT_EQ(reports::MissionsInLastDays(1, ana.completedMissions, midnight), 2);
    EXPECT_EQ(reports::MissionsInLastDays(1, {}, kToday), 0);
}

TEST_F(ReportFiguresTest, DaysSinceLastPlayed) {
    Student ana = FixtureStudent();
    const auto& prek = ana.exerciseResults.at(Grade::PreK);
    // The latest readable day decides, whatever order the days were given in: this history was
    // given the 14th before the 11th.
    EXPECT_EQ(reports::DaysSinceLastPlayed(prek.at(GameKey::PreK_1b_LearnToCount5).history, kToday), 0);
    EXPECT_EQ(reports::DaysSinceLastPlayed(prek.at(GameKey::PreK_2b_LearnToCount10).history, kToday), 2);
    EXPECT_EQ(reports::DaysSinceLastPlayed(prek.at(GameKey::PreK_3c_CountOnTenFrames20).history, kToday), std::nullopt);
    // 31 days to the end of January, 28 in February and 1 more make 60, across a year's end.
    EXPECT_EQ(reports::DaysBetween({2025, 12, 31}, {2026, 3, 1}), 60);
}

TEST_F(ReportFiguresTest, PlayedExercisesAndStarsPerCategoryLeaveOutUnknownExercises) {
    // Creates the catalogue that the lookups below need; catalogue_ is null before this call.
    MakeGameManager();
    Student ana = FixtureStudent();
    LogCapture log;

    std::vector<GameKey> played;
    for (const auto& e : reports::PlayedExercises(ana, *catalogue_)) played.push_back(e.gameKey);
    // PreK_3a and PreK_3b have no day in their history and are left out. PreK_3c stays, although
    // its only day key is unreadable, and the PreK exercises come before the K one.
    EXPECT_EQ(played, (std::vector<GameKey>{GameKey::PreK_1b_LearnToCount5, GameKey::PreK_2b_LearnToCount10,
                                            GameKey::PreK_3c_CountOnTenFrames20, GameKey::K_1b_LearnToCount5}));

    // The last argument is the most stars one exercise can give. The third category has three
    // entries with 1 + 0 + 0 stars out of 3 x 10.
    auto progress = reports::ProgressByCategory(Grade::PreK, ana.exerciseResults.at(Grade::PreK), *catalogue_, 10);
    using C = Category;
    EXPECT_EQ(progress.sums.at(C::PreK_Numbers_and_counting_up_to_5), (reports::StarSum{10, 10}));
    EXPECT_EQ(progress.sums.at(C::PreK_Numbers_and_counting_up_to_10), (reports::StarSum{7, 10}));
    // Entries a menu made when reading a star level count as possible stars: 1 of 30 is 3%.
    EXPECT_EQ(progress.sums.at(C::PreK_Numbers_and_counting_up_to_20), (reports::StarSum{1, 30}));
    EXPECT_EQ(progress.byCategory.at(C::PreK_Numbers_and_counting_up_to_20).size(), 3u);
    EXPECT_EQ(progress.sums.size(), 3u);  // PreK_9a_Circles adds no category

    EXPECT_EQ(CountWarnings(log, "PreK_9a_Circles"), 1);  // both lookups met it; one warning

    auto categories = reports::CategoriesOf(Grade::K);
    // The list comes from the grade alone, so it holds categories the learner has never touched.
    ASSERT_EQ(categories.size(), 14u);
    EXPECT_EQ(categories.front(), C::K_Numbers_and_counting_up_to_5);
    EXPECT_EQ(categories.back(), C::K_Substraction_up_to_10);
}

}  // namespace
}  // namespace learners
