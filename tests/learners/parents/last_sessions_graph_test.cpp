// The recent-days graph: which days it shows and their sums, the rounded percentages, the
// weekday initials, the filled area's mesh, and the graph in the grown-ups' scene with many days,
// one day and none.
#include "learners/parents/last_sessions_graph.hpp"

#include <gtest/gtest.h>

#include "engine/text/text_label.hpp"
#include "parents_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using testing::CountWarnings;
using testing::FixtureStudent;
using testing::ParentsFixture;

class LastSessionsGraphTest : public ParentsFixture {
protected:
    // A test must choose its profile before calling this, because the graph is built from the
    // current learner while the scene starts. The single step runs that first frame.
    LastSessionsGraph& LoadScene() {
        MakeGameManager();
        EXPECT_TRUE(eng_->world().LoadSceneNow("Scenes/ParentsMenu"));
        eng_->Step(1.0 / 60);
        auto* graph = eng_->world().FindObjectOfType<LastSessionsGraph>();
        EXPECT_NE(graph, nullptr);
        return *graph;
    }
    static std::string LabelOf(const engine::Handle<engine::ui::Text>& label) { return label->GetText(); }
};

TEST_F(LastSessionsGraphTest, NewestDaysOldestFirstWithDaysSummedOverGradesAndExercises) {
    Student ana = FixtureStudent();
    // Starts listening before the days are read, so that the warnings counted below are caught.
    LogCapture log;
    auto days = reports::RecentPlayDays(ana, 7);
    std::vector<std::string> keys, percents;
    std::vector<int> attempts, successes, stars;
    for (const auto& d : days) {
        keys.push_back(d.key);
        percents.push_back(reports::RoundedPercentText(d.rate));
        attempts.push_back(d.sum.attempts);
        successes.push_back(d.sum.successes);
        stars.push_back(d.sum.starLevel);
    }
    // 01/11 had no attempt, "13/45/2026" names no day; "1/12/2026" joins 01/12; the unknown
    // exercise's rounds of 01/13 still count (the graph does not need the catalogue).
    EXPECT_EQ(keys, (std::vector<std::string>{"01/10/2026", "01/12/2026", "01/13/2026", "01/14/2026"}));
    EXPECT_EQ(attempts, (std::vector<int>{8, 10, 13, 10}));
    EXPECT_EQ(successes, (std::vector<int>{5, 9, 11, 10}));
    EXPECT_EQ(stars, (std::vector<int>{6, 8, 5, 10}));
    // Each rate is successes over attempts of the summed day, rounded only as text: 5/8 is 62.5
    // and gives 62%, 11/13 is about 84.6 and gives 85%.
    EXPECT_EQ(percents, (std::vector<std::string>{"62%", "90%", "85%", "100%"}));
    EXPECT_EQ(CountWarnings(log, "13/45/2026"), 1);
    EXPECT_EQ(CountWarnings(log, "01/11/2026"), 1);

    // The limit cuts off the oldest days, while those that remain still run from old to new.
    auto newest = reports::RecentPlayDays(ana, 2);
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_EQ(newest[0].key, "01/13/2026");
    EXPECT_EQ(newest[1].key, "01/14/2026");
    EXPECT_TRUE(reports::RecentPlayDays(Student{}, 7).empty());
}

TEST_F(LastSessionsGraphTest, PercentagesRoundHalvesToEven) {
    // The first two are true ties, as eighths are exact in binary: 62.5 goes down to the even 62
    // and 87.5 goes up to the even 88. Plain rounding up would give 63%.
    const std::pair<float, const char*> cases[] = {
        {5.0f / 8, "62%"}, {7.0f / 8, "88%"}, {0.0f, "0%"}, {1.0f, "100%"}, {1.0f / 3, "33%"}, {2.0f / 3, "67%"}};
    for (auto [rate, text] : cases) EXPECT_EQ(reports::RoundedPercentText(rate), text) << rate;
}

TEST_F(LastSessionsGraphTest, WeekdayInitialsInSpanishAndOtherwiseInEnglish) {
    using L = engine::SystemLanguage;
    struct Case {
        engine::DateTime day;
        const char* spanish;
        const char* english;
    };
    // These run from a Sunday to a Saturday. Spanish and English differ on four of the five days
    // and share the S of sábado and Saturday.
    const Case cases[] = {{{2026, 1, 11}, "D", "S"}, {{2026, 1, 12}, "L", "M"}, {{2026, 1, 14}, "M", "W"},
                          {{2026, 1, 15}, "J", "T"}, {{2026, 1, 17}, "S", "S"}};
    for (const Case& c : cases) {
        EXPECT_EQ(reports::WeekdayInitial(c.day, L::Spanish), c.spanish) << c.day.day;
        EXPECT_EQ(reports::WeekdayInitial(c.day, L::English), c.english) << c.day.day;
        // French has no initials of its own and gets the English ones.
        EXPECT_EQ(reports::WeekdayInitial(c.day, L::French), c.english) << c.day.day;
    }
}

TEST_F(LastSessionsGraphTest, AreaMeshRunsFromTheBottomEdgeThroughTheValues) {
    std::vector<engine::render::Vertex> v;
    std::vector<int> idx;
    // Three values span two gaps, so they stand 200 / 2 = 100 apart from x = -100. Heights count
    // from the bottom edge: 0.5 gives -50 + 0.5 * 100 = 0, and 0.25 gives -25.
    UIGraph::BuildMesh({0.5f, 1.0f, 0.25f}, {-100, -50, 200, 100}, v, idx);  // a centred pivot
    std::vector<std::pair<float, float>> points;
    for (auto& x : v) points.emplace_back(x.position.x, x.position.y);
    // Vertices come in pairs, the value's point and then the bottom edge below it, so value i owns
    // vertices 2i and 2i + 1.
    EXPECT_EQ(points, (std::vector<std::pair<float, float>>{{-100, 0}, {-100, -50}, {0, 50}, {0, -50}, {100, -25}, {100, -50}}));
    // Each gap between neighbouring values is a quad of two triangles, so three values give 2 * 6
    // = 12 indices.
    EXPECT_EQ(idx, (std::vector<int>{0, 1, 3, 2, 0, 3, 2, 3, 5, 4, 2, 5}));

    // A single value has no width to fill. The vectors still hold the previous mesh, so this also
    // checks that BuildMesh empties them.
    UIGraph::BuildMesh({0.7f}, {0, 0, 200, 100}, v, idx);
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(idx.empty());
}

TEST_F(LastSessionsGraphTest, SceneShowsOneColumnPerDayAndStretchesTheAreaFromFirstToLastDot) {
    UseProfile({FixtureStudent()});
    LastSessionsGraph& graph = LoadScene();
    ASSERT_EQ(graph.bars.size(), 4u);
    LastSessionsGraphBar& first = *graph.bars.front();
    LastSessionsGraphBar& last = *graph.bars.back();
    EXPECT_EQ(LabelOf(first.weekDayLabel), "S");  // Saturday 10 January
    EXPECT_EQ(LabelOf(first.monthDayLabel), "10");
    EXPECT_EQ(LabelOf(first.starNumberLabel), "6");
    EXPECT_EQ(LabelOf(first.percentLabel), "62%");
    EXPECT_EQ(LabelOf(last.weekDayLabel), "W");
    // The dot sits at the exact rate of 5/8, although its label reads 62%.
    EXPECT_FLOAT_EQ(engine::ui::RectOf(*first.dot)->anchorMin().y, 0.625f);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(*last.dot)->anchorMax().y, 1.0f);
    // Oldest on the left.
    EXPECT_LT(first.DotCenter().x, last.DotCenter().x);

    ASSERT_TRUE(graph.graph->gameObject().activeSelf());
    // The area also takes the unrounded rates, so its outline meets the dots.
    EXPECT_EQ(graph.graph->positions, (std::vector<float>{0.625f, 0.9f, 11.0f / 13, 1.0f}));
    auto corners = graph.graph->rectTransform().GetWorldCorners();
    // The area's left edge must meet the first dot and its right edge the last one, within half a
    // unit.
    EXPECT_NEAR(corners[0].x, first.DotCenter().x, 0.5);
    EXPECT_NEAR(corners[2].x, last.DotCenter().x, 0.5);
    EXPECT_FALSE(graph.noDataImage->activeSelf());
}

TEST_F(LastSessionsGraphTest, OneDayShowsAColumnWithoutAreaAndNoDayShowsTheNoDataPicture) {
    Student oneDay;
    oneDay.exerciseResults[Grade::PreK].insert(GameKey::PreK_1b_LearnToCount5,
                                               testing::Result(1, {{"01/14/2026", {5, 4, 1}}}));
    // The first learner is the current one when the scene loads; the one without results is chosen
    // later by index 1.
    UseProfile({oneDay, Student{}});
    LastSessionsGraph& graph = LoadScene();
    EXPECT_EQ(graph.bars.size(), 1u);
    // One day gives one value, which encloses no area, so the area object is hidden while the
    // column stays.
    EXPECT_FALSE(graph.graph->gameObject().activeSelf());
    EXPECT_TRUE(graph.graphContainer->activeSelf());
    EXPECT_FALSE(graph.noDataLabel1->activeSelf());

    // Choosing the learner who never played rebuilds the graph while it is shown.
    ProfileManager::SetCurrentStudent(1);
    // The scene is not loaded again: the same graph has to notice the new learner and rebuild
    // within one frame.
    eng_->Step(1.0 / 60);
    EXPECT_TRUE(graph.bars.empty());
    EXPECT_FALSE(graph.graphContainer->activeSelf());
    EXPECT_TRUE(graph.noDataLabel1->activeSelf());
    EXPECT_TRUE(graph.noDataLabel2->activeSelf());
    EXPECT_TRUE(graph.noDataImage->activeSelf());
    // An empty list of bars would not prove that the old column's objects are gone from the scene,
    // so the children are counted too.
    EXPECT_EQ(graph.graphContainer->transform().childCount(), 1);  // only the guide lines are left
}

}  // namespace
}  // namespace learners
