/*
 * Copies a level row into the round's own fields, turning its ranges into minimum and maximum
 * pairs, and prints those fields as the one line that Game::ToString() returns for the log.
 */
#include "lesson/game_params.hpp"

namespace lesson {

// Fields are written in order, so a failure partway leaves the earlier ones new and the later ones
// as they were: if the objectTypes range fails, monochromatic is not copied.
bool GameRoundParams::Clone(const GameParams& game) {
    gameKey = game.gameKey();
    if (!SetUpRange(game.starLevel(), starLevelMin, starLevelMax)) return false;
    if (!SetUpRange(game.numberObjects(), numberObjectsMin, numberObjectsMax)) return false;
    if (!SetUpRange(game.correctObjects(), correctObjectsMin, correctObjectsMax)) return false;
    if (!SetUpRange(game.objectTypes(), objectTypesMin, objectTypesMax)) return false;
    monochromatic = game.monochromatic();
    if (!SetUpRange(game.buttonResponse(), buttonResponseMin, buttonResponseMax)) return false;
    hideResponse = game.hideResponse();
    if (!SetUpRange(game.areas(), areasMin, areasMax)) return false;
    specialCase = game.specialCase();
    // Reached after all six ranges have read; a failed call does not touch it, so it stays false
    // on a fresh object.
    exist = true;
    return true;
}

// Leaves out exist, so the line alone does not tell a complete copy from a partial one.
std::string GameRoundParams::ToString() const {
    auto range = [](int a, int b) { return std::to_string(a) + "-" + std::to_string(b); };
    auto flag = [](bool b) { return b ? "True" : "False"; };
    return "GameKey: " + std::string(learners::GameKeyName(gameKey)) + " | StarLevel:  " +
           range(starLevelMin, starLevelMax) + " | NumberObjects: " + range(numberObjectsMin, numberObjectsMax) +
           " | CorrectObjects: " + range(correctObjectsMin, correctObjectsMax) +
           " | ObjectTypes: " + range(objectTypesMin, objectTypesMax) + " | Monochromatic: " + flag(monochromatic) +
           " | ButtonResponse: " + range(buttonResponseMin, buttonResponseMax) +
           " | HideResponse: " + flag(hideResponse) + " | Areas: " + range(areasMin, areasMax) +
           " | SpecialCase: " + specialCase;
}

}  // namespace lesson
