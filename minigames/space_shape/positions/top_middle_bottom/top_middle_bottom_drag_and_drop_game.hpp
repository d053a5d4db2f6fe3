// TopMiddleBottomDragAndDropGame: the loose object stands beside the reference; dragged onto
// "DropArea_bottom" or "DropArea_top" it goes below or above the reference. A layout with an
// Instruction list asks for below, one without (Auxiliar list) for above (see ReferenceDragGame).
#pragma once
#include "minigames/space_shape/positions/grid/reference_drag_game.hpp"

namespace minigames {

class TopMiddleBottomDragAndDropGame : public positions::ReferenceDragGame {
public:
    TopMiddleBottomDragAndDropGame()
        : ReferenceDragGame({"DropArea_bottom", "DropArea_top", {1, 0}, {1, 1}, {2, 1}, {0, 1},
                             /*instructionAsksA=*/true, 0.8f, 3, 2}) {}
};

}  // namespace minigames
