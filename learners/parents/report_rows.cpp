/*
 * Fills the rows of the parents' reports from a learner's records. Both kinds of exercise row go
 * through FillCommon for the name, completion, indicator and play button, then add their own bar,
 * or their icon and day count. The category row keeps its category, grade and callback in Set, and
 * a tap on its button hands them back through OnCategoryPress. Exercise names and categories come
 * from the catalogue, which must exist before an exercise row is filled.
 */
#include "learners/parents/report_rows.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/language_controller.hpp"
#include "learners/category_icons.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/menus/game_star_menu.hpp"
#include "learners/parents/report_text.hpp"

namespace learners {
using report_ui::Show;
using report_ui::Catalogue;

float ExerciseDisplay::GetSuccessRate(const DailyHistory& results) { return reports::SuccessRate(results); }

void ExerciseDisplay::FillSuccessRateIndicator(const DailyHistory& results,
                                               const std::vector<engine::Handle<engine::ui::Image>>& indicators) {
    int chosen = reports::SuccessIndicator(GetSuccessRate(results));
    // The whole list is walked, so an indicator enabled earlier goes out when another applies. If
    // the chosen index lies past a shorter list, none is lit.
    for (size_t i = 0; i < indicators.size(); ++i)
        if (auto* image = indicators[i].Get()) image->SetEnabled(int(i) == chosen);
}

std::string ExerciseDisplay::GetExerciseDisplayName(GameKey gameKey, Grade grade) {
    return foundation::LanguageController::GetText(Catalogue().GetTextIndex(gameKey, grade));
}

void ExerciseDisplay::SetCompleted(const reports::Completion& completed) {
    if (auto* rate = completedRate.Get()) {
        // The percentage and the check mark get opposite states, so a row with both fields wired
        // shows exactly one of them.
        rate->SetEnabled(!completed.complete);
        if (!completed.complete) rate->SetText(reports::PercentText(completed.percent));
    }
    if (auto* check = completedCheckMark.Get()) check->SetEnabled(completed.complete);
}

void ExerciseDisplay::FillCommon(GameKey gameKey, Grade grade, int currentStar, const DailyHistory& results) {
    Show(exerciseName, GetExerciseDisplayName(gameKey, grade));
    SetCompleted(reports::CompletionOf(currentStar, GradeLevelController::maxStars));
    FillSuccessRateIndicator(results, successRateIndicator);
    if (auto* play = startExerciseButton.Get()) play->Set(gameKey, grade);
}

void ExerciseProgressDisplay::Set(GameKey gameKey, Grade grade, int currentStar, const DailyHistory& results) {
    FillCommon(gameKey, grade, currentStar, results);
    // The fill comes from the same stars and maximum as the percentage in FillCommon, so bar and
    // label cannot disagree.
    if (auto* bar = completedBar.Get())
        bar->fillAmount = reports::CompletionOf(currentStar, GradeLevelController::maxStars).fill;
}

void ExerciseSessionDisplay::Set(Grade grade, GameKey gameKey, int currentStar, const DailyHistory& results) {
    FillCommon(gameKey, grade, currentStar, results);
    // Without an icon set for the grade, the sprite and colour stay as the template has them.
    if (auto* image = categoryIcon.Get())
        if (auto icons = CategoryIcons::Load(grade)) {
            // The icons are drawn in white and greys for the category colour to tint them.
            Category category = Catalogue().GetCategory(grade, gameKey);
            image->sprite = icons->GetIcon(category);
            image->color = icons->GetColor(category);
        }
    if (auto* label = lastTimePlayed.Get()) {
        auto days = reports::DaysSinceLastPlayed(results, engine::Engine::Current().clock().Now());
        if (!days) {
            label->SetText(foundation::LanguageController::GetText(kNotPlayedTextId));
        } else {
            std::string text = foundation::LanguageController::GetText(kDaysSinceTextId);
            std::string number = std::to_string(*days);
            // The search resumes behind the inserted digits: "% days" with 12 becomes "12 days"
            // and goes on at position 2. A text without "%" is shown unchanged.
            for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + number.size()))
                text.replace(at, 1, number);
            label->SetText(text);
        }
    }
}

void ActivityProgressDisplay::Set(Category category, Grade grade, std::optional<reports::StarSum> progress,
                                  CallBack callBack) {
    myCategory = category;
    myGrade = grade;
    auto icons = CategoryIcons::Load(grade);
    // White stands in for the bar and background when the grade has no icon set.
    engine::Color color = icons ? icons->GetColor(category) : engine::Color::White();
    if (auto* image = icon.Get(); image && icons) image->sprite = icons->GetIcon(category);

    int percent = progress ? reports::PercentOf(progress->stars, progress->possible) : 0;
    // The test for possible stars prevents a division by zero; 7 of 20 stars give a share of 0.35,
    // and no entries give 0.
    float share = progress && progress->possible > 0 ? float(progress->stars) / float(progress->possible) : 0.0f;
    if (auto* bar = filledImage.Get()) {
        bar->color = color;  // the category's own colour: halved, it reads as brown on the light frame
        auto& rt = bar->rectTransform();
        // Only the right anchor moves, so the bar scales with its parent's width; the height
        // anchor is written back as it was.
        rt.SetAnchorMax({share, rt.anchorMax().y});
    }
    Show(percentageLabel, reports::PercentText(percent));
    if (auto* bg = backGround.Get()) bg->color = color;
    Show(nameLabel, foundation::LanguageController::GetCategoryText(int(category)));

    categoryCallBack = std::move(callBack);
    // A listener id of 0 means none is registered yet. A repeated Set therefore swaps the callback
    // without adding a second listener, which would run it twice per tap.
    if (auto* button = GetComponent<engine::ui::Button>(); button && clickListener_ == 0)
        clickListener_ = button->onClick.AddListener([this] { OnCategoryPress(); }, this);
}

void ActivityProgressDisplay::OnCategoryPress() {
    if (categoryCallBack) categoryCallBack(myCategory, myGrade);
}

}  // namespace learners
