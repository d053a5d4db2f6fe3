// The round life cycle of Game: the per-round reset, the end of a round and the next round.
// This holds what the framework needs to play round after round; the progress bar, the
// recording of results and the continuations to the menus join it with the round life cycle.
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/interaction.hpp"
#include "lesson/layout_container.hpp"
#include "lesson/objects_container.hpp"

namespace lesson {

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
    canPlay = false;
    ShowResponse();
    // The decks carry over to the next layout of the same template.
    if (ObjectsContainer* own = gameObject().GetComponent<ObjectsContainer>()) {
        if (ObjectsContainer* keeper = ObjectsContainer::gameManagerObjectsContainer.Get())
            ObjectsContainer::CopyObjectsContainer(*own, *keeper);
        else
            engine::Log::Error("Game on '" + gameObject().path() +
                               "': no ObjectsContainer under \"GameManager\" to keep the decks; the next round "
                               "deals afresh");
    }
    StartRoutine(ReloadGame(time));
}

engine::Routine Game::GameEnd(bool success, float timeBeforeGameEnd, float timeAfterGameEnd) {
    co_await engine::WaitSeconds(timeBeforeGameEnd);
    GameEnd(success, timeAfterGameEnd);
}

engine::Routine Game::ReloadGame(float time) {
    // The next layout's minigame finds its mascot by tag while this layout is still being destroyed.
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
}

}  // namespace lesson
