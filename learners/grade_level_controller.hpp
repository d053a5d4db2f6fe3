// GradeLevelController decides what a lesson plays. It sits on the persistent "GameManager" and
// holds the grade being played with that grade's level table (one GameParams row per
// exercise and range of star levels, read from "<grade folder>/Levels/<grade>_Levels"), the
// exercise chosen for the lesson and whether the lesson belongs to the mission path. It answers
// the lesson's one question, which row to play now, by the star rules: ten stars per exercise,
// the level played is the stars earned plus one, a complete exercise replays one of its earned
// stars at random (the same one for the whole lesson), a mission slot plays the slot's star.
// Every answered round and every reset goes through it to the profile store.
//
// Level rows are checked as they are read: all ten columns, a GameKey of the table's grade,
// "true"/"false" flags and six valid ranges (minimum not above maximum, star levels within
// 1..10). A row that breaks this is reported with file, line and column and left out.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "learners/game_key.hpp"
#include "learners/game_params.hpp"

namespace foundation {
struct CsvTable;
}

namespace learners {

class GradeLevelController : public engine::Component {
public:
    Grade grade = Grade::PreK;
    int roundsPerStar = 5;  // won rounds in a row that earn one star
    std::vector<GameParams> games;
    GameKey actualGameKey = GameKey(0);
    // True while the lesson is played from the mission path. Set by StartLesson; a switch to the
    // mission scene sets it, and arriving in any scene but a lesson or the mission clears it.
    bool weAreOnAMissionFromGod = false;

    static inline int maxStars = 10;  // an exercise with this many stars is complete

    // The earned star (0..9) replayed in a lesson of a complete exercise; -1 when not replaying.
    // Per engine. The lesson loader sets it back to -1 when a lesson starts.
    static int& actualGameKeyRandomStar();

    // The controller on the object named "GameManager"; null when there is none.
    static GradeLevelController* OnGameManager();

    void Awake() override;      // listens to scene loads (the mission flag)
    void Start() override;      // SetGrade(grade): the table of the grade set in scene data
    void OnDestroy() override;

    // Loads the grade's table unless it is the current grade and the table is loaded already.
    void SetGrade(Grade newGrade);
    // Replaces `games` with the current grade's table; false (logged) when there is none, which
    // leaves `games` empty: rows of another grade are never kept under this one.
    bool LoadGamesInfoFromCSV();
    // Replaces `games` with the rows of a table; returns the problems (logged as errors).
    std::vector<std::string> ParseGradeGameLevels(const foundation::CsvTable& rows);
    // "0_PreK/Levels/PreK_Levels".
    static std::string LevelsPath(Grade grade);

    void SetActualGameKey(GameKey gameKey) { actualGameKey = gameKey; }
    // A lesson is about to start: the exercise, and whether it is the mission path's active slot.
    // Every lesson start outside the mission path must pass false.
    void StartLesson(GameKey gameKey, bool fromMissionPath);

    // The star level (1..10) the lesson plays now; draws the replay star of a complete exercise
    // the first time it is needed in a lesson.
    int LevelToPlay();
    // The row to play now. When the table has no row of the exercise for that level, logs an
    // error, asks the scene loader for the exercise selection and returns nullopt: the lesson
    // never plays another exercise in its place.
    std::optional<GameParams> GetActualGame();
    // The first row of the exercise whose star range holds the level; nullopt when none does.
    std::optional<GameParams> FindGameInList(GameKey gameKey, int starLevel) const;
    static bool SetUpRange(std::string_view text, int& min, int& max) { return learners::SetUpRange(text, min, max); }

    int GetLevelStar() const;  // the stored stars of actualGameKey (creates a missing entry)
    int GetLevelStar(GameKey gameKey) const;
    // One answered round of actualGameKey counted at star level `stars`.
    void SendLevelResult(int stars, bool success);
    void ResetLevel();

    // The distinct exercises of the table, in the order of their first row.
    std::vector<GameKey> GetActualGradeGameKeys() const;
    // For buttons set up in scene data: every exercise of the loaded table complete / reset.
    void SetAllMaxStars(Grade grade);
    void ResetAllStars(Grade grade);

private:
    int sceneLoadedSubscription_ = 0;
};

}  // namespace learners
