// What the position minigames do alike: read the noun of an element, say the round's sentence,
// find a holder's numbered spots and where a dropped object lands on a place, show a sparkle
// that outlives a hidden object, stop an area's layout group, and check level rows and layout
// fields against the limits of a game (each problem one line naming the column or field).
#pragma once
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "lesson/game.hpp"

namespace minigames::positions {

using engine::GameObject;

// The text id of the LoadText naming an element; -1 when it has none (logged, naming `game`).
int NounOf(const lesson::Game& game, const GameObject* element);

// The round's sentence from the list of `type` with these variables (one plural flag each; a
// missing noun, -1, stands as the empty id 162), shown and spoken while the mascot talks.
void Say(lesson::Game& game, std::vector<int> ids, std::vector<bool> plural, lesson::Game::GameTextType type);

// The spot "container"/"<index>" of a holder, or nullptr.
GameObject* Spot(const GameObject& holder, int index);
// Where an object put on a place goes: its "container"/"0", else its "container", else the place.
GameObject* LandingOf(GameObject& place);
// obj becomes dest's child (keeping its world position) and moves to dest's position.
void MoveInto(GameObject& obj, GameObject& dest);
// A copy of the game's sparkle under `parent` at a world position, so that it stays in sight
// when the answered object is hidden (logged when the game has no sparkle).
void SparkleAt(lesson::Game& game, GameObject& parent, engine::Vec3 position);
// A dropped object that is not taken goes back to where its drag began and can be dragged again.
void FlyBack(GameObject& obj);
// Switches off the layout group of an area, so its children keep where they stand.
void StopLayout(GameObject* area);
// The direct child of a layout's "GameAreas" of that name (areas of a game's own), or nullptr.
GameObject* GameAreaChild(const lesson::Game& game, const char* name);

// Collects the problems of a level row or of a layout's fields.
class Limits {
public:
    // A level-table range that must stay within lo..hi (hi < 0: no upper bound).
    void Range(const char* column, int min, int max, int lo, int hi);
    // A range of one value only.
    void Single(const char* column, int min, int max);
    void Problem(std::string what) { problems_.push_back(std::move(what)); }
    std::vector<std::string> take() { return std::move(problems_); }

private:
    std::vector<std::string> problems_;
};

// The x positions of the cells of a layout template's "MatrixArea" (anchored positions), for
// the layout checks of the grid games; empty without the area.
std::vector<engine::Vec2> TemplateCells(const lesson::Game& game);
// Rows and columns that cells with these positions form, read as the grid reader does.
void GridShape(const std::vector<engine::Vec2>& positions, int& rows, int& columns);

}  // namespace minigames::positions

namespace lesson {
class ObjectsContainer;
}
namespace minigames::positions {
// The pools of a layout template (for the layout checks), or nullptr.
const lesson::ObjectsContainer* PoolsOf(const lesson::Game& game);
// Whether a template's root has the spots "container"/"0", "1", "2".
bool HasThreeSpots(const engine::GameObject& holder);
}  // namespace minigames::positions
