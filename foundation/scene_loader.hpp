// Every change of screen goes through SceneLoader, by SceneType: fade to opaque, wait half a
// second of real time, replace the loaded scene, fade back in. A request made while a switch
// runs is dropped. SceneLoader lives on the persistent "GameManager" object.
#pragma once
#include <string>

#include "engine/registry.hpp"
#include "engine/routine.hpp"
#include "foundation/singleton.hpp"

namespace foundation {

enum class SceneType {
    PROFILE_CREATION = 0,
    EXERCISE_SELECTION = 1,
    MAIN_MENU = 2,
    PARENTS_MENU = 3,
    LESSON = 4,
    MISSION = 5,
    LOADING = 6,
    SPLASH = 7,
    GDPR = 8,
};

// The path of a scene of the build, as configured on the loader's object.
struct SceneReference {
    std::string scenePath;
    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string p) { scenePath = std::move(p); }
    operator const std::string&() const { return scenePath; }
    static void Describe(engine::FieldList<SceneReference>& f) { f.Field("scenePath", &SceneReference::scenePath); }
};

class SceneLoader : public Singleton<SceneLoader> {
public:
    bool inTransition = false;
    float transitionOut = 0.5f;
    SceneType _Scene = SceneType::PROFILE_CREATION;
    SceneType _NextScene = SceneType::PROFILE_CREATION;
    SceneReference createProfileReference, exerciseSelection, menuReference, parentsReference,
        lessonReference, missionReference, loadingScene, splashReference, gdprReference;

    void GoToScene(SceneType scene, bool throughLoading);
    void GoToProfileCreation(bool throughLoading) { GoToScene(SceneType::PROFILE_CREATION, throughLoading); }
    void GoToExerciseSelection(bool throughLoading) { GoToScene(SceneType::EXERCISE_SELECTION, throughLoading); }
    void GoToMenu(bool throughLoading) { GoToScene(SceneType::MAIN_MENU, throughLoading); }
    void GoToParents(bool throughLoading) { GoToScene(SceneType::PARENTS_MENU, throughLoading); }
    void GoToLesson(bool throughLoading) { GoToScene(SceneType::LESSON, throughLoading); }
    void GoToMission(bool throughLoading) { GoToScene(SceneType::MISSION, throughLoading); }
    void GoToSplash(bool throughLoading) { GoToScene(SceneType::SPLASH, throughLoading); }
    void GoToGDPR(bool throughLoading) { GoToScene(SceneType::GDPR, throughLoading); }
    void GoToNextScene();
    void SetNextScene(SceneType next) { _NextScene = next; }
    SceneType GetSceneType() const { return _Scene; }
    void CloseApplication();

    const SceneReference& ReferenceOf(SceneType scene) const;

    void InheritedAwake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadLevel();
    float StartTransition();
    int subscription_ = 0;
};

// The LOADING scene's component: on its first frame it forwards to the remembered target.
class LoadingScene : public engine::Component {
public:
    void Start() override;
};

void RegisterSceneTypes();

}  // namespace foundation

EM_ENUM_NAMES(foundation::SceneType, {"PROFILE_CREATION", foundation::SceneType::PROFILE_CREATION},
              {"EXERCISE_SELECTION", foundation::SceneType::EXERCISE_SELECTION},
              {"MAIN_MENU", foundation::SceneType::MAIN_MENU}, {"PARENTS_MENU", foundation::SceneType::PARENTS_MENU},
              {"LESSON", foundation::SceneType::LESSON}, {"MISSION", foundation::SceneType::MISSION},
              {"LOADING", foundation::SceneType::LOADING}, {"SPLASH", foundation::SceneType::SPLASH},
              {"GDPR", foundation::SceneType::GDPR});
