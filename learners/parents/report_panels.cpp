/*
 * Fills the report panels with rows made from the current learner's results. The activity and
 * student progress panels rebuild when enabled and then, through ReportRefresh, again on each
 * student or language change; a rebuild empties the container and makes new rows from a template.
 * ProgressStudentPanel picks the grade and hands its results to ProgressGradePanel, which groups
 * them by category and passes one group to SkillProgressPanel when its row is clicked. Missing
 * containers, row templates or row components end in a std::logic_error.
 */
#include "learners/parents/report_panels.hpp"

#include <stdexcept>

#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/language_controller.hpp"
#include "learners/category_icons.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/parents/report_figures.hpp"
#include "learners/parents/report_rows.hpp"
#include "learners/parents/report_text.hpp"
#include "learners/profile_manager.hpp"

namespace learners {
using report_ui::Show;
using report_ui::Catalogue;
namespace {

engine::Transform& ContainerOf(const engine::Handle<engine::GameObject>& container, const char* panel,
                               const char* field) {
    // The callers ask for the container before they clear or create rows, so a missing one stops
    // the work with the old rows untouched.
    if (auto* o = container.Get()) return o->transform();
    throw std::logic_error(std::string(panel) + ": no " + field + " to put the rows in");
}

}  // namespace

void ReportRefresh::Listen(engine::Component& owner, std::function<void()> rebuild) {
    // Drops earlier subscriptions first; otherwise a second Listen would overwrite their ids and
    // they could no longer be removed.
    Stop();
    engine::Handle<engine::Object> self(&owner);
    // The event's int is ignored because the rebuild functions ask ProfileManager for the current
    // student themselves.
    studentSubscription_ = ProfileManager::CurrentStudentUpdatedEvent().Add([rebuild](int) { rebuild(); }, self);
    languageSubscription_ = foundation::LanguageController::LanguageUpdatedEvent().Subscribe(rebuild, self);
}

void ReportRefresh::Stop() {
    // With no current engine the events are not touched and the stored ids stay as they are.
    if (!engine::Engine::CurrentOrNull()) return;
    // An id of 0 means not subscribed, which makes a repeated Stop harmless.
    if (studentSubscription_) ProfileManager::CurrentStudentUpdatedEvent().Remove(studentSubscription_);
    if (languageSubscription_) foundation::LanguageController::LanguageUpdatedEvent().Unsubscribe(languageSubscription_);
    studentSubscription_ = languageSubscription_ = 0;
}

void ClearRows(engine::Transform& container) {
    // The rows are gathered before any is destroyed, so the loop over child indices does not
    // depend on when a destroyed child leaves the container.
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < container.childCount(); ++i) rows.push_back(&container.GetChild(i).gameObject());
    for (auto* row : rows) {
        // Switching the row off first hides it at once, whenever the destruction itself takes
        // effect.
        row->SetActive(false);
        row->world()->Destroy(row);
    }
}

engine::GameObject& MakeRow(const std::shared_ptr<engine::Template>& rowTemplate, engine::Transform& container,
                            const char* panel, const char* field) {
    if (!rowTemplate || !rowTemplate->root) throw std::logic_error(std::string(panel) + ": no row template in " + field);
    return *container.gameObject().world()->Instantiate(*rowTemplate->root, &container);
}

// ---- Activity ----

int StudentActivityPanel::GetMissions(int days, const MissionCounts& missions) {
    return reports::MissionsInLastDays(days, missions, engine::Engine::Current().clock().Now());
}

void StudentActivityPanel::OnEnable() {
    // Rebuilding comes before listening, so if it throws, no subscription has been made.
    Rebuild();
    refresh_.Listen(*this, [this] { Rebuild(); });
}

void StudentActivityPanel::OnDisable() { refresh_.Stop(); }

void StudentActivityPanel::Rebuild() {
    const Student* student = ProfileManager::CurrentStudent();
    // Stands in when there is no student, so all three counts come out as 0.
    MissionCounts none;
    const MissionCounts& completed = student ? student->completedMissions : none;
    // The three periods overlap: a mission completed today counts in each label, one from ten days
    // ago only in the last.
    Show(todayMissionsDisplay, std::to_string(GetMissions(1, completed)));
    Show(lastWeekMissionDisplay, std::to_string(GetMissions(7, completed)));
    Show(lastMonthMissionDisplay, std::to_string(GetMissions(30, completed)));
    CreateNewDisplays(student);
}

void StudentActivityPanel::CreateNewDisplays(const Student* student) {
    engine::Transform& container = ContainerOf(exerciseDisplayContainer, "StudentActivityPanel", "exerciseDisplayContainer");
    ClearRows(container);
    std::vector<reports::ExerciseEntry> played;
    // The catalogue is asked for only when the student has results, so an empty record can be
    // shown without it.
    if (student && !student->exerciseResults.empty()) played = reports::PlayedExercises(*student, Catalogue());
    // The label also appears when there is no student, as played is empty then too.
    if (auto* empty = emptyListLabel.Get()) empty->SetActive(played.empty());
    for (const auto& entry : played) {
        engine::GameObject& row = MakeRow(exerciseSessionDisplayPrefab, container, "StudentActivityPanel",
                                          "exerciseSessionDisplayPrefab");
        auto* display = row.GetComponent<ExerciseSessionDisplay>();
        if (!display) throw std::logic_error("StudentActivityPanel: the row template has no ExerciseSessionDisplay");
        display->Set(entry.grade, entry.gameKey, entry.result->starLevel, entry.result->history);
    }
}

// ---- Progress ----

void ProgressStudentPanel::OnEnable() {
    Rebuild();
    refresh_.Listen(*this, [this] { Rebuild(); });
}

void ProgressStudentPanel::OnDisable() { refresh_.Stop(); }

void ProgressStudentPanel::Rebuild() {
    auto* panel = myProgressGradePanel.Get();
    if (!panel) throw std::logic_error("ProgressStudentPanel: no myProgressGradePanel to fill");
    auto* controller = GradeLevelController::OnGameManager();
    // Without a grade controller the panel falls back to PreK.
    Grade grade = controller ? controller->grade : Grade::PreK;
    ExerciseResults none;
    const Student* student = ProfileManager::CurrentStudent();
    // The pointer is null when there is no student or no entry for this grade; the grade panel
    // then gets an empty set and still shows its categories.
    const ExerciseResults* results = student ? student->exerciseResults.get(grade) : nullptr;
    panel->Set(grade, results ? *results : none);
}

std::string ProgressGradePanel::GradeTitle(Grade grade) {
    switch (grade) {
        case Grade::PreK: return foundation::LanguageController::GetText(kPreKTitleTextId);
        case Grade::K: return foundation::LanguageController::GetText(kKTitleTextId);
        default: return std::string(GradeName(grade));  // a grade without content has no text
    }
}

void ProgressGradePanel::Set(Grade grade, const ExerciseResults& exerciseResults) {
    Show(titleLabel, GradeTitle(grade));
    engine::Transform& container =
        ContainerOf(activityProgressDisplayContainer, "ProgressGradePanel", "activityProgressDisplayContainer");
    ClearRows(container);
    reports::GradeProgress progress =
        reports::ProgressByCategory(grade, exerciseResults, Catalogue(), GradeLevelController::maxStars);
    // Kept for OnCategoryClick, which runs later, when the local progress is gone.
    categories = progress.byCategory;
    // The row callbacks hold a handle instead of this, so a click that arrives after the panel is
    // gone does nothing.
    engine::Handle<ProgressGradePanel> self(this);
    // Goes through the grade's categories, not the computed sums, so a category without results
    // still gets its row, with nullopt as its sum.
    for (Category category : reports::CategoriesOf(grade)) {
        engine::GameObject& row = MakeRow(activityProgressDisplayPrefab, container, "ProgressGradePanel",
                                          "activityProgressDisplayPrefab");
        auto* display = row.GetComponent<ActivityProgressDisplay>();
        if (!display) throw std::logic_error("ProgressGradePanel: the row template has no ActivityProgressDisplay");
        const reports::StarSum* sum = progress.sums.get(category);
        display->Set(category, grade, sum ? std::optional(*sum) : std::nullopt, [self](Category c, Grade g) {
            if (auto* panel = self.Get()) panel->OnCategoryClick(c, g);
        });
    }
}

void ProgressGradePanel::OnCategoryClick(Category categoryClicked, Grade grade) {
    auto* panel = skillProgressPanel.Get();
    if (!panel) throw std::logic_error("ProgressGradePanel: no skillProgressPanel to open");
    // The panel is activated before it is filled. Its OnEnable only subscribes and does not
    // rebuild, so the category from last time is not built again first.
    panel->gameObject().SetActive(true);
    ExerciseResults none;
    const ExerciseResults* results = categories.get(categoryClicked);
    panel->Set(categoryClicked, results ? *results : none, grade);
}

void SkillProgressPanel::OnEnable() {
    refresh_.Listen(*this, [this] { Refresh(); });
}

void SkillProgressPanel::OnDisable() { refresh_.Stop(); }

void SkillProgressPanel::Refresh() {
    // Nothing has been shown until the first Set, so an event arriving before that has nothing to
    // redraw.
    if (!shown_) return;
    // Copies the pair, because the Set call below assigns shown_ again.
    auto [category, grade] = *shown_;
    ExerciseResults none;
    const Student* student = ProfileManager::CurrentStudent();
    const ExerciseResults* all = student ? student->exerciseResults.get(grade) : nullptr;
    // Grouped afresh from the current student instead of reusing what Set was given, so a change
    // of learner or of star levels is picked up.
    reports::GradeProgress progress =
        reports::ProgressByCategory(grade, all ? *all : none, Catalogue(), GradeLevelController::maxStars);
    const ExerciseResults* results = progress.byCategory.get(category);
    Set(category, results ? *results : none, grade);
}

void SkillProgressPanel::Set(Category category, const ExerciseResults& results, Grade grade) {
    shown_ = std::pair{category, grade};
    // The image keeps its present sprite when the grade's icons cannot be loaded.
    if (auto* image = icon.Get())
        if (auto icons = CategoryIcons::Load(grade)) image->sprite = icons->GetIcon(category);
    std::string name = foundation::LanguageController::GetCategoryText(int(category));
    Show(titleLabel1, name);
    Show(titleLabel2, name);
    engine::Transform& container =
        ContainerOf(exerciseProgressDisplayContainer, "SkillProgressPanel", "exerciseProgressDisplayContainer");
    ClearRows(container);
    int stars = 0, possible = 0;
    for (const auto& [key, result] : results) {
        // Every exercise adds the full maxStars, played or not. If maxStars were 10, three rows
        // with 7, 3 and 2 stars would make 12 of 30, shown as 40% with a fill of 0.4.
        possible += GradeLevelController::maxStars;
        stars += result.starLevel;
        engine::GameObject& row = MakeRow(exerciseProgressDisplayPrefab, container, "SkillProgressPanel",
                                          "exerciseProgressDisplayPrefab");
        auto* display = row.GetComponent<ExerciseProgressDisplay>();
        if (!display) throw std::logic_error("SkillProgressPanel: the row template has no ExerciseProgressDisplay");
        display->Set(key, grade, result.starLevel, result.history);
    }
    Show(percentageLabel, reports::PercentText(reports::PercentOf(stars, possible)));
    // With no rows possible is 0; the test avoids the division and leaves the bar empty, matching
    // the 0% that PercentOf gives.
    if (auto* fill = filledPercentImage.Get()) fill->fillAmount = possible > 0 ? float(stars) / float(possible) : 0.0f;
}

// Only hides the panel: shown_ keeps its category and grade.
void SkillProgressPanel::Close() { gameObject().SetActive(false); }

}  // namespace learners
