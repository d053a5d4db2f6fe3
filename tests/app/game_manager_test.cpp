// The persistent GameManager: every scene of the game that carries one takes it from the one
// template, so no copy can drift from the others; a scene started on its own gets the whole
// manager, and a scene loaded later gives its copy up to the first one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/startup.hpp"
#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/scene_loader.hpp"
#include "foundation/singleton.hpp"
#include "foundation/transition_panel.hpp"
#include "learners/costumes.hpp"
#include "learners/game_data_manager.hpp"
#include "learners/grade_level_controller.hpp"
#include "learners/profile_manager.hpp"
#include "lesson/objects_container.hpp"

namespace {

namespace fs = std::filesystem;
using foundation::SceneType;

// Two checks share the list that ScenesWithTheManager reads from disk. The first parses each scene
// document as plain JSON, with no engine, and looks for managers written out by hand. The second
// runs once for each listed scene: it starts an engine there, inspects the manager, then loads the
// whole list over it to see that the first manager survives. The list is built when the cases are
// registered, before any fixture exists, so it must not need an engine.
constexpr const char* kTemplate = "Templates/GameManager";

// Every object of a document, with its path, and the scene documents of the game.
void ForEachObject(const nlohmann::json& object, const std::string& parent,
                   const std::function<void(const nlohmann::json&, const std::string&)>& visit) {
    // The path only serves failure messages. An object without a name shows its template instead,
    // so a root reference reads "/Templates/GameManager".
    std::string path = parent + "/" + object.value("name", object.value("template", std::string("?")));
    visit(object, path);
    // A leaf has no "children" key; the empty array given in its place ends the recursion.
    for (const auto& child : object.value("children", nlohmann::json::array())) ForEachObject(child, path, visit);
}
std::vector<fs::path> SceneFiles() {
    std::vector<fs::path> files;
    // The iterator does not descend, so a document in a subfolder of Scenes is not seen.
    for (const auto& entry : fs::directory_iterator(fs::path(EM_SOURCE_DATA) / "Scenes"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the cases and the order of scene loads the
    // same on each machine.
    std::sort(files.begin(), files.end());
    return files;
}
// The scenes whose GameManager comes from the template, by resource path ("Scenes/Splash").
std::vector<std::string> ScenesWithTheManager() {
    std::vector<std::string> scenes;
    for (const fs::path& file : SceneFiles()) {
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
        // Only root objects count here, and they must name the template themselves: Splash.json
        // with such a root gives "Scenes/Splash".
        for (const auto& root : doc["objects"])
            if (root.value("template", "") == kTemplate) scenes.push_back("Scenes/" + file.stem().string());
    }
    return scenes;
}

TEST(GameManagerScenes, EveryCopyComesFromTheOneTemplateAsItIs) {
    for (const fs::path& file : SceneFiles()) {
        SCOPED_TRACE(file.filename().string());
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
        for (const auto& root : doc["objects"])
            ForEachObject(root, "", [&](const nlohmann::json& object, const std::string& path) {
                // Either sign is enough, the name or the controller component, so a renamed copy
                // is still found.
                bool manager = object.value("name", "") == "GameManager";
                for (const auto& c : object.value("components", nlohmann::json::array()))
                    manager = manager || c.value("type", "") == "GameManagerSingletonController";
                // A bare reference to the template has neither a name nor components and leaves
                // here. An object that spells out one of them goes on to the comparison, which
                // allows no key besides "template".
                if (!manager) return;
                EXPECT_EQ(object, nlohmann::json({{"template", kTemplate}}))
                    << path << ": a GameManager is the template itself, with nothing added or changed";
            });
    }
    // Without these four names a scene that lost its reference would simply drop out of the
    // parameterized test, and nothing would fail.
    std::vector<std::string> scenes = ScenesWithTheManager();
    for (const char* scene : {"Scenes/Splash", "Scenes/ProfileCreation", "Scenes/ExerciseSelection", "Scenes/ParentsMenu"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), scene), scenes.end()) << scene << " carries no GameManager";
}

// The parameter is the resource path of the scene to start on. Each case gets its own engine,
// preferences file and data folder under dir_.
class GameManagerStart : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart; the folder is emptied first in case an earlier
        // process with the same id left files behind.
        dir_ = fs::temp_directory_path() / ("game_manager_test_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "files");
        // The override is static and must be in place before the test saves its profile, so that
        // the stored learner lands in the temporary folder.
        engine::Device::SetDataFolderOverride(dir_ / "files");
        engine::EngineOptions options;
        options.prefsPath = dir_ / "prefs.sqlite";
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        app::RegisterAllTypes();
    }
    void TearDown() override {
        // The engine goes first, while its folder and preferences file still exist. The
        // controller's state and the folder override are static and would otherwise reach the next
        // case.
        eng_.reset();
        foundation::AudioController::ResetState();
        engine::Device::SetDataFolderOverride(std::nullopt);
        fs::remove_all(dir_);
    }
    // Returns the owner of every controller in the world, so a copy that was not given up shows as
    // a second entry.
    std::vector<engine::GameObject*> Managers() {
        std::vector<engine::GameObject*> out;
        for (auto* c : eng_->world().FindObjectsOfType<foundation::GameManagerSingletonController>())
            out.push_back(&c->gameObject());
        return out;
    }
    fs::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

TEST_P(GameManagerStart, ASceneStartedOnItsOwnHasTheWholeManagerAndALaterSceneKeepsIt) {
    // A stored learner, as a family that has played before has: the menus need one.
    learners::Profile profile;
    profile.AddStudent().name = "Ana";
    learners::ProfileManager::SetProfile(std::move(profile));
    // The profile must be on disk before the scene loads.
    ASSERT_TRUE(learners::ProfileManager::SaveProfile());
    engine::LogCapture log;
    ASSERT_TRUE(eng_->world().LoadSceneNow(GetParam()));
    eng_->Step(1.0 / 60);
    ASSERT_EQ(Managers().size(), 1u);
    engine::GameObject& gm = *Managers().front();
    EXPECT_EQ(gm.name(), "GameManager");

    auto* loader = gm.GetComponent<foundation::SceneLoader>();
    ASSERT_NE(loader, nullptr);
    for (SceneType scene : {SceneType::PROFILE_CREATION, SceneType::EXERCISE_SELECTION, SceneType::MAIN_MENU,
                            SceneType::PARENTS_MENU, SceneType::LESSON, SceneType::MISSION, SceneType::LOADING,
                            SceneType::SPLASH, SceneType::GDPR}) {
        const std::string& path = loader->ReferenceOf(scene).scenePath;
        EXPECT_TRUE(eng_->resources().Find(path, {".json"})) << "no scene for " << int(scene) << ": '" << path << "'";
    }
    EXPECT_NE(gm.GetComponent<learners::GradeLevelController>(), nullptr);
    auto* catalogue = gm.GetComponent<learners::GameDataManager>();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_FALSE(catalogue->Catalogue(learners::Grade::PreK).empty());
    auto* costumes = gm.GetComponent<learners::StudentCostumeManager>();
    ASSERT_NE(costumes, nullptr);
    EXPECT_FALSE(costumes->GetAllCostumes().empty());
    for (const char* child : {"EventSystem", "ObjectsContainer", "AudioController", "TransitionInOutPanel"})
        EXPECT_NE(gm.transform().Find(child), nullptr) << child;
    EXPECT_NE(gm.GetComponentInChildren<engine::ui::EventSystem>(true), nullptr);
    EXPECT_NE(gm.GetComponentInChildren<lesson::ObjectsContainer>(true), nullptr);
    EXPECT_NE(gm.GetComponentInChildren<foundation::AudioController>(true), nullptr);
    EXPECT_NE(gm.GetComponentInChildren<foundation::TransitionInOutPanel>(true), nullptr);
    // Warnings are tolerated here; only errors fail the case.
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;

    // The next scene with a copy: the first manager stays, with its state.
    engine::Handle<engine::GameObject> first(&gm);
    // The changed grade marks this instance: the handle shows that the object is the same, the
    // grade that its component was not reset.
    gm.GetComponent<learners::GradeLevelController>()->grade = learners::Grade::K;
    // The list includes the starting scene, so a scene is also loaded over the manager it brought
    // itself.
    for (const std::string& next : ScenesWithTheManager()) {
        ASSERT_TRUE(eng_->world().LoadSceneNow(next));
        eng_->Step(1.0 / 60);
        ASSERT_EQ(Managers().size(), 1u) << next;
        EXPECT_EQ(Managers().front(), first.Get()) << next;
    }
    EXPECT_EQ(first->GetComponent<learners::GradeLevelController>()->grade, learners::Grade::K);
}

INSTANTIATE_TEST_SUITE_P(EachScene, GameManagerStart, ::testing::ValuesIn(ScenesWithTheManager()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so the folder and its slash are cut: "Scenes/Splash" becomes
                             // "Splash".
                             return info.param.substr(info.param.find('/') + 1);
                         });

}  // namespace
