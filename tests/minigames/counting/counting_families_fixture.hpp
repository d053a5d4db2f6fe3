// The counting families' rounds as the game runs them: an exercise opened with its level rows
// replaced by one row for every star, so that a test chooses the minigame (through the row's
// layout family) and the values it plays with.
#pragma once
#include "support/played_lesson.hpp"
#include "support/robot_count_with_cubes.hpp"
#include "support/robot_counting.hpp"
#include "support/robot_identify_numbers.hpp"
#include "support/robot_ordinal_numbers.hpp"
#include "support/robot_represent_numbers.hpp"

namespace minigames::testing {

using learners::GameKey;
using robot::GradeOf;

// One level row, every star level.
struct Row {
    const char* objects = "3";
    const char* correct = "1";
    const char* kinds = "1";
    const char* buttons = "3";
    bool hide = false;
    const char* areas = "1";
    const char* family = "Tap";
};

class FamilyLesson : public robot::PlayedLesson {
protected:
    void SetUp() override {
        robot::PlayedLesson::SetUp();
        robot_->waitDelta = 0.1;  // waits take game seconds, not frames
    }
    // Starts from the splash (with `stars` stored) and opens `key` playing `row` at every level.
    void OpenWithRow(GameKey key, const Row& row, int stars = 0) {
        StartFromTheSplash(stars, key);
        Levels()->SetGrade(GradeOf(key));  // the grade's table first, then the row in it
        auto& games = Levels()->games;
        std::erase_if(games, [key](const lesson::GameParams& r) { return r.gameKey() == key; });
        games.emplace_back(key, "1-10", row.objects, row.correct, row.kinds, true, row.buttons, row.hide, row.areas,
                           row.family);
        OpenLesson(key);
    }
    template <class G>
    G* NextRound() {
        lesson::Game* g = robot_->WaitForRound();
        EXPECT_NE(g, nullptr) << robot_->problem;
        auto* typed = dynamic_cast<G*>(g);
        EXPECT_TRUE(g == nullptr || typed != nullptr) << "the round plays " << (g ? g->TypeName() : "");
        return typed;
    }
    // Game seconds until the sentence has been spoken.
    bool Listen() { return eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 15, 0.1); }
    // The answer buttons shown now.
    template <class G>
    static std::vector<engine::GameObject*> ShownButtons(const G& g) {
        std::vector<engine::GameObject*> out;
        for (auto& b : g.buttonsResponse)
            if (b && robot::Shown(*b)) out.push_back(b.Get());
        return out;
    }
};

}  // namespace minigames::testing
