/*
 * Runs a timed loop on the game that sets off the send button's bounce while the answer stands.
 * `running_` is shared between the two methods: Start refuses while it is set, and Run clears it
 * when the loop ends, which allows a later nudge.
 */
#include "minigames/counting/ten_frames/send_bounce.hpp"

#include "engine/log.hpp"
#include "foundation/effects/ambient.hpp"
#include "lesson/game.hpp"

namespace minigames {

void SendBounce::Start(lesson::Game& game, engine::Handle<engine::GameObject> button, float firstWait,
                       std::function<bool()> stillRight) {
    if (running_) return;
    running_ = true;
    game.StartRoutine(Run(game.handle<lesson::Game>(), button, firstWait, std::move(stillRight)));
}

engine::Routine SendBounce::Run(engine::Handle<lesson::Game> game, engine::Handle<engine::GameObject> button,
                                float firstWait, std::function<bool()> stillRight) {
    // The routine lives on the game, which owns this object: both go with the round's layout.
    co_await engine::WaitSeconds(firstWait);
    // Tested again after every wait, since the round may end or the answer change meanwhile;
    // `stillRight` is not called once play has stopped.
    while (game && game->canPlay && stillRight()) {
        if (engine::GameObject* b = button.Get()) {
            if (auto* boing = b->GetComponent<foundation::BoingAnim>()) {
                boing->doBoing = true;
                ++bounces_;
            } else {
                engine::Log::Warning("send button '" + b->path() + "' has no BoingAnim to bounce with");
            }
        }
        co_await engine::WaitSeconds(kRepeatSeconds);
    }
    running_ = false;
}

}  // namespace minigames
