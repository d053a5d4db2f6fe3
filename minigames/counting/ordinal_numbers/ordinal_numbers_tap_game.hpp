// OrdinalNumbersTapGame: ordinal positions. A row of objects stands behind a start marker (a
// flag); the sentence asks for the object at one position ("Tap the third chick from the
// flag") and the child taps it. Each object carries its ordinal label (1º, 2º, ...), shown when
// it is tapped. From the seventh star level on, about half of the rounds mirror the row, so
// that it runs from right to left away from a marker on the right.
//
// Layout template: this component and an ObjectsContainer on the root (tap pool: the row's
// objects, each with a ColorObject whose "Number" label shows the ordinal, a LoadText naming it
// and a Button); "GameAreas" whose "TapNormalArea" arranges the row with a GridLayoutGroup; the
// start marker template `originObj`; the Auxiliar text list with the ordinal word of every
// position that can be asked (index 0: "the first"), and an Instruction list whose first entry
// is the verb; a mascot tagged "Mascot".
#pragma once
#include <vector>

#include "lesson/game.hpp"

namespace minigames {

class OrdinalNumbersTapGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    // The level played from which a round may mirror the row.
    static constexpr int kMirrorFromStar = 7;
    // The object names of children that never turn: the touch area and the ordinal label.
    static bool StaysUnturned(const engine::GameObject& child);

    // ---- Template data ----
    float objectScale = 1;           // scale of each object of the row
    lesson::TemplateRef originObj;   // the start marker, placed before the row
    float originObjScale = 1;        // its scale
    int generalTextID = 0;           // the last noun of the sentence (what the row starts from)
    float leftExtraXOriginObject = 0;  // sideways shift of the marker's parts

    // ---- The round ----
    lesson::ObjectList tapeableObjects;  // the row, in position order
    int answer = 0;                      // the position asked, from 0
    int userAnswer = 0;                  // not used: the answer is an object
    bool canSwitchSides = false;         // the row may be mirrored this round
    int objectTypes = 0;                 // kinds of object this round
    bool mirrored = false;               // the row runs from right to left this round
    lesson::ObjectRef origin;            // the start marker placed this round

    void Start() override;

    void SetUpGame() override;
    void ResetVariables() override;
    // Hidden-answer mode reveals number buttons, of which this game has none.
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void ShowResponse() override {}
    // "Tap" + the ordinal word + the object + "from the" + the marker; "Tap2": "Tap the third one".
    void SetGameText(GameTextType gameTextType) override;
    // Objects and ordinal words; a word for every position, the sentence's lists and nouns, and
    // a start marker for the levels that may mirror the line.
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

private:
    // The level being played (the row's star when there is no level controller).
    int LevelPlayed() const;
    static void Turn(engine::GameObject& obj);
    std::vector<int> instructionTemplate_;
    bool instructionSaved_ = false;
};

}  // namespace minigames
