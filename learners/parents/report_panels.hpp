// The panels of the parents' reports on the current learner:
//  - StudentActivityPanel: missions completed today, in the last 7 and in the last 30 days, and
//    one row per exercise the learner has played, in any grade;
//  - ProgressStudentPanel / ProgressGradePanel: one row per skill category of the grade chosen
//    in the level controller, with the share of stars earned; a tap opens SkillProgressPanel,
//    the category's exercises with their completion and success rate.
// Panels only read the profile. They rebuild their rows each time they are shown, and again
// while shown when another learner is chosen or the language changes; they stop listening when
// hidden or destroyed, so no handler outlives its panel.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "learners/category.hpp"
#include "learners/profile.hpp"

namespace engine {
struct Template;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace learners {

class SkillProgressPanel;

// While a panel is shown: a rebuild on every change of learner or language.
class ReportRefresh {
public:
    void Listen(engine::Component& owner, std::function<void()> rebuild);
    void Stop();

private:
    int studentSubscription_ = 0;
    int languageSubscription_ = 0;
};

// Destroys every child of a container at the end of the frame and takes them out of its layout
// at once, so the new rows made in the same frame are the only ones laid out.
void ClearRows(engine::Transform& container);
// A copy of a row template under a container; throws std::logic_error naming the panel and
// the field when the template is missing.
engine::GameObject& MakeRow(const std::shared_ptr<engine::Template>& rowTemplate, engine::Transform& container,
                            const char* panel, const char* field);

class StudentActivityPanel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> todayMissionsDisplay;
    engine::Handle<engine::ui::Text> lastWeekMissionDisplay;
    engine::Handle<engine::ui::Text> lastMonthMissionDisplay;
    engine::Handle<engine::GameObject> exerciseDisplayContainer;
    std::shared_ptr<engine::Template> exerciseSessionDisplayPrefab;  // carries an ExerciseSessionDisplay
    // Optional: shown instead of the list while the learner has played nothing.
    engine::Handle<engine::GameObject> emptyListLabel;

    void OnEnable() override;
    void OnDisable() override;

    // Missions completed in the last `days` calendar days (today included) by the engine's clock.
    static int GetMissions(int days, const MissionCounts& missions);
    void Rebuild();
    void CreateNewDisplays(const Student* student);

private:
    ReportRefresh refresh_;
};

class ProgressGradePanel : public engine::Component {
public:
    // The grade's name in the title: "Pre-K", "Kindergarten" in the language.
    static constexpr int kPreKTitleTextId = 759;
    static constexpr int kKTitleTextId = 760;

    engine::Handle<engine::ui::Text> titleLabel;
    engine::Handle<engine::GameObject> activityProgressDisplayContainer;
    engine::Handle<SkillProgressPanel> skillProgressPanel;
    std::shared_ptr<engine::Template> activityProgressDisplayPrefab;  // carries an ActivityProgressDisplay
    // The entries of the grade shown, by category.
    OrderedMap<Category, ExerciseResults> categories;

    // The grade's name in the current language (the enumeration name for a grade without one).
    static std::string GradeTitle(Grade grade);
    // One row per category of the grade, in ascending category order.
    void Set(Grade grade, const ExerciseResults& exerciseResults);
    // Opens the skill panel on a category (with no rows when it has no entries).
    void OnCategoryClick(Category categoryClicked, Grade grade);
};

class ProgressStudentPanel : public engine::Component {
public:
    engine::Handle<ProgressGradePanel> myProgressGradePanel;

    void OnEnable() override;
    void OnDisable() override;
    // The grade chosen in the level controller of "GameManager" (PreK without one).
    void Rebuild();

private:
    ReportRefresh refresh_;
};

class SkillProgressPanel : public engine::Component {
public:
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Image> filledPercentImage;
    engine::Handle<engine::ui::Text> percentageLabel;
    engine::Handle<engine::ui::Text> titleLabel1;
    engine::Handle<engine::ui::Text> titleLabel2;
    engine::Handle<engine::GameObject> exerciseProgressDisplayContainer;
    std::shared_ptr<engine::Template> exerciseProgressDisplayPrefab;  // carries an ExerciseProgressDisplay

    // While shown, a change of language or learner shows the category again, with the
    // current learner's results.
    void OnEnable() override;
    void OnDisable() override;

    void Set(Category category, const ExerciseResults& results, Grade grade);
    // Hides the panel (its close button).
    void Close();

private:
    void Refresh();
    ReportRefresh refresh_;
    std::optional<std::pair<Category, Grade>> shown_;
};

}  // namespace learners
