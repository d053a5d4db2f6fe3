// The report panels in the grown-ups' scene on the fixture learner: the activity panel's mission
// figures and exercise rows, the progress panel's category rows and a skill's detail opened by a
// tap, a change of learner while shown, and panels that stop listening once gone.
#include "learners/parents/report_panels.hpp"

#include <gtest/gtest.h>

#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "foundation/language_controller.hpp"
#include "learners/menus/game_star_menu.hpp"
#include "learners/parents/report_rows.hpp"
#include "parents_fixture.hpp"

namespace learners {
namespace {

using engine::LogCapture;
using testing::CountWarnings;
using testing::FixtureStudent;
using testing::ParentsFixture;

// What a row shows, in plain values.
struct RowView {
    // An empty completion means the rate label is switched off, and an empty lastPlayed means the
    // row is not a session row.
    std::string name, completion, lastPlayed;
    bool check = false;
    int indicator = -1;  // the one enabled indicator, -1 for none or several
};

// Turns a row's widgets into plain values that can be compared with literals. The rate label is
// read only while enabled, so old text in a hidden label does not count as shown.
RowView View(const ExerciseDisplay& row) {
    RowView v;
    v.name = row.exerciseName->GetText();
    v.check = row.completedCheckMark->enabled();
    v.completion = row.completedRate->enabled() ? row.completedRate->GetText() : "";
    int on = 0;
    for (int i = 0; i < ExerciseDisplay::kIndicatorCount; ++i)
        if (row.successRateIndicator[size_t(i)]->enabled()) {
            v.indicator = i;
            ++on;
        }
    // Two lit indicators would otherwise pass as the last one found; this makes them fail like
    // none at all.
    if (on != 1) v.indicator = -1;
    if (auto* session = dynamic_cast<const ExerciseSessionDisplay*>(&row)) v.lastPlayed = session->lastTimePlayed->GetText();
    return v;
}

// Collects the active direct children that carry a T, in child order, so an index in a test is the
// row's place in the list. Hidden children are passed over.
template <class T>
std::vector<T*> Rows(engine::GameObject& container) {
    std::vector<T*> rows;
    for (int i = 0; i < container.transform().childCount(); ++i) {
        auto& child = container.transform().GetChild(i).gameObject();
        if (child.activeSelf())
            if (auto* row = child.GetComponent<T>()) rows.push_back(row);
    }
    return rows;
}

// Runs the report panels inside the parents' scene. A test sets the profile first and then calls
// LoadScene, so the activity panel fills itself from that learner; the test then reads the labels
// and images that the panel's handles point to. Both the profile's and the language's events reach
// the panels, so changes made from outside can be tested without a tap.
class ReportPanelsTest : public ParentsFixture {
protected:
    // The manager with its catalogue and scene loader has to exist before the scene is loaded. The
    // single frame afterwards lets the panels come up before they are read.
    void LoadScene(Grade grade = Grade::PreK) {
        MakeGameManager(grade);
        ASSERT_TRUE(eng_->world().LoadSceneNow("Scenes/ParentsMenu"));
        eng_->Step(1.0 / 60);
        activity = eng_->world().FindObjectOfType<StudentActivityPanel>();
        ASSERT_NE(activity, nullptr);
    }
    std::string Missions(const engine::Handle<engine::ui::Text>& label) { return label->GetText(); }

    // Null until LoadScene has run. The world owns the panel, so the pointer must not be used once
    // its canvas is destroyed.
    StudentActivityPanel* activity = nullptr;
};

TEST_F(ReportPanelsTest, ActivityShowsMissionsAndOneRowPerPlayedExerciseOfEitherGrade) {
    UseProfile({FixtureStudent()});
    LogCapture log;
    LoadScene();
    EXPECT_EQ(Missions(activity->todayMissionsDisplay), "2");
    EXPECT_EQ(Missions(activity->lastWeekMissionDisplay), "3");
    EXPECT_EQ(Missions(activity->lastMonthMissionDisplay), "15");

    auto rows = Rows<ExerciseSessionDisplay>(*activity->exerciseDisplayContainer);
    ASSERT_EQ(rows.size(), 4u);  // 1b, 2b, 3c of PreK and 1b of K; never the unknown PreK_9a_Circles
    struct Expected {
        const char* name;
        bool check;
        const char* completion;
        int indicator;
        const char* lastPlayed;
    };
    // Completion comes from stars and the indicator from rounds won, so they can differ: the K
    // exercise has 2 of 10 stars, hence 20%, but won 8 of 10 rounds, hence indicator 3. A complete
    // exercise shows its check mark in place of the percentage.
    const Expected expected[] = {
        {"Count to 5", true, "", 1, "Days since last played: 0"},      // 10 stars, 10 of 10
        {"Count to 10", false, "70%", 3, "Days since last played: 2"},  // 12 of 16 = 0.75
        {"Count to 20", false, "0%", 0, "Not played yet"},              // only a day key that names no day
        {"Count to 5", false, "20%", 3, "Days since last played: 1"},   // K: exactly 8 of 10
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        RowView v = View(*rows[i]);
        EXPECT_EQ(v.name, expected[i].name);
        EXPECT_EQ(v.check, expected[i].check);
        EXPECT_EQ(v.completion, expected[i].completion);
        EXPECT_EQ(v.indicator, expected[i].indicator);
        EXPECT_EQ(v.lastPlayed, expected[i].lastPlayed);
    }
    EXPECT_FALSE(activity->emptyListLabel->activeSelf());

    // A second build must replace the rows, not add four more, and must not repeat the warnings
    // counted below.
    activity->Rebuild();
    eng_->Step(1.0 / 60);
    EXPECT_EQ(Rows<ExerciseSessionDisplay>(*activity->exerciseDisplayContainer).size(), 4u);
    EXPECT_EQ(CountWarnings(log, "PreK_9a_Circles"), 1);
    EXPECT_EQ(CountWarnings(log, "\"13/45/2026\""), 1);
    EXPECT_EQ(CountWarnings(log, "\"someday\""), 1);
}

TEST_F(ReportPanelsTest, AnotherLearnerChosenWhileShownReplacesTheRows) {
    UseProfile({FixtureStudent(), Student{}});
    LoadScene();
    ASSERT_EQ(Rows<ExerciseSessionDisplay>(*activity->exerciseDisplayContainer).size(), 4u);

    // No tap is involved: the panel has to react to the profile's own event. The second learner is
    // a default Student with no results.
    ProfileManager::SetCurrentStudent(1);
    eng_->Step(1.0 / 60);
    EXPECT_TRUE(Rows<ExerciseSessionDisplay>(*activity->exerciseDisplayContainer).empty());
    // Rows passes over hidden children, so only the child count shows that the old rows are really
    // gone.
    EXPECT_EQ(activity->exerciseDisplayContainer->transform().childCount(), 0);
    EXPECT_TRUE(activity->emptyListLabel->activeSelf());
    EXPECT_EQ(Missions(activity->lastMonthMissionDisplay), "0");
}

TEST_F(ReportPanelsTest, ProgressListsEveryCategoryOfTheGradeAndATapOpensItsDetail) {
    UseProfile({FixtureStudent()});
    LoadScene();
    // The progress panel is a sibling of the activity panel, and it is reached through their
    // common parent because it is not shown yet.
    engine::Transform* progressTransform = activity->transform().parent()->Find("Progress");
    ASSERT_NE(progressTransform, nullptr);
    engine::GameObject* progressObject = &progressTransform->gameObject();
    activity->gameObject().SetActive(false);
    progressObject->SetActive(true);
    eng_->Step(1.0 / 60);
    auto* panel = progressObject->GetComponent<ProgressGradePanel>();
    EXPECT_EQ(panel->titleLabel->GetText(), "Pre-K");  // text 759, the grade in the language

    auto rows = Rows<ActivityProgressDisplay>(*panel->activityProgressDisplayContainer);
    // Every category of the grade gets a row, though the learner has entries in only three of
    // them.
    ASSERT_EQ(rows.size(), 14u);
    std::vector<std::string> percents;
    for (auto* row : rows) percents.push_back(row->percentageLabel->GetText());
    EXPECT_EQ(percents[0], "100%");
    EXPECT_EQ(percents[1], "70%");
    EXPECT_EQ(percents[2], "3%");
    EXPECT_EQ(percents[3], "0%");  // a category with no entry
    EXPECT_EQ(rows[3]->myCategory, Category::PreK_Comparing);
    // The bar's length is its right anchor, a share of the parent's width from 0 to 1, so 70% is
    // 0.7.
    EXPECT_FLOAT_EQ(rows[3]->filledImage->rectTransform().anchorMax().x, 0.0f);
    EXPECT_FLOAT_EQ(rows[1]->filledImage->rectTransform().anchorMax().x, 0.7f);

    // A finger on the third category opens its detail with its three exercises.
    engine::TestPlayer player(*eng_);
    ASSERT_TRUE(player.Tap(rows[2]->gameObject()));
    SkillProgressPanel& skill = *panel->skillProgressPanel;
    ASSERT_TRUE(skill.gameObject().activeSelf());
    auto skillRows = Rows<ExerciseProgressDisplay>(*skill.exerciseProgressDisplayContainer);
    ASSERT_EQ(skillRows.size(), 3u);
    EXPECT_EQ(skill.percentageLabel->GetText(), "3%");
    // The image takes the exact share of 1 in 30, while the label beside it shows whole percent.
    EXPECT_FLOAT_EQ(skill.filledPercentImage->fillAmount, 1.0f / 30);
    // PreK_3a has 1 of its 10 stars.
    EXPECT_FLOAT_EQ(skillRows[0]->completedBar->fillAmount, 0.1f);
    // PreK_3c was played only on a day whose key cannot be read, so it has no rate.
    EXPECT_EQ(View(*skillRows[2]).indicator, 0);

    // A category without entries: no rows, 0%.
    rows[3]->OnCategoryPress();
    // The panel is still open from the tap before, so its three earlier rows have to be cleared
    // when another category is chosen.
    eng_->Step(1.0 / 60);
    EXPECT_TRUE(Rows<ExerciseProgressDisplay>(*skill.exerciseProgressDisplayContainer).empty());
    EXPECT_EQ(skill.percentageLabel->GetText(), "0%");
}

TEST_F(ReportPanelsTest, TabsSwitchThePanelsAndARowsPlayButtonStartsItsExercise) {
    UseProfile({FixtureStudent()});
    LoadScene();
    engine::TestPlayer player(*eng_);
    engine::Transform& panels = *activity->transform().parent();
    // Looks the panel up by name under the common parent, which also finds it while it is
    // inactive.
    auto shown = [&](const char* name) { return panels.Find(name)->gameObject().activeSelf(); };
    ASSERT_TRUE(player.Tap("Canvas/Tabs/Progress"));
    EXPECT_TRUE(shown("Progress"));
    EXPECT_FALSE(shown("Activity"));
    ASSERT_TRUE(player.Tap("Canvas/Tabs/Players"));
    EXPECT_TRUE(shown("Players"));
    EXPECT_FALSE(shown("Progress"));
    ASSERT_TRUE(player.Tap("Canvas/Tabs/Activity"));
    ASSERT_TRUE(shown("Activity"));

    // The K row plays its exercise in its own grade.
    auto rows = Rows<ExerciseSessionDisplay>(*activity->exerciseDisplayContainer);
    ASSERT_EQ(rows.size(), 4u);
    // The fourth row belongs to K while the scene was loaded for PreK, so the button has to switch
    // the grade as well as choose the exercise.
    ASSERT_TRUE(player.Tap(rows[3]->startExerciseButton->gameObject()));
    auto* controller = GradeLevelController::OnGameManager();
    EXPECT_EQ(controller->actualGameKey, GameKey::K_1b_LearnToCount5);
    EXPECT_EQ(controller->grade, Grade::K);
    EXPECT_EQ(loader_->GetSceneType(), foundation::SceneType::LESSON);
}

TEST_F(ReportPanelsTest, PanelsStopListeningWhenHiddenOrDestroyed) {
    UseProfile({FixtureStudent(), Student{}});
    LoadScene();
    auto rows = Rows<ExerciseSessionDisplay>(*activity->exerciseDisplayContainer);
    ASSERT_FALSE(rows.empty());
    // A handle turns false once its object is destroyed, which makes it a probe for a rebuild.
    engine::Handle<ExerciseSessionDisplay> firstRow(rows.front());
    ASSERT_TRUE(ProfileManager::CurrentStudentUpdatedEvent().HasHandlers());

    // Hidden: a change of learner or language rebuilds nothing.
    activity->gameObject().SetActive(false);
    ProfileManager::SetCurrentStudent(0);
    foundation::LanguageController::LanguageUpdatedEvent().Raise();
    eng_->Step(1.0 / 60);
    // A rebuild replaces the rows, so a handle that still holds shows that the hidden panel
    // ignored both events.
    EXPECT_TRUE(firstRow);

    // Destroyed while shown (with the learner cards around them): no handler is left behind.
    activity->gameObject().SetActive(true);
    // Showing the panel again must subscribe it again; otherwise the check after the destruction
    // would prove nothing.
    ASSERT_TRUE(ProfileManager::CurrentStudentUpdatedEvent().HasHandlers());
    LogCapture log;
    eng_->world().DestroyImmediate(Find("Canvas"));
    // The event is static and outlives the scene, so a handler left behind would be called on a
    // destroyed panel by the next change.
    EXPECT_FALSE(ProfileManager::CurrentStudentUpdatedEvent().HasHandlers());
    ProfileManager::SetCurrentStudent(1);
    foundation::LanguageController::LanguageUpdatedEvent().Raise();
    eng_->Step(1.0 / 60);
    // Nothing may be logged while the events are raised with no panel left, and each entry found
    // is reported as its own failure.
    for (const auto& e : log.Entries()) ADD_FAILURE() << e.message;
}


// Goes forward one language, back again, and back once more past the start of the list, checking
// the labels and the profile's stored language along the way.
TEST_F(ReportPanelsTest, TheLanguagePickerChangesEveryLabelAndIsStoredInTheProfile) {
    foundation::LanguageController::SetProfileBinding({&ProfileManager::ProfileLanguage, &ProfileManager::SetLanguage});
    UseProfile({FixtureStudent()});
    LoadScene();
    engine::TestPlayer player(*eng_);
    auto text = [&](const char* path) { return eng_->world().Find(path)->GetComponent<engine::ui::Text>()->GetText(); };
    // The label is remembered as first shown, so the way back to English can be compared with it
    // without repeating the text here.
    const std::string english = text("Canvas/Tabs/Activity/Label");
    EXPECT_EQ(text("Canvas/Tabs/Language/Name"), "English");
    ASSERT_TRUE(player.Tap("Canvas/Tabs/Language/Next"));
    EXPECT_EQ(text("Canvas/Tabs/Language/Name"), "Español");
    EXPECT_NE(text("Canvas/Tabs/Activity/Label"), english);
    EXPECT_EQ(ProfileManager::ProfileLanguage(), engine::SystemLanguage::Spanish);
    ASSERT_TRUE(player.Tap("Canvas/Tabs/Language/Previous"));
    EXPECT_EQ(text("Canvas/Tabs/Activity/Label"), english);
    ASSERT_TRUE(player.Tap("Canvas/Tabs/Language/Previous"));  // before the first: the last
    EXPECT_EQ(ProfileManager::ProfileLanguage(), engine::SystemLanguage::Portuguese);
    // This fixture has no tear-down of its own to clear the static binding, so the test does it.
    foundation::LanguageController::SetProfileBinding({});
}

}  // namespace
}  // namespace learners
