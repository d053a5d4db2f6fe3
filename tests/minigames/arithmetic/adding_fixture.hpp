// The adding and taking-away lessons as the game runs them (see support/played_lesson.hpp),
// with a level row of one's own for every level of an exercise.
#pragma once
#include "support/played_lesson.hpp"
#include "support/robot_add_with_cubes.hpp"
#include "support/robot_add_with_pictures.hpp"

namespace minigames::testing {

using learners::GameKey;
using robot::GradeOf;

class AddingLesson : public robot::PlayedLesson {
protected:
    // The exercise's level rows replaced by one row for every level.
    void OnlyRow(GameKey key, const char* objects, const char* buttons, bool hide, const char* family,
                 bool monochromatic = true, const char* kinds = "1") {
        auto& games = Levels()->games;
        std::erase_if(games, [key](const lesson::GameParams& r) { return r.gameKey() == key; });
        games.emplace_back(key, "1-10", objects, "1", kinds, monochromatic, buttons, hide, "1", family);
    }
    void OpenWithRow(GameKey key, const char* objects, const char* buttons, bool hide, const char* family,
                     bool monochromatic = true) {
        StartFromTheSplash(0, key);
        Levels()->SetGrade(GradeOf(key));
        OnlyRow(key, objects, buttons, hide, family, monochromatic);
        OpenLesson(key);
    }
    template <class G>
    G* NextRound() {
        return dynamic_cast<G*>(robot_->WaitForRound());
    }
    // Game seconds until the sentence being spoken has been said.
    bool UntilSaid(double seconds = 10) {
        return eng_->RunUntil([] { return !foundation::AudioController::readingText; }, seconds, 0.05);
    }
    static std::vector<engine::GameObject*> ActiveButtons(const lesson::Game& g) {
        std::vector<engine::GameObject*> out;
        for (auto& b : g.buttonsResponse)
            if (b && b->activeInHierarchy()) out.push_back(b.Get());
        return out;
    }
};

}  // namespace minigames::testing
