// The randomizers of the kit's rounds: GameElementsRandomizer draws the counting game's number
// and card template, GameSolutionsRandomizer which of a position game's cards (or grids) is the
// answer. Both draw from decks without repeats, read the game's stored progress and the
// difficulty table, and rebuild their decks on the hub's GameResetEvent.
//
// A randomizer lives on an object kept across the scene reloads of consecutive rounds (a
// DontDestroyObject on its template), found by its name at every round. There is one per game key
// and difficulty (RandomizerName), so a deck dealt at one difficulty never carries into another,
// and it dies with the other kept objects when a menu loads.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "foundation/component_base.hpp"

namespace kit::games {

class MinigameProgression;

// The name of the randomizer object of a game key and difficulty: base + "_" + K + d.
std::string RandomizerName(std::string_view base, std::string_view gameKey, int difficulty);

class GameElementsRandomizer : public foundation::core::MonoBehaviourBase {
public:
    enum class ItemTypes { OBJECTS = 0, GEOMETRY = 1, FULL = 2 };

    engine::Handle<MinigameProgression> ProgressManager;
    std::shared_ptr<engine::Template> CurrentRandomItem;
    std::vector<std::shared_ptr<engine::Template>> RandomObjects, RandomGeometry;
    std::vector<engine::Color> RandomColors;
    int GameDifficulty = 1;
    ItemTypes CurrentItemType = ItemTypes::OBJECTS;
    bool AlwaysUseFull = false;

    // The next number of the counting game (currentStars does not change it).
    int GetGameSolutions(int currentStars, bool reset);
    // Draws the next card template into CurrentRandomItem (none, logged, from an empty deck).
    void InitializeCurrentList(bool reset);
    // The upper end of the current value range plus one.
    int GetMaxSolutionsValue();
    engine::Color GetRandomizedCardColor() const { return _randomGeometryColor; }
    void ResetRandom();

    int minSolutionValue() const { return _minSolutionValue; }
    int maxSolutionValue() const { return _maxSolutionValue; }
    size_t valuesLeft() const { return _currentSolutionsList.size(); }
    size_t itemsLeft() const { return _currentItemsList.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void ComputeRange();
    int StoredStars() const;

    engine::Color _randomGeometryColor = engine::Color::White();
    std::vector<std::shared_ptr<engine::Template>> _currentItemsList;
    std::vector<int> _currentSolutionsList;
    int _minSolutionValue = 1, _maxSolutionValue = 3;
    int _currentSolution = 0;
};

class GameSolutionsRandomizer : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<MinigameProgression> ProgressManager;
    int CurrentRandomSolution = -1;
    std::vector<int> Solutions;
    int GameDifficulty = 1;

    // Draws the next answer index into CurrentRandomSolution. The deck is rebuilt when asked,
    // when it is empty, and when the number of answers the round has (n) is not the one the
    // deck was dealt for. n is 2 below 2 stars and above 7, else the set maximum.
    void InitializeCurrentList(bool reset);
    // The deck is empty, or a new star series begins (stored bar steps 0 or less).
    bool IsSolutionsEmpty() const;
    // The answer count of the middle levels; each position game sets its own before each draw.
    void SetMaxSolutionValue(int newMaxValue) { _maxSolutionValue = newMaxValue; }
    int GetGameSolution() const { return CurrentRandomSolution; }
    // Draws and removes one index, rebuilding the deck first when it is empty; -1 when no deck
    // can be dealt.
    int GetRandomValue();
    void ResetRandom();

    int maxSolutionValue() const { return _maxSolutionValue; }
    size_t indicesLeft() const { return _currentSolutionsList.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    int CountFor(int stars) const;
    bool Rebuild();

    std::vector<int> _currentSolutionsList;
    int _minSolutionValue = 2, _maxSolutionValue = 3;
    int _dealtFor = -1;  // the answer count the deck was dealt for
};

}  // namespace kit::games

#include "engine/registry.hpp"
EM_ENUM_NAMES(kit::games::GameElementsRandomizer::ItemTypes,
              {"OBJECTS", kit::games::GameElementsRandomizer::ItemTypes::OBJECTS},
              {"GEOMETRY", kit::games::GameElementsRandomizer::ItemTypes::GEOMETRY},
              {"FULL", kit::games::GameElementsRandomizer::ItemTypes::FULL});
