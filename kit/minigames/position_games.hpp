// The kit's position games, on the tap-game template. TouchElementsPosition: two or three
// picture cards in a column (top, middle, bottom) or a row (left, middle, right); up to 7 stars
// the child taps the card the instruction names, from 8 stars the child drags one card above,
// below, left or right of the other. TouchElementsPositionGrid: cards in grids over and under a
// table (from 7 stars a shelf and a small table); up to 1 star the child taps the card, from 2
// stars drags the named card into the named grid. Both draw the answer from a solution
// randomizer and hear the answer through the hub's ItemSelectedEvent; once it is stored they tell
// the scene shuffler (the hub's SolutionSelectedEvent) so that a skill pack moves on.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/render/sprite.hpp"
#include "kit/games/position_cards.hpp"
#include "kit/minigames/touch_games.hpp"

namespace kit::games {
class GameSolutionsRandomizer;
}

namespace kit::minigames {

class TouchElementsPosition : public TouchGameBase {
public:
    enum class Layout { VERTICAL = 0, HORIZONTAL = 1 };

    engine::Handle<engine::ui::LayoutGroup> VerticalItemsGrid, HorizontalItemsGrid;
    engine::Handle<games::ItemsAppearanceAnimator> HItemsAnimator, VItemsAnimator;
    engine::Handle<engine::ui::Text> Instruction;
    std::shared_ptr<engine::Template> CardsPrefab;
    std::shared_ptr<engine::Template> ItemRandomPrefab;
    engine::Handle<engine::GameObject> TouchSparkle;
    std::shared_ptr<engine::AudioClip> GoodAudio, WinAudio;
    engine::Handle<menus::EndPanel> EndPanel;
    Layout GameLayout = Layout::VERTICAL;
    std::vector<std::shared_ptr<engine::render::Sprite>> RandomItems;
    std::vector<std::string> RandomItemNames;
    // The layer that carries a card while it is dragged (a full-screen child of the canvas).
    engine::Handle<engine::Transform> CardsContainer;

    static constexpr const char* kRandomizerName = "ItemsRandomizer_Positions";
    static constexpr int kCards = 3;  // the answer count of the middle levels

    void Awake() override;
    void OnDestroy() override;
    void SetupRandomizer() override;
    void SetupInteractions() override;
    void SetupInstruction() override;
    void SetupProgress() override;
    void WrongSolution() override;
    void CorrectSolution() override;

    const std::vector<engine::Handle<games::CardPositions>>& spawnedCards() const { return _spawnedItems; }
    // The position word of the tap levels for the answer, or "" for none.
    static std::string PositionWord(int stars, int answer, Layout layout);

private:
    void SetSolutionButtons();
    void ConfigureDragSolution();
    void FreezeGrids();
    std::string _itemNextToSol;
    std::vector<engine::Handle<games::CardPositions>> _spawnedItems;
    engine::Handle<games::GameSolutionsRandomizer> _solutionsRandomizer;
};

class TouchElementsPositionGrid : public TouchGameBase {
public:
    std::string TableName = "table", ShelfName = "shelf", SmallTableName = "table";
    engine::Handle<engine::GameObject> TableGameObject, Table2GameObject;
    engine::Handle<engine::ui::LayoutGroup> TableGridAbove, TableGridBelow;
    engine::Handle<engine::ui::LayoutGroup> ShelfGridAbove, ShelfGridBelow, SmallTableGridAbove, SmallTableGridBelow;
    engine::Handle<games::ItemsAppearanceAnimator> TableAboveAnimator, TableBelowAnimator, ShelfAboveAnimator,
        ShelfBelowAnimator, SmallTableAboveAnimator, SmallTableBelowAnimator;
    float LargeSize = 150, SmallSize = 120;
    engine::Handle<engine::ui::Text> Instruction;
    std::shared_ptr<engine::Template> CardsPrefab;
    std::shared_ptr<engine::Template> ItemRandomPrefab;
    engine::Handle<engine::GameObject> TouchSparkle;
    std::shared_ptr<engine::AudioClip> GoodAudio, WinAudio;
    engine::Handle<menus::EndPanel> EndPanel;
    std::vector<std::shared_ptr<engine::render::Sprite>> RandomItems;
    std::vector<std::string> RandomItemNames;
    std::shared_ptr<engine::Template> EmptyGridPreserver;
    engine::Handle<engine::Transform> CardsContainer;

    void Awake() override;
    void OnDestroy() override;
    void SetupRandomizer() override;
    void SetupInteractions() override;
    void SetupSolutions() override;
    void SetupProgress() override;
    void WrongSolution() override;
    void CorrectSolution() override;

    // The grids of the round (two below 7 stars, four from 7) and their animators.
    std::vector<engine::ui::LayoutGroup*> GetItemsGrids() const;
    std::vector<games::ItemsAppearanceAnimator*> GetGridsAnimators() const;
    const std::vector<engine::Handle<games::CardPositions>>& spawnedCards() const { return _spawnedItems; }
    int correctGrid() const { return _correctGrid; }
    // The grid the answer card must go to (drag levels), or stands in (tap levels).
    engine::ui::LayoutGroup* answerGrid() const { return _answerGrid.Get(); }
    engine::ui::LayoutGroup* rightGrid() const { return _rightGrid.Get(); }

private:
    void SetSolutionButtons();
    void FillGrids();
    void SetInstruction();
    std::string _correctItem;
    bool _solved = false;
    int _correctGrid = 0;
    int _answerCard = 0;
    std::vector<engine::Handle<games::CardPositions>> _spawnedItems;
    engine::Handle<games::GameSolutionsRandomizer> _solutionsRandomizer;
    engine::Handle<engine::ui::LayoutGroup> _answerGrid, _rightGrid;
};

}  // namespace kit::minigames

#include "engine/registry.hpp"
EM_ENUM_NAMES(kit::minigames::TouchElementsPosition::Layout,
              {"VERTICAL", kit::minigames::TouchElementsPosition::Layout::VERTICAL},
              {"HORIZONTAL", kit::minigames::TouchElementsPosition::Layout::HORIZONTAL});
