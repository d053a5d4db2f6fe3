// Long and short, tall and short: bars of the layout's tap pool (each with a SizeParams and a UI
// rectangle) in the numbered slots of "TapNormalArea"/"container". The long/short games use the
// bars' widths, the tall/short games their heights.
//  - LongShortTapGame, TallShortTapGame: the child taps the longest (tallest) bar, in case 0 (the
//    Instruction list), or the shortest, in case 1 (the Auxiliar list). The right bars are drawn
//    at the bound of their case, the others strictly short of it.
//  - LongShortDragAndDropGame, TallShortDragAndDropGame: the child stretches a bar (its handle,
//    the child "pivot", shows on the bars that stretch) until it is the shortest, in case 0 (it
//    starts at the maximum), or the longest, in case 1 (it starts at the minimum). The end of each
//    drag compares the bar's length as the child sees it (size times scale) with every bar that
//    does not stretch, within half a unit: a bar that passes wins the round; one that does not
//    leaves the round open, so these games have no losing move.
// The level row gives the number of bars (NumberObjects), of bar kinds (ObjectTypes) and of right
// (tap) or stretching (drag) bars (CorrectObjects). With more than two bars every bar starts at
// slot "2" of the container and the long bars are drawn at three quarters of their size with a
// maximum four thirds longer, so the longest is as long as with two.
#pragma once
#include "lesson/game.hpp"

namespace minigames {

class SizeParams;

class LengthGame : public lesson::Game {
public:
    using Game::CheckAnswer;

    lesson::ObjectList tapeableObjects;  // the bars in creation order
    int answer = 0;                      // number of bars
    int userAnswer = 0;                  // never set: no number button answers
    int gameCase = 0;                    // 0: the longest (tap) / make the shortest (drag); 1: the other way
    bool alreadyChecked = false;         // tap games: the round's answer has been judged

    void Start() override;
    void SetUpGame() override;
    void ResetVariables() override;
    void CheckHideResponse(engine::GameObject* obj) override;
    void ObjectEffect(engine::GameObject* obj) override;
    void CheckAnswer(engine::GameObject* obj, bool correctAnswer) override;
    void ShowResponse() override;
    void SetGameText(GameTextType gameTextType) override;
    std::vector<std::string> CheckLayout() const override;
    std::vector<std::string> CheckLevelRow(const lesson::GameRoundParams& row) const override;

    // The length the child sees of a bar, in the units of the area that holds the bars.
    float ShownLength(const engine::GameObject& bar) const;
    // Whether the drag game's stretched bar passes against every bar that does not stretch.
    bool Passes(const engine::GameObject& bar) const;
    // The bars that stretch (drag games).
    lesson::ObjectList StretchingBars() const;

    bool horizontal() const { return horizontal_; }
    bool dragGame() const { return drag_; }

    static constexpr float kSameLength = 0.5f;  // units within which two bars count as equally long

protected:
    LengthGame(bool horizontal, bool drag) : horizontal_(horizontal), drag_(drag) {}

private:
    void SizeTapBars();
    void SizeDragBars();
    void SetAura(engine::GameObject& bar, const SizeParams& size) const;

    bool horizontal_;
    bool drag_;
};

class LongShortTapGame : public LengthGame {
public:
    LongShortTapGame() : LengthGame(true, false) {}
};
class TallShortTapGame : public LengthGame {
public:
    TallShortTapGame() : LengthGame(false, false) {}
};
class LongShortDragAndDropGame : public LengthGame {
public:
    LongShortDragAndDropGame() : LengthGame(true, true) {}
};
class TallShortDragAndDropGame : public LengthGame {
public:
    TallShortDragAndDropGame() : LengthGame(false, true) {}
};

}  // namespace minigames
