// Counting sides and corners. CountSidesCornersTapGame lays flat shapes in the tap area and asks
// for the shapes with N sides, or with N corners (a coin decides which); the child taps every
// such shape. Each shape template carries its counts in a SidesAndCorners component; shapes of
// one kind (the part of the name before "_") have one count, so every shape of a matching kind
// is right. The first wrong tap loses the round, the `answer`-th right tap wins it.
//
// Layout template: this component on the root, an ObjectsContainer whose tap deck holds the
// shapes (each with SidesAndCorners and a ColorObject) in at least two counts, "GameAreas" with
// the six areas, a mascot. The sentence lists ("Instruction" for corners, "Auxiliar" for sides)
// hold a "%VARIABLE%" where N goes, right before the noun (text 337 corners, 338 sides).
#pragma once
#include "lesson/game.hpp"
#include "minigames/space_shape/shapes/shape_rules.hpp"

namespace minigames {

class SidesAndCorners : public engine::Component {
public:
    int sides = 0;
    int corners = 0;
};

class CountSidesCornersTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    static constexpr int kCornersTextId = 337;
    static constexpr int kSidesTextId = 338;

    lesson::ObjectList tapeableObjects;  // the shapes placed this round
    int answer = 0;                      // positions of the asked count; the right taps that win
    float objectScale = 1;               // template data: local scale of every shape
    int cont = 0;                        // right taps so far
    int sidesOrCornersAnswer = 0;        // N, the asked count
    int sidesOrCornersCase = 0;          // 1 asks for sides, 0 for corners

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    // "... with N sides|corners": the noun in the plural and N, large and blue.
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // The count a template stands for in the asked case; -1 without SidesAndCorners.
    static int CountOf(const engine::GameObject& shape, int sidesOrCornersCase);

private:
    // The tap deck's shapes with counts, the largest group sharing one count, and whether they
    // all share their counts; problems of the deck's counts go to `problems` when given.
    struct DeckCounts {
        int shapes = 0;
        int largestGroup = 0;
        bool oneCount = false;
    };
    DeckCounts CountDeck(shapes::Problems* problems) const;
};

}  // namespace minigames
