// The top, middle and bottom tap games: two or three objects one above the other in a column of
// cells, the child taps the one at the asked position (see LineTapGame). Instruction words the
// top (first) cell, Help the bottom (last), Question the middle.
//  - TopMiddleBottomTapGameNEW: objects may stand in button frames; the variable is 157.
//  - TopMiddleBottomTapGame: objects at 0.8 of their size; the variable is 162.
#pragma once
#include "minigames/space_shape/positions/grid/line_tap_game.hpp"

namespace minigames {

class TopMiddleBottomTapGameNEW : public positions::LineTapGame {
public:
    TopMiddleBottomTapGameNEW()
        : LineTapGame({Line::Column, true, 157, -1,
                       {{Where::First, GameTextType::Instruction}, {Where::Last, GameTextType::Help},
                        {Where::Middle, GameTextType::Question}}}) {}
};

class TopMiddleBottomTapGame : public positions::LineTapGame {
public:
    TopMiddleBottomTapGame()
        : LineTapGame({Line::Column, false, 162, 0.8f,
                       {{Where::First, GameTextType::Instruction}, {Where::Last, GameTextType::Help},
                        {Where::Middle, GameTextType::Question}}}) {}
};

}  // namespace minigames
