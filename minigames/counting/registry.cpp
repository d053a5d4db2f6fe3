#include "minigames/counting/registry.hpp"

#include "engine/document.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resource_field.hpp"
#include "minigames/counting/count_with_cubes/count_with_cubes_tap_game.hpp"
#include "minigames/counting/cubes_on_robot/count_with_cubes_drag_and_drop_game.hpp"
#include "minigames/counting/identify_numbers/identify_numbers_tap_game.hpp"
#include "minigames/counting/keypad_counting/keypad_counting_games.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_drag_and_drop_game.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_matrix_game.hpp"
#include "minigames/counting/learn_to_count/learn_to_count_tap_game.hpp"
#include "minigames/counting/one_more_less/one_more_less_frames_tap_game.hpp"
#include "minigames/counting/one_more_less/one_more_less_tap_game.hpp"
#include "minigames/counting/ordinal_numbers/ordinal_numbers_tap_game.hpp"
#include "minigames/counting/represent_numbers/represent_numbers_tap_game.hpp"
#include "minigames/counting/stickers/count_using_stickers_drag_and_drop_game.hpp"
#include "minigames/counting/ten_frames/count_on_ten_frames_matrix_game.hpp"
#include "minigames/counting/ten_frames/count_to_fill_ten_frame.hpp"

namespace minigames {

void RegisterCountingTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<AddElementsToMatrix>("AddElementsToMatrix", [](engine::TypeBuilder<AddElementsToMatrix>& b) {
        b.Field("addNumber", &AddElementsToMatrix::addNumber).Field("game", &AddElementsToMatrix::game);
    });
    reg.Register<ColorBatidora>("ColorBatidora");
    reg.Register<CountBlocks10TapGame>("CountBlocks10TapGame", [](engine::TypeBuilder<CountBlocks10TapGame>& b) {
        b.Base("Game")
            .Field("answerText", &CountBlocks10TapGame::answerText)
            .Field("KeyBoard", &CountBlocks10TapGame::KeyBoard)
            .Field("objectScale", &CountBlocks10TapGame::objectScale)
            .Field("group5", &CountBlocks10TapGame::group5)
            .Field("group10", &CountBlocks10TapGame::group10);
    });
    reg.Register<CountOnTenFramesMatrixGame>(
        "CountOnTenFramesMatrixGame", [](engine::TypeBuilder<CountOnTenFramesMatrixGame>& b) {
            b.Base("Game")
                .Field("objectScale", &CountOnTenFramesMatrixGame::objectScale)
                .Field("frameObjectScale", &CountOnTenFramesMatrixGame::frameObjectScale)
                .Field("useButtons", &CountOnTenFramesMatrixGame::useButtons);
        });
    reg.Register<CountToFillTenFrame>("CountToFillTenFrame", [](engine::TypeBuilder<CountToFillTenFrame>& b) {
        b.Base("CountOnTenFramesMatrixGame").Field("maxLimit", &CountToFillTenFrame::maxLimit);
    });
    reg.Register<CountUpDown10TapGame>("CountUpDown10TapGame", [](engine::TypeBuilder<CountUpDown10TapGame>& b) {
        b.Base("Game")
            .Field("answerText", &CountUpDown10TapGame::answerText)
            .Field("KeyBoard", &CountUpDown10TapGame::KeyBoard);
    });
    reg.Register<CountUsingStickersDragAndDropGame>(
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
    reg.Register<CountWithCubesDragAndDropGame>(
        "CountWithCubesDragAndDropGame", [](engine::TypeBuilder<CountWithCubesDragAndDropGame>& b) {
            b.Base("Game")
                .Field("objectScale", &CountWithCubesDragAndDropGame::objectScale)
                .Field("maxCubes", &CountWithCubesDragAndDropGame::maxCubes);
        });
    reg.Register<CountWithCubesTapGame>("CountWithCubesTapGame", [](engine::TypeBuilder<CountWithCubesTapGame>& b) {
        b.Base("Game").Field("objectScale", &CountWithCubesTapGame::objectScale);
    });
    reg.Register<CountWithCubesTap2Game>("CountWithCubesTap2Game", [](engine::TypeBuilder<CountWithCubesTap2Game>& b) {
        b.Base("CountWithCubesTapGame");
    });
    reg.Register<IdentifyNumersTapGame>("IdentifyNumersTapGame", [](engine::TypeBuilder<IdentifyNumersTapGame>& b) {
        b.Base("Game")
            .Field("numberMinValue", &IdentifyNumersTapGame::numberMinValue)
            .Field("numberMaxValue", &IdentifyNumersTapGame::numberMaxValue)
            .Field("objectScale", &IdentifyNumersTapGame::objectScale);
    });
    reg.Register<IdentifyNumersTap2Game>("IdentifyNumersTap2Game", [](engine::TypeBuilder<IdentifyNumersTap2Game>& b) {
        b.Base("IdentifyNumersTapGame")
            .Field("direction", &IdentifyNumersTap2Game::direction)
            .Field("timeToWaitBetweenObjects", &IdentifyNumersTap2Game::timeToWaitBetweenObjects)
            .Field("minSpeed", &IdentifyNumersTap2Game::minSpeed)
            .Field("maxSpeed", &IdentifyNumersTap2Game::maxSpeed)
            .Field("randomRail", &IdentifyNumersTap2Game::randomRail);
    });
    reg.Register<LearnToCountDragAndDropGame>(
        "LearnToCountDragAndDropGame", [](engine::TypeBuilder<LearnToCountDragAndDropGame>& b) {
            b.Base("Game")
                .Field("hideElementsOnDropArea", &LearnToCountDragAndDropGame::hideElementsOnDropArea)
                .Field("dropZoneScale", &LearnToCountDragAndDropGame::dropZoneScale)
                .Field("objectScale", &LearnToCountDragAndDropGame::objectScale);
        });
    reg.Register<LearnToCountMatrixGame>("LearnToCountMatrixGame", [](engine::TypeBuilder<LearnToCountMatrixGame>& b) {
        b.Base("Game").Field("manyRounds", &LearnToCountMatrixGame::manyRounds);
    });
    reg.Register<LearnToCountTapGame>(
        "LearnToCountTapGame", [](engine::TypeBuilder<LearnToCountTapGame>& b) {
            b.Base("Game").Field("objectScale", &LearnToCountTapGame::objectScale);
        });
    reg.Register<OneMoreLessFramesTapGame>(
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
    reg.Register<OneMoreLessTapGame>("OneMoreLessTapGame", [](engine::TypeBuilder<OneMoreLessTapGame>& b) {
        b.Base("Game")
            .Field("objectScale", &OneMoreLessTapGame::objectScale)
            .Field("gameText", &OneMoreLessTapGame::gameText);
    });
    reg.Register<OrdinalNumbersTapGame>("OrdinalNumbersTapGame", [](engine::TypeBuilder<OrdinalNumbersTapGame>& b) {
        b.Base("Game")
            .Field("objectScale", &OrdinalNumbersTapGame::objectScale)
            .Field("originObj", &OrdinalNumbersTapGame::originObj)
            .Field("originObjScale", &OrdinalNumbersTapGame::originObjScale)
            .Field("generalTextID", &OrdinalNumbersTapGame::generalTextID)
            .Field("leftExtraXOriginObject", &OrdinalNumbersTapGame::leftExtraXOriginObject);
    });
    reg.Register<RepresentNumbersTapGame>(
        "RepresentNumbersTapGame", [](engine::TypeBuilder<RepresentNumbersTapGame>& b) {
            b.Base("Game")
                .Field("objectScale", &RepresentNumbersTapGame::objectScale)
                .Field("randomPosition", &RepresentNumbersTapGame::randomPosition)
                .Field("generalTextIndex", &RepresentNumbersTapGame::generalTextIndex)
                .Field("useSelectionButton", &RepresentNumbersTapGame::useSelectionButton)
                .Field("useAllObjectTypesForChildren", &RepresentNumbersTapGame::useAllObjectTypesForChildren)
                .Field("randomRotation", &RepresentNumbersTapGame::randomRotation)
                .Field("spritesToChangeInsteadInstantiateObjects",
                       &RepresentNumbersTapGame::spritesToChangeInsteadInstantiateObjects);
        });
    reg.Register<TallyMarks10TapGame>("TallyMarks10TapGame", [](engine::TypeBuilder<TallyMarks10TapGame>& b) {
        b.Base("CountUpDown10TapGame");
    });
}

}  // namespace minigames
