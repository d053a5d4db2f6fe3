// The end panel of a kit minigame scene: after each answer, once the progress is stored, it shows
// the result (words, mascot, sound, and the confetti of a completed star) and, in skill play, moves
// on to the next exercise by itself 2 s later: the same scene again, or the one the scene shuffler
// chose. It also shows the present after the tenth star, which stays until the child leaves
// through one of its buttons. In mission play the progression moves on instead.
#pragma once
#include <memory>
#include <vector>

#include "engine/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "foundation/component_base.hpp"

namespace kit::core {
class AudioPlayer;
}

namespace kit::menus {

class EndPanel : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<engine::ui::Text> ResultTag;
    engine::Handle<engine::GameObject> ProgressPanel;
    engine::Handle<engine::GameObject> CelebrationParticle, ConfettiParticle;
    engine::Handle<core::AudioPlayer> AudioPlayer;
    engine::Handle<engine::ui::Image> MascotAnim;
    std::shared_ptr<engine::render::Sprite> MascotWin, MascotFail;
    std::vector<engine::Handle<engine::GameObject>> PresentPanelItems;
    std::vector<engine::Handle<engine::GameObject>> EndPanelItems;
    bool RandomScenesPack = false;

    // Shows the result of the round's answer; a round has one result, so a second call (in
    // mission play both the game and the progression ask) changes nothing.
    void ShowResult(bool success);
    void PlayMatchSound();
    void PlayEndSound(bool success);
    void AwardPresent();

    bool presentAwarded() const { return _presentAwarded; }
    int progressState() const { return _progressState; }
    // The panel is moving on to the next exercise.
    bool movingOn() const { return _movingOn; }
    bool resultShown() const { return _resultShown; }

private:
    [[nodiscard]] engine::Routine FadeOut();

    bool _presentAwarded = false;
    int _progressState = 0;
    bool _movingOn = false;
    bool _resultShown = false;
};

}  // namespace kit::menus
