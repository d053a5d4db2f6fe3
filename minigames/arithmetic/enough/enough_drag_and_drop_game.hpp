// EnoughDragAndDropGame: are there enough? A row of slots (plates, nests, bowls) and a set of
// things; the child drags the things into the slots, one per slot, and answers yes or no: there
// are enough exactly when there are at least as many things as slots. Half the rounds have just
// enough things, the other half too few (as far as the level row's item range allows: the
// answer is judged on the counts actually placed).
//
// With the level row's hideResponse the yes and no buttons appear, with the question, once every
// slot is filled or every thing is placed; otherwise they are there from the start. Once the
// round is answered a drop changes nothing; a filled slot takes no second thing.
//
// Layout template: a root with the game and an ObjectsContainer whose drop pool holds the slot
// templates (each with a LoadText, its noun; the first dealt lists the things that go in it in
// its RelatedObject; a child "container" holds a dropped thing, else the slot itself does);
// "GameAreas" with the six areas (slots in "DropArea", things in "DragArea", the yes and no
// buttons in "ResponseArea"); a mascot tagged "Mascot". With dropMultipleStates every slot is
// the same template and shows the dropped thing's colour in its filled state (its ColorObject's
// state 1), and the things left over stay on screen.
#pragma once
#include <string>
#include <vector>

#include "lesson/game.hpp"

namespace minigames {

class EnoughDragAndDropGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList draggeableObjects;  // the things
    lesson::ObjectList dropeableObjects;   // the slots, in placing order
    float dragObjectScale = 1;             // template data
    float dropObjectScale = 1.5f;          // template data
    bool hideElementsOnDropArea = false;   // template data: a dropped thing is hidden
    bool dropMultipleStates = false;       // template data: see above
    lesson::TemplateRef goodButton;        // template data: the yes button
    lesson::TemplateRef badButton;         // template data: the no button
    lesson::ObjectRef goodButtonAux;       // the round's yes button
    lesson::ObjectRef badButtonAux;        // the round's no button
    int dropAreas = 0;                     // slots this round
    int numberObjects = 0;                 // things this round
    int cont = 0;                          // drops so far
    int enoughCase = 0;                    // 0: just enough things, 1: too few

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    // A thing released over a slot: it goes in, with a sparkle; the slot takes no other.
    void ObjectEffect(engine::GameObject* thing) override;
    // The yes or no button: right wins with a sparkle on it, wrong loses and it shakes.
    void CheckAnswer(engine::GameObject* button, bool correctAnswer) override;
    // Instruction: [the things (plural), a slot]; Question: [the things (plural)].
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;
    std::vector<std::string> CheckLayout() const override;

    // Whether the slot holds a thing.
    bool Filled(const engine::GameObject& slot) const;

private:
    std::vector<engine::Handle<engine::GameObject>> filled_;
};

}  // namespace minigames
