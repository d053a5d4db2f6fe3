// The recent-days graph of the parents' area: the current learner's most recent play days, one
// column per day (weekday initial, day of the month, stars of the day, success percentage and a
// dot at the height of that percentage), with a filled area chart through the daily rates
// behind the dots. It is rebuilt each time it is shown, and while shown when another learner is
// chosen or the language changes.
//
// LastSessionsGraph makes the columns (LastSessionsGraphBar) side by side in its container,
// oldest on the left; UIGraph draws the filled area. The area needs the columns laid out, so it
// is stretched from the first dot's centre to the last one's at the end of the frame that made
// them; its vertical extent is set in the scene to match the columns' dot area.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/image.hpp"
#include "learners/parents/report_figures.hpp"
#include "learners/parents/report_panels.hpp"

namespace engine {
struct Template;
namespace ui {
class Text;
}
}  // namespace engine

namespace learners {

// A filled area between the polyline through `positions` (0 = bottom edge, 1 = top edge, spread
// evenly from the left edge to the right edge) and the bottom edge of its rectangle.
class UIGraph : public engine::ui::MeshGraphic {
public:
    std::vector<float> positions;

    // Replaces the values; the next frame draws them.
    void SetPositions(std::vector<float> newPositions) { positions = std::move(newPositions); }

    // The mesh for values over a rectangle (local units): a top and a bottom vertex per value,
    // two triangles per step. Nothing for fewer than two values.
    static void BuildMesh(const std::vector<float>& values, engine::Rect rect,
                          std::vector<engine::render::Vertex>& vertices, std::vector<int>& indices);

protected:
    void OnPopulateMesh(std::vector<engine::render::Vertex>& vertices, std::vector<int>& indices) const override;
};

// One day's column. The dot is a child whose vertical anchors place it in the column.
class LastSessionsGraphBar : public engine::Component {
public:
    engine::Handle<engine::ui::Text> weekDayLabel;
    engine::Handle<engine::ui::Text> monthDayLabel;
    engine::Handle<engine::ui::Text> starNumberLabel;
    engine::Handle<engine::ui::Text> percentLabel;
    engine::Handle<engine::GameObject> dot;

    // percent 0..1, the day's key, the stars of the day.
    void Set(float percent, const std::string& dateString, int starLevel);
    // The centre of the dot in world units (where the area's value for this day lies).
    engine::Vec3 DotCenter() const;
    // The day's initial in Spanish ("domingo" ... "sábado" give D L M M J V S).
    static std::string DayOfWeekInitialSpanish(const engine::DateTime& date);
};

class LastSessionsGraph : public engine::Component {
public:
    int dayAmount = 7;
    std::shared_ptr<engine::Template> dotPrefab;  // one day's column; carries a LastSessionsGraphBar
    engine::Handle<engine::GameObject> graphContainer;
    engine::Handle<UIGraph> graph;
    engine::Handle<engine::GameObject> noDataLabel1;
    engine::Handle<engine::GameObject> noDataLabel2;
    engine::Handle<engine::GameObject> noDataImage;

    std::vector<engine::Handle<LastSessionsGraphBar>> bars;

    void OnEnable() override;
    void OnDisable() override;
    void Rebuild();

    // The days the graph shows for a learner, oldest first (see reports::RecentPlayDays).
    std::vector<reports::PlayDay> GetSuccessRates(const Student& student) const;

private:
    engine::Routine AdaptGraph(std::vector<float> positions);
    ReportRefresh refresh_;
    engine::RoutineHandle adapt_{};
};

}  // namespace learners
