// RepresentNumbersTapGame: finding the group that shows a number. Several holders (plates,
// boxes, cards) stand on the screen, each holding some items, or showing its count as one
// picture; the sentence names a number N, exactly one holder holds N, and the child taps that
// holder (or its selection button). Every other holder holds a different count.
//
// Layout template: this component and an ObjectsContainer on the root (tap pool: the holders,
// each with a RelatedObject listing its item templates, slots as Container expects, a LoadText
// naming it, a child "botonSeleccion" when the answer is given with a button, a child
// "cambiable" (an image) when the count is shown as a picture); items with a LoadText naming
// them, a ColorObject and a Button; "GameAreas" with the six areas; a mascot tagged "Mascot".
// Item kinds are told apart by the parts of their names: two kinds chosen for one round differ
// in the part before the first "_", and in the second part too when both names have two parts.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lesson/game.hpp"

namespace engine::render {
class Sprite;
}

namespace minigames {

class RepresentNumbersTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    static constexpr int kKindsForAll = 5;  // kinds mixed with useAllObjectTypesForChildren
    static constexpr int kFilledPlaces = 11;  // places filled in a holder of a round that reaches past 10

    // ---- Template data ----
    float objectScale = 1;                 // scale of each item in a holder
    bool randomPosition = false;           // items go into random free slots
    int generalTextIndex = 0;              // the items' name in the sentence (their own with one kind)
    bool useSelectionButton = false;       // the answer is each holder's "botonSeleccion"; items can be counted
    bool useAllObjectTypesForChildren = false;  // five kinds, each item a random one of them
    bool randomRotation = false;           // every holder turned by a random whole number of degrees
    std::vector<std::shared_ptr<engine::render::Sprite>> spritesToChangeInsteadInstantiateObjects;

    // ---- The round ----
    lesson::ObjectList tapeableObjects;  // the holders; after the set-up shuffled, the right one first
    int answer = 0;                      // N
    int userAnswer = 0;                  // not used: the answer is a holder

    void Start() override;

    void SetUpGame() override;
    void ResetVariables() override;
    // A layout control reporting a holder: judged by the number its ColorObject shows.
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void ShowResponse() override {}
    // "Tap the <holder> with N <items>".
    void SetGameText(GameTextType gameTextType) override;
    // Holders that can be named, answered and filled; counts that tell the holders apart; a
    // slot or a picture for every count, and enough kinds that their names tell apart.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // Every entry of `list` from index numberOk on loses its image and its children's images.
    static void HideObjectImages(const lesson::ObjectList& list, int numberOk);
    // Whether two item kinds may be chosen together (see the header comment).
    static bool KindsDiffer(const std::string& a, const std::string& b);
    // The count of a holder of the round (N for the right one); read after the set-up.
    int CountOf(const engine::GameObject& holder) const;

private:
    // The count of a wrong holder: from the level row's range, never N.
    int WrongCount();
    std::vector<std::pair<lesson::ObjectRef, int>> counts_;
};

}  // namespace minigames
