// Holds more or less: containers marked by their template names as holding more ("grande") or
// less ("pequeno"), kind "_" mark; a container of a middle size carries another word and is
// never asked for.
//  - HoldsMoreOrLessTapGame: the child taps a container that holds more (case 0, the
//    Instruction list) or less (case 1, the Auxiliar list) among several; every container of the
//    asked mark is right.
//  - HoldsMoreOrLessDragAndDropGame: the child gives containers to the friends of the round (the
//    drop targets), who receive their mark at set-up by renaming (their template names hold no
//    "_"). The round's form follows from its counts of containers and friends:
//      3 and 3, or 2 and 1: the first friend asks for one that holds more (case 0, Instruction)
//      or less (case 1, Help); the other friends ask for nothing, and a container given to them
//      is a wrong answer. The first right drop wins.
//      2 and 2 (Auxiliar): the first friend asks for the one that holds more, the second for the
//      one that holds less; the second right drop wins.
//    Any other pair leaves the round without a sentence (the lesson's data check refuses it).
//    A right drop hides the container and sparkles on the friend; a wrong one loses the round and
//    shakes the container where it was let go.
// Every round has a right answer: the containers are drawn again (at most a hundred times, then
// the draw holding the most asked marks is kept, logged) until each marked friend has one of its
// mark and one container lacks the first friend's mark (a wrong drop to make), and the friends until their kinds differ, so the sentence names one of them alone. The
// sentence names a container of the asked mark.
//
// Layout templates: the game and an ObjectsContainer, "GameAreas" with the six areas, a mascot;
// tap pool (tap game) or drag pool (drag game) of containers named by the rule with a LoadText,
// drop pool of friends with a LoadText and an image that takes drops.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class HoldsMoreOrLessTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the containers, in random order
    float objectScale = 1;
    int gameCase = 0;

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject*) override {}
    void ObjectEffect(engine::GameObject* obj) override { CheckHideResponse(obj); }
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    const char* AskedMark() const;

private:
    engine::Routine LateStart();
};

class HoldsMoreOrLessDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList drageableObjects;   // the containers, in random order
    lesson::ObjectList droppeableObjects;  // the friends, in random order; the first is named first
    int cont = 0;                          // right drops so far
    float objectScale = 1;
    float dropObjectScale = 1;
    int numberObjects = 0;
    int numberAreas = 0;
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

    // The sentence of a pair of counts (Question for a pair outside the table: no sentence).
    static GameTextType FormOf(int objects, int areas, int gameCase);
    // Whether a drop of this container on this friend is right: both carry the same mark, and
    // the friend carries one.
    static bool Matches(const engine::GameObject& container, const engine::GameObject& friendObject);
    // The marks the friends of a round carry, in list order (none for a pair outside the table).
    static std::vector<std::string> FriendMarks(int objects, int areas, int gameCase);
    // The right drops that end the round.
    int DropsToWin() const { return numberObjects == 2 && numberAreas == 2 ? 2 : 1; }

private:
    engine::Routine LateStart();
};

}  // namespace minigames
