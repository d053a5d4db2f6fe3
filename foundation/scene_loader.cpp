/*
 * Switches scenes with one coroutine per accepted request. GoToScene and GoToNextScene raise
 * inTransition and choose _Scene; LoadLevel then fades out, waits, checks the reference and asks
 * the world to load it. The flag comes down in the scene-loaded callback, or in LoadLevel itself
 * when the reference names no scene. A switch through LOADING makes two such runs: the first
 * brings up the loading scene, whose component calls GoToNextScene to start the second towards
 * _NextScene.
 */
#include "foundation/scene_loader.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "foundation/transition_panel.hpp"

namespace foundation {

const SceneReference& SceneLoader::ReferenceOf(SceneType scene) const {
    switch (scene) {
        case SceneType::PROFILE_CREATION: return createProfileReference;
        case SceneType::EXERCISE_SELECTION: return exerciseSelection;
        case SceneType::MAIN_MENU: return menuReference;
        case SceneType::PARENTS_MENU: return parentsReference;
        case SceneType::LESSON: return lessonReference;
        case SceneType::MISSION: return missionReference;
        case SceneType::LOADING: return loadingScene;
        case SceneType::SPLASH: return splashReference;
        case SceneType::GDPR: return gdprReference;
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then leads to
    // the main menu.
    return menuReference;
}

void SceneLoader::InheritedAwake() {
    // A second call must not subscribe again: only one id is kept, so OnDestroy could remove only
    // one of the two.
    if (subscription_) return;
    engine::Handle<SceneLoader> self(this);
    subscription_ = gameObject().world()->SubscribeSceneLoaded([self](const engine::Scene&) {
        // Any scene load lowers the flag, not just one requested here. It has to be down before
        // LoadingScene::Start runs, or GoToNextScene returns at once and the loading scene stays.
        if (SceneLoader* s = self.Get()) s->inTransition = false;
    });
}

void SceneLoader::OnDestroy() {
    if (subscription_) gameObject().world()->UnsubscribeSceneLoaded(subscription_);
    subscription_ = 0;
}

void SceneLoader::GoToScene(SceneType scene, bool throughLoading) {
    if (inTransition) return;
    inTransition = true;
    if (throughLoading) {
        // GoToScene(LESSON, true) gives _Scene = LOADING and _NextScene = LESSON. A direct switch
        // leaves _NextScene untouched.
        _Scene = SceneType::LOADING;
        _NextScene = scene;
    } else {
        _Scene = scene;
    }
    StartRoutine(LoadLevel());
}

void SceneLoader::GoToNextScene() {
    if (inTransition) return;
    inTransition = true;
    _Scene = _NextScene;
    StartRoutine(LoadLevel());
}

void SceneLoader::CloseApplication() { engine::Engine::Current().Quit(); }

// Returns the seconds LoadLevel has to wait: 0 without a panel, otherwise transitionOut. When
// leaving the loading scene no fade is started, because LoadLevel never faded back in after
// loading it, but the wait still applies.
float SceneLoader::StartTransition() {
    TransitionInOutPanel* panel = TransitionInOutPanel::Ref();
    if (!panel) return 0;
    if (gameObject().world()->activeScene().path != loadingScene.scenePath) {
        panel->_FadeIn = false;
        panel->StartFade();
    } else {
        engine::Log::Info("skipped_out");
    }
    return transitionOut;
}

engine::Routine SceneLoader::LoadLevel() {
    float t = StartTransition();
    co_await engine::WaitRealSeconds(t);
    engine::Engine& eng = engine::Engine::Current();
    engine::World& world = eng.world();
    const std::string& path = ReferenceOf(_Scene).scenePath;
    // A reference that names no scene would never reach the scene-loaded notification and
    // would leave the screen opaque for good: report it and give the screen back.
    if (path.empty() || !eng.resources().Find(path, {".json"})) {
        engine::Log::Error("SceneLoader: the scene reference for " + std::string(engine::EnumToString(_Scene)) +
                           " names no scene (\"" + path + "\"); staying on the current scene");
        // No scene-loaded notification will follow, so without this line every later request would
        // be dropped.
        inTransition = false;
        if (TransitionInOutPanel* panel = TransitionInOutPanel::Ref()) {
            panel->_FadeIn = true;
            panel->StartFade();
        }
        co_return;
    }
    world.LoadScene(path);
    // The screen stays covered through the loading scene; the run started by GoToNextScene does
    // the fade in.
    if (_Scene == SceneType::LOADING) {
        engine::Log::Info("skipped_in");
        co_return;
    }
    if (TransitionInOutPanel* panel = TransitionInOutPanel::Ref()) {
        panel->_FadeIn = true;
        panel->StartFade();
    }
}

void LoadingScene::Start() {
    if (SceneLoader* loader = SceneLoader::Ref()) loader->GoToNextScene();
}

// Only settings are registered as fields. The running state (inTransition, _Scene, _NextScene) is
// left out, so it starts from the defaults in the class.
void RegisterSceneTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<SceneLoader>("SceneLoader", [](engine::TypeBuilder<SceneLoader>& b) {
        b.Field("transitionOut", &SceneLoader::transitionOut)
            .Field("createProfileReference", &SceneLoader::createProfileReference)
            .Field("exerciseSelection", &SceneLoader::exerciseSelection)
            .Field("menuReference", &SceneLoader::menuReference)
            .Field("parentsReference", &SceneLoader::parentsReference)
            .Field("lessonReference", &SceneLoader::lessonReference)
            .Field("missionReference", &SceneLoader::missionReference)
            .Field("loadingScene", &SceneLoader::loadingScene)
            .Field("splashReference", &SceneLoader::splashReference)
            .Field("gdprReference", &SceneLoader::gdprReference);
    });
    reg.Register<LoadingScene>("LoadingScene");
    reg.Register<TransitionInOutPanel>("TransitionInOutPanel", [](engine::TypeBuilder<TransitionInOutPanel>& b) {
        b.Field("_Duration", &TransitionInOutPanel::_Duration)
            .Field("triggerName", &TransitionInOutPanel::triggerName)
            .Field("_MyCanvasGroup", &TransitionInOutPanel::_MyCanvasGroup);
    });
    reg.Register<GameManagerSingletonController>("GameManagerSingletonController");
}

}  // namespace foundation
