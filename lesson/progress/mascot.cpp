#include "lesson/progress/mascot.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/sprite_animation.hpp"
#include "foundation/label_target.hpp"
#include "lesson/game.hpp"
#include "lesson/progress/game_progress_ui.hpp"

namespace lesson {

void Mascot::Inicialization() {
    if (inicializationDone) return;
    // Set first: the state operations below call back into the set-up.
    inicializationDone = true;
    if (engine::Transform* n = transform().Find("Number")) {
        number = n->gameObject().handle();
        engine::Transform* bg = transform().Find("NumberBackground");
        numberBackground = bg ? bg->gameObject().handle() : engine::Handle<engine::GameObject>();
    }
    engine::GameObject* canvas = engine::GetWorld().Find(Game::kCanvasGameName);
    GameProgressUI* progress = canvas ? canvas->GetComponent<GameProgressUI>() : nullptr;
    if (progress) {
        gameProgressUI = progress->handle<GameProgressUI>();
        progress->mascot = handle<Mascot>();
    } else {
        engine::Log::Warning("Mascot on '" + gameObject().path() + "': no GameProgressUI on \"" +
                             Game::kCanvasGameName + "\"; the round's results will not reach this mascot");
    }
    SetNumberObjectEnabled(false);
    SetState(kRest);
}

void Mascot::SetState(const char* animation) {
    if (!inicializationDone) Inicialization();
    // The newest state wins: an earlier reaction's return to rest must not cut this one short.
    if (returnToRest_) {
        StopRoutine(returnToRest_);
        returnToRest_ = {};
    }
    engine::SpriteAnimation* anim = skeletonAnimation.Get();
    if (!anim) return;
    std::string current = anim->AnimationName(0);
    if (!current.empty()) anim->SetMix(current, animation, kCrossFade);
    if (auto entry = anim->SetAnimation(0, animation, true)) trackEntry = std::move(entry);
}

void Mascot::React(const char* animation) {
    SetState(animation);
    // A routine stopped while hosted by an inactive object never started; nothing to keep then.
    if (gameObject().activeInHierarchy()) returnToRest_ = StartRoutine(TransitionToNormal(kReactionTime));
}

void Mascot::SetNormalMascot() { SetState(kRest); }
void Mascot::SetTalkingMascot() { SetState(kTalking); }
void Mascot::SetSuccessRoundMascot() { React(kRoundWon); }
void Mascot::SetSuccessStarMascot() { React(kStarCompleted); }
void Mascot::SetFailMascot() { React(kRoundLost); }

engine::Routine Mascot::TransitionToNormal(float time) {
    co_await engine::WaitSeconds(time);
    returnToRest_ = {};  // this routine is ending: SetState must not stop it
    SetNormalMascot();
}

void Mascot::SetNumberObjectEnabled(bool enabled) {
    if (!inicializationDone) Inicialization();  // a round may show the bubble before the mascot's first frame
    engine::GameObject* n = number.Get();
    engine::GameObject* bg = numberBackground.Get();
    if (!n || !bg) return;
    n->SetActive(enabled);
    bg->SetActive(enabled);
}

void Mascot::SetNumberText(const std::string& text) {
    if (!inicializationDone) Inicialization();
    engine::GameObject* n = number.Get();
    if (!n) return;
    if (!foundation::LabelKinds::Write(*n, text))
        engine::Log::Warning("Mascot on '" + gameObject().path() + "': its \"Number\" has no label to show \"" +
                             text + "\"");
}

std::string Mascot::currentAnimation() const {
    engine::SpriteAnimation* anim = skeletonAnimation.Get();
    return anim ? anim->AnimationName(0) : std::string();
}

}  // namespace lesson
