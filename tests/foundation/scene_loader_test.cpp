// Scene switching with the fade panel, driven frame by frame with exact times.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/types.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/scene_loader.hpp"
#include "foundation/transition_panel.hpp"

using namespace engine;
using namespace foundation;
namespace fs = std::filesystem;

namespace {
// Fixture with three one-object scenes and a persistent manager built in code. Each root is named
// after its scene, such as MenuRoot, so Has tells which scene is loaded.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        RegisterSceneTypes();
        dir = fs::temp_directory_path() / ("scene_loader_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Scenes");
        for (std::string name : {"Menu", "Lesson", "Loading"}) {
            // Only the Loading scene gets a component; its LoadingScene is what sends the route on
            // to the real destination.
            std::string extra = name == "Loading" ? R"(, "components": [{"type": "LoadingScene"}])" : "";
            std::ofstream(dir / "Scenes" / (name + ".json"))
                << R"({"version": 1, "objects": [{"name": ")" << name << R"(Root")" << extra << "}]}";
        }
        eng = std::make_unique<Engine>(EngineOptions{.dataRoots = {dir}});
        ASSERT_TRUE(eng->world().LoadSceneNow("Scenes/Menu"));
        // The persistent manager with the loader and the fade panel under it.
        GameObject* gm = eng->world().CreateObject("GameManager");
        // Inactive until the references and the panel are in place, so the components start up
        // fully wired.
        gm->SetActive(false);
        gm->AddComponent<GameManagerSingletonController>();
        loader = gm->AddComponent<SceneLoader>();
        loader->menuReference.scenePath = "Scenes/Menu";
        loader->lessonReference.scenePath = "Scenes/Lesson";
        loader->loadingScene.scenePath = "Scenes/Loading";
        // No file is written for this path; the failure test depends on that.
        loader->missionReference.scenePath = "Scenes/NoSuchScene";
        // A child of the manager, so the panel outlives scene loads together with the loader.
        GameObject* panelObj = eng->world().CreateObject("Panel", &gm->transform());
        group = panelObj->AddComponent<ui::CanvasGroup>();
        panel = panelObj->AddComponent<TransitionInOutPanel>();
        // Records the panel's triggers in order, so a test can check both which ones fired and how
        // often.
        panel->onTrigger = [this](const std::string& t) { triggers.push_back(t); };
        gm->SetActive(true);
        eng->Step(dt);
    }
    void TearDown() override {
        eng.reset();
        fs::remove_all(dir);
    }
    bool Has(const char* root) { return eng->world().Find(root) != nullptr; }
    // Steps until the loader is idle again; returns the game seconds it took.
    double RunUntilIdle() {
        double t0 = eng->time().time();
        eng->RunUntil([&] { return !loader->inTransition; }, 5, dt);
        return eng->time().time() - t0;
    }
    static constexpr double dt = 0.05;
    fs::path dir;
    std::unique_ptr<Engine> eng;
    // These pointers refer to objects the engine's world owns and are invalid after TearDown
    // resets it.
    SceneLoader* loader = nullptr;
    TransitionInOutPanel* panel = nullptr;
    ui::CanvasGroup* group = nullptr;
    std::vector<std::string> triggers;
};
}  // namespace

TEST_F(SceneLoaderTest, SwitchFadesOutWaitsHalfASecondLoadsAndFadesIn) {
    loader->GoToLesson(false);
    // The first request has already set the transition going, so this one is neither queued nor
    // allowed to replace the destination.
    loader->GoToMenu(false);  // same frame: dropped
    EXPECT_EQ(loader->GetSceneType(), SceneType::LESSON);
    EXPECT_FALSE(panel->_FadeIn);
    eng->RunFrames(9, dt);  // 0.45 s: still on the menu, screen (nearly) opaque
    EXPECT_TRUE(Has("MenuRoot"));
    EXPECT_GE(group->alpha, 0.85f);
    // Eleven frames make 0.55 s, just past the half-second wait, with the scene loaded and the
    // loader idle again.
    eng->RunFrames(2, dt);
    EXPECT_TRUE(Has("LessonRoot"));
    EXPECT_FALSE(Has("MenuRoot"));
    EXPECT_FALSE(loader->inTransition);
    EXPECT_TRUE(panel->_FadeIn);
    // Exactly one trigger for the whole switch; the dropped request added none.
    EXPECT_EQ(triggers, std::vector<std::string>{"Ready"});
    EXPECT_TRUE(Has("GameManager"));
    // A request during the fade-in is accepted; the same scene again reloads it.
    loader->GoToLesson(false);
    EXPECT_TRUE(loader->inTransition);
    RunUntilIdle();
    EXPECT_TRUE(Has("LessonRoot"));
    eng->RunSeconds(1, dt);
    // The fade-in goes on after the loader is idle, so the panel is checked a second later.
    EXPECT_FALSE(panel->gameObject().activeSelf());  // hidden after the fade-in
}

TEST_F(SceneLoaderTest, RouteThroughLoadingSkipsOneFadeEachWayButStillWaits) {
    LogCapture log;
    loader->GoToScene(SceneType::LESSON, true);
    // While passing through, the loader reports the loading scene; the type becomes LESSON only
    // with the second switch.
    EXPECT_EQ(loader->GetSceneType(), SceneType::LOADING);
    eng->RunUntil([&] { return Has("LoadingRoot"); }, 2, dt);
    EXPECT_TRUE(log.Contains("skipped_in"));
    double t0 = eng->time().time();
    eng->RunUntil([&] { return Has("LessonRoot"); }, 2, dt);
    EXPECT_TRUE(log.Contains("skipped_out"));
    // One frame of 0.05 s plus 0.5 s gives 0.55 s. The tolerance is slightly more than one frame.
    EXPECT_NEAR(eng->time().time() - t0, 0.55, 0.06);  // the LOADING scene's first frame, then 0.5 s
    EXPECT_EQ(loader->GetSceneType(), SceneType::LESSON);
}

// A failed load must end the transition and fade back in over the old scene; otherwise the panel
// would keep covering the menu and later requests would be dropped.
TEST_F(SceneLoaderTest, AReferenceThatNamesNoSceneGivesTheScreenBack) {
    LogCapture log;
    loader->GoToMission(false);
    RunUntilIdle();
    EXPECT_FALSE(loader->inTransition);
    EXPECT_TRUE(Has("MenuRoot"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names no scene"));
    EXPECT_TRUE(panel->_FadeIn);
    loader->GoToLesson(false);  // the loader still works
    RunUntilIdle();
    EXPECT_TRUE(Has("LessonRoot"));
}
