// The rows of the parents' reports. An exercise row (ExerciseDisplay and its two kinds) shows
// one exercise of the learner: its name, completion (a percentage, or a check mark once every
// star is earned), a success-rate indicator and a play button that starts the exercise. The
// category row (ActivityProgressDisplay) shows one skill category of a grade with its share of
// stars, and opens the category's detail when tapped.
//
// Rows are made fresh from their templates by the panels each time a panel is shown; their Set
// operations fill them once. Every display field is optional: a field left empty is skipped.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "learners/category.hpp"
#include "learners/parents/report_figures.hpp"
#include "learners/profile.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace learners {

class GameStarMenu;

class ExerciseDisplay : public engine::Component {
public:
    static constexpr int kIndicatorCount = 5;

    engine::Handle<engine::ui::Text> exerciseName;
    // [0] never attempted, [1] above 0.9, [2] above 0.8, [3] above 0.6, [4] the rest. The
    // template has all five disabled; the one that applies is enabled.
    std::vector<engine::Handle<engine::ui::Image>> successRateIndicator =
        std::vector<engine::Handle<engine::ui::Image>>(kIndicatorCount);
    engine::Handle<engine::ui::Image> completedCheckMark;
    engine::Handle<engine::ui::Text> completedRate;
    engine::Handle<GameStarMenu> startExerciseButton;  // the row's play button

    // See reports::SuccessRate: kNoRate (-1) when the history holds no attempt.
    static float GetSuccessRate(const DailyHistory& results);
    // Enables the indicator of the history's rate and disables the other four.
    static void FillSuccessRateIndicator(const DailyHistory& results,
                                         const std::vector<engine::Handle<engine::ui::Image>>& indicators);
    // The exercise's localised name; throws std::out_of_range when the catalogue does not list it.
    static std::string GetExerciseDisplayName(GameKey gameKey, Grade grade);
    // Check mark when complete, else the percentage (for example "70%").
    void SetCompleted(const reports::Completion& completed);

protected:
    // Name, completion, indicator and play button: what both row kinds share.
    void FillCommon(GameKey gameKey, Grade grade, int currentStar, const DailyHistory& results);
};

// A row of the skill panel: adds a completion bar.
class ExerciseProgressDisplay : public ExerciseDisplay {
public:
    engine::Handle<engine::ui::Image> completedBar;

    void Set(GameKey gameKey, Grade grade, int currentStar, const DailyHistory& results);
};

// A row of the activity list: adds the category's icon and the days since it was last played.
class ExerciseSessionDisplay : public ExerciseDisplay {
public:
    static constexpr int kDaysSinceTextId = 721;  // "%" stands for the number of days
    static constexpr int kNotPlayedTextId = 722;

    engine::Handle<engine::ui::Image> categoryIcon;
    engine::Handle<engine::ui::Text> lastTimePlayed;

    void Set(Grade grade, GameKey gameKey, int currentStar, const DailyHistory& results);
};

// A category row of the progress panel; the object carries a button.
class ActivityProgressDisplay : public engine::Component {
public:
    using CallBack = std::function<void(Category, Grade)>;

    engine::Handle<engine::ui::Image> backGround;  // takes the category's colour
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Text> nameLabel;
    engine::Handle<engine::ui::Image> filledImage;  // the bar: its right anchor is the share of stars
    engine::Handle<engine::ui::Text> percentageLabel;
    Category myCategory = Category::PreK_Numbers_and_counting_up_to_5;
    Grade myGrade = Grade::PreK;

    // Fills the row; progress is [stars, possible], none for a category without entries.
    void Set(Category category, Grade grade, std::optional<reports::StarSum> progress, CallBack callBack);
    // The row's tap: the callback with the row's category and grade.
    void OnCategoryPress();

private:
    CallBack categoryCallBack;
    int clickListener_ = 0;
};

}  // namespace learners
