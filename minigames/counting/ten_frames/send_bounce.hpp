// The send button's nudge in the games where the child builds an answer and then sends it:
// once what stands on the screen is the answer, the send button bounces (its BoingAnim) after a
// first wait and again every 3 s, for as long as the round is open and the answer still stands.
// One nudge runs at a time: reaching the answer again while it runs starts no second one.
#pragma once
#include <functional>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace lesson {
class Game;
}

namespace minigames {

class SendBounce {
public:
    static constexpr float kRepeatSeconds = 3;

    // Starts the nudge on the game (it ends with the round's layout) unless one is running.
    // `stillRight` says whether the answer still stands; the button is found on each bounce.
    void Start(lesson::Game& game, engine::Handle<engine::GameObject> button, float firstWait,
               std::function<bool()> stillRight);
    bool running() const { return running_; }
    int bounces() const { return bounces_; }  // bounces started this round

private:
    engine::Routine Run(engine::Handle<lesson::Game> game, engine::Handle<engine::GameObject> button,
                        float firstWait, std::function<bool()> stillRight);
    bool running_ = false;
    int bounces_ = 0;
};

}  // namespace minigames
