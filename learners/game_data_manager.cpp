/*
 * Loads one exercise catalogue per grade and answers lookups from memory afterwards. Creation
 * leads through LoadAll to LoadExerciseData, which checks a table row by row and files each usable
 * row under its exercise in exercisesData. The getters that need a row go through GetExerciseData
 * and so fail in the same way, while Catalogue and FindExerciseData report absence quietly.
 * loaded_ keeps a catalogue that was loaded early from being read again on creation.
 */
#include "learners/game_data_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources.hpp"
#include "foundation/csv_reader.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/table_cells.hpp"

namespace learners {
namespace {

// Catalogue returns a reference even for a grade without an entry, so the empty result has to
// outlive the call; the function-local static does.
const GradeCatalogue& EmptyCatalogue() {
    static const GradeCatalogue empty;
    return empty;
}

// The grade a key belongs to by its number (PreK 0..99, K 100..).
Grade KeyGrade(GameKey key) { return int(key) >= 100 ? Grade::K : Grade::PreK; }

// Reads every cell except the key, which LoadExerciseData has already resolved. A cell that fails
// its check throws, so a half-filled record never reaches the catalogue.
ExerciseData ReadRow(const foundation::CsvRow& row, Grade grade) {
    ExerciseData data;
    int categoryNumber = table::WholeNumber(row, "Category");
    std::optional<Category> category = CategoryFromNumber(categoryNumber);
    if (!category) throw table::Error(row, "Category", std::to_string(categoryNumber) + " is no skill category");
    // A category that exists can still belong to another grade. Without this check the exercise
    // would be grouped under a foreign category in GetExercisesByCategory.
    if (CategoryGrade(*category) != grade)
        throw table::Error(row, "Category", std::string(CategoryName(*category)) + " is a category of " +
                                                std::string(GradeName(CategoryGrade(*category))) + ", not of " +
                                                std::string(GradeName(grade)));
    data.category = *category;
    data.textIndex = table::WholeNumber(row, "TextIndex");
    data.variant = table::NameUnlessNumber(row, "Variant");
    data.missionOrder = table::WholeNumber(row, "MissionOrder");
    data.iconName = table::NameUnlessNumber(row, "IconName");
    return data;
}

}  // namespace

// For K the parts are "1_K", "/", "ExerciseData/", "K" and "_ExerciseData", giving
// "1_K/ExerciseData/K_ExerciseData". The extension is left off because LoadAll offers Find both
// .csv and .txt.
std::string GameDataManager::CataloguePath(Grade grade) {
    return GradeFolder(grade) + "/" + EXERCISES_FOLDER + std::string(GradeName(grade)) + "_ExerciseData";
}

void GameDataManager::InheritedAwake() {
    if (engine::GameObject* gm = gameObject().world()->Find("GameManager"))
        gradeLevelController = engine::Handle<GradeLevelController>(gm->GetComponent<GradeLevelController>());
    // This test comes after the controller lookup, so the handle is set even when the catalogues
    // are already there.
    if (loaded_) return;  // reached through Ref() before its own creation
    LoadAll(engine::Engine::Current().resources());
}

void GameDataManager::LoadAll(engine::Resources& resources) {
    // Needed for a reload: LoadExerciseData lets existing rows win, so old rows left here would
    // make the new ones count as duplicates.
    exercisesData.clear();
    for (Grade grade : AllGrades()) {
        // Creates the entry before anything can fail, so a grade with a missing or unreadable
        // table still has an empty catalogue.
        exercisesData[grade];
        std::string path = CataloguePath(grade);
        if (!resources.Find(path, {".csv", ".txt"})) continue;  // a grade without content
        // The try block sits inside the loop, so a table that cannot be read costs only its own
        // grade.
        try {
            LoadExerciseData(grade, foundation::CSVReader::Read(resources, path));
        } catch (const foundation::CsvError& e) {
            engine::Log::Error(std::string("GameDataManager: ") + e.what());
        }
    }
    // Set even when some table failed, so InheritedAwake does not try again; another call to
    // LoadAll does.
    loaded_ = true;
}

// Adds to what the grade already holds, so duplicates are detected against earlier calls as well
// as within this table. Each row has its own try block, and one bad row does not end the loop.
std::vector<std::string> GameDataManager::LoadExerciseData(Grade grade, const foundation::CsvTable& rows) {
    std::vector<std::string> problems;
    GradeCatalogue& catalogue = exercisesData[grade];
    for (const foundation::CsvRow& row : rows.rows) {
        try {
            const std::string& keyText = table::Text(row, "GameKey");
            std::optional<GameKey> key = GameKeyFromName(keyText);
            if (!key) throw table::Error(row, "GameKey", "\"" + keyText + "\" names no exercise");
            if (KeyGrade(*key) != grade)
                throw table::Error(row, "GameKey", keyText + " is an exercise of " +
                                                      std::string(GradeName(KeyGrade(*key))) + ", not of " +
                                                      std::string(GradeName(grade)));
            ExerciseData data = ReadRow(row, grade);
            // Tested after ReadRow, so a faulty second row is reported as an error, not as a
            // duplicate. A faulty first row never claims its key, and a later valid row for the
            // same exercise is then accepted.
            if (catalogue.contains(*key)) {
                std::string message = row.Where() + ": a second row for " + keyText + " is ignored (the first row wins)";
                engine::Log::Warning("GameDataManager: " + message);
                problems.push_back(message);
                continue;
            }
            catalogue[*key] = std::move(data);
        } catch (const foundation::CsvError& e) {
            std::string message = std::string(e.what()) + "; the row is left out of the catalogue";
            engine::Log::Error("GameDataManager: " + message);
            problems.push_back(message);
        }
    }
    return problems;
}

const GradeCatalogue& GameDataManager::Catalogue(Grade grade) const {
    auto it = exercisesData.find(grade);
    return it == exercisesData.end() ? EmptyCatalogue() : it->second;
}

// The pointer refers to the stored row, so don't keep it across LoadAll, which clears the
// catalogues. GetExerciseData returns a copy for callers that need to hold on to the data.
const ExerciseData* GameDataManager::FindExerciseData(GameKey gameKey, Grade grade) const {
    return Catalogue(grade).get(gameKey);
}

ExerciseData GameDataManager::GetExerciseData(GameKey gameKey, Grade grade) const {
    if (const ExerciseData* data = FindExerciseData(gameKey, grade)) return *data;
    throw std::out_of_range("the " + std::string(GradeName(grade)) + " exercise catalogue has no row for " +
                            std::string(GameKeyName(gameKey)) + " (add one to " + CataloguePath(grade) + ".csv)");
}

int GameDataManager::GetTextIndex(GameKey gameKey, Grade grade) const { return GetExerciseData(gameKey, grade).textIndex; }

int GameDataManager::GetMissionOrder(GameKey gameKey, Grade grade) const {
    return GetExerciseData(gameKey, grade).missionOrder;
}

Category GameDataManager::GetCategory(Grade grade, GameKey gameKey) const {
    return GetExerciseData(gameKey, grade).category;
}

std::shared_ptr<engine::render::Sprite> GameDataManager::GetSprite(Grade grade, GameKey gameKey) const {
    ExerciseData data = GetExerciseData(gameKey, grade);
    // A row without an icon gives null, whereas a missing row has already thrown in
    // GetExerciseData.
    if (!data.iconName) return nullptr;
    return engine::Engine::Current().resources().Load<engine::render::Sprite>(THUMBNAILS_FOLDER + *data.iconName);
}

ExercisesByCategory GameDataManager::GetExercisesByCategory(Grade grade) const {
    ExercisesByCategory out;
    for (const auto& [key, data] : Catalogue(grade)) {
        // The first row of a category creates its list and fixes its place. Rows in categories A,
        // B, A give A with the first and third exercise, then B with the second.
        std::vector<GameKey>& list = out[data.category];
        if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
    }
    return out;
}

}  // namespace learners
