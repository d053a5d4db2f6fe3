// One row of a grade's level table: the parameters an exercise is played with at a range of
// star levels, as the level controller reads them, and the range syntax ("a" or "a-b") its
// range columns are written in. The lesson turns a row into its own copy (lesson/game_params.hpp).
#pragma once
#include <string>
#include <string_view>

#include "learners/game_key.hpp"

namespace learners {

// A level-table row: a value record, copied whole wherever it goes.
class GameParams {
public:
    GameParams() = default;  // the empty record: key 0, no texts, both flags false
    GameParams(GameKey _gameKey, std::string _starLevel, std::string _numberObjects, std::string _correctObjects,
               std::string _objectTypes, bool _monochromatic, std::string _buttonResponse, bool _hideResponse,
               std::string _areas, std::string _specialCase)
        : gameKey_(_gameKey), starLevel_(std::move(_starLevel)), numberObjects_(std::move(_numberObjects)),
          correctObjects_(std::move(_correctObjects)), objectTypes_(std::move(_objectTypes)),
          monochromatic_(_monochromatic), buttonResponse_(std::move(_buttonResponse)), hideResponse_(_hideResponse),
          areas_(std::move(_areas)), specialCase_(std::move(_specialCase)) {}

    GameKey gameKey() const { return gameKey_; }
    const std::string& starLevel() const { return starLevel_; }
    const std::string& numberObjects() const { return numberObjects_; }
    const std::string& correctObjects() const { return correctObjects_; }
    const std::string& objectTypes() const { return objectTypes_; }
    bool monochromatic() const { return monochromatic_; }
    const std::string& buttonResponse() const { return buttonResponse_; }
    bool hideResponse() const { return hideResponse_; }
    const std::string& areas() const { return areas_; }
    const std::string& specialCase() const { return specialCase_; }

private:
    GameKey gameKey_ = GameKey(0);
    std::string starLevel_, numberObjects_, correctObjects_, objectTypes_;
    bool monochromatic_ = false;
    std::string buttonResponse_;
    bool hideResponse_ = false;
    std::string areas_, specialCase_;
};

// Reads "a" or "a-b" (decimal, blanks allowed around the numbers, both bounds included; the
// bounds are not reordered). False for anything else: empty, "1-2-3", "-1", letters.
bool SetUpRange(std::string_view text, int& min, int& max);

}  // namespace learners
