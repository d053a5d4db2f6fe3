// The kit's tap minigames. TouchGameBase is the round template: every scene load is one round,
// set up when the game is created by six steps that subclasses fill in, judged once (the first
// answer ends the round; later ones change nothing), with the result sent to the progression and
// the end panel, which brings the next round.
//
// TouchElements is the counting game: a row of cards of one kind (their number is the answer)
// grows in one by one, the question "How many ... are there?" is shown and spoken, and 2 to 4
// number buttons are offered. At the lower levels the child taps every card first (each tap says
// the next number and writes it on the card) and the buttons come once all are counted. Confirm
// is the number button: it passes its flag to the game, then ends the choice for every button.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/document.hpp"
#include "engine/handle.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/component_base.hpp"
#include "kit/games/cards.hpp"

namespace kit::games {
class MinigameProgression;
class GameElementsRandomizer;
}  // namespace kit::games
namespace kit::menus {
class EndPanel;
}

namespace kit::minigames {

class TouchGameBase : public foundation::core::MonoBehaviourBase {
public:
    engine::Handle<games::MinigameProgression> ProgressManager;

    // The creation handler: the round's set-up.
    void Awake() override { SetupMinigame(); }
    void OnDestroy() override {}

    // SetupRandomizer, SetupInteractions, SetupTouchCards, SetupInstruction, SetupSolutions,
    // SetupProgress, in this order (the cards come before the instruction that names them).
    void SetupMinigame();
    virtual void SetupRandomizer() {}
    virtual void SetupInteractions() {}
    virtual void SetupInstruction() {}
    virtual void SetupTouchCards() {}
    // The card kind by the stars: objects, shapes from 5 stars, both from 9; then the next card.
    virtual void SetRandomizerExceptions();
    virtual void SetupSolutions() {}
    virtual void SetupProgress() {}
    // The answer: the first of a round is judged, later ones change nothing.
    virtual void CheckSolution(bool correct);
    virtual void WrongSolution() {}
    virtual void CorrectSolution() {}

    int gameSolution() const { return _gameSolution; }
    int currentStars() const { return _currentStars; }
    const std::string& spawnedItems() const { return _spawnedItems; }
    const std::vector<engine::Handle<games::Card>>& cards() const { return _cards; }
    bool judged() const { return _judged; }

protected:
    // The stored bar steps and present of the game's key and difficulty.
    int StoredBar() const;
    bool StoredPresent() const;
    // +1, then the result unless this very answer earned the present (the progression shows it).
    // Returns whether the result was shown.
    bool StoreCorrectAndShow(menus::EndPanel* panel);
    void StoreWrongAndShow(menus::EndPanel* panel);
    // The next clip of a won round: the plain one, or the one of the answer that completes a star.
    void ChooseWinClip(const std::shared_ptr<engine::AudioClip>& good, const std::shared_ptr<engine::AudioClip>& win);
    // Shows the sentence on the label and speaks it.
    void Say(engine::ui::Text* label, const std::string& sentence);

    engine::Handle<games::GameElementsRandomizer> _itemsRandomizer;
    std::vector<engine::Handle<games::Card>> _cards;
    int _gameSolution = 0;
    int _solutionPosition = 0;
    int _currentStars = 0;
    std::string _spawnedItems;
    bool _judged = false;
};

class Confirm;

class TouchElements : public TouchGameBase, public games::ICountingGame {
public:
    engine::Handle<engine::ui::GridLayoutGroup> ItemsGrid, SolutionsGrid;
    engine::Handle<games::ItemsAppearanceAnimator> ItemsAnimator, ButtonsAnimator;
    engine::Handle<engine::ui::Text> Instruction;
    std::shared_ptr<engine::Template> ItemRandomPrefab;
    std::shared_ptr<engine::Template> SolutionsPrefab;
    engine::Handle<engine::GameObject> SolutionsPanel;
    engine::Handle<engine::Transform> CardsContainer, SolutionButtonsContainer;
    std::shared_ptr<engine::AudioClip> GoodAudio, WinAudio;
    engine::Handle<engine::ui::RectTransform> ItemsArea;
    engine::Handle<menus::EndPanel> EndPanel;
    std::vector<engine::Handle<engine::ui::Text>> SolutionButtons;
    int TouchedElements = 0;
    // Entry k says k + 1; filled at creation with the count clips of the voice's language
    // when the scene leaves it empty.
    std::vector<std::shared_ptr<engine::AudioClip>> CountAudios;

    // Number buttons by difficulty (1 to 4) and stars.
    static int ButtonCount(int difficulty, int stars);
    // Change of the card cells for a round of n cards.
    static float CellChange(int n);
    // Width of the card area for a round of n cards.
    static float ItemsAreaWidth(int n);

    void Awake() override;
    void OnDestroy() override;
    void SetupRandomizer() override;
    void SetupInteractions() override;
    void SetupTouchCards() override;
    void SetupInstruction() override;
    void SetupSolutions() override;
    void SetupProgress() override;
    void WrongSolution() override;
    void CorrectSolution() override;

    // A card was tapped: counts it (a card of the round, once), marks it and writes the count.
    void IncreaseTouchCount(int index);
    // The buttons come at once from difficulty 4 or 3 stars; otherwise after counting.
    void ShowSolutionButtons();

    const std::vector<std::shared_ptr<engine::AudioClip>>& CountClips() const override { return CountAudios; }
    int TouchedCount() const override { return TouchedElements; }

    static constexpr const char* kRandomizerName = "ItemsRandomizer";

private:
    void SelectSolution();
    void SetSolutionButtons();
    void SetItemsSize();
    void SortSolutionsOrder();
    void OfferButtons();
    std::vector<bool> counted_;
};

class Confirm : public foundation::core::MonoBehaviourBase {
public:
    bool singleSolution = true;
    engine::Handle<TouchGameBase> GameController;
    engine::Handle<games::Card> CardComponent;
    engine::Handle<engine::ui::Image> ButtonSprite;
    engine::Handle<engine::ui::Button> ConfirmTouch;
    int RandomColorIndex = 0;
    bool Correct = false;

    // Created (when its panel first shows): wires the press and takes the round's colour.
    void Awake() override;
    void OnDestroy() override;
    void Setup();
    void ConfirmTouched();
    // Every button stops; those not pressed vanish.
    void DisableSolutionButtons();
    bool pressed() const { return _pressed; }

private:
    bool _pressed = false;
};

// A tap game without behaviour of its own: its six steps are empty.
class TouchAllElementsOfKind : public TouchGameBase {};

}  // namespace kit::minigames
