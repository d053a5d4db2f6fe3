// Identifying numerals: objects each showing a numeral stand on the screen, the sentence names
// a number N and the child taps every object that shows N. The round is won when all of them
// are found and lost at the first wrong tap. There are no number buttons.
//  - IdentifyNumersTapGame: the objects stand in the tap area.
//  - IdentifyNumersTap2Game: the objects travel along rails across the screen, one after the
//    other, and come back to the start of a rail when they pass the end, until the round ends;
//    a found object vanishes in a sparkle, and at the end the others rush off the screen.
// At least one object always shows N, and never more objects are asked for than there are.
//
// Layout template: this component and an ObjectsContainer on the root (tap pool: the numbered
// objects, each with a ColorObject whose "Number" label shows the numeral, a LoadText naming the
// object and a Button); "GameAreas" with the six areas and, for the second game, "OriginArea"
// (rail starts "0", "1", ...) and "EndArea"; a mascot tagged "Mascot".
#pragma once
#include "engine/routine.hpp"
#include "foundation/effects/ambient.hpp"
#include "lesson/game.hpp"

namespace minigames {

class IdentifyNumersTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    static constexpr const char* kDrawsLog = "Poner valores de numberMinValue y numberMaxValue en el inspector";

    lesson::ObjectList tapeableObjects;  // the numbered objects, in creation order
    int answer = 0;                      // N, the numeral to find
    int userAnswer = 0;                  // not used: there are no number buttons
    int numberMinValue = 0;              // template data: the smallest numeral (may be lowered per round)
    int numberMaxValue = 0;              // template data: the largest numeral
    float objectScale = 1;               // template data: scale of each object
    int cont = 0;                        // right taps so far

    void Start() override;

    void SetUpGame() override;
    void ResetVariables() override;
    // A tapped object, judged by the numeral it shows.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void ShowResponse() override {}
    // "Tap the ... with the number N": N, and the first object's name (plural when several are asked).
    void SetGameText(GameTextType gameTextType) override;
    // Numbered objects and a range of numerals; one object at least, one to several asked, and
    // (standing still) a numeral of its own for every object.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

protected:
    // How many objects show N (correctObjects), kept between 1 and the number of objects.
    int AskedCount(int objects);
    // Gives `obj` a numeral other than N (distinct from `used` when given), at most 100 draws;
    // false when none was found (the object keeps its template's numeral, and the log says so).
    bool DrawNumeral(engine::GameObject& obj, std::vector<int>* used);
    // Shows N on `times` objects that do not show it yet, chosen at random; returns them.
    lesson::ObjectList PlaceAnswer(int times);
    static void ShowNumeral(engine::GameObject& obj, int value);
    static int NumeralOf(engine::GameObject& obj);
};

class IdentifyNumersTap2Game : public IdentifyNumersTapGame {
public:
    // ---- Template data ----
    foundation::Move::Direction direction = foundation::Move::Direction::North;
    float timeToWaitBetweenObjects = 0;
    float minSpeed = 1, maxSpeed = 1;
    bool randomRail = true;

    // ---- The round ----
    lesson::ObjectRef originArea;  // "GameAreas/OriginArea": rail starts "0", "1", ...
    lesson::ObjectRef endArea;     // "GameAreas/EndArea"
    int rail = 0;                  // the next rail in turn
    bool restartPosition = true;   // objects come back to a rail while the round is open

    void SetUpGame() override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    // Besides the first game's: rail starts, an end, and a numeral besides the one asked.
    std::vector<std::string> CheckLayout() const override;

    // To a rail start: a random one, or the next in turn.
    void SetPosition(engine::GameObject& obj);
    // Whether obj has passed the end in the travelling direction.
    bool Passed(const engine::GameObject& obj) const;

private:
    [[nodiscard]] engine::Routine ControlObjectsPosition();
    // The travelling objects speed off and no longer come back; those still waiting stay.
    void EndSequence();
};

}  // namespace minigames
