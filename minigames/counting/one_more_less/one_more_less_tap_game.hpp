// OneMoreLessTapGame: one more, one less with boxes, in two parts. First a box of ten places
// shows q things, which the child counts by tapping each one. Two seconds after the last tap up
// to three answer boxes appear, showing q + 1, q and q - 1 things in shuffled order, and a second
// sentence (on its own label) asks for the box with one more (or one less) than q; the child
// taps that box's selection button.
//
// Layout template: the root carries this component and an ObjectsContainer whose tap pool holds
// the box templates: a child "container" that lays out ten things, a child "botonSeleccion" (the
// selection button) and a RelatedObject whose relatedObjects are the things a box may be filled
// with (each with a LoadText naming it and what Tapeable needs). `gameText` is the label
// template of the second sentence (with a LoadText). The sentences: Instruction (count the
// things), Question (the box with one more), Auxiliar (the box with one less); in Spanish the
// second sentence also gets 543 or 544 after the thing's name, by its gender.
#pragma once
#include <vector>

#include "engine/routine.hpp"
#include "lesson/game.hpp"

namespace minigames {

class OneMoreLessTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    static constexpr int kPlaces = 10;
    static constexpr int kMostAnswerBoxes = 3;  // the counts are q - 1, q and q + 1

    lesson::ObjectList tapeableObjects;  // first part: the q things; second part: the answer boxes
    int answer = 0;                      // q + 1 or q - 1: what the right box shows
    float objectScale = 1;               // template data: each thing's local scale
    lesson::TemplateRef gameText;        // template data: the second sentence's label
    lesson::ObjectRef textInstruction2;  // that label, in the second part
    int caseMoreOrLess = 0;              // 0: one more; 1: one less
    int questionNumber = 0;              // q
    int objectTypes = 0;                 // kinds of answer boxes dealt
    int numberAreas = 0;                 // answer boxes
    lesson::ObjectList objectsToHide;    // the ten things of the box being filled
    lesson::TemplateRef objToFillContainers;  // the thing shown in every box of the round
    std::vector<int> options;                 // the counts given to boxes so far
    lesson::ObjectRef questionBox;            // the box counted in the first part

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void ObjectEffect(engine::GameObject* obj) override;
    // A box's selection button.
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void SetGameText(GameTextType gameTextType) override;
    // The second sentence, on its own label.
    void SetGameText2(GameTextType gameTextType);

    bool secondPartStarted() const { return secondPart_; }
    // The count a box shows (the things whose pictures are on).
    static int ShownCount(const engine::GameObject& box);

private:
    engine::Routine SecondPartOfGame();
    // Fills a box with ten things named `name`, the first `shown` of them visible.
    void FillBox(engine::GameObject& box, const std::string& name, int shown);
    bool secondPart_ = false;
};

}  // namespace minigames
