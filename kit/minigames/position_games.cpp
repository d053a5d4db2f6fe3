/*
 * Runs two touch games about where things are: one asks for a card's place in a row or column, the
 * other for a card above or below furniture, and both later ask for a card to be dragged to a
 * place. Awake subscribes to the item event and starts the set-up, whose steps take the answer
 * from a randomizer kept across rounds, spawn the cards and give the instruction. The stored star
 * count picks the stage, so it is read before the cards are made, and the instruction comes after
 * them because it uses their names. An answer is stored and shown before its event goes out.
 */
#include "kit/minigames/position_games.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/core/kit_texts.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit/games/randomizers.hpp"
#include "kit/menus/end_panel.hpp"
#include "kit/minigames/kit_objects.hpp"

namespace kit::minigames {

using core::KitPrefs;
using core::KitSentence;
using core::ProgressKeys;
using Pos = core::config::UI_Texts::Instructions::ContentType::Positions;
using Tags = core::config::UI_Texts::Colors;
using games::CardPositions;
using games::GameSolutionsRandomizer;

namespace {
// The result serves as an index, from 0 to count - 1; Draw(2) + 2 therefore gives 2 or 3.
int Draw(int count) { return engine::Random::Shared().Range(0, count); }

int StoredStars(const games::MinigameProgression& p) {
    return KitPrefs::GetInt(ProgressKeys::StarLevel(p.GameKey, p.GameDifficulty));
}

// The pictures of a round, each once: picks one and takes it out of the copies (refilled, with a
// logged error, when the scene lists fewer pictures than the round has cards).
struct PictureDeck {
    std::vector<std::shared_ptr<engine::render::Sprite>> pictures;
    std::vector<std::string> names;
    // References to the scene's own lists, kept for a refill, so those lists must outlive the
    // deck. The two lists above are copies that shrink with every card.
    const std::vector<std::shared_ptr<engine::render::Sprite>>& allPictures;
    const std::vector<std::string>& allNames;
    std::string owner;
    PictureDeck(const std::vector<std::shared_ptr<engine::render::Sprite>>& p, const std::vector<std::string>& n,
                std::string who)
        : pictures(p), names(n), allPictures(p), allNames(n), owner(std::move(who)) {
        Trim();
    }
    // One index picks a picture and its name, so both lists are cut to the shorter one. Five
    // pictures with four names leave four pairs, and the fifth picture is never drawn.
    void Trim() {
        size_t k = std::min(pictures.size(), names.size());
        pictures.resize(k);
        names.resize(k);
    }
    // Returns false, with both outputs untouched, only when the scene lists give no pair at all;
    // the callers then leave the card as its template made it.
    bool Take(std::shared_ptr<engine::render::Sprite>& picture, std::string& name) {
        if (pictures.empty()) {
            engine::Log::Error(owner + ": fewer pictures in \"RandomItems\" and \"RandomItemNames\" than cards; a picture comes twice");
            pictures = allPictures;
            names = allNames;
            Trim();
            if (pictures.empty()) return false;
        }
        int j = Draw(int(pictures.size()));
        picture = pictures[size_t(j)];
        name = names[size_t(j)];
        // Both lists lose the same index, which keeps each remaining picture beside its own name.
        pictures.erase(pictures.begin() + j);
        names.erase(names.begin() + j);
        return true;
    }
};

// The caller must have checked the template and its root. A copy without CardPositions is
// destroyed at once, so that it does not stay in the grid as a child, and the null result makes
// the caller stop dealing.
CardPositions* MakeCard(const std::shared_ptr<engine::Template>& prefab, engine::Transform& parent) {
    engine::GameObject* o = engine::GetWorld().Instantiate(*prefab->root, &parent);
    StripClone(*o);
    auto* card = o->GetComponent<CardPositions>();
    if (!card) {
        engine::Log::Error("the card template '" + prefab->path + "' has no CardPositions");
        engine::GetWorld().DestroyImmediate(o);
    }
    return card;
}

// An empty handle or a target without a collider is passed over.
void DisableTarget(const engine::Handle<games::CardTarget>& t) {
    if (games::CardTarget* target = t.Get())
        if (auto* area = target->CardCollider.Get()) area->SetEnabled(false);
}

}  // namespace

// ---- TouchElementsPosition ----

std::string TouchElementsPosition::PositionWord(int stars, int answer, Layout layout) {
    const bool vertical = layout == Layout::VERTICAL;
    // This range must match the card count in SetSolutionButtons; if the two part, a card is
    // called by the wrong word.
    const bool three = stars >= 2 && stars <= 7;
    if (answer == 0) return vertical ? Pos::Top : Pos::Left;
    if (three && answer == 1) return Pos::Middle;
    // The last card is index 2 of three or index 1 of two. In a horizontal layout answer 1 gives
    // Middle at 4 stars, but Right at 0 stars.
    if ((three && answer == 2) || (!three && answer == 1)) return vertical ? Pos::Bottom : Pos::Right;
    return "";
}

void TouchElementsPosition::Awake() {
    // Subscribed before the progress check, so that OnDestroy removes the same object and method
    // whichever way Awake ends.
    core::EventDispatcher::ItemSelectedEvent.Subscribe<TouchGameBase>(this, &TouchGameBase::CheckSolution);
    games::MinigameProgression* p = ProgressManager.Get();
    if (!p) {
        engine::Log::Error("TouchElementsPosition on '" + gameObject().path() + "': no \"ProgressManager\"; no round is set up");
        return;
    }
    p->InitProgression();
    SetupMinigame();
}

void TouchElementsPosition::OnDestroy() {
    core::EventDispatcher::ItemSelectedEvent.Unsubscribe<TouchGameBase>(this, &TouchGameBase::CheckSolution);
}

// The progress manager is used unchecked because Awake sets up no round without one. When no
// randomizer is found or made, SetupInteractions falls back to answer 0.
void TouchElementsPosition::SetupRandomizer() {
    games::MinigameProgression& p = *ProgressManager;
    auto* r = FindOrMakeRandomizer<GameSolutionsRandomizer>(*this, kRandomizerName, ItemRandomPrefab, p);
    _solutionsRandomizer = engine::Handle<GameSolutionsRandomizer>(r);
    if (!r) return;
    r->ProgressManager = ProgressManager;
    r->GameDifficulty = p.GameDifficulty;
    // The count of this game, whatever another game set on the randomizer before.
    r->SetMaxSolutionValue(kCards);
    r->InitializeCurrentList(r->IsSolutionsEmpty());
}

void TouchElementsPosition::SetupInteractions() {
    // The stars come first, since SetSolutionButtons takes the card count, the grid and the choice
    // between touch and drag from them.
    _currentStars = StoredStars(*ProgressManager);
    GameSolutionsRandomizer* r = _solutionsRandomizer.Get();
    _gameSolution = r ? r->CurrentRandomSolution : 0;
    SetSolutionButtons();
}

void TouchElementsPosition::SetSolutionButtons() {
    const int s = _currentStars;
    const int count = (s >= 2 && s <= 7) ? 3 : 2;
    // The randomizer's maximum is kCards at every stage, while a round may have only two cards. An
    // answer of 2 with two cards is out of range and is drawn again as 0 or 1.
    if (_gameSolution < 0 || _gameSolution >= count) {
        engine::Log::Error("TouchElementsPosition on '" + gameObject().path() + "': answer " +
                           std::to_string(_gameSolution) + " names no card of " + std::to_string(count) +
                           "; another one is drawn");
        _gameSolution = Draw(count);
    }
    const bool drag = s >= 8;
    const bool vertical = GameLayout == Layout::VERTICAL;
    // Dragging swaps the grid but not the animator. A vertical layout at 8 stars lines its cards
    // up in the horizontal grid, because the answer is then dropped above or below the other card,
    // and still uses VItemsAnimator.
    engine::ui::LayoutGroup* grid = (vertical != drag) ? VerticalItemsGrid.Get() : HorizontalItemsGrid.Get();
    games::ItemsAppearanceAnimator* animator = vertical ? VItemsAnimator.Get() : HItemsAnimator.Get();
    if (!grid || !animator || !CardsPrefab || !CardsPrefab->root) {
        engine::Log::Error("TouchElementsPosition on '" + gameObject().path() +
                           "': the grids, animators or \"CardsPrefab\" are missing; the round has no cards");
        return;
    }
    PictureDeck deck(RandomItems, RandomItemNames, "TouchElementsPosition on '" + gameObject().path() + "'");
    for (int i = 0; i < count; ++i) {
        CardPositions* card = MakeCard(CardsPrefab, grid->transform());
        if (!card) return;
        // Card i must land at index i: the drag set-up and the neighbour lookup below find cards
        // by answer number, so the list has to be empty when the round starts.
        _spawnedItems.emplace_back(card);
        if (auto* rt = engine::ui::RectOf(card->gameObject())) animator->SpawnedItemsRect.emplace_back(rt);
        // Zero width and height keep the card out of sight until the appearance routine started at
        // the end.
        card->transform().SetLocalScale({0, 0, 1});
        card->TouchSparkle = TouchSparkle;
        std::shared_ptr<engine::render::Sprite> picture;
        std::string name;
        if (deck.Take(picture, name)) {
            if (auto* image = card->CardImage.Get()) image->sprite = picture;
            card->ItemName = name;
        }
        card->Correct = i == _gameSolution;
        if (drag) {
            card->Draggable = true;
            card->DelayGridParenting = true;
            if (games::DragFollowMouse* f = card->MouseFollower.Get()) {
                f->CanvasParent = CardsContainer;
                f->DetachParent = true;
            }
        }
    }
    // Runs only once all cards exist, since it needs the answer and the other card with their
    // names.
    if (drag) ConfigureDragSolution();
    if (s >= 6 && s <= 8) {
        // The neighbour is the card before the answer, or card 1 when the answer is the first.
        // Answer 2 gives card 1, and answer 0 gives card 1 as well.
        int next = _gameSolution == 0 ? 1 : _gameSolution - 1;
        if (CardPositions* c = _spawnedItems[size_t(next)].Get()) _itemNextToSol = c->ItemName;
    }
    StartRoutine(animator->AnimateItemsRectAppearance());
}

void TouchElementsPosition::ConfigureDragSolution() {
    CardPositions* answer = _spawnedItems[size_t(_gameSolution)].Get();
    // A drag round has two cards, so this is simply the one that is not the answer.
    CardPositions* reference = _spawnedItems[size_t(_gameSolution == 0 ? 1 : 0)].Get();
    if (!answer || !reference) return;
    const bool first = Draw(2) == 0;
    std::string word;
    if (GameLayout == Layout::VERTICAL) {
        // Only one target on this axis is marked Correct, and it must be the one the word names,
        // so both follow the same draw. The opposite target stays switched on, while the two on
        // the other axis are disabled because the sentence never asks for them.
        auto& target = first ? reference->AboveTarget : reference->BelowTarget;
        if (games::CardTarget* t = target.Get()) t->Correct = true;
        word = first ? Pos::Above : Pos::Below;
        DisableTarget(reference->LeftTarget);
        DisableTarget(reference->RightTarget);
    } else {
        auto& target = first ? reference->LeftTarget : reference->RightTarget;
        if (games::CardTarget* t = target.Get()) t->Correct = true;
        word = first ? Pos::Left : Pos::Right;
        DisableTarget(reference->AboveTarget);
        DisableTarget(reference->BelowTarget);
    }
    KitSentence sentence;
    // With answer 1 in a vertical layout and a draw of 0, the sentence names card 1, then Above,
    // then card 0.
    sentence.Text(Pos::MoveItemFirst)
        .Noun(answer->ItemName, false)
        .Markup(Tags::HighlightWord)
        .Text(word)
        .Markup(Tags::ColorFinisher)
        .Text(Pos::The)
        .Noun(reference->ItemName, false);
    Say(Instruction.Get(), sentence.Build());
}

void TouchElementsPosition::SetupInstruction() {
    const int s = _currentStars;
    if (s >= 8) return;  // the drag instruction stays
    std::string word = PositionWord(s, _gameSolution, GameLayout);
    KitSentence sentence;
    sentence.Text(Pos::Position).Markup(Tags::HighlightWord).Text(word).Markup(Tags::ColorFinisher);
    // From 6 stars the place is told against the neighbour: answer 2 in a horizontal layout gives
    // Right followed by the name of card 1. Middle lies between two cards, so it gets no
    // neighbour.
    if (s >= 6 && word != Pos::Middle) sentence.Text(Pos::The).Noun(_itemNextToSol, false);
    Say(Instruction.Get(), sentence.Build());
}

void TouchElementsPosition::SetupProgress() { ChooseWinClip(GoodAudio, WinAudio); }

// Switching off both grids saves working out which one the round used; a missing one is skipped.
void TouchElementsPosition::FreezeGrids() {
    // A card dropped beside another stays there.
    for (auto* g : {VerticalItemsGrid.Get(), HorizontalItemsGrid.Get()})
        if (g) g->SetEnabled(false);
}

void TouchElementsPosition::WrongSolution() {
    FreezeGrids();
    StoreWrongAndShow(EndPanel.Get());
    core::EventDispatcher::OnSolutionSelected();
}

void TouchElementsPosition::CorrectSolution() {
    FreezeGrids();
    // The event goes out only if StoreCorrectAndShow returns true, whereas a wrong answer sends it
    // without a condition.
    if (StoreCorrectAndShow(EndPanel.Get())) core::EventDispatcher::OnSolutionSelected();
}

// ---- TouchElementsPositionGrid ----

std::vector<engine::ui::LayoutGroup*> TouchElementsPositionGrid::GetItemsGrids() const {
    // The position in this list is the answer number, so the order matters: with two grids 0 is
    // above and 1 below. GetGridsAnimators keeps the same order and the same limit of 7 stars.
    if (_currentStars < 7) return {TableGridAbove.Get(), TableGridBelow.Get()};
    return {ShelfGridAbove.Get(), ShelfGridBelow.Get(), SmallTableGridAbove.Get(), SmallTableGridBelow.Get()};
}

std::vector<games::ItemsAppearanceAnimator*> TouchElementsPositionGrid::GetGridsAnimators() const {
    if (_currentStars < 7) return {TableAboveAnimator.Get(), TableBelowAnimator.Get()};
    return {ShelfAboveAnimator.Get(), ShelfBelowAnimator.Get(), SmallTableAboveAnimator.Get(),
            SmallTableBelowAnimator.Get()};
}

void TouchElementsPositionGrid::Awake() {
    core::EventDispatcher::ItemSelectedEvent.Subscribe<TouchGameBase>(this, &TouchGameBase::CheckSolution);
    games::MinigameProgression* p = ProgressManager.Get();
    if (!p) {
        engine::Log::Error("TouchElementsPositionGrid on '" + gameObject().path() + "': no \"ProgressManager\"; no round is set up");
        return;
    }
    p->InitProgression();
    SetupMinigame();
}

void TouchElementsPositionGrid::OnDestroy() {
    core::EventDispatcher::ItemSelectedEvent.Unsubscribe<TouchGameBase>(this, &TouchGameBase::CheckSolution);
}

void TouchElementsPositionGrid::SetupRandomizer() {
    games::MinigameProgression& p = *ProgressManager;
    // Read this early because the maximum set below depends on it: two grids up to 6 stars, four
    // from 7. It must agree with the length of GetItemsGrids.
    _currentStars = StoredStars(p);
    auto* r = FindOrMakeRandomizer<GameSolutionsRandomizer>(*this, TouchElementsPosition::kRandomizerName,
                                                            ItemRandomPrefab, p);
    _solutionsRandomizer = engine::Handle<GameSolutionsRandomizer>(r);
    if (!r) return;
    // The base name is shared with TouchElementsPosition and the object may be kept from an
    // earlier round, so its manager, difficulty and maximum are set anew each time.
    r->ProgressManager = ProgressManager;
    r->GameDifficulty = p.GameDifficulty;
    r->SetMaxSolutionValue(_currentStars < 7 ? 2 : 4);
    r->InitializeCurrentList(r->IsSolutionsEmpty());
}

void TouchElementsPositionGrid::SetupInteractions() { _currentStars = StoredStars(*ProgressManager); }

void TouchElementsPositionGrid::SetupSolutions() {
    GameSolutionsRandomizer* r = _solutionsRandomizer.Get();
    _gameSolution = r ? r->CurrentRandomSolution : 0;
    const int grids = int(GetItemsGrids().size());
    // A kept answer may not fit the present stage: 3 is valid with four grids, but with two it is
    // drawn again as 0 or 1.
    if (_gameSolution < 0 || _gameSolution >= grids) {
        engine::Log::Error("TouchElementsPositionGrid on '" + gameObject().path() + "': answer " +
                           std::to_string(_gameSolution) + " names no grid; another one is drawn");
        _gameSolution = Draw(grids);
    }
    // The answer's place among the children of its grid. From 2 to 6 stars a 3 can be drawn for a
    // grid of three slots; FillGrids then brings it down to 2.
    _solutionPosition = Draw(_currentStars < 2 ? 3 : 4);
    SetSolutionButtons();
    SetInstruction();
}

void TouchElementsPositionGrid::SetSolutionButtons() {
    const int s = _currentStars;
    // Two or three cards, whatever the number of grids, so the answer number is folded onto a card
    // further down: answer 3 is card 1 of two, or card 0 of three.
    const int c = Draw(2) + 2;
    std::vector<engine::ui::LayoutGroup*> grids = GetItemsGrids();
    std::vector<games::ItemsAppearanceAnimator*> animators = GetGridsAnimators();
    if (auto* table = TableGameObject.Get()) table->SetActive(s < 7);
    if (auto* table2 = Table2GameObject.Get()) table2->SetActive(s >= 7);
    // Every grid is required, since cards or placeholders may go into it. Of the animators only
    // the first must exist, because it is handed all the cards.
    if (std::find(grids.begin(), grids.end(), nullptr) != grids.end() || animators.empty() || !animators[0] ||
        !CardsPrefab || !CardsPrefab->root) {
        engine::Log::Error("TouchElementsPositionGrid on '" + gameObject().path() +
                           "': a grid, an animator or \"CardsPrefab\" is missing; the round has no cards");
        return;
    }
    engine::ui::LayoutGroup* answerGrid = grids[size_t(_gameSolution)];
    std::vector<engine::ui::LayoutGroup*> remaining;
    for (auto* g : grids)
        if (g != answerGrid) remaining.push_back(g);
    // An index into the remaining grids, not into GetItemsGrids. If the answer stands in grid 0 of
    // two, index 0 here means grid 1. Leaving out the answer's grid ensures that a drag asks for a
    // real move.
    _correctGrid = Draw(int(remaining.size()));
    _answerGrid = engine::Handle<engine::ui::LayoutGroup>(answerGrid);
    _rightGrid = engine::Handle<engine::ui::LayoutGroup>(remaining[size_t(_correctGrid)]);
    if (auto* target = remaining[size_t(_correctGrid)]->gameObject().GetComponent<games::GridDropTarget>())
        target->Correct = true;
    engine::ui::LayoutGroup* other = remaining[size_t(Draw(int(remaining.size())))];
    // The answer card is one of the cards made, whatever the grid count.
    _answerCard = _gameSolution % c;
    PictureDeck deck(RandomItems, RandomItemNames, "TouchElementsPositionGrid on '" + gameObject().path() + "'");
    const float size = s >= 7 ? SmallSize : LargeSize;
    for (int i = 0; i < c; ++i) {
        // Below 3 stars the other cards share one grid; from then on each draws its own. With two
        // grids only one remains to draw from, so cards spread out only from 7 stars. The answer's
        // grid never receives another card.
        if (s >= 3) other = remaining[size_t(Draw(int(remaining.size())))];
        engine::ui::LayoutGroup* grid = i == _answerCard ? answerGrid : other;
        CardPositions* card = MakeCard(CardsPrefab, grid->transform());
        if (!card) return;
        _spawnedItems.emplace_back(card);
        auto* rt = engine::ui::RectOf(card->gameObject());
        if (rt) animators[0]->SpawnedItemsRect.emplace_back(rt);
        engine::ui::RectTransform* picture = card->CardSpriteRect.Get();
        // Without a rect of its own for the picture, the card's image is resized instead.
        if (!picture && card->CardImage) picture = engine::ui::RectOf(card->CardImage->gameObject());
        if (picture) picture->SetSizeDelta({size, size});
        card->transform().SetLocalScale({0, 0, 1});
        card->TouchSparkle = TouchSparkle;
        std::shared_ptr<engine::render::Sprite> sprite;
        std::string name;
        if (deck.Take(sprite, name)) {
            if (auto* image = card->CardImage.Get()) image->sprite = sprite;
            card->ItemName = name;
        }
        if (rt) card->EmptyItemSize = rt->sizeDelta();
        card->DropCheckTime = 0.05f;
        card->PreserveGrid = true;
        card->DelayGridParenting = true;
        if (games::DragFollowMouse* f = card->MouseFollower.Get()) {
            f->CanvasParent = CardsContainer;
            f->DetachParent = true;
        }
        // The cards' own areas are switched off here, while FillGrids switches on those of the
        // grids.
        if (auto* area = card->ItemCollider.Get()) area->SetEnabled(false);
        if (i == _answerCard) {
            _correctItem = card->ItemName;
            card->Correct = true;
        }
        // Matches SetInstruction, which asks for a move from 2 stars on; the two limits must
        // change together.
        if (s >= 2) card->Draggable = true;
    }
    // Waits for the last card, because placeholders fill only the slots the cards leave free.
    FillGrids();
    for (auto* animator : animators)
        if (animator) StartRoutine(animator->AnimateItemsRectAppearance());
}

void TouchElementsPositionGrid::FillGrids() {
    const int slots = _currentStars < 7 ? 3 : 4;
    engine::ui::LayoutGroup* answerGrid = _answerGrid.Get();
    // Null when too few cards were made; every card then gets a drawn place.
    CardPositions* answer = _spawnedItems.size() > size_t(_answerCard) ? _spawnedItems[size_t(_answerCard)].Get() : nullptr;
    for (engine::ui::LayoutGroup* grid : GetItemsGrids()) {
        engine::Transform& t = grid->transform();
        // Counting starts at the children already there: a grid with two cards and three slots
        // gets one placeholder, an empty one gets three. Without a template this grid stays short,
        // but the loop over the grids goes on.
        for (int k = t.childCount(); k < slots; ++k) {
            if (!EmptyGridPreserver || !EmptyGridPreserver->root) {
                engine::Log::Error("TouchElementsPositionGrid on '" + gameObject().path() + "': no \"EmptyGridPreserver\"");
                break;
            }
            engine::GetWorld().Instantiate(*EmptyGridPreserver->root, &t);
        }
        // The cards are collected first, since moving a sibling changes the child order while it
        // is being walked. Placeholders are told apart by a part of their name, so a clone suffix
        // does no harm.
        std::vector<engine::Transform*> cards;
        for (int k = 0; k < t.childCount(); ++k)
            if (t.GetChild(k).gameObject().name().find(core::config::Names::GameObjects::GridPreserver) == std::string::npos)
                cards.push_back(&t.GetChild(k));
        for (engine::Transform* card : cards) {
            // The answer takes the place drawn in SetupSolutions, and as it is the round's only
            // card in its grid, no later move shifts it. Other cards draw freely and may push each
            // other along.
            int place = answer && grid == answerGrid && &card->gameObject() == &answer->gameObject()
                            ? _solutionPosition
                            : Draw(t.childCount());
            card->SetSiblingIndex(std::min(place, t.childCount() - 1));
        }
        if (auto* target = grid->gameObject().GetComponent<games::GridDropTarget>())
            if (auto* area = target->GridCollider.Get()) area->SetEnabled(true);
    }
}

void TouchElementsPositionGrid::SetInstruction() {
    const int s = _currentStars;
    KitSentence sentence;
    // Touch rounds ask only for a place, and answer 0 is Above because the upper grid is listed
    // first. Later rounds name the answer card and its destination, so SetSolutionButtons must
    // already have set _correctItem and _rightGrid; without a drop target there, the words fall
    // back to Below and TableName.
    if (s < 2) {
        sentence.Text(Pos::PositionShort)
            .Markup(Tags::HighlightWord)
            .Text(_gameSolution == 0 ? Pos::Above : Pos::Below)
            .Markup(Tags::ColorFinisher)
            .Text(Pos::TheShort)
            .Noun(s < 7 ? TableName : ShelfName, false);
    } else {
        // The grid the drop is judged right in, by its own words.
        games::GridDropTarget* right = _rightGrid ? _rightGrid->gameObject().GetComponent<games::GridDropTarget>() : nullptr;
        sentence.Text(Pos::MoveItemFirst)
            .Noun(_correctItem, false)
            .Markup(Tags::HighlightWord)
            .Text(right ? right->TargetPosition : Pos::Below)
            .Markup(Tags::ColorFinisher)
            .Text(Pos::TheShort)
            .Noun(right ? right->TargetName : TableName, false);
    }
    Say(Instruction.Get(), sentence.Build());
}

void TouchElementsPositionGrid::SetupProgress() { ChooseWinClip(GoodAudio, WinAudio); }

void TouchElementsPositionGrid::WrongSolution() {
    // Only the first answer of a round counts. The flag is set before anything is stored, so a
    // second selection, right or wrong, changes no progress and sends no event.
    if (_solved) return;
    _solved = true;
    StoreWrongAndShow(EndPanel.Get());
    core::EventDispatcher::OnSolutionSelected();
}

void TouchElementsPositionGrid::CorrectSolution() {
    if (_solved) return;
    _solved = true;
    if (StoreCorrectAndShow(EndPanel.Get())) core::EventDispatcher::OnSolutionSelected();
}

}  // namespace kit::minigames
