#include "minigames/counting/registry.hpp"

#include "engine/registry.hpp"
#include "minigames/counting/cubes_on_robot/count_with_cubes_drag_and_drop_game.hpp"
#include "minigames/counting/keypad_counting/keypad_counting_games.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_tap_game.hpp"
#include "minigames/counting/one_more_less/one_more_less_frames_tap_game.hpp"
#include "minigames/counting/one_more_less/one_more_less_tap_game.hpp"
#include "minigames/counting/stickers/count_using_stickers_drag_and_drop_game.hpp"
#include "minigames/counting/ten_frames/count_on_ten_frames_matrix_game.hpp"
#include "minigames/counting/ten_frames/count_to_fill_ten_frame.hpp"

namespace minigames {

void RegisterCountingTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.Register<AddElementsToMatrix>("AddElementsToMatrix", [](engine::TypeBuilder<AddElementsToMatrix>& b) {
        b.Field("addNumber", &AddElementsToMatrix::addNumber).Field("game", &AddElementsToMatrix::game);
    });
    r.Register<ColorBatidora>("ColorBatidora");
    r.Register<CountBlocks10TapGame>("CountBlocks10TapGame", [](engine::TypeBuilder<CountBlocks10TapGame>& b) {
        b.Base("Game")
            .Field("answerText", &CountBlocks10TapGame::answerText)
            .Field("KeyBoard", &CountBlocks10TapGame::KeyBoard)
            .Field("objectScale", &CountBlocks10TapGame::objectScale)
            .Field("group5", &CountBlocks10TapGame::group5)
            .Field("group10", &CountBlocks10TapGame::group10);
    });
    r.Register<CountOnTenFramesMatrixGame>(
        "CountOnTenFramesMatrixGame", [](engine::TypeBuilder<CountOnTenFramesMatrixGame>& b) {
            b.Base("Game")
                .Field("objectScale", &CountOnTenFramesMatrixGame::objectScale)
                .Field("frameObjectScale", &CountOnTenFramesMatrixGame::frameObjectScale)
                .Field("useButtons", &CountOnTenFramesMatrixGame::useButtons);
        });
    r.Register<CountToFillTenFrame>("CountToFillTenFrame", [](engine::TypeBuilder<CountToFillTenFrame>& b) {
        b.Base("CountOnTenFramesMatrixGame").Field("maxLimit", &CountToFillTenFrame::maxLimit);
    });
    r.Register<CountUpDown10TapGame>("CountUpDown10TapGame", [](engine::TypeBuilder<CountUpDown10TapGame>& b) {
        b.Base("Game")
            .Field("answerText", &CountUpDown10TapGame::answerText)
            .Field("KeyBoard", &CountUpDown10TapGame::KeyBoard);
    });
    r.Register<CountUsingStickersDragAndDropGame>(
        "CountUsingStickersDragAndDropGame", [](engine::TypeBuilder<CountUsingStickersDragAndDropGame>& b) {
            using G = CountUsingStickersDragAndDropGame;
            b.Base("Game")
                .Field("hideElementsOnDropArea", &G::hideElementsOnDropArea)
                .Field("objectScale", &G::objectScale)
                .Field("useFixedPositions", &G::useFixedPositions)
                .Field("useJustOneObjectType", &G::useJustOneObjectType)
                .Field("hideElementsOnActivateButton", &G::hideElementsOnActivateButton)
                .Field("containerTextId", &G::containerTextId)
                .Field("blender", &G::blender);
        });
    r.Register<CountWithCubesDragAndDropGame>(
        "CountWithCubesDragAndDropGame", [](engine::TypeBuilder<CountWithCubesDragAndDropGame>& b) {
            b.Base("Game")
                .Field("objectScale", &CountWithCubesDragAndDropGame::objectScale)
                .Field("maxCubes", &CountWithCubesDragAndDropGame::maxCubes);
        });
    r.Register<LearnToCountTapGame>("LearnToCountTapGame", [](engine::TypeBuilder<LearnToCountTapGame>& b) {
        b.Base("Game").Field("objectScale", &LearnToCountTapGame::objectScale);
    });
    r.Register<OneMoreLessFramesTapGame>(
        "OneMoreLessFramesTapGame", [](engine::TypeBuilder<OneMoreLessFramesTapGame>& b) {
            using G = OneMoreLessFramesTapGame;
            b.Base("Game")
                .Field("answerText", &G::answerText)
                .Field("KeyBoard", &G::KeyBoard)
                .Field("objectScale", &G::objectScale)
                .Field("questionContainer", &G::questionContainer)
                .Field("answerContainer", &G::answerContainer)
                .Field("questionText", &G::questionText);
        });
    r.Register<OneMoreLessTapGame>("OneMoreLessTapGame", [](engine::TypeBuilder<OneMoreLessTapGame>& b) {
        b.Base("Game")
            .Field("objectScale", &OneMoreLessTapGame::objectScale)
            .Field("gameText", &OneMoreLessTapGame::gameText);
    });
    r.Register<TallyMarks10TapGame>("TallyMarks10TapGame", [](engine::TypeBuilder<TallyMarks10TapGame>& b) {
        b.Base("CountUpDown10TapGame");
    });
}

}  // namespace minigames
