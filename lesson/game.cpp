#include "lesson/game.hpp"

#include "engine/document.hpp"
#include "engine/resource_field.hpp"

namespace lesson {

void Game::Awake() { Inicialization(); }
void Game::Inicialization() {}
void Game::StartRound() {
    ResetGeneralGameVariables();
    ResetVariables();
    SetUpGame();
}
void Game::ResetGeneralGameVariables() {
    buttonsResponse.clear();
    variableTextIndexes.clear();
    pluralVariables.clear();
    specificVariables.clear();
}
void Game::GameEnd(bool success, float time) { canPlay = false; }
engine::Routine Game::GameEnd(bool success, float timeBeforeGameEnd, float timeAfterGameEnd) {
    co_await engine::WaitSeconds(timeBeforeGameEnd);
    GameEnd(success, timeAfterGameEnd);
}
void Game::FindAreas() {}
void Game::ActivateRaycaster(engine::GameObject& obj, bool active) {}
TemplateList Game::GetElementsListToInstantiate(int, TypeOfElement) { return {}; }
void Game::InstantiateElements(int, int, ObjectList&, engine::Transform&, TypeOfElement, float, bool) {}
void Game::InstantiateElementsWithoutAnimation(int, int, ObjectList&, engine::Transform&, TypeOfElement, float, bool) {}
void Game::InstantiateElementsInOrder(int, int, ObjectList&, engine::Transform&, TypeOfElement, float, bool, bool) {}
void Game::InstantiateRandomElementsFromList(int, ObjectList&, const TemplateList&, engine::Transform&, float, bool) {}
void Game::InstantiateElementsFromListInOrder(int, ObjectList&, const TemplateList&, engine::Transform&, float, bool) {}
void Game::InstantiateElementsInMatrix(int, int, const CellMatrix&, TypeOfElement, ObjectList&) {}
void Game::InstantiateElementsInMatrix(int, int, const CellMatrix&, TypeOfElement, float, ObjectList&) {}
void Game::SetResponseObjects(const ObjectList&, int, int) {}
void Game::SetTypeScript(engine::GameObject&, TypeOfElement) {}
void Game::SetTypeScript(const ObjectList&, TypeOfElement) {}
void Game::InstantiateResponseButtonsWithAnswers(int) {}
std::vector<int> Game::ResponseButtonLabels(int, int, int, int) { return {}; }
void Game::EmptyElement(engine::GameObject&) {}
void Game::EmptyGame() {}
engine::Routine Game::ShowElementsInOrderByTime(ObjectList, float) { co_return; }
void Game::SetText(const std::vector<int>&, const std::vector<bool>&, GameTextType, const std::vector<std::string>&) {}
const std::vector<int>& Game::TextIdsFor(GameTextType t) const {
    switch (t) {
        case GameTextType::Instruction: return gameTextInstructionIds;
        case GameTextType::Help: return gameTextHelpIds;
        case GameTextType::Auxiliar: return gameTextAuxiliarIds;
        default: return gameTextQuestionIds;
    }
}
void Game::ReseedFromClock() {}
GameParams Game::ActualGame() const { return {}; }

void RegisterGameType() {
    engine::TypeRegistry::Get().Register<Game>("Game", [](engine::TypeBuilder<Game>& b) {
        b.Field("countOnTapElements", &Game::countOnTapElements)
            .Field("sparkleEffect", &Game::sparkleEffect)
            .Field("gameTextInstructionIds", &Game::gameTextInstructionIds)
            .Field("gameTextHelpIds", &Game::gameTextHelpIds)
            .Field("gameTextQuestionIds", &Game::gameTextQuestionIds)
            .Field("gameTextAuxiliarIds", &Game::gameTextAuxiliarIds);
    });
}

}  // namespace lesson
