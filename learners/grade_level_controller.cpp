/*
 * Holds the level table of the current grade and decides which row a lesson is played with.
 * SetGrade fills games from the grade's table, StartLesson records the exercise and whether it
 * comes from a mission, and GetActualGame then works out the star level and looks up the matching
 * row. Stars are not kept here: they are read from and sent to ProfileManager under the current
 * grade and exercise. The rows in games must therefore belong to grade, which is why both change
 * together in SetGrade.
 */
#include "learners/grade_level_controller.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "foundation/csv_reader.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/mission_keys.hpp"
#include "learners/profile_manager.hpp"
#include "learners/table_cells.hpp"

namespace learners {
namespace {

// Kept as an extension of the engine, not in the component, so the drawn star is shared by
// whatever controller runs on that engine. -1 means that no star has been drawn yet.
struct LevelState {
    explicit LevelState(engine::Engine&) {}
    int actualGameKeyRandomStar = -1;
};

Grade KeyGrade(GameKey key) { return int(key) >= 100 ? Grade::K : Grade::PreK; }

constexpr const char* kRangeColumns[] = {"StarLevel", "NumberObjects", "CorrectObjects",
                                         "ObjectTypes", "ButtonResponse", "Areas"};

// Validates a range cell while its row and column are still known for the message; the row itself
// keeps the text. "3-1" parses but is refused because it starts above its end. "0-2" is refused
// only for StarLevel, whose lower limit is 1.
void CheckRange(const foundation::CsvRow& row, const char* column, int maxStars) {
    const std::string& text = table::Text(row, column);
    int min = 0, max = 0;
    if (!learners::SetUpRange(text, min, max))
        throw table::Error(row, column, "\"" + text + "\" is not a range (one whole number, or two joined by \"-\")");
    if (min > max) throw table::Error(row, column, "the range \"" + text + "\" starts above its end");
    if (std::string_view(column) == "StarLevel" && (min < 1 || max > maxStars))
        throw table::Error(row, column, "star levels run from 1 to " + std::to_string(maxStars) + ", not \"" + text + "\"");
}

// Turns one table row into a record, or throws at the first cell that fails. Since every stored
// row has passed CheckRange, FindGameInList can rely on readable star ranges.
GameParams ReadRow(const foundation::CsvRow& row, Grade grade) {
    const std::string& keyText = table::Text(row, "GameKey");
    std::optional<GameKey> key = GameKeyFromName(keyText);
    if (!key) throw table::Error(row, "GameKey", "\"" + keyText + "\" names no exercise");
    if (KeyGrade(*key) != grade)
        throw table::Error(row, "GameKey", keyText + " is an exercise of " + std::string(GradeName(KeyGrade(*key))) +
                                               ", not of " + std::string(GradeName(grade)));
    for (const char* column : kRangeColumns) CheckRange(row, column, GradeLevelController::maxStars);
    bool monochromatic = table::Flag(row, "Monochromatic");
    bool hideResponse = table::Flag(row, "HideResponse");
    // Every cell in its text form: a whole number gives its decimal digits.
    auto text = [&](const char* column) { return row.At(column).ToString(); };
    return GameParams(*key, text("StarLevel"), text("NumberObjects"), text("CorrectObjects"),
                              text("ObjectTypes"), monochromatic, text("ButtonResponse"), hideResponse,
                              text("Areas"), text("SpecialCase"));
}

}  // namespace

// Returns a reference into the engine's state, so LevelToPlay can assign through it and find the
// value again on its next call.
int& GradeLevelController::actualGameKeyRandomStar() {
    return engine::Engine::Current().Extension<LevelState>().actualGameKeyRandomStar;
}

// Gives null when no engine is running or there is no "GameManager" object, so callers have to
// test the result.
GradeLevelController* GradeLevelController::OnGameManager() {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    engine::GameObject* gm = eng ? eng->world().Find("GameManager") : nullptr;
    return gm ? gm->GetComponent<GradeLevelController>() : nullptr;
}

void GradeLevelController::Awake() {
    // The callback captures a handle instead of this, because it may run when the controller is
    // gone; Get is then expected to give null and the callback returns.
    engine::Handle<GradeLevelController> self(this);
    sceneLoadedSubscription_ = gameObject().world()->SubscribeSceneLoaded([self](const engine::Scene&) {
        GradeLevelController* c = self.Get();
        foundation::SceneLoader* loader = foundation::SceneLoader::Ref();
        if (!c || !loader) return;
        foundation::SceneType now = loader->GetSceneType();
        // A lesson or the mission screen keeps the flag; anywhere else the mission is left behind.
        if (now != foundation::SceneType::LESSON && now != foundation::SceneType::MISSION &&
            now != foundation::SceneType::LOADING)
            c->weAreOnAMissionFromGod = false;
    });
}

void GradeLevelController::OnDestroy() {
    if (sceneLoadedSubscription_) gameObject().world()->UnsubscribeSceneLoaded(sceneLoadedSubscription_);
    // Zero stands for no subscription, so a second call does not unsubscribe again.
    sceneLoadedSubscription_ = 0;
}

// games is still empty on a fresh controller, so SetGrade does load here although the grade does
// not change.
void GradeLevelController::Start() { SetGrade(grade); }

// For K this gives "1_K/Levels/K_Levels", without an extension.
std::string GradeLevelController::LevelsPath(Grade g) {
    return GradeFolder(g) + "/Levels/" + std::string(GradeName(g)) + "_Levels";
}

void GradeLevelController::SetGrade(Grade newGrade) {
    // An empty table does not count as loaded, so asking for the same grade again retries after a
    // failed read.
    if (newGrade == grade && !games.empty()) return;
    grade = newGrade;
    LoadGamesInfoFromCSV();
}

bool GradeLevelController::LoadGamesInfoFromCSV() {
    // Cleared before reading because Read can throw. Otherwise the rows of the previous grade
    // would stay and be played under the new one.
    games.clear();
    std::string path = LevelsPath(grade);
    try {
        ParseGradeGameLevels(foundation::CSVReader::Read(path));
        return true;
    } catch (const foundation::CsvError& e) {
        engine::Log::Error("GradeLevelController: " + std::string(GradeName(grade)) + " has no level table: " +
                           e.what() + "; no exercise of this grade can be played");
        return false;
    }
}

// Replaces games with the usable rows, checked against the current grade, so grade must be set
// first. Bad rows are logged and returned as problems, and do not make LoadGamesInfoFromCSV return
// false.
std::vector<std::string> GradeLevelController::ParseGradeGameLevels(const foundation::CsvTable& rows) {
    games.clear();
    std::vector<std::string> problems;
    for (const foundation::CsvRow& row : rows.rows) {
        try {
            games.push_back(ReadRow(row, grade));
        } catch (const foundation::CsvError& e) {
            std::string message = std::string(e.what()) + "; the row is left out of the level table";
            engine::Log::Error("GradeLevelController: " + message);
            problems.push_back(message);
        }
    }
    return problems;
}

void GradeLevelController::StartLesson(GameKey gameKey, bool fromMissionPath) {
    actualGameKey = gameKey;
    weAreOnAMissionFromGod = fromMissionPath;
}

// Star counts start at 0 and table levels at 1, hence the + 1 on each path. Below the maximum,
// free play takes the next level, so 2 stored stars lead to level 3, while a mission takes the
// star of its active exercise.
int GradeLevelController::LevelToPlay() {
    int stored = GetLevelStar();
    int& randomStar = actualGameKeyRandomStar();
    if (stored < maxStars) {
        if (weAreOnAMissionFromGod) return MissionKeys::activeMissionExerciseStar() + 1;
        return stored + 1;
    }
    // With all stars earned there is no next level. A mission still dictates the star; free play
    // draws one only while none is stored, so repeated calls return the same level.
    if (weAreOnAMissionFromGod)
        randomStar = MissionKeys::activeMissionExerciseStar();
    else if (randomStar == -1)
        randomStar = engine::Random::Shared().Range(0, maxStars);
    return randomStar + 1;
}

// A missing row means the lesson cannot be played, so the player is sent back to the exercise
// selection and the caller gets nullopt, which it must handle.
std::optional<GameParams> GradeLevelController::GetActualGame() {
    int level = LevelToPlay();
    if (std::optional<GameParams> row = FindGameInList(actualGameKey, level)) return row;
    engine::Log::Error("GradeLevelController: the " + std::string(GradeName(grade)) + " level table has no row of " +
                       std::string(GameKeyName(actualGameKey)) + " for star level " + std::to_string(level) + " (" +
                       LevelsPath(grade) + ".csv); back to the exercise selection");
    if (foundation::SceneLoader* loader = foundation::SceneLoader::Ref())
        loader->GoToScene(foundation::SceneType::EXERCISE_SELECTION, false);
    return std::nullopt;
}

// The first row in table order whose range includes the level wins, so the order matters where
// ranges overlap. With rows "1-2" and "3-5", level 3 skips the first and takes the second.
std::optional<GameParams> GradeLevelController::FindGameInList(GameKey gameKey, int starLevel) const {
    for (const GameParams& row : games) {
        if (row.gameKey() != gameKey) continue;
        int min = 0, max = 0;
        if (learners::SetUpRange(row.starLevel(), min, max) && min <= starLevel && starLevel <= max) return row;
    }
    return std::nullopt;
}

int GradeLevelController::GetLevelStar() const { return ProfileManager::GetLevelStar(grade, actualGameKey); }
int GradeLevelController::GetLevelStar(GameKey gameKey) const { return ProfileManager::GetLevelStar(grade, gameKey); }

// Files the result under the exercise set by StartLesson, so that call has to come first.
void GradeLevelController::SendLevelResult(int stars, bool success) {
    ProfileManager::SendResult(actualGameKey, grade, success, stars);
}

void GradeLevelController::ResetLevel() { ProfileManager::ExerciseReset(actualGameKey, grade); }

// An exercise may have several rows, one for each star range. Each key is listed once, at the
// place of its first row.
std::vector<GameKey> GradeLevelController::GetActualGradeGameKeys() const {
    std::vector<GameKey> keys;
    for (const GameParams& row : games)
        if (std::find(keys.begin(), keys.end(), row.gameKey()) == keys.end()) keys.push_back(row.gameKey());
    return keys;
}

void GradeLevelController::SetAllMaxStars(Grade g) {
    for (GameKey key : GetActualGradeGameKeys()) ProfileManager::SendResult(key, g, true, maxStars);
}

void GradeLevelController::ResetAllStars(Grade g) {
    for (GameKey key : GetActualGradeGameKeys()) ProfileManager::ExerciseReset(key, g);
}

}  // namespace learners
