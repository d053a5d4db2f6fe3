// The left, middle and right tap games: two or three objects in a row of cells, the child taps
// the one at the asked position (see LineTapGame).
//  - LeftMiddleRightTapGameNEW: Instruction words the left (first) cell, Help the right (last),
//    Question the middle; objects may stand in button frames; the sentence's variable is 157.
//  - LeftMiddleRightTapGame: Instruction words the right (last) cell, Help the left (first),
//    Question the middle; objects scaled by objectScale; the sentence's variable is 162.
#pragma once
#include "minigames/space_shape/positions/grid/line_tap_game.hpp"

namespace minigames {

class LeftMiddleRightTapGameNEW : public positions::LineTapGame {
public:
    LeftMiddleRightTapGameNEW()
        : LineTapGame({Line::Row, true, 157, -1,
                       {{Where::First, GameTextType::Instruction}, {Where::Last, GameTextType::Help},
                        {Where::Middle, GameTextType::Question}}}) {}
};

class LeftMiddleRightTapGame : public positions::LineTapGame {
public:
    LeftMiddleRightTapGame()
        : LineTapGame({Line::Row, false, 162, -1,
                       {{Where::Last, GameTextType::Instruction}, {Where::First, GameTextType::Help},
                        {Where::Middle, GameTextType::Question}}}) {}
};

}  // namespace minigames
