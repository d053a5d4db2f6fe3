/*
 * Turns a student's recent play days into columns and a filled area that joins their dots. Rebuild
 * drives it: it discards the old columns, makes one per day in the order RecentPlayDays returns
 * them, and starts AdaptGraph with the same rates. AdaptGraph waits for the end of the frame, fits
 * the area sideways to the first and last dot, and only then gives UIGraph its values. The bars
 * list and the adapt_ routine must belong to the same build, so Rebuild resets both together.
 */
#include "learners/parents/last_sessions_graph.hpp"

#include <algorithm>
#include <cctype>

#include "engine/device/culture.hpp"
#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "learners/day_key.hpp"
#include "learners/parents/report_text.hpp"
#include "learners/profile_manager.hpp"

namespace learners {
using report_ui::Show;
namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

}  // namespace

// ---- UIGraph ----

void UIGraph::BuildMesh(const std::vector<float>& values, engine::Rect rect,
                        std::vector<engine::render::Vertex>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    size_t n = values.size();
    // A single value would make the division below one by zero. The outputs are already cleared,
    // so the caller gets an empty mesh.
    if (n < 2) return;
    float step = rect.width / float(n - 1);
    for (size_t i = 0; i < n; ++i) {
        float x = rect.x + step * float(i);
        float p = std::clamp(values[i], 0.0f, 1.0f);
        vertices.push_back({{x, rect.y + rect.height * p}, engine::Color::White(), {}});
        vertices.push_back({{x, rect.y}, engine::Color::White(), {}});
    }
    // Value i owns vertices 2i (top) and 2i + 1 (bottom). For i = 1 the triangles are 0, 1, 3 and
    // 2, 0, 3, both wound the same way.
    for (int i = 1; i < int(n); ++i) {
        int top = 2 * i, bottom = 2 * i + 1, prevTop = 2 * (i - 1), prevBottom = prevTop + 1;
        indices.insert(indices.end(), {prevTop, prevBottom, bottom, top, prevTop, bottom});
    }
}

void UIGraph::OnPopulateMesh(std::vector<engine::render::Vertex>& vertices, std::vector<int>& indices) const {
    BuildMesh(positions, rectTransform().rect(), vertices, indices);
}

// ---- LastSessionsGraphBar ----

std::string LastSessionsGraphBar::DayOfWeekInitialSpanish(const engine::DateTime& date) {
    return reports::WeekdayInitial(date, engine::SystemLanguage::Spanish);
}

void LastSessionsGraphBar::Set(float percent, const std::string& dateString, int starLevel) {
    auto date = ParseDayKey(dateString);
    // Thrown before any label changes, so a bad key leaves the column as it was.
    if (!date) throw std::invalid_argument("LastSessionsGraphBar: \"" + dateString + "\" names no day");
    auto language = ProfileManager::ProfileLanguage().value_or(engine::SystemLanguage::English);
    Show(weekDayLabel, reports::WeekdayInitial(*date, language));
    Show(monthDayLabel, std::to_string(date->day));
    Show(starNumberLabel, std::to_string(starLevel));
    Show(percentLabel, reports::RoundedPercentText(percent));
    if (auto* d = dot.Get())
        if (auto* rt = engine::ui::RectOf(*d)) {
            // Both anchors meet at one height: 0.75 puts the dot three quarters up. The clamp
            // keeps the anchor within the column, while the label gets the rate as passed.
            engine::Vec2 anchor{rt->anchorMin().x, std::clamp(percent, 0.0f, 1.0f)};
            rt->SetAnchors(anchor, anchor);
        }
}

engine::Vec3 LastSessionsGraphBar::DotCenter() const {
    const engine::GameObject* d = dot.Get();
    const engine::ui::RectTransform* rt = d ? engine::ui::RectOf(*d) : nullptr;
    if (!rt) throw std::logic_error("LastSessionsGraphBar: no dot with a rect transform");
    // Corners 0 and 2 are diagonal, so their midpoint is the centre. It is right only once layout
    // has placed the column.
    auto corners = rt->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, corners[0].z};
}

// ---- LastSessionsGraph ----

std::vector<reports::PlayDay> LastSessionsGraph::GetSuccessRates(const Student& student) const {
    return reports::RecentPlayDays(student, dayAmount);
}

void LastSessionsGraph::OnEnable() {
    Rebuild();
    refresh_.Listen(*this, [this] { Rebuild(); });
}

void LastSessionsGraph::OnDisable() { refresh_.Stop(); }

void LastSessionsGraph::Rebuild() {
    const Student* student = ProfileManager::CurrentStudent();
    std::vector<reports::PlayDay> days;
    if (student) days = GetSuccessRates(*student);

    for (auto& bar : bars)
        if (auto* b = bar.Get()) {
            b->gameObject().SetActive(false);
            b->gameObject().world()->Destroy(&b->gameObject());
        }
    bars.clear();
    // A routine still waiting from the last build would give the graph that build's rates.
    StopRoutine(adapt_);

    std::vector<float> positions;
    if (!days.empty()) {
        auto* container = graphContainer.Get();
        if (!container) throw std::logic_error("LastSessionsGraph: no graphContainer for the day columns");
        for (const auto& day : days) {
            engine::GameObject& column = MakeRow(dotPrefab, container->transform(), "LastSessionsGraph", "dotPrefab");
            auto* bar = column.GetComponent<LastSessionsGraphBar>();
            if (!bar) throw std::logic_error("LastSessionsGraph: the column template has no LastSessionsGraphBar");
            bar->Set(day.rate, day.key, day.sum.starLevel);
            positions.push_back(day.rate);
            bars.emplace_back(bar);
        }
    }

    // A single day shows its column without an area, since the mesh needs two values.
    bool area = days.size() >= 2;
    if (auto* g = graph.Get()) {
        g->gameObject().SetActive(area);
        if (area) adapt_ = StartRoutine(AdaptGraph(positions));
    }
    SetActive(graphContainer, !days.empty());
    SetActive(noDataLabel1, days.empty());
    SetActive(noDataLabel2, days.empty());
    SetActive(noDataImage, days.empty());
}

// The rates are taken by value because the coroutine outlives Rebuild's local vector.
engine::Routine LastSessionsGraph::AdaptGraph(std::vector<float> positions) {
    co_await engine::EndOfFrame{};
    UIGraph* g = graph.Get();
    if (!g || bars.empty()) co_return;
    LastSessionsGraphBar* first = bars.front().Get();
    LastSessionsGraphBar* last = bars.back().Get();
    if (first && last) {
        // Layout is forced so that DotCenter reads where the new columns stand now.
        engine::ui::Canvas::ForceUpdateCanvases();
        auto& rt = g->rectTransform();
        engine::Transform* parent = rt.parent();
        float left = first->DotCenter().x, right = last->DotCenter().x;
        if (parent) {
            left = parent->InverseTransformPoint(first->DotCenter()).x;
            right = parent->InverseTransformPoint(last->DotCenter()).x;
        }
        engine::Rect area{};
        if (auto* parentRect = parent ? dynamic_cast<engine::ui::RectTransform*>(parent) : nullptr)
            area = parentRect->rect();
        // Offsets count from the anchors. In a parent from -100 to 100 with anchors at 0 and 1,
        // dots at -70 and 70 give offsets of 30 and -30. The vertical offsets are passed back
        // unchanged.
        float anchorLeft = area.x + rt.anchorMin().x * area.width;
        float anchorRight = area.x + rt.anchorMax().x * area.width;
        rt.SetOffsetMin({left - anchorLeft, rt.offsetMin().y});
        rt.SetOffsetMax({right - anchorRight, rt.offsetMax().y});
    }
    g->SetPositions(std::move(positions));
}

}  // namespace learners
