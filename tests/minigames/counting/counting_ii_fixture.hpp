// The counting lessons of the ten frames, cubes on the robot, stickers, keypad games and one
// more, one less, as the game runs them (see support/played_lesson.hpp), with a way to play an
// exercise on a level row of the test's own.
#pragma once
#include <string>

#include "support/played_lesson.hpp"
#include "support/robot_cubes_on_robot.hpp"
#include "support/robot_keypad_counting.hpp"
#include "support/robot_one_more_less.hpp"
#include "support/robot_stickers.hpp"
#include "support/robot_ten_frames.hpp"

namespace minigames::testing {

using learners::GameKey;

// A level row for every star: the columns that matter to these games, the rest plain.
struct Row {
    const char* numberObjects = "3";
    const char* correctObjects = nullptr;  // as numberObjects when null
    const char* areas = "1";
    const char* specialCase = "Tap";
    const char* objectTypes = "1";
    const char* buttons = "3";
};

class CountingIILesson : public robot::PlayedLesson {
protected:
    void SetUp() override {
        PlayedLesson::SetUp();
        robot_->waitDelta = 0.05;  // waits take game seconds, not frames
    }
    // The exercise's level rows replaced by one row for every level.
    void OnlyRow(GameKey key, const Row& r) {
        Levels()->SetGrade(robot::GradeOf(key));  // the grade's own table first, then the row
        auto& games = Levels()->games;
        std::erase_if(games, [key](const lesson::GameParams& g) { return g.gameKey() == key; });
        games.emplace_back(key, "1-10", r.numberObjects, r.correctObjects ? r.correctObjects : r.numberObjects,
                           r.objectTypes, true, r.buttons, false, r.areas, r.specialCase);
    }
    void OpenWithRow(GameKey key, const Row& r) {
        StartFromTheSplash(0, key);
        OnlyRow(key, r);
        OpenLesson(key);
    }
    template <class G>
    G* NextRound() {
        return dynamic_cast<G*>(robot_->WaitForRound());
    }
    // The sentence on the lesson's line without its markup.
    std::string Asked() const {
        std::string plain;
        bool tag = false;
        for (char c : robot_->Sentence()) {
            if (c == '<') tag = true;
            else if (c == '>') tag = false;
            else if (!tag) plain += c;
        }
        return plain;
    }
    // Lets the sentence be said, then a little more.
    void Listen() {
        eng_->RunUntil([] { return !foundation::AudioController::readingText; }, 10, 0.05);
        eng_->RunSeconds(0.2, 0.05);
    }
};

}  // namespace minigames::testing
