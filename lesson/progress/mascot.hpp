// Mascot: the animated character of a round's layout. It rests while the child works, cheers a
// won round, celebrates a completed star and is sad after a lost round, going back to rest
// 2.7 s after each reaction; it can hold up a number in a speech bubble (a counting minigame
// shows its running count there). The progress bar triggers the reactions through the mascot
// that registered itself last; the minigames use the bubble and the rest state.
//
// Each layout template carries its own mascot tagged "Mascot" (the template
// "Templates/Lesson/Progress/Mascot" is a ready one: the sprout character drawn in the canvas by
// SkeletonGraphic, with its bubble). The round's game finds it by that tag, and the tag is taken
// off when the round ends so that the next layout finds its own.
//
// Animation states, on track 0, looping, with a 0.3 s cross-fade from the previous one:
// rest "reposo", talking "hablando", round won "acierto", star completed "victoria", round lost
// "derrota". The newest state always wins: a state set during a reaction cancels that reaction's
// return to rest, so every reaction is seen for its full 2.7 s and talking is never cut short.
#pragma once
#include <memory>
#include <string>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace engine {
class SpriteAnimation;
struct TrackEntry;
}  // namespace engine

namespace lesson {

class GameProgressUI;

class Mascot : public engine::Component {
public:
    static constexpr const char* kRest = "reposo";
    static constexpr const char* kTalking = "hablando";
    static constexpr const char* kRoundWon = "acierto";
    static constexpr const char* kStarCompleted = "victoria";
    static constexpr const char* kRoundLost = "derrota";
    static constexpr float kCrossFade = 0.3f;     // seconds from one animation to the next
    static constexpr float kReactionTime = 2.7f;  // seconds a reaction shows before rest

    // The bubble: children "Number" (a label) and "NumberBackground"; found at set-up.
    engine::Handle<engine::GameObject> number;
    engine::Handle<engine::GameObject> numberBackground;
    bool inicializationDone = false;
    engine::Handle<GameProgressUI> gameProgressUI;  // on "Canvas_Game", found at set-up
    // Template data; without it the mascot does not animate (the state operations still run).
    engine::Handle<engine::SpriteAnimation> skeletonAnimation;
    std::shared_ptr<engine::TrackEntry> trackEntry;  // the animation last started

    void Start() override { Inicialization(); }

    // Runs once: finds the bubble and hides it, registers with the progress bar on
    // "Canvas_Game" (logged when there is none), starts resting.
    void Inicialization();

    void SetNormalMascot();
    void SetTalkingMascot();
    // The reactions; each goes back to rest kReactionTime seconds later (scaled game time).
    void SetSuccessRoundMascot();
    void SetSuccessStarMascot();
    void SetFailMascot();
    // Timed routine: waits `time` seconds of game time, then rests.
    [[nodiscard]] engine::Routine TransitionToNormal(float time);

    // Shows or hides the bubble when the mascot has both bubble children; otherwise nothing.
    void SetNumberObjectEnabled(bool enabled);
    // The bubble's label shows `text` when the mascot has the child "Number"; otherwise nothing.
    void SetNumberText(const std::string& text);

    // The animation playing on track 0 ("" without an animation component).
    std::string currentAnimation() const;

private:
    void SetState(const char* animation);
    void React(const char* animation);
    engine::RoutineHandle returnToRest_;
};

}  // namespace lesson
