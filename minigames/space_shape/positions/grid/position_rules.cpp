/*
 * Carries out the steps the position games share, from wording a sentence to placing objects and
 * checking data. NounOf turns an element into a text id or -1, and Say accepts that -1, so a game
 * can chain the two without a test in between. LandingOf returns a target that fits MoveInto. For
 * the template checks, the positions from TemplateCells go into GridShape, while Limits gathers
 * messages until take() moves them out. The free functions keep no state; what they change lives
 * in the game or in the objects passed in.
 */
#include "minigames/space_shape/positions/grid/position_rules.hpp"

#include <cmath>

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/draggable.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/round_rules.hpp"
#include "minigames/space_shape/positions/grid/cell_grid.hpp"

namespace minigames::positions {

// A null element gives -1 without a log entry; an element that is there but lacks a LoadText is
// logged.
int NounOf(const lesson::Game& game, const GameObject* element) {
    if (!element) return -1;
    if (auto* name = element->GetComponent<foundation::LoadText>()) return name->textId;
    engine::Log::Error(game.TypeName() + " on '" + game.gameObject().path() + "': '" + element->name() +
                       "' has no LoadText naming it; the sentence goes without its noun");
    return -1;
}

// The lists belong to the game, so they are cleared first or the previous sentence's variables
// would stay in front. With ids {-1, 162, 40} and plural {true}, the text gets ids {162, 162, 40}
// and flags {true, false, false}.
void Say(lesson::Game& game, std::vector<int> ids, std::vector<bool> plural, lesson::Game::GameTextType type) {
    game.variableTextIndexes.clear();
    game.pluralVariables.clear();
    game.specificVariables.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
        // A noun that is missing (already logged) keeps its place as the empty 162, so the
        // pieces after it still meet their own nouns.
        game.variableTextIndexes.push_back(ids[i] < 0 ? 162 : ids[i]);
        game.pluralVariables.push_back(i < plural.size() && plural[i]);
    }
    game.SetText(game.variableTextIndexes, game.pluralVariables, type, game.specificVariables);
    game.StartRoutine(lesson::TalkWhileReading(game.mascot));
}

// The index is matched as a child's name, not as its place among the siblings, so reordering the
// children changes nothing but renaming them does.
GameObject* Spot(const GameObject& holder, int index) {
    GameObject* container = lesson::DirectChild(holder, "container");
    return container ? lesson::DirectChild(*container, std::to_string(index)) : nullptr;
}

GameObject* LandingOf(GameObject& place) {
    GameObject* container = lesson::DirectChild(place, "container");
    if (!container) return &place;
    if (GameObject* first = lesson::DirectChild(*container, "0")) return first;
    return container;
}

void MoveInto(GameObject& obj, GameObject& dest) {
    obj.transform().SetParent(&dest.transform(), true);
    // The change of parent leaves obj where it was in the world, so this step is what brings it
    // onto dest.
    obj.transform().SetPosition(dest.transform().position());
}

void SparkleAt(lesson::Game& game, GameObject& parent, engine::Vec3 position) {
    if (!game.sparkleEffect || !game.sparkleEffect->root) {
        engine::Log::Warning(game.TypeName() + " on '" + game.gameObject().path() + "': no sparkleEffect for a right answer");
        return;
    }
    GameObject* sparkle = game.gameObject().world()->Instantiate(*game.sparkleEffect->root, &parent.transform());
    sparkle->transform().SetPosition(position);
}

void FlyBack(GameObject& obj) {
    auto* drag = obj.GetComponent<lesson::Draggable>();
    if (!drag) return;
    // The start position gives x and y, and z is set to 0.
    obj.transform().SetPosition({drag->originalPosition.x, drag->originalPosition.y, 0});
    drag->ActivateRaycaster(true);
}

void StopLayout(GameObject* area) {
    if (!area) return;
    for (auto* group : area->GetComponents<engine::ui::LayoutGroup>()) group->SetEnabled(false);
}

GameObject* GameAreaChild(const lesson::Game& game, const char* name) {
    const GameObject* root = game.gameLayout ? game.gameLayout.Get() : &game.gameObject();
    engine::Transform* areas = root->transform().Find(lesson::Game::kGameAreasName);
    if (!areas) return nullptr;
    return lesson::DirectChild(areas->gameObject(), name);
}

namespace {
std::string RangeText(int min, int max) {
    return min == max ? std::to_string(min) : std::to_string(min) + "-" + std::to_string(max);
}
}  // namespace

// min is tested against lo and max against hi. A range 1 to 4 with lo 2 and hi -1 reports "1-4
// must stay at least 2".
void Limits::Range(const char* column, int min, int max, int lo, int hi) {
    if (min >= lo && (hi < 0 || max <= hi)) return;
    std::string bound = hi < 0 ? "at least " + std::to_string(lo)
                               : (lo == hi ? "exactly " + std::to_string(lo)
                                           : "within " + std::to_string(lo) + " to " + std::to_string(hi));
    problems_.push_back("column '" + std::string(column) + "': " + RangeText(min, max) + " must stay " + bound);
}

void Limits::Single(const char* column, int min, int max) {
    if (min == max) return;
    problems_.push_back("column '" + std::string(column) + "': " + RangeText(min, max) +
                        " must be one number, not a range");
}

std::vector<engine::Vec2> TemplateCells(const lesson::Game& game) {
    std::vector<engine::Vec2> out;
    engine::Transform* area = game.gameObject().transform().Find(
        std::string(lesson::Game::kGameAreasName) + "/" + lesson::Game::kAreaNames[4]);
    if (!area) return out;
    for (auto& ch : area->gameObject().children()) {
        auto* rect = engine::ui::RectOf(*ch);
        out.push_back(rect ? rect->anchoredPosition() : ch->transform().localPosition().xy());
    }
    return out;
}

// A cell in line with the first cell's x starts a row, and columns are counted while the first row
// lasts. For x values 0, 100, 200, 0, 100, 200 the fourth cell raises rows to 2, giving 2 rows of
// 3. An incomplete last row still counts as a row, so callers compare rows * columns with the
// number of cells.
void GridShape(const std::vector<engine::Vec2>& positions, int& rows, int& columns) {
    rows = columns = 0;
    if (positions.empty()) return;
    for (const engine::Vec2& p : positions) {
        if (std::fabs(p.x - positions.front().x) <= kXTolerance) ++rows;
        if (rows == 1) ++columns;
    }
}

}  // namespace minigames::positions

#include "lesson/objects_container.hpp"

namespace minigames::positions {

const lesson::ObjectsContainer* PoolsOf(const lesson::Game& game) {
    return game.gameObject().GetComponent<lesson::ObjectsContainer>();
}

bool HasThreeSpots(const engine::GameObject& holder) {
    for (int i = 0; i < 3; ++i)
        if (!Spot(holder, i)) return false;
    return true;
}

}  // namespace minigames::positions
