// The exercise catalogue: for each grade, which exercises exist, the skill category each belongs
// to, the text id of its name, its thumbnail and the mission step from which missions may pick
// it. GameDataManager reads one table per grade ("<grade folder>/ExerciseData/<grade>_ExerciseData",
// columns GameKey, Category, TextIndex, Variant, MissionOrder, IconName) when it is created on the
// persistent "GameManager" object and answers lookups by grade and exercise afterwards.
//
// Rows are checked as they are read. A row that cannot be used (unknown key, a key or category of
// another grade, a missing or non-whole number, a missing cell) is reported with the file, line
// and column and left out; the other rows of the table, and the other grades, are still read. A
// second row for an exercise is ignored with a warning: the first row wins.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "foundation/singleton.hpp"
#include "learners/category.hpp"
#include "learners/game_key.hpp"
#include "learners/ordered_map.hpp"

namespace engine {
class Resources;
namespace render {
class Sprite;
}
}  // namespace engine
namespace foundation {
struct CsvTable;
}

namespace learners {

class GradeLevelController;

// One catalogue row; copied on every lookup.
struct ExerciseData {
    int textIndex = 0;                    // text id of the exercise's name
    std::optional<std::string> variant;   // the "Variant" cell unless it is a number or empty; not read by the app
    Category category = Category::PreK_Numbers_and_counting_up_to_5;
    int missionOrder = 0;                 // the mission step from which missions may pick the exercise
    std::optional<std::string> iconName;  // thumbnail under "SkillThumbnails/", unless a number or empty
    bool operator==(const ExerciseData&) const = default;
};

// One grade's catalogue in row order.
using GradeCatalogue = OrderedMap<GameKey, ExerciseData>;
// Categories in the order of their first row, each with its exercises in row order.
using ExercisesByCategory = OrderedMap<Category, std::vector<GameKey>>;

class GameDataManager : public foundation::Singleton<GameDataManager> {
public:
    static constexpr const char* EXERCISES_FOLDER = "ExerciseData/";
    static constexpr const char* THUMBNAILS_FOLDER = "SkillThumbnails/";

    engine::Handle<GradeLevelController> gradeLevelController;
    // One (possibly empty) catalogue per grade once loaded.
    std::map<Grade, GradeCatalogue> exercisesData;

    // On creation: takes the level controller of "GameManager" and loads every grade's catalogue.
    void InheritedAwake() override;

    // Reads the catalogue of every grade through the resources; a grade without a table keeps an
    // empty catalogue. Replaces what was loaded before.
    void LoadAll(engine::Resources& resources);
    // "0_PreK/ExerciseData/PreK_ExerciseData".
    static std::string CataloguePath(Grade grade);
    // Adds the rows of one table to the grade's catalogue. Returns the problems found (also
    // logged: errors for rows left out, warnings for ignored duplicates).
    std::vector<std::string> LoadExerciseData(Grade grade, const foundation::CsvTable& rows);

    // ---- Lookups ----
    // The row, or null when the grade's catalogue has no such exercise (no message).
    const ExerciseData* FindExerciseData(GameKey gameKey, Grade grade) const;
    // These require the exercise to be in the grade's catalogue: otherwise they throw
    // std::out_of_range naming the exercise and the grade (the hook guard logs it).
    ExerciseData GetExerciseData(GameKey gameKey, Grade grade) const;
    int GetTextIndex(GameKey gameKey, Grade grade) const;
    int GetMissionOrder(GameKey gameKey, Grade grade) const;
    Category GetCategory(Grade grade, GameKey gameKey) const;
    // The thumbnail "SkillThumbnails/<iconName>"; null when the row has no icon name or there is
    // no such sprite.
    std::shared_ptr<engine::render::Sprite> GetSprite(Grade grade, GameKey gameKey) const;
    // The grade's exercises grouped by category (empty for a grade without catalogue).
    ExercisesByCategory GetExercisesByCategory(Grade grade) const;
    // The grade's catalogue; empty for a grade not loaded.
    const GradeCatalogue& Catalogue(Grade grade) const;

private:
    bool loaded_ = false;
};

}  // namespace learners
