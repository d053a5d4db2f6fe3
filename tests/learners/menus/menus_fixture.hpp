// The menu screens' tests: the progress fixture's engine and persistent GameManager (kept as the
// one GameManager, so the stand-in copies inside the real scenes are dropped), the real menu
// scenes from the game's data next to small stand-in scenes for the places they lead to, and a
// test player that taps through them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "foundation/singleton.hpp"
#include "learners/progress_fixture.hpp"

namespace learners::testing {

class MenusFixture : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The screens the menus lead to, as stand-ins; the menus themselves are the real scenes.
        WriteScenes({"MainMenu", "Lesson", "Mission"});
    }
    void TearDown() override {
        player_.reset();
        ProfileManager::SetDefaultLanguageProvider(nullptr);
        ProgressFixture::TearDown();
    }

    // The GameManager with the scene references of every menu, then the scene.
    void Start(const std::string& scene, Grade grade = Grade::PreK) {
        engine::GameObject* gm = MakeGameManager(grade);
        gm->AddComponent<foundation::GameManagerSingletonController>();
        loader_->createProfileReference.scenePath = "Scenes/ProfileCreation";
        ASSERT_TRUE(eng_->world().LoadSceneNow(scene));
        eng_->Step(1.0 / 60);  // the scene's first frame
        player_ = std::make_unique<engine::TestPlayer>(*eng_);
    }

    // A profile of learners with these names (the first one current), stored.
    void MakeProfile(std::vector<std::string> names, int current = 0) {
        Profile profile;
        for (auto& n : names) profile.AddStudent().name = n;
        profile.currentStudentIndex = current;
        ProfileManager::SetProfile(std::move(profile));
        ProfileManager::SaveProfile();
    }

    engine::GameObject* Find(const std::string& path) { return eng_->world().Find(path); }
    engine::GameObject& Get(const std::string& path) {
        engine::GameObject* o = Find(path);
        if (!o) throw std::logic_error("no active object at " + path);
        return *o;
    }
    std::string TextOf(const std::string& path) { return Get(path).GetComponent<engine::ui::Text>()->text; }
    engine::ui::Image& ImageOf(const std::string& path) { return *Get(path).GetComponent<engine::ui::Image>(); }
    const std::string& Scene() { return eng_->world().activeScene().path; }

    std::unique_ptr<engine::TestPlayer> player_;
};

}  // namespace learners::testing
