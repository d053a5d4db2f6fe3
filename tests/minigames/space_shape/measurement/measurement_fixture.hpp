// The measurement lessons as the game runs them (see support/played_lesson.hpp), with one level
// row of one's own for every star of an exercise and, if named, only some of its layouts.
#pragma once
#include <string>
#include <vector>

#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "lesson/layout_container.hpp"
#include "support/played_lesson.hpp"
#include "support/robot_measurement.hpp"

namespace minigames::testing {

using engine::GameObject;
using learners::GameKey;

class MeasurementLesson : public robot::PlayedLesson {
protected:
    void SetUp() override {
        PlayedLesson::SetUp();
        screen_->drawEachFrame = false;
        robot_->waitDelta = 1.0 / 30;
    }
    // The exercise's rows replaced by one row for every star; with `layouts` (paths below
    // Templates/SpaceShape/Measurement/) only those are dealt in the row's family.
    void Open(GameKey key, const char* objects, const char* family, std::vector<std::string> layouts = {},
              const char* areas = "1", const char* correct = "1", const char* kinds = "1") {
        StartFromTheSplash(0, key);
        Levels()->SetGrade(robot::GradeOf(key));
        auto& games = Levels()->games;
        std::erase_if(games, [&](const lesson::GameParams& r) { return r.gameKey() == key; });
        games.emplace_back(key, "1-10", objects, correct, kinds, false, "0", false, areas, family);
        OpenLesson(key);
        if (layouts.empty()) return;
        auto* container = eng_->world().FindObjectOfType<lesson::LayoutContainer>();
        ASSERT_NE(container, nullptr);
        lesson::TemplateList only;
        for (auto& l : layouts) {
            only.push_back(eng_->resources().Load<engine::Template>("Templates/SpaceShape/Measurement/" + l));
            ASSERT_TRUE(only.back() && only.back()->root) << l;
        }
        container->Layouts(lesson::LayoutContainer::FamilyOf(family)) = only;
        // The first round was dealt before the layouts were chosen: end it unplayed.
        lesson::Game* g = robot_->WaitForRound();
        ASSERT_NE(g, nullptr) << robot_->problem;
        g->GameEnd(false, 0.1f);
    }
    template <class G>
    G* Next() {
        lesson::Game* g = robot_->WaitForRound();
        EXPECT_NE(g, nullptr) << robot_->problem;
        G* game = dynamic_cast<G*>(g);
        EXPECT_NE(game, nullptr) << (g ? g->TypeName() : std::string("no round"));
        return game;
    }
    // Plays the round on screen as the robot child, right or wrong.
    void Play(bool right) { ASSERT_TRUE(robot_->PlayRound(right)) << robot_->problem; }
};

}  // namespace minigames::testing
