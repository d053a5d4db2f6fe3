/*
 * Deals numbers, card templates and answer indices from decks: a random position is drawn and its
 * entry removed, so an entry comes up once per deck. The stored star level, reached through
 * ProgressManager, decides which values or how many indices a new deck holds; without a
 * progression the stars count as 0. GameResetEvent only empties the decks, and the next draw
 * refills them from the progress stored by then.
 */
#include "kit/games/randomizers.hpp"

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/games/minigame_progression.hpp"

namespace kit::games {

using core::KitPrefs;
using core::ProgressKeys;
using Setup = core::config::setup::GamesSetup;

namespace {
// The result is used directly as an index, so count must be at least 1. Callers therefore refill
// an empty deck, or give up on it, before they draw.
int Draw(int count) { return engine::Random::Shared().Range(0, count); }
}  // namespace

std::string RandomizerName(std::string_view base, std::string_view gameKey, int difficulty) {
    return std::string(base) + "_" + ProgressKeys::Game(gameKey, difficulty);
}

// ---- GameElementsRandomizer ----

void GameElementsRandomizer::Awake() {
    core::EventDispatcher::GameResetEvent.Subscribe(this, &GameElementsRandomizer::ResetRandom);
}

void GameElementsRandomizer::OnDestroy() {
    core::EventDispatcher::GameResetEvent.Unsubscribe(this, &GameElementsRandomizer::ResetRandom);
}

// The key depends on GameDifficulty, so ComputeRange updates that field before it calls this.
int GameElementsRandomizer::StoredStars() const {
    const MinigameProgression* p = ProgressManager.Get();
    if (!p) return 0;
    return KitPrefs::GetInt(ProgressKeys::StarLevel(p->GameKey, GameDifficulty));
}

// Runs before each draw, so stored progress is read afresh. With no difficulty stored, 1 is used.
void GameElementsRandomizer::ComputeRange() {
    if (const MinigameProgression* p = ProgressManager.Get())
        GameDifficulty = KitPrefs::GetInt(ProgressKeys::MaxDifficulty(p->GameKey), 1);
    Setup::Stage stage = Setup::PK::StageOf(StoredStars());
    // A difficulty outside 1 to 4 takes the ranges of the easy ones.
    Setup::Cell cell = Setup::PK::CellOf(GameDifficulty, stage).value_or(*Setup::PK::CellOf(1, stage));
    _minSolutionValue = cell.MinSolutionValue;
    _maxSolutionValue = cell.MaxSolutionValue;
}

// The range is recomputed on each call, but a deck already dealt keeps its old values until it is
// refilled. With the range 1 to 3 the deck is {1, 2, 3}; drawing index 1 returns 2 and leaves {1,
// 3}.
int GameElementsRandomizer::GetGameSolutions(int currentStars, bool reset) {
    ComputeRange();
    auto fill = [&] {
        _currentSolutionsList.clear();
        // Both ends of the range belong to the deck.
        for (int v = _minSolutionValue; v <= _maxSolutionValue; ++v) _currentSolutionsList.push_back(v);
    };
    if (reset) fill();
    if (_currentSolutionsList.empty()) fill();
    int i = Draw(int(_currentSolutionsList.size()));
    _currentSolution = _currentSolutionsList[size_t(i)];
    _currentSolutionsList.erase(_currentSolutionsList.begin() + i);
    return _currentSolution;
}

void GameElementsRandomizer::InitializeCurrentList(bool reset) {
    ComputeRange();
    if (reset || _currentItemsList.empty()) {
        _currentItemsList.clear();
        // AlwaysUseFull overrides CurrentItemType. The type matters only while a deck is being
        // built; changing it later has no effect until a reset or an empty deck.
        if (AlwaysUseFull || CurrentItemType == ItemTypes::FULL) {
            _currentItemsList = RandomGeometry;
            _currentItemsList.insert(_currentItemsList.end(), RandomObjects.begin(), RandomObjects.end());
        } else if (CurrentItemType == ItemTypes::GEOMETRY) {
            // The colour is drawn once along with the deck, so the shapes of one deck share it.
            _currentItemsList = RandomGeometry;
            if (RandomColors.empty())
                engine::Log::Error("GameElementsRandomizer on '" + gameObject().path() +
                                   "': no \"RandomColors\" for the shapes; they keep the last colour");
            else
                _randomGeometryColor = RandomColors[size_t(Draw(int(RandomColors.size())))];
        } else {
            _currentItemsList = RandomObjects;
        }
        // Empty template slots are removed here, so a draw cannot hand out a null card.
        std::erase(_currentItemsList, nullptr);
    }
    // Reached when the chosen lists are empty or held nothing but null entries. The item is
    // cleared so the previous round's card is not shown again.
    if (_currentItemsList.empty()) {
        CurrentRandomItem.reset();
        engine::Log::Error("GameElementsRandomizer on '" + gameObject().path() +
                           "': no card templates for this round; fill \"RandomObjects\" and \"RandomGeometry\"");
        return;
    }
    int i = Draw(int(_currentItemsList.size()));
    CurrentRandomItem = _currentItemsList[size_t(i)];
    _currentItemsList.erase(_currentItemsList.begin() + i);
}

int GameElementsRandomizer::GetMaxSolutionsValue() {
    ComputeRange();
    return _maxSolutionValue + 1;
}

// The item type falls back to OBJECTS, so a game that wants shapes must set it again after a
// reset. The last colour is kept.
void GameElementsRandomizer::ResetRandom() {
    CurrentRandomItem.reset();
    CurrentItemType = ItemTypes::OBJECTS;
    _currentItemsList.clear();
    _currentSolutionsList.clear();
}

// ---- GameSolutionsRandomizer ----

void GameSolutionsRandomizer::Awake() {
    core::EventDispatcher::GameResetEvent.Subscribe(this, &GameSolutionsRandomizer::ResetRandom);
}

void GameSolutionsRandomizer::OnDestroy() {
    core::EventDispatcher::GameResetEvent.Unsubscribe(this, &GameSolutionsRandomizer::ResetRandom);
}

// With the default counts 2 and 3, 1 star gives 2 answers, 2 to 7 stars give 3, and 8 stars give 2
// again.
int GameSolutionsRandomizer::CountFor(int stars) const {
    return stars < 2 || stars > 7 ? _minSolutionValue : _maxSolutionValue;
}

bool GameSolutionsRandomizer::Rebuild() {
    int stars = 0;
    if (const MinigameProgression* p = ProgressManager.Get())
        stars = KitPrefs::GetInt(ProgressKeys::StarLevel(p->GameKey, p->GameDifficulty));
    int n = CountFor(stars);
    Solutions.clear();
    _currentSolutionsList.clear();
    // Remembered so that InitializeCurrentList can notice when the stars or the set maximum call
    // for another count.
    _dealtFor = n;
    // The minimum is fixed at 2, so a count below 1 can only come from SetMaxSolutionValue.
    if (n < 1) {
        engine::Log::Error("GameSolutionsRandomizer on '" + gameObject().path() + "': " + std::to_string(n) +
                           " answers to draw from; a position round needs at least one");
        return false;
    }
    // Indices start at 0: three answers deal {0, 1, 2}. Solutions keeps the full set while the
    // deck is used up.
    for (int i = 0; i < n; ++i) Solutions.push_back(i);
    _currentSolutionsList = Solutions;
    return true;
}

void GameSolutionsRandomizer::InitializeCurrentList(bool reset) {
    int stars = 0;
    if (const MinigameProgression* p = ProgressManager.Get())
        stars = KitPrefs::GetInt(ProgressKeys::StarLevel(p->GameKey, p->GameDifficulty));
    // When the stars rise from 1 to 2, the count goes from 2 to 3 by default; a leftover deck such
    // as {1} is then dropped and {0, 1, 2} dealt, so the third answer can come up at once.
    if (reset || _currentSolutionsList.empty() || CountFor(stars) != _dealtFor) {
        if (!Rebuild()) {
            CurrentRandomSolution = -1;
            return;
        }
    }
    int i = Draw(int(_currentSolutionsList.size()));
    CurrentRandomSolution = _currentSolutionsList[size_t(i)];
    _currentSolutionsList.erase(_currentSolutionsList.begin() + i);
}

// Without a progression the bar counts as 0, so the answer is true whatever the deck holds.
bool GameSolutionsRandomizer::IsSolutionsEmpty() const {
    if (_currentSolutionsList.empty()) return true;
    const MinigameProgression* p = ProgressManager.Get();
    int bar = p ? KitPrefs::GetInt(ProgressKeys::BarLevel(p->GameKey, p->GameDifficulty)) : 0;
    return bar <= 0;
}

// Takes from the same deck as InitializeCurrentList, so an index drawn here does not come up there
// before the next rebuild. CurrentRandomSolution is left alone and a changed star count is not
// noticed.
int GameSolutionsRandomizer::GetRandomValue() {
    if (_currentSolutionsList.empty() && !Rebuild()) return -1;
    int i = Draw(int(_currentSolutionsList.size()));
    int v = _currentSolutionsList[size_t(i)];
    _currentSolutionsList.erase(_currentSolutionsList.begin() + i);
    return v;
}

// Emptying the deck is enough: either way of drawing rebuilds it first.
void GameSolutionsRandomizer::ResetRandom() {
    CurrentRandomSolution = -1;
    _currentSolutionsList.clear();
}

}  // namespace kit::games
