// The mission screen. A mission is a playlist of up to six exercises of the grade being played,
// chosen for the current learner from the exercises with the fewest stars (see mission_plan.hpp).
// The screen draws the slots as a path (done, the one to play next, the ones ahead), arms the
// next slot so that its button starts a one-star lesson of its exercise, and, once every slot is
// done, opens a chest with a new costume, counts the mission in the profile and clears it so the
// next visit starts a new one. A stored mission that no longer fits the grade's tables is
// replaced by a new one, never followed into a failed lookup.
//
// Scene layout it expects: `gamesUI`, six slot objects, each with a child "Title" (label) and a
// child "Status" holding "Default" (with an image "Icon"), "Active" (with a button) and
// "Completed"; children "Recorrido" (the drawn path) and "ResetMission" (a button) of its own
// object; and the chest "SafeArea/Cofre_animacion" with the children "Alias" (label with
// LoadText), "ScratchMe" (image), "ConfettiParticle_caen_infitino", "BalloonsParticle", "cofre"
// and, optionally, "TapHint" (shown once a tap leads back to the main menu).
#pragma once
#include <memory>
#include <vector>

#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "foundation/component_base.hpp"
#include "learners/mission_plan.hpp"

namespace engine::render {
class Sprite;
}

namespace learners {

class GradeLevelController;
class GameDataManager;

class MissionController : public foundation::core::MonoBehaviourBase {
public:
    using GameData = MissionGameData;
    static inline int maxMissionGames = mission::kMaxMissionGames;
    static inline int unlockingStar = mission::kUnlockingStar;
    static int& activeMissionExerciseStar() { return MissionKeys::activeMissionExerciseStar(); }

    engine::Handle<GradeLevelController> gradeLevelController;
    engine::Handle<GameDataManager> gameDataManager;
    std::vector<engine::Handle<engine::GameObject>> gamesUI;  // the slot objects, in play order
    std::vector<GameData> allGamesData;
    std::vector<GameData> allGamesPreviousData;
    std::vector<GameData> missionGamesData;
    std::shared_ptr<engine::render::Sprite> defaultPresentSprite;  // the chest's prize when no costume is left

    engine::Handle<engine::GameObject> present, cofreAlias, cofreScratchMe, cofreConfettiParticle_caen_infitino,
        cofreBalloonsParticle;

    // First frame: music, collaborators, mission restored or built, the path, the chest.
    void Start() override;

    // allGamesData / allGamesPreviousData for the current learner and grade.
    void GetAllGradeGamesData();
    // The stored mission when it still fits, else a new one (stored).
    void GetMissionGamesData();
    // Shows the slots and arms the active one.
    void LoadMissionUI();
    // The chest: a new costume (or the default prize), effects, the path fading, then the next
    // tap after 4 s returns to the main menu.
    void UnlockPresent();
    void ResetMissionPlayerPrefs() { MissionKeys::Reset(); }
    // The reset button: a new mission, and the screen again.
    void ResetMission();

    // Whether the chest was opened on this visit.
    bool presentOpened() const { return presentOpened_; }

private:
    engine::Routine ActivateThings(float time);
    engine::Routine GoToMenuAfterTap(float timeWait);
    void FindChest();
    bool presentOpened_ = false;
};

}  // namespace learners
