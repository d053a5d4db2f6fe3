// AddWithPicturesDragAndDropGame: a sum built in three steps on a balance. The basket on the
// left plate holds the first group and the balance leans to its side. Step 0: the child taps the
// basket; its number is written above it and spoken once the instruction has been said. Step 1:
// the second group appears in another colour; the child drags its pictures into the basket one
// by one, under the sum written above it. Step 2: number tiles appear, each the larger the
// larger its number; the child drags the one with the sum onto the empty right plate. The right
// tile levels the balance and shows its tick. Additions only.
//
// Layout template: the root carries this component and an ObjectsContainer whose tap pool holds
// the pictures (a ColorObject with colour variants, a LoadText naming it) and whose auxiliary
// pool holds the number tiles (a ColorObject with a "Number" label); "GameAreas" with the six
// areas; under "DropArea" the balance "BalanzaGrande" (Templates/Lesson/Elements/Balanza) whose
// left plate "izquierda" holds the basket "Cesta" (a Button, a ColorObject and numbered slots
// under "container") and the label "GameText2", and whose right plate "derecha" holds the drop
// area "dropAreaDerecha". The second group and the tiles are laid out in "DragArea".
#pragma once
#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace engine::ui {
class Text;
}
namespace lesson {
class Balanza;
class Container;
}  // namespace lesson

namespace minigames {

class AddWithPicturesDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    // ---- Template data ----
    float objectScale = 0.5f;  // multiplies every picture's and tile's scale
    bool substract = false;    // must stay off: the steps always build a sum

    // ---- The round ----
    lesson::ObjectList drageableObjects;  // the second group's pictures, then the tiles
    int answer = 0;
    int n1 = 0, n2 = 0;
    int gameCase = 0;  // 0 tap the basket, 1 fill it, 2 place the tile
    int cont = 0;      // pictures dropped into the basket
    lesson::ObjectRef balanza, rightArea, basket;
    engine::Handle<engine::ui::Text> gameText2;
    engine::Handle<lesson::Balanza> balance;
    engine::Handle<lesson::Container> basketContainer;
    lesson::TemplateRef objectToInstantiate;  // the round's picture
    engine::Color color1 = engine::Color::White(), color2 = engine::Color::White();
    std::string r1, g1, b1, r2, g2, b2;  // the two colours' channels as two hexadecimal digits

    // First frame: a routine sets the round up at the end of the frame, once the layout is laid out.
    void Start() override;
    void ResetVariables() override {}
    void SetUpGame() override;
    // Step 0 the basket tapped, step 1 a picture dropped in the basket, step 2 a tile on the plate.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void ShowResponse() override {}
    // The sentence of the step the round is in.
    void SetGameText(GameTextType gameTextType) override;

    // Two groups of at least one picture each (a total of 1 leaves no second group).
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    // Additions only; pictures with two colours and a name; tiles with a number label.
    std::vector<std::string> CheckLayout() const override;

    // The tile values: the answer and count - 1 others of the count range lo..hi, bounded
    // redraws; when the range is used up a 1 is added if missing, and further tiles are left
    // out. Ascending.
    static std::vector<int> TileValues(int answer, int count, int lo, int hi);
    // A tile's size factor on top of objectScale: 0.75 + 0.05 v (0.5 + 0.05 v when the count
    // range reaches 6 or more).
    static float TileScale(int value, int numberObjectsMax);

private:
    [[nodiscard]] engine::Routine LateStart();
    [[nodiscard]] engine::Routine BasketTapped();
    [[nodiscard]] engine::Routine SecondPart();
    [[nodiscard]] engine::Routine ThirdPart();
    void IntoBasket(engine::GameObject& picture);
    void SendBack(engine::GameObject& obj);
    std::string Hex1() const { return r1 + g1 + b1; }
    std::string Hex2() const { return r2 + g2 + b2; }
};

}  // namespace minigames
