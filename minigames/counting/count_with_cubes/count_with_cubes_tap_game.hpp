// Counting cubes by looking: a row of N cubes stands on the screen and the child presses the
// number button that says how many there are.
//  - CountWithCubesTapGame: cubes of one colour.
//  - CountWithCubesTap2Game: the first half of the cubes in one colour and the rest in another,
//    with a sum line under them in the same colours ("3 + 4 = "); the answer is the total.
// The game makes the cubes nothing to tap; a layout whose cubes carry their own Tapeable may
// ask for every cube to be tapped before the buttons appear (hidden-answer mode). Without such
// cubes the buttons are there from the start, whatever the level row says.
//
// Layout template: this component and an ObjectsContainer on the root (tap pool: the cube
// templates, each with a ColorObject and a LoadText naming it; for the second game a cube with
// two colour variants or more whose first child is the coloured picture); "GameAreas" with the
// six areas and, for the second game, the rich-text label "SecondGameText" with a LoadText; a
// mascot tagged "Mascot".
#pragma once
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "lesson/game.hpp"

namespace minigames {

class CountWithCubesTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the cubes, in creation order
    int answer = 0;                      // N: how many cubes, the right answer
    int userAnswer = 0;                  // the number of the button pressed
    float objectScale = 1;               // template data: scale of each cube

    void Start() override;

    void SetUpGame() override;
    void ResetVariables() override;
    // Hidden-answer mode with tappable cubes: the buttons appear once every cube is tapped.
    void CheckHideResponse(engine::GameObject* obj) override;
    // A layout control reporting a cube: the buttons' check, then the Help sentence.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, int userAnswer) override;
    void ShowResponse() override;
    // The sentence of the kind, naming the first cube in the plural.
    void SetGameText(GameTextType gameTextType) override;
    // Cubes to deal, one at least, and hidden answers only with cubes that take a tap.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

protected:
    // The cubes, their buttons and their hidden-answer check, shared by both games.
    bool PlaceCubes(const char* who);
    void MakeButtons();
    bool buttonsShown_ = false;
};

class CountWithCubesTap2Game : public CountWithCubesTapGame {
public:
    static constexpr const char* kSumLineName = "SecondGameText";

    void SetUpGame() override;
    // Only the Instruction is said; the other kinds say nothing.
    void SetGameText(GameTextType gameTextType) override;
    // Besides the one-colour game's: cubes of two colour variants or more, the sum line's label,
    // and one kind of cube per round.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // The sum line of a cubes in colour c1 and b in c2: "<color=#rrggbb>a</color> + <color=#rrggbb>b</color> = ".
    static std::string SumLine(engine::Color c1, int a, engine::Color c2, int b);
    // A colour's red, green and blue as six lower-case hexadecimal digits (each channel clamped
    // to 0..1, times 255, rounded to the nearest, halves to even).
    static std::string HexDigits(engine::Color c);
    // The colour a cube shows: the tint of its first child's picture.
    static engine::Color ShownColor(const engine::GameObject& cube);
};

}  // namespace minigames
