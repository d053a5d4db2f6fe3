// The kit's sorting games: the child drags coloured pieces onto the target of the same colour.
// DragDropElements: cookies to monsters, by colour (COLORS) or by size (SIZES); its variants
// DragDropElementsColor (fruits to baskets) and DragDropElementsGreyscale (insects to jars) tint
// the targets (and the insects) instead of swapping pictures, and name their colours their own way.
// The stars decide how many targets and pieces there are, whether the pieces come in one, two or
// several colours, and whether a grey target takes the pieces of colours no other target has.
// Each drop is judged at once by its target: a wrong drop loses the round, the last right drop
// wins it; later drops change nothing. The result goes to the progression and the end panel,
// which brings the next round.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/document.hpp"
#include "engine/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_label.hpp"
#include "foundation/component_base.hpp"
#include "kit/games/cards.hpp"
#include "kit/games/drag_pieces.hpp"

namespace kit::games {
class MinigameProgression;
}
namespace kit::menus {
class EndPanel;
}

namespace kit::minigames {

class DragDropElements : public foundation::core::MonoBehaviourBase, public games::IDropJudge {
public:
    enum class MiniGame { COLORS = 0, SIZES = 1 };

    engine::Handle<engine::ui::Text> Instruction;
    engine::Handle<games::ItemsAppearanceAnimator> ItemsAnimator;
    std::shared_ptr<engine::Template> DropAreasPrefab, ItemsPrefab;
    engine::Handle<engine::GameObject> TouchSparkle;
    engine::Handle<engine::Transform> DragContainer, DropContainer, ForegroundsContainer, UiContainer;
    std::shared_ptr<engine::AudioClip> GoodAudio, WinAudio;
    engine::Handle<games::MinigameProgression> ProgressManager;
    engine::Handle<menus::EndPanel> EndPanel;
    int MaxDropAreas = 3;
    int MaxDragItems = 3;
    std::vector<std::shared_ptr<engine::render::Sprite>> Items, Items2, Items3, Targets;
    MiniGame GameType = MiniGame::COLORS;

    void Awake() override;
    void CorrectSolution() override;
    void WrongSolution() override;

    // The round as it was dealt (for tests and the robot child).
    int gameSolution() const { return _gameSolution; }
    bool multiTarget() const { return _multiTarget; }
    bool targetForOthers() const { return _targetForOthers; }
    int correctItemsLeft() const { return _correctItemsCount; }
    bool roundOver() const { return _roundOver; }
    const std::vector<engine::Handle<games::DroppableTarget>>& areas() const { return _areas; }
    const std::vector<engine::Handle<games::DraggableItem>>& items() const { return _items; }
    const std::vector<std::string>& targetColors() const { return _targetColors; }

protected:
    // What the variants change.
    virtual std::vector<std::string> ColorNames() const { return {"blue", "purple", "green"}; }
    virtual int ColorAnswerCount() const;
    virtual std::string ColorsText() const;
    virtual std::string RestText() const;
    // The colour indices another target may take (neither the answer's nor the rest's).
    virtual std::vector<int> TargetPool() const;
    virtual void ShowRightTarget(games::DroppableTarget& t);
    virtual void ShowGreyTarget(games::DroppableTarget& t);
    virtual void ShowOtherTarget(games::DroppableTarget& t, int colour);
    virtual void LookOfRightPiece(games::DraggableItem& item);
    // The colour index a piece of the grey levels draws.
    virtual int GreyPieceIndex(const games::DraggableItem& item) const;
    virtual bool CountsAsGrey(const std::string& name) const;
    virtual void LookOfPiece(games::DraggableItem& item, int colour);
    virtual void PrepareShape(games::DraggableItem& item) {}

    bool IsRest(const std::shared_ptr<engine::render::Sprite>& s) const;
    void Report(const std::string& what) const;

    int _gameSolution = 0;
    bool _targetForOthers = false;

private:
    void SetupMinigame();
    void SetupElementsAmount();
    void SetupInstruction();
    void SetupDragAndDrop();
    void SetupProgress();
    void SpawnDropAreas(int t);
    void SpawnDraggableItems(int p);

    std::vector<std::string> _sizeNames = {"small", "big"};
    std::vector<engine::Handle<games::DroppableTarget>> _areas;
    std::vector<engine::Handle<games::DraggableItem>> _items;
    bool _multiTarget = false;
    int _correctItemsCount = 0;
    std::string _primaryTargetColor, _secondaryTargetColor;
    std::vector<std::string> _targetColors;
    bool _roundOver = false;
};

// Fruits to baskets: the baskets' tag is tinted, the fruits come in two pictures per colour.
class DragDropElementsColor : public DragDropElements {
public:
    engine::Color RestColor = engine::Color::White();
    std::vector<engine::Color> TagColors;

protected:
    std::vector<std::string> ColorNames() const override { return {"yellow", "green", "red", "purple"}; }
    int ColorAnswerCount() const override;
    std::string ColorsText() const override;
    std::string RestText() const override;
    std::vector<int> TargetPool() const override;
    void ShowRightTarget(games::DroppableTarget& t) override;
    void ShowGreyTarget(games::DroppableTarget& t) override;
    void ShowOtherTarget(games::DroppableTarget& t, int colour) override;
    void LookOfRightPiece(games::DraggableItem& item) override;
    int GreyPieceIndex(const games::DraggableItem& item) const override;
    bool CountsAsGrey(const std::string& name) const override;
    bool IsRestColor(engine::Color c) const;
};

// Insects to jars: as the fruits, but each insect picks a shape, turns a little and is tinted.
class DragDropElementsGreyscale : public DragDropElementsColor {
protected:
    std::vector<std::string> ColorNames() const override { return {"blue", "pink", "purple", "yellow"}; }
    std::string ColorsText() const override;
    std::string RestText() const override;
    void LookOfRightPiece(games::DraggableItem& item) override;
    void LookOfPiece(games::DraggableItem& item, int colour) override;
    void PrepareShape(games::DraggableItem& item) override;
};

}  // namespace kit::minigames

#include "engine/registry.hpp"
EM_ENUM_NAMES(kit::minigames::DragDropElements::MiniGame, {"COLORS", kit::minigames::DragDropElements::MiniGame::COLORS},
              {"SIZES", kit::minigames::DragDropElements::MiniGame::SIZES});
