// A kit minigame's progress: stored as integers in the preferences (kit/core/kit_prefs.hpp),
// drawn as the star bar (skill play) or the mission bar with its milestones (mission play), with
// the star and present celebrations. Every kit minigame scene holds one; its game calls
// InitProgression when it is created and IncreaseProgress(+1 or -1) after each answer.
//
// Skill play, at the difficulty chosen in the skill menu: five correct answers in a row earn a
// star, a wrong answer empties the bar, ten stars earn the present, which freezes the progress of
// that difficulty. Mission play (the kit's GameManager.PlayingMission), at difficulty 3: every
// correct answer is a mission star, a wrong one loses them all, the fifth completes the mission
// step; each answer shows the result and, 2.5 s later, the next round or the mission menu.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/component_base.hpp"

namespace kit::core {
class AudioPlayer;
}
namespace kit::menus {
class EndPanel;
}

namespace kit::games {

class MinigameProgression : public foundation::core::MonoBehaviourBase {
public:
    static constexpr float _starLevelDelta = 68;
    static constexpr float _barLevelDelta = 10;
    static constexpr float _missionStarLevelDelta = 102;
    static constexpr float _missionBarLevelDelta = 29;

    engine::Handle<engine::GameObject> ProgressUi;
    engine::Handle<engine::GameObject> MissionProgressUi;
    std::string GameKey;
    int GameDifficulty = 1;
    engine::Handle<engine::ui::Image> FadeScreen;
    std::shared_ptr<engine::render::Sprite> StarOn, StarOff;
    engine::Handle<engine::ui::RectTransform> ProgressBar, MissionProgressBar;
    engine::Handle<engine::AudioSource> PresentAudio;
    engine::Handle<core::AudioPlayer> AudioPlayer;
    engine::Handle<menus::EndPanel> PresentPanel;
    engine::Handle<engine::GameObject> PresentReward;
    bool HasStarFade = true;
    std::vector<engine::Handle<engine::ui::Image>> Stars;
    std::vector<engine::Handle<engine::GameObject>> MissionMilestones;

    // Width of the skill bar for stars and steps, and of the mission bar.
    static float SkillBarWidth(int stars, int steps);
    static float MissionBarWidth(int stars, int steps);

    // Loads the progress of the game's key and difficulty (or the mission's), lights the stars or
    // milestones, sizes the bar at once and clears or fades the overlay.
    void InitProgression();
    // After an answer: +1 correct, -1 wrong.
    void IncreaseProgress(int levelMod);
    // The bar steps of the current difficulty back to 0 (leaving the game, quitting).
    void ResetState();

    int currentGameLevel() const { return _currentGameLevel; }
    int currentStarLevel() const { return _currentStarLevel; }
    int currentBarLevel() const { return _currentBarLevel; }
    bool presentReached() const { return _presentReached; }
    bool inMission() const { return _inMission; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void AnimateProgressBar(bool increase);
    void SwapStarSprite(bool increase);
    void UnlockPresent();
    void UpdateMissionProgress(int levelMod);
    void ResetMissionProgress();
    void AnimateMissionProgressBar(bool increase);
    void HandleMilestoneBallsMission(bool increase);
    void MissionComplete();
    void MissionEnd(bool success);
    void StoreMission();
    [[nodiscard]] engine::Routine ReloadAfter(double seconds);

    int _currentGameLevel = 0, _currentStarLevel = 0, _currentBarLevel = 0;
    bool _presentReached = false;
    bool _inMission = false;
    bool _missionAnswered = false;  // a mission round takes one answer
};

}  // namespace kit::games
