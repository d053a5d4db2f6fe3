// The position lessons as the game runs them (see support/played_lesson.hpp), with a level row
// of one's own for an exercise and the round of a given layout.
#pragma once
#include <string>

#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "foundation/language_controller.hpp"
#include "lesson/layout_container.hpp"
#include "support/played_lesson.hpp"
#include "support/robot_positions.hpp"

namespace minigames::testing {

using learners::GameKey;

class PositionsLesson : public robot::PlayedLesson {
protected:
    void SetUp() override {
        PlayedLesson::SetUp();
        screen_->drawEachFrame = false;
        // Frames of a thirtieth of a second: the rounds start at many different milliseconds,
        // and so draw differently (each round reseeds from the clock).
        robot_->waitDelta = 1.0 / 30;
    }
    // The exercise's rows replaced by one row for every level, then the lesson with only the
    // layouts named (paths below Templates/SpaceShape/Positions/) in the row's family.
    void Open(GameKey key, const char* objects, const char* correct, const char* kinds, const char* family,
              std::vector<std::string> layouts, const char* buttons = "0", bool hide = false, const char* areas = "1",
              engine::SystemLanguage language = engine::SystemLanguage::English) {
        StartFromTheSplash(0, key);
        foundation::LanguageController::SetLanguage(language);
        Levels()->SetGrade(robot::GradeOf(key));
        auto& games = Levels()->games;
        std::erase_if(games, [&](const lesson::GameParams& r) { return r.gameKey() == key; });
        games.emplace_back(key, "1-10", objects, correct, kinds, false, buttons, hide, areas, family);
        OpenLesson(key);
        if (layouts.empty()) return;
        auto* container = eng_->world().FindObjectOfType<lesson::LayoutContainer>();
        ASSERT_NE(container, nullptr);
        lesson::TemplateList only;
        for (auto& l : layouts) {
            only.push_back(eng_->resources().Load<engine::Template>("Templates/SpaceShape/Positions/" + l));
            ASSERT_TRUE(only.back() && only.back()->root) << l;
        }
        container->Layouts(lesson::LayoutContainer::FamilyOf(family)) = only;
        // The first round was dealt before the layouts were chosen: play it out of the way.
        FinishCurrentRound();
    }
    // Ends the round on screen without looking at it (a lost round, for the bookkeeping).
    void FinishCurrentRound() {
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
};

}  // namespace minigames::testing
