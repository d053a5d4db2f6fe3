// Solids and the flat shape they print (a cylinder or a cone prints a circle, text 100; a cube a
// square, 103; a pyramid a triangle, 109). A solid's kind is the part of its name before "_":
// "Cilindro", "Cono", "Cubo", "Piramide"; other solids (a sphere) print none of them.
//  - IdentifyShapesTracedFromSolidTap2Game: solids lie in the tap area and the sentence names a
//    flat shape; the child taps every solid that prints it. The tap deck deals the right
//    solids, the auxiliary deck the others. The first wrong tap loses, the last right one wins.
//  - IdentifyShapesTracedFromSolidTapGame: solids are shown and the sentence asks whether they
//    print a flat shape, the right one or (by a coin) a wrong one; the child answers with the
//    good or the bad button. The first press decides the round.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

// The text id of the flat shape a solid of this kind prints: 100, 103, 109, or -1 for none.
int TraceOf(std::string_view solidKind);
// Whether the id is one of the three prints.
bool IsTraceTextId(int textId);

class IdentifyShapesTracedFromSolidTap2Game : public lesson::Game {
public:
    using Game::CheckAnswer;
    static constexpr int kSolidShapeTextId = 559;

    lesson::ObjectList tapeableObjects;  // the solids placed this round
    float objectScale = 1;               // template data: factor on every solid's scale
    int correctTextId = -1;              // template data: the flat shape named; selects the right solids
    int cont = 0;                        // taps so far

    void Start() override;
    void SetUpGame() override;
    // A tap reaches the game through the solid's ResponseObject; this is the same verdict.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    // "Tap the solid shape(s) whose print is a <shape>": 559 (plural when more than one is right),
    // then correctTextId.
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // Whether a placed solid prints correctTextId.
    bool IsRight(const engine::GameObject& solid) const;
};

class IdentifyShapesTracedFromSolidTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;   // the solids shown this round
    float objectScale = 1;                // template data
    lesson::TemplateRef goodButton, badButton;  // template data: "true" and "false"
    lesson::ObjectRef goodButtonAux, badButtonAux;  // the buttons placed this round
    int correctTextId = -1;               // template data: the shape the shown solids print
    std::vector<int> incorrectTextIds;    // template data: shapes they do not print
    int gameCase = 0;                     // 0 the sentence names the right shape, 1 a wrong one
    int namedTextId = -1;                 // the shape the sentence names this round

    void Start() override;
    void SetUpGame() override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    // The limits of the layout's fields and of the level rows that deal it.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
};

}  // namespace minigames
