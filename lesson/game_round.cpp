// The round life cycle of Game: the per-round reset, the end of a round and where the lesson
// goes after it (the next round, a replay at a new random star, the mission screen, the
// exercise selection).
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "foundation/scene_loader.hpp"
#include "learners/grade_level_controller.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"
#include "lesson/progress/game_progress_ui.hpp"

namespace lesson {
namespace {

using foundation::SceneType;
using learners::GradeLevelController;

void GoTo(const Game& game, SceneType scene) {
    if (foundation::SceneLoader* loader = foundation::SceneLoader::Ref())
        loader->GoToScene(scene, false);
    else
        engine::Log::Error("Game on '" + game.gameObject().path() + "': no SceneLoader on \"GameManager\" to leave for " +
                           std::string(engine::EnumToString(scene)));
}

}  // namespace

void Game::ResetGeneralGameVariables() {
    buttonsResponse.clear();
    Tapeable::ResetCount();
    ColorObject::ResetMonochromatic(monochromatic);
    ResponseButton::SetRandomButtonsColor();
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
}

void Game::GameEnd(bool success, float time) {
    // One round, one result: a second verdict would record a second round and move the stars.
    if (roundEnded_) {
        engine::Log::Warning("Game on '" + gameObject().path() + "': the round has ended already; a second " +
                             (success ? "win" : "loss") + " is not recorded");
        return;
    }
    roundEnded_ = true;
    canPlay = false;
    ShowResponse();

    GameProgressUI* progress = gameProgressUI.Get();
    if (progress) {
        if (success)
            progress->Success();
        else
            progress->Fail();
    }

    // The decks carry over to the next layout of the same template.
    if (ObjectsContainer* own = gameObject().GetComponent<ObjectsContainer>()) {
        if (ObjectsContainer* keeper = ObjectsContainer::gameManagerObjectsContainer.Get())
            ObjectsContainer::CopyObjectsContainer(*own, *keeper);
        else
            engine::Log::Error("Game on '" + gameObject().path() +
                               "': no ObjectsContainer under \"GameManager\" to keep the decks; the next round "
                               "deals afresh");
    }

    GradeLevelController* levels = gradeLevelController.Get();
    if (!levels) {
        engine::Log::Error("Game on '" + gameObject().path() +
                           "': no GradeLevelController on \"GameManager\"; the lesson goes on with the next round");
        StartRoutine(ReloadGame(time));
        return;
    }
    // Read after the progress bar has recorded the round.
    const bool starEndRound = progress && progress->isStarEndRound();
    if (!levels->weAreOnAMissionFromGod) {
        if (GradeLevelController::actualGameKeyRandomStar() == -1) {
            if (levels->GetLevelStar() >= GradeLevelController::maxStars) {
                StartRoutine(GoToSkillsMenuAfterTap(4));
                return;
            }
        } else if (starEndRound) {
            StartRoutine(LoadSameGameRandomStar(time));
            return;
        }
    } else if (starEndRound) {
        // The star rules have already counted the slot as done and committed the counter with
        // the round's profile save (learners::StarRounds, GameProgressUI::Success).
        ResetGeneralGameVariables();
        gameObject().world()->CollectGarbage();
        StartRoutine(GoToMissionMenu(time));
        return;
    }
    StartRoutine(ReloadGame(time));
}

engine::Routine Game::GameEnd(bool success, float timeBeforeGameEnd, float timeAfterGameEnd) {
    co_await engine::WaitSeconds(timeBeforeGameEnd);
    GameEnd(success, timeAfterGameEnd);
}

engine::Routine Game::ReloadGame(float time) {
    // The next layout's minigame finds its mascot by tag while this layout is still being
    // destroyed: every mascot of this layout loses the tag now.
    std::vector<engine::GameObject*> stack{&gameObject()};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (o->CompareTag(kMascotTag)) o->SetTag("Untagged");
        for (auto& ch : o->children()) stack.push_back(ch.get());
    }
    co_await engine::WaitSeconds(time);
    ResetGeneralGameVariables();
    if (LayoutContainer* container = layoutContainerScript.Get())
        container->SetNewLayout();
    else
        engine::Log::Error("Game on '" + gameObject().path() + "': no LayoutContainer made this layout; no next round");
    gameObject().world()->CollectGarbage();
}

engine::Routine Game::LoadSameGameRandomStar(float time) {
    co_await engine::WaitSeconds(time);
    GoTo(*this, SceneType::LESSON);
}

engine::Routine Game::GoToMissionMenu(float time) {
    co_await engine::WaitSeconds(time);
    GoTo(*this, SceneType::MISSION);
}

engine::Routine Game::GoToSkillsMenuAfterTap(float timeWait) {
    co_await engine::WaitSeconds(timeWait);
    // From the frame the wait ends on: the first press of the primary pointer.
    while (!engine::Engine::Current().input().primaryDownThisFrame()) co_await engine::NextFrame();
    GoTo(*this, SceneType::EXERCISE_SELECTION);
}

engine::Routine Game::GoToSkillsMenu(float time) {
    co_await engine::WaitSeconds(time);
    GoTo(*this, SceneType::EXERCISE_SELECTION);
}

engine::Routine Game::SetActive(ObjectRef obj, bool active, float time) {
    co_await engine::WaitSeconds(time);
    if (engine::GameObject* o = obj.Get()) o->SetActive(active);
}

}  // namespace lesson
