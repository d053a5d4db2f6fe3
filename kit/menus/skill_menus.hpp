// The kit's menus: button components that write preference keys, set the mission flag of the
// kit's GameManager and load a scene by build index; the skill tiles with their stars that
// unlock the next difficulty; the scene shuffler that makes a skill pack's games follow each
// other, one game per star series; the steps of the mission path and what drives them; and the
// loading scene. Each button wires itself to its button when it is created.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/document.hpp"
#include "engine/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/component_base.hpp"
#include "kit/core/config.hpp"

namespace kit::games {
class MinigameProgression;
}

namespace kit::menus {

// Skill play of one game at one difficulty.
class LoadSkill : public foundation::core::MonoBehaviourBase {
public:
    using Difficulty = core::config::Difficulty;

    engine::Handle<engine::ui::Button> LoadButton;
    std::string GameKey;
    int SceneToLoad = 1;
    Difficulty SkillLevel = Difficulty::VeryEasy;
    std::shared_ptr<engine::Template> ScenesPack;
    bool RandomScenesPack = false;
    bool Locked = true;

    void Awake() override;
    void Press();
};

// One mission exercise: mission play at difficulty 3.
class LoadMissionExercise : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::ui::Button> LoadButton;
    std::string GameKey;
    int SceneToLoad = 1;

    void Awake() override;
    void Press();
};

// One of the listed scenes, drawn at random (a list of one is a plain "go there" button).
class LoadSceneRandom : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::ui::Button> LoadButton;
    std::vector<int> RandomScenes;

    void Awake() override;
    void Press();
};

// The active scene again; a fail button also clears the player record's score and mission level.
class ReplayScene : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::ui::Button> LoadButton;
    bool FailButton = false;

    void Awake() override;
    void CheckInterstitial();
    bool clicked() const { return _clickedMe; }

private:
    bool _clickedMe = false;
};

// Deletes the kit's progress: every kit key, and nothing else the game stores.
class ResetAll : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::ui::Button> LoadButton;

    void Awake() override;
    void CheckInterstitial();
    bool clicked() const { return _clickedMe; }

private:
    bool _clickedMe = false;
};

// This game's progress at its difficulty back to nothing (unless Mission), the decks rebuilt,
// the scene again.
class ResetProgress : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<games::MinigameProgression> GameProgress;
    engine::Handle<engine::ui::Button> LoadButton;
    bool Mission = false;

    void Awake() override;
    void CheckInterstitial();

private:
    bool _clickedMe = false;
};

// A test control: the next correct answer earns the tenth star. On no shipped scene.
class JumpToLastLevel : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<games::MinigameProgression> GameProgress;

    void Awake() override;
    void CheatProgress();
};

// A skill tile: the stars of one game at one difficulty, opened once the previous difficulty has
// its ten stars.
class GameStarsProgress : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::ui::RectTransform> ProgressBar;
    engine::Handle<engine::GameObject> Progress, Status, Lock;
    engine::Handle<engine::ui::Text> StarsTag;
    engine::Handle<LoadSkill> Loader;
    engine::Handle<engine::ui::Image> GameButton;
    engine::Handle<engine::ui::Image> ProgressStatus;
    std::shared_ptr<engine::render::Sprite> CompleteIcon;
    engine::Color CompleteColor = engine::Color::White();
    std::string GameToCheck;
    int Difficulty = 1;
    bool StartsUnlocked = false;

    void Awake() override;
    bool unlocked() const { return unlocked_; }

private:
    bool unlocked_ = false;
};

// Made by a LoadSkill with a scene pack and kept across the game scenes that follow: after each
// answer it picks the next scene, the same game while a star series goes on, another game of the
// pack (each once before any comes again) when the bar is empty again. At most one lives; it dies
// when a menu loads. It also carries the pack's difficulty to every game of the pack.
class ScenesPackShuffler : public foundation::core::MonoBehaviourBase {
public:
    std::vector<int> ScenesPack;
    int Difficulty = 0;  // the difficulty the pack is played at (set by its LoadSkill)

    // The live shuffler, or null.
    static ScenesPackShuffler* Active();

    void Awake() override;
    void OnDestroy() override;
    void ShuffleScenes();
    void DeleteShuffler();

    const std::vector<int>& fixedScenesPack() const { return _fixedScenesPack; }

private:
    void OnSceneLoaded();
    static inline engine::Handle<ScenesPackShuffler> active_;
    std::vector<int> _fixedScenesPack;
    engine::Handle<games::MinigameProgression> _progress;
    int sceneLoadedId_ = 0;
};

// One step of the mission path.
class MissionExercise : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::ui::Text> ExerciseName;
    engine::Handle<LoadMissionExercise> ExerciseButton;
    engine::Handle<engine::GameObject> DefaultState, ActiveState, CompletedState;

    void DefaultSetup();
    void SetCompleted();
    // The current step: its button plays the counting game (build index 4) as a mission.
    void SetCurrent();
};

// Drives the mission path of the mission menu from the player record's mission level: the
// steps before it are done, it is the current one, the rest wait. After the last step the path
// starts again.
class MissionPath : public foundation::core::MonoBehaviourBase {
public:
    std::vector<engine::Handle<MissionExercise>> Steps;

    void Start() override;
    // The index of the current step for a mission level (from 1).
    static int CurrentStep(int missionLevel, int steps);
};

// The kit's loading scene: a moment after it opens it goes on to the scene asked for through
// Loader::GoToScene, or to SceneToLoad.
class LoadingScreen : public foundation::core::MonoBehaviourBase {
public:
    int SceneToLoad = core::config::Scenes::Order::MainMenu;
    float Delay = 0.5f;

    void Start() override;

private:
    [[nodiscard]] engine::Routine GoOn();
};

}  // namespace kit::menus

#include "engine/registry.hpp"
EM_ENUM_NAMES(kit::core::config::Difficulty, {"VeryEasy", kit::core::config::Difficulty::VeryEasy},
              {"Easy", kit::core::config::Difficulty::Easy}, {"Normal", kit::core::config::Difficulty::Normal},
              {"Hard", kit::core::config::Difficulty::Hard});
