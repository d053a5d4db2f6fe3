// Scenes loaded beside the active one: they join at the end of the frame, leave when unloaded by
// name, and go with every object of the old scenes at the next single load.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/types.hpp"

using namespace engine;

namespace {

class AdditiveSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        // Each scene holds one root named after the scene's last path part.
        eng.world().SetSceneBuilder([](const std::string& path, std::vector<std::unique_ptr<GameObject>>& roots) {
            if (path.find("Missing") != std::string::npos) return false;
            roots.push_back(std::make_unique<GameObject>("Root of " + path.substr(path.find_last_of('/') + 1)));
            return true;
        });
        eng.world().SetBuildList({"Scenes/Main", "Scenes/Overlay"});
        ASSERT_TRUE(eng.world().LoadSceneNow("Scenes/Main"));
    }
    Engine eng;
};

TEST_F(AdditiveSceneTest, AnAddedSceneJoinsAtTheEndOfTheFrameAndLeavesByName) {
    World& w = eng.world();
    ASSERT_TRUE(w.LoadSceneAdditive("Scenes/Overlay"));
    EXPECT_EQ(w.Find("Root of Overlay"), nullptr) << "not before the end of the frame";
    eng.Step(1.0 / 60);
    ASSERT_NE(w.Find("Root of Overlay"), nullptr);
    ASSERT_NE(w.Find("Root of Main"), nullptr);
    EXPECT_EQ(w.activeScene().name, "Main") << "the active scene stays";
    ASSERT_EQ(w.additiveScenes().size(), 1u);
    EXPECT_EQ(w.additiveScenes()[0].buildIndex, 1);

    EXPECT_TRUE(w.UnloadScene("Overlay"));
    eng.Step(1.0 / 60);
    EXPECT_EQ(w.Find("Root of Overlay"), nullptr);
    EXPECT_NE(w.Find("Root of Main"), nullptr);
    EXPECT_TRUE(w.additiveScenes().empty());
}

TEST_F(AdditiveSceneTest, ASingleLoadReplacesTheAddedScenesTooAndUnknownNamesAreRefused) {
    World& w = eng.world();
    w.LoadSceneAdditive("Scenes/Overlay");
    eng.Step(1.0 / 60);
    w.LoadScene(0);
    eng.Step(1.0 / 60);
    EXPECT_EQ(w.Find("Root of Overlay"), nullptr);
    EXPECT_TRUE(w.additiveScenes().empty());

    LogCapture log;
    EXPECT_FALSE(w.UnloadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no additive scene 'Nowhere'"));
    w.LoadSceneAdditive("Scenes/Missing");
    eng.Step(1.0 / 60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Scenes/Missing' could not be loaded"));
    EXPECT_NE(w.Find("Root of Main"), nullptr);
}

}  // namespace
