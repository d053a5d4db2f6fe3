// LeftMiddleRightDragAndDropGame: the loose object stands below the reference; dragged onto
// "DropArea_left" or "DropArea_right" it goes to the left or the right of the reference. A layout
// with an Instruction list asks for the right, one without (Auxiliar list) for the left (see
// ReferenceDragGame).
#pragma once
#include "minigames/space_shape/positions/grid/reference_drag_game.hpp"

namespace minigames {

class LeftMiddleRightDragAndDropGame : public positions::ReferenceDragGame {
public:
    LeftMiddleRightDragAndDropGame()
        : ReferenceDragGame({"DropArea_left", "DropArea_right", {1, 1}, {0, 1}, {0, 0}, {0, 2},
                             /*instructionAsksA=*/false, 1.0f, 2, 3}) {}
};

}  // namespace minigames
