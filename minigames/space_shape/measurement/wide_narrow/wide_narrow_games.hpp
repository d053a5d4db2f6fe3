// Wide and narrow: things marked wide ("ancho") or narrow ("estrecho") by their template names
// (kind, "_", mark; a width between carries "medio" and is never asked for); case 0 (the Instruction list) asks for a wide one, case 1 (the Auxiliar
// list) for a narrow one.
//  - WideNarrowSameTapGame: the child taps one thing of the asked width among several; every
//    thing of that width is right.
//  - WideNarrowSameDragAndDropGame: the child drags one onto the drop target (a friend who asks
//    for it). Taps do not answer: only drops do.
// A round always has a thing of the asked width and one of another: the things and the case are
// drawn again (at most a hundred times, then the best draw is kept and logged) until one carries
// the asked mark and one does not, and the sentence names such a thing. In Spanish the sentence adds the word that agrees
// with its noun (ids 162 and 543 or 544), in English the drag sentence adds the gap 162.
//
// Layout templates: the game and an ObjectsContainer, "GameAreas" with the six areas, a mascot.
// The tap game deals from the tap pool, the drag game from the drag pool (templates named by the
// rule, each with a LoadText) and its drop pool (targets with a LoadText). The drag game draws
// its number of things with the level row's maximum left out.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class WideNarrowSameTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the things, in random order
    float objectScale = 1;
    int gameCase = 0;                    // 0: wide ones are right, 1: narrow ones

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject*) override {}
    void ObjectEffect(engine::GameObject* obj) override { CheckHideResponse(obj); }
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // The mark the case asks for.
    const char* AskedMark() const;

private:
    engine::Routine LateStart();
};

class WideNarrowSameDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList drageableObjects;   // the things, in random order
    lesson::ObjectList droppeableObjects;  // the drop target
    float objectScale = 1;
    float dropObjectScale = 1;
    bool hideElementsOnDropArea = false;
    int gameCase = 0;

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject*) override {}
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    const char* AskedMark() const;

private:
    engine::Routine LateStart();
};

}  // namespace minigames
