/*
 * Gives the engine's type registry a string name for each component type of the parents' area and,
 * where a type has data to bind, a field name for each listed member. RegisterParentsTypes runs
 * straight through: each call passes the type's name and usually a lambda that ties field names to
 * member pointers through a TypeBuilder. Derived types name their base by string, and the two
 * bases registered here come before the types built on them. It creates no components and keeps no
 * state outside the registry.
 */
#include "learners/parents/parents_types.hpp"

#include "engine/document.hpp"
#include "engine/motion/animator.hpp"
#include "engine/registry.hpp"
#include "engine/resource_field.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "learners/menus/costume_chooser.hpp"
#include "learners/menus/game_star_menu.hpp"
#include "learners/parents/last_sessions_graph.hpp"
#include "learners/parents/parental_gate.hpp"
#include "learners/parents/player_buttons.hpp"
#include "learners/parents/report_panels.hpp"
#include "learners/parents/report_rows.hpp"

namespace learners {

// The strings are separate from the members they name: the compiler checks the member pointers but
// not the text. After a member is renamed, its registered name stays the old one until the literal
// is edited too, and swapping two literals still compiles.
void RegisterParentsTypes() {
    auto& r = engine::TypeRegistry::Get();

    // The gate.
    r.Register<ParentalController>("ParentalController", [](engine::TypeBuilder<ParentalController>& b) {
        // These two fields belong to the base of both gate variants below, which therefore state a
        // Base instead of listing them again. The leading underscore of _animNumeros is part of
        // the registered name.
        b.Field("solution", &ParentalController::solution).Field("_animNumeros", &ParentalController::_animNumeros);
    });
    r.Register<ParentalGateUnlockExercise>(
        "ParentalGateUnlockExercise", [](engine::TypeBuilder<ParentalGateUnlockExercise>& b) {
            // The base is given as text, so it has to match the name used in the base's own
            // registration above.
            b.Base("ParentalController").Field("activateOnGatePass", &ParentalGateUnlockExercise::activateOnGatePass);
        });
    r.Register<ParentalGateOpenLink>("ParentalGateOpenLink", [](engine::TypeBuilder<ParentalGateOpenLink>& b) {
        b.Base("ParentalController").Field("address", &ParentalGateOpenLink::address);
    });
    r.Register<ParentalGateKey>("ParentalGateKey", [](engine::TypeBuilder<ParentalGateKey>& b) {
        // ParentalGateButton also has a field called gate. Each name is given to the builder of
        // its own type, so the two bind to different members.
        b.Field("digit", &ParentalGateKey::digit).Field("gate", &ParentalGateKey::gate);
    });
    // Registered by name alone: without a builder lambda, no base and no field is declared for it
    // here.
    r.Register<ParentalGateClose>("ParentalGateClose");
    r.Register<ParentalGateButton>("ParentalGateButton", [](engine::TypeBuilder<ParentalGateButton>& b) {
        b.Field("gate", &ParentalGateButton::gate)
            .Field("gateTemplate", &ParentalGateButton::gateTemplate)
            .Field("parentsPanel", &ParentalGateButton::parentsPanel);
    });

    // The player screen.
    r.Register<CostumeChooserButton>("CostumeChooserButton", [](engine::TypeBuilder<CostumeChooserButton>& b) {
        // CostumeChooserButton::Open throws when this handle resolves to nothing, so it has to be
        // set on any button that can be clicked.
        b.Field("chooser", &CostumeChooserButton::chooser);
    });
    r.Register<ClosePanelButton>("ClosePanelButton", [](engine::TypeBuilder<ClosePanelButton>& b) {
        // This one may stay unset, because ClosePanelButton::Close then looks for a popup or panel
        // above the button.
        b.Field("panel", &ClosePanelButton::panel);
    });

    // Report rows.
    r.Register<ExerciseDisplay>("ExerciseDisplay", [](engine::TypeBuilder<ExerciseDisplay>& b) {
        // The fields common to both kinds of exercise row are bound once here; the next two types
        // add only their own.
        b.Field("exerciseName", &ExerciseDisplay::exerciseName)
            .Field("successRateIndicator", &ExerciseDisplay::successRateIndicator)
            .Field("completedCheckMark", &ExerciseDisplay::completedCheckMark)
            .Field("completedRate", &ExerciseDisplay::completedRate)
            .Field("startExerciseButton", &ExerciseDisplay::startExerciseButton);
    });
    r.Register<ExerciseProgressDisplay>("ExerciseProgressDisplay", [](engine::TypeBuilder<ExerciseProgressDisplay>& b) {
        b.Base("ExerciseDisplay").Field("completedBar", &ExerciseProgressDisplay::completedBar);
    });
    r.Register<ExerciseSessionDisplay>("ExerciseSessionDisplay", [](engine::TypeBuilder<ExerciseSessionDisplay>& b) {
        b.Base("ExerciseDisplay")
            .Field("categoryIcon", &ExerciseSessionDisplay::categoryIcon)
            .Field("lastTimePlayed", &ExerciseSessionDisplay::lastTimePlayed);
    });
    r.Register<ActivityProgressDisplay>("ActivityProgressDisplay", [](engine::TypeBuilder<ActivityProgressDisplay>& b) {
        b.Field("backGround", &ActivityProgressDisplay::backGround)
            .Field("icon", &ActivityProgressDisplay::icon)
            .Field("nameLabel", &ActivityProgressDisplay::nameLabel)
            .Field("filledImage", &ActivityProgressDisplay::filledImage)
            .Field("percentageLabel", &ActivityProgressDisplay::percentageLabel);
    });

    // Report panels.
    r.Register<StudentActivityPanel>("StudentActivityPanel", [](engine::TypeBuilder<StudentActivityPanel>& b) {
        // The three mission labels receive the counts for 1, 7 and 30 days. The container is
        // required on every rebuild and the row template as soon as there is a row to make, while
        // emptyListLabel may be left out.
        b.Field("todayMissionsDisplay", &StudentActivityPanel::todayMissionsDisplay)
            .Field("lastWeekMissionDisplay", &StudentActivityPanel::lastWeekMissionDisplay)
            .Field("lastMonthMissionDisplay", &StudentActivityPanel::lastMonthMissionDisplay)
            .Field("exerciseDisplayContainer", &StudentActivityPanel::exerciseDisplayContainer)
            .Field("exerciseSessionDisplayPrefab", &StudentActivityPanel::exerciseSessionDisplayPrefab)
            .Field("emptyListLabel", &StudentActivityPanel::emptyListLabel);
    });
    r.Register<ProgressGradePanel>("ProgressGradePanel", [](engine::TypeBuilder<ProgressGradePanel>& b) {
        // The panel's per-category results are not bound, since they are worked out again on each
        // Set. A missing skillProgressPanel shows up only when a category is clicked, not when the
        // rows are built.
        b.Field("titleLabel", &ProgressGradePanel::titleLabel)
            .Field("activityProgressDisplayContainer", &ProgressGradePanel::activityProgressDisplayContainer)
            .Field("skillProgressPanel", &ProgressGradePanel::skillProgressPanel)
            .Field("activityProgressDisplayPrefab", &ProgressGradePanel::activityProgressDisplayPrefab);
    });
    r.Register<ProgressStudentPanel>("ProgressStudentPanel", [](engine::TypeBuilder<ProgressStudentPanel>& b) {
        b.Field("myProgressGradePanel", &ProgressStudentPanel::myProgressGradePanel);
    });
    r.Register<SkillProgressPanel>("SkillProgressPanel", [](engine::TypeBuilder<SkillProgressPanel>& b) {
        // Both title labels are filled with the same category name. The category and grade last
        // shown are runtime state and have no field here.
        b.Field("icon", &SkillProgressPanel::icon)
            .Field("filledPercentImage", &SkillProgressPanel::filledPercentImage)
            .Field("percentageLabel", &SkillProgressPanel::percentageLabel)
            .Field("titleLabel1", &SkillProgressPanel::titleLabel1)
            .Field("titleLabel2", &SkillProgressPanel::titleLabel2)
            .Field("exerciseProgressDisplayContainer", &SkillProgressPanel::exerciseProgressDisplayContainer)
            .Field("exerciseProgressDisplayPrefab", &SkillProgressPanel::exerciseProgressDisplayPrefab);
    });

    // The recent-days graph.
    r.Register<UIGraph>("UIGraph", [](engine::TypeBuilder<UIGraph>& b) { b.Base("MeshGraphic"); });
    r.Register<LastSessionsGraphBar>("LastSessionsGraphBar", [](engine::TypeBuilder<LastSessionsGraphBar>& b) {
        b.Field("weekDayLabel", &LastSessionsGraphBar::weekDayLabel)
            .Field("monthDayLabel", &LastSessionsGraphBar::monthDayLabel)
            .Field("starNumberLabel", &LastSessionsGraphBar::starNumberLabel)
            .Field("percentLabel", &LastSessionsGraphBar::percentLabel)
            .Field("dot", &LastSessionsGraphBar::dot);
    });
    r.Register<LastSessionsGraph>("LastSessionsGraph", [](engine::TypeBuilder<LastSessionsGraph>& b) {
        b.Field("dayAmount", &LastSessionsGraph::dayAmount)
            .Field("dotPrefab", &LastSessionsGraph::dotPrefab)
            .Field("graphContainer", &LastSessionsGraph::graphContainer)
            .Field("graph", &LastSessionsGraph::graph)
            .Field("noDataLabel1", &LastSessionsGraph::noDataLabel1)
            .Field("noDataLabel2", &LastSessionsGraph::noDataLabel2)
            .Field("noDataImage", &LastSessionsGraph::noDataImage);
    });
}

}  // namespace learners
