/*
 * Runs one counting round, from picking the number to judging the answer. TouchElements::Awake
 * starts the set-up steps: the stored stars steer the choice of the number, the number gives the
 * size and count of the cards, and the spawned cards give the noun of the question. Taps on cards
 * arrive as events and can bring up the number buttons. A pressed Confirm calls CheckSolution,
 * which passes the first answer on to the progression and the end panel; an event then reaches
 * every Confirm. Later steps read members written by earlier ones, so their order is fixed.
 */
#include "kit/minigames/touch_games.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/audio/speech.hpp"
#include "kit/core/audio_player.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/game_manager.hpp"
#include "kit/core/kit_prefs.hpp"
#include "kit/core/kit_texts.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit/games/randomizers.hpp"
#include "kit/menus/end_panel.hpp"
#include "kit/minigames/kit_objects.hpp"

namespace kit::minigames {

using core::KitPrefs;
using core::ProgressKeys;
using core::config::Colors;
using core::config::UI_Texts;
using games::GameElementsRandomizer;
using Setup = core::config::setup::GamesSetup;
using ItemTypes = GameElementsRandomizer::ItemTypes;

// ---- TouchGameBase ----

void TouchGameBase::SetupMinigame() {
    // In TouchElements, SetupInteractions reads the stars, picks _gameSolution and creates the
    // number buttons. SetupTouchCards then spawns that many cards, and SetupSolutions writes on
    // the buttons; run any earlier it would find an empty list and return.
    SetupRandomizer();
    SetupInteractions();
    SetupTouchCards();
    SetupInstruction();
    SetupSolutions();
    SetupProgress();
}

// The list is reset only at 5 and 9 stars, where a new kind begins: 7 stars set GEOMETRY again but
// pass reset as false. Below 5 stars the kind stays as it was. In TouchElements this runs after
// SelectSolution, so from 5 stars on the kind set here replaces the one used to draw the number.
void TouchGameBase::SetRandomizerExceptions() {
    GameElementsRandomizer* r = _itemsRandomizer.Get();
    if (!r) return;
    const int s = _currentStars;
    bool reset = false;
    if (s == 5) {
        r->CurrentItemType = ItemTypes::GEOMETRY;
        reset = true;
    } else if (s >= 6 && s <= 8) {
        r->CurrentItemType = ItemTypes::GEOMETRY;
    } else if (s == 9) {
        r->CurrentItemType = ItemTypes::FULL;
        reset = true;
    } else if (s >= 10) {
        r->CurrentItemType = ItemTypes::FULL;
    }
    r->InitializeCurrentList(reset);
}

void TouchGameBase::CheckSolution(bool correct) {
    if (_judged) return;
    // Set before the hooks run, so a second call made from inside them is turned away as well.
    _judged = true;
    if (correct)
        CorrectSolution();
    else
        WrongSolution();
}

// The key joins game and difficulty, so each difficulty keeps its own bar. Without a progression
// the answer is 0.
int TouchGameBase::StoredBar() const {
    const games::MinigameProgression* p = ProgressManager.Get();
    return p ? KitPrefs::GetInt(ProgressKeys::BarLevel(p->GameKey, p->GameDifficulty)) : 0;
}

bool TouchGameBase::StoredPresent() const {
    const games::MinigameProgression* p = ProgressManager.Get();
    return p && KitPrefs::GetInt(ProgressKeys::Present(p->GameKey, p->GameDifficulty)) == 1;
}

bool TouchGameBase::StoreCorrectAndShow(menus::EndPanel* panel) {
    return RecordCorrectAnswer(ProgressManager.Get(), panel);
}

void TouchGameBase::StoreWrongAndShow(menus::EndPanel* panel) { RecordWrongAnswer(ProgressManager.Get(), panel); }

void TouchGameBase::ChooseWinClip(const std::shared_ptr<engine::AudioClip>& good,
                                  const std::shared_ptr<engine::AudioClip>& win) {
    // The namespace must be written out: the member of the same name hides the free function, and
    // an unqualified call would find only the member with its two parameters.
    minigames::ChooseWinClip(ProgressManager.Get(), good, win);
}

void TouchGameBase::Say(engine::ui::Text* label, const std::string& sentence) {
    // The label is optional; the sentence is spoken even without one.
    if (label) label->SetText(sentence);
    StartRoutine(foundation::AudioController::ReadText(sentence));
}

// ---- TouchElements ----

int TouchElements::ButtonCount(int difficulty, int stars) {
    // A difficulty and star stage with no cell in the table gets 2 buttons.
    auto cell = Setup::PK::CellOf(difficulty, Setup::PK::StageOf(stars));
    return cell ? cell->SolutionButtons : 2;
}

// The result is added to both sides of a cell, so few cards are drawn larger and many smaller. It
// steps together with ItemsAreaWidth: 5 cards give +25 in a width of 1035, 6 cards give 0 in a
// width of 875.
float TouchElements::CellChange(int n) {
    if (n <= 4) return 50;
    if (n == 5) return 25;
    if (n <= 10) return 0;
    return -75;
}

float TouchElements::ItemsAreaWidth(int n) {
    if (n <= 5) return 1035;
    if (n <= 10) return 875;
    return 850;
}

void TouchElements::Awake() {
    core::EventDispatcher::ItemTouchedEvent.Subscribe(this, &TouchElements::IncreaseTouchCount);
    core::EventDispatcher::ItemsAppearedEvent.Subscribe(this, &TouchElements::ShowSolutionButtons);
    if (CountAudios.empty()) CountAudios = CountClipsOfTheVoice();
    // The set-up steps use this pointer without testing it again, so the round must stop here when
    // it is null. The subscriptions above are already made by then, and OnDestroy undoes them in
    // either case.
    games::MinigameProgression* p = ProgressManager.Get();
    if (!p) {
        engine::Log::Error("TouchElements on '" + gameObject().path() + "': no \"ProgressManager\"; no round is set up");
        return;
    }
    p->InitProgression();
    SetupMinigame();
}

void TouchElements::OnDestroy() {
    core::EventDispatcher::ItemTouchedEvent.Unsubscribe(this, &TouchElements::IncreaseTouchCount);
    core::EventDispatcher::ItemsAppearedEvent.Unsubscribe(this, &TouchElements::ShowSolutionButtons);
}

void TouchElements::SetupRandomizer() {
    games::MinigameProgression* p = ProgressManager.Get();
    _itemsRandomizer = engine::Handle<GameElementsRandomizer>(
        FindOrMakeRandomizer<GameElementsRandomizer>(*this, kRandomizerName, ItemRandomPrefab, *p));
    // The later steps test this handle themselves: without a randomizer the solution falls back to
    // 1 and no cards are spawned.
    if (GameElementsRandomizer* r = _itemsRandomizer.Get()) r->ProgressManager = ProgressManager;
}

void TouchElements::SetupInteractions() {
    games::MinigameProgression* p = ProgressManager.Get();
    // The stars come first because the next two calls depend on them; SetItemsSize then needs the
    // solution that SelectSolution picked.
    _currentStars = KitPrefs::GetInt(ProgressKeys::StarLevel(p->GameKey, p->GameDifficulty));
    SelectSolution();
    SetSolutionButtons();
    SetItemsSize();
}

void TouchElements::SelectSolution() {
    GameElementsRandomizer* r = _itemsRandomizer.Get();
    if (!r) {
        _gameSolution = 1;
        return;
    }
    // The steps here differ from those of SetRandomizerExceptions: the kind changes, with a reset,
    // at 4 and at 6 stars. With 5 stars the number is drawn for GEOMETRY without a reset, and
    // below 4 the kind is left alone.
    const int s = _currentStars;
    bool reset = false;
    if (s == 4 || s == 6) reset = true;
    if (s == 4 || s == 5) r->CurrentItemType = ItemTypes::GEOMETRY;
    if (s >= 6) r->CurrentItemType = ItemTypes::FULL;
    _gameSolution = r->GetGameSolutions(s, reset);
}

void TouchElements::SetSolutionButtons() {
    games::MinigameProgression* p = ProgressManager.Get();
    const int count = ButtonCount(p->GameDifficulty, _currentStars);
    // Drawn once, before the loop, so that all buttons of the round share a colour and it gives no
    // hint of the answer.
    const int colour = engine::Random::Shared().Range(0, int(Colors::ColorButtons::RandomPool().size()));
    engine::Transform* parent = SolutionButtonsContainer.Get();
    if (!SolutionsPrefab || !SolutionsPrefab->root || !parent) {
        engine::Log::Error("TouchElements on '" + gameObject().path() +
                           "': no \"SolutionsPrefab\" or \"SolutionButtonsContainer\"; the round has no number buttons");
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* button = engine::GetWorld().Instantiate(*SolutionsPrefab->root, parent);
        StripClone(*button);
        if (auto* confirm = button->GetComponent<Confirm>()) {
            // Both values must be in place before Confirm::Awake, which uses the colour index when
            // the panel first shows.
            confirm->GameController = engine::Handle<TouchGameBase>(this);
            confirm->RandomColorIndex = colour;
        }
        if (auto* card = button->GetComponent<games::Card>()) {
            card->CardsGrid = SolutionsGrid;
            if (auto* animator = ButtonsAnimator.Get()) animator->SpawnedItems.emplace_back(card);
        }
        // The list holds the labels, not the buttons. SetupSolutions and SortSolutionsOrder go
        // back to the button through the label's parent, so the label has to be a direct child of
        // it.
        if (auto* label = button->GetComponentInChildren<engine::ui::Text>(true)) SolutionButtons.emplace_back(label);
    }
}

void TouchElements::SetItemsSize() {
    if (auto* grid = ItemsGrid.Get()) {
        // The change is added to the size the grid already has, so a second call in the same round
        // would apply it twice.
        float change = CellChange(_gameSolution);
        grid->cellSize = {grid->cellSize.x + change, grid->cellSize.y + change};
    }
}

void TouchElements::SetupTouchCards() {
    // Must run before CurrentRandomItem is read below, since it initializes the randomizer's list
    // for the round.
    SetRandomizerExceptions();
    if (auto* area = ItemsArea.Get()) area->SetSizeDelta({ItemsAreaWidth(_gameSolution), area->sizeDelta().y});
    GameElementsRandomizer* r = _itemsRandomizer.Get();
    engine::Transform* parent = CardsContainer.Get();
    std::shared_ptr<engine::Template> item = r ? r->CurrentRandomItem : nullptr;
    if (!item || !item->root || !parent) {
        engine::Log::Error("TouchElements on '" + gameObject().path() + "': no card template or \"CardsContainer\"; " +
                           "the round has no cards");
        return;
    }
    for (int i = 0; i < _gameSolution; ++i) {
        engine::GameObject* o = engine::GetWorld().Instantiate(*item->root, parent);
        StripClone(*o);
        auto* card = o->GetComponent<games::Card>();
        if (!card) {
            engine::Log::Error("TouchElements: the card template '" + item->path + "' has no Card");
            // The clone already hangs in the container, so it is removed before leaving. The loop
            // ends because every pass uses the same template.
            engine::GetWorld().DestroyImmediate(o);
            break;
        }
        if (r->CurrentItemType == ItemTypes::GEOMETRY)
            if (auto* colour = dynamic_cast<games::CardColour*>(card)) {
                // Shapes take their colour from the randomizer at difficulties 2 and 3; at the
                // others the card is told to use a random one.
                if (r->GameDifficulty == 2 || r->GameDifficulty == 3) {
                    colour->RandomColour = false;
                    colour->FixedColor = r->GetRandomizedCardColor();
                } else {
                    colour->RandomColour = true;
                }
            }
        if (auto* animator = ItemsAnimator.Get()) animator->SpawnedItems.emplace_back(card);
        _cards.emplace_back(card);
        // Each pass overwrites the name, which does no harm as all cards come from one template.
        // SetupInstruction looks up the noun by it.
        _spawnedItems = o->name();
        card->CardsGrid = ItemsGrid;
        card->GameController = engine::Handle<engine::Component>(this);
        card->Correct = true;
    }
    // Sized from the cards really made, not from _gameSolution, so that both lists share the same
    // indices even after an early break.
    counted_.assign(_cards.size(), false);
    if (auto* animator = ItemsAnimator.Get()) StartRoutine(animator->AnimateItemsAppearance());
}

void TouchElements::SetupInstruction() {
    std::optional<std::string> word = UI_Texts::Instructions::ContentType::Items::WordFor(_spawnedItems);
    if (!word && !_cards.empty()) {
        // Logged only when there are cards, because SetupTouchCards has already reported an empty
        // round. The question is still asked, with the generic word.
        engine::Log::Error("TouchElements on '" + gameObject().path() + "': the card kind \"" + _spawnedItems +
                           "\" has no word; name the card template after one of the kinds (Balloon, Flower, ...)");
    }
    if (!word) word = UI_Texts::Instructions::ContentType::Items::Generic;
    core::KitSentence sentence;
    sentence.Text(UI_Texts::Instructions::ContentType::CountFirstPart)
        .Noun(*word, true)
        .Text(UI_Texts::Instructions::ContentType::CountFinalPart);
    Say(Instruction.Get(), sentence.Build());
}

void TouchElements::SetupSolutions() {
    const int buttons = int(SolutionButtons.size());
    if (buttons == 0) return;
    const int p = engine::Random::Shared().Range(0, buttons);
    std::vector<int> pool = Setup::PK::CountGameSolutions();
    // With the solution taken out, and each drawn number erased below, no wrong button can repeat
    // the right answer or take the same pool entry as another.
    std::erase(pool, _gameSolution);
    GameElementsRandomizer* r = _itemsRandomizer.Get();
    for (int i = 0; i < buttons; ++i) {
        engine::ui::Text* label = SolutionButtons[size_t(i)].Get();
        if (!label) continue;
        Confirm* confirm = label->gameObject().parent() ? label->gameObject().parent()->GetComponent<Confirm>() : nullptr;
        if (i == p) {
            if (confirm) confirm->Correct = true;
            label->SetText(std::to_string(_gameSolution));
            continue;
        }
        int m = r ? r->GetMaxSolutionsValue() : 4;
        // Only the first m entries can be drawn, and fewer once the pool is shorter. If 1, 3, 4, 5
        // remain and m is 4, all four are open; after drawing 3, the bound is 3 and the choice is
        // among 1, 4, 5.
        int bound = std::min(m, int(pool.size()));
        if (bound <= 0) break;
        int j = engine::Random::Shared().Range(0, bound);
        label->SetText(std::to_string(pool[size_t(j)]));
        pool.erase(pool.begin() + j);
    }
    SortSolutionsOrder();
}

void TouchElements::SortSolutionsOrder() {
    std::vector<engine::Handle<engine::ui::Text>> ordered = SolutionButtons;
    // Compares numbers, not text, which would put "10" before "9".
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return core::Parse::IntParseFast(a.Get() ? a->text : "") < core::Parse::IntParseFast(b.Get() ? b->text : "");
    });
    for (size_t i = 0; i < ordered.size(); ++i)
        if (engine::ui::Text* label = ordered[i].Get())
            if (engine::GameObject* button = label->gameObject().parent()) button->transform().SetSiblingIndex(int(i));
    SolutionButtons = std::move(ordered);
}

void TouchElements::SetupProgress() { ChooseWinClip(GoodAudio, WinAudio); }

void TouchElements::ShowSolutionButtons() {
    const games::MinigameProgression* p = ProgressManager.Get();
    int d = p ? p->GameDifficulty : 1;
    if (d > 3 || _currentStars >= Setup::Progression::MinStarsBeforeSolution) OfferButtons();
}

// Can run twice in a round: when the cards have appeared, and again when the last one is counted.
void TouchElements::OfferButtons() {
    if (engine::GameObject* panel = SolutionsPanel.Get()) panel->SetActive(true);
    if (auto* animator = ButtonsAnimator.Get()) animator->ShowItems();
}

void TouchElements::IncreaseTouchCount(int index) {
    // Only a card of this round counts, once: never a number button, never an index past the cards.
    if (index < 0 || index >= int(_cards.size())) return;
    games::Card* card = _cards[size_t(index)].Get();
    // The index alone does not tell a card from a number button, so the card at that index must
    // itself report a touch.
    if (!card || !card->touched() || counted_[size_t(index)]) return;
    counted_[size_t(index)] = true;
    ++TouchedElements;
    if (engine::ui::Image* circle = card->TouchCircle.Get()) circle->SetEnabled(true);
    if (engine::ui::Text* label = card->QuantityDisplay.Get()) label->SetText(std::to_string(TouchedElements));
    if (TouchedElements >= _gameSolution) OfferButtons();
}

void TouchElements::WrongSolution() { StoreWrongAndShow(EndPanel.Get()); }

void TouchElements::CorrectSolution() { StoreCorrectAndShow(EndPanel.Get()); }

// ---- Confirm ----

void Confirm::Awake() {
    Setup();
    core::EventDispatcher::SolutionSelectedEvent.Subscribe(this, &Confirm::DisableSolutionButtons);
}

void Confirm::OnDestroy() {
    core::EventDispatcher::SolutionSelectedEvent.Unsubscribe(this, &Confirm::DisableSolutionButtons);
}

void Confirm::Setup() {
    if (engine::ui::Button* b = ConfirmTouch.Get())
        b->onClick.AddListener([this] { ConfirmTouched(); }, this);
    else
        engine::Log::Error("Confirm on '" + gameObject().path() + "': no \"ConfirmTouch\" button");
    const auto& pool = Colors::ColorButtons::RandomPool();
    if (engine::ui::Image* sprite = ButtonSprite.Get())
        if (RandomColorIndex >= 0 && RandomColorIndex < int(pool.size())) sprite->color = pool[size_t(RandomColorIndex)];
}

void Confirm::ConfirmTouched() {
    if (_pressed) return;
    _pressed = true;
    TouchGameBase* game = GameController.Get();
    // Read before CheckSolution, which sets the judged flag. When two buttons are tapped in quick
    // succession, the second sees the flag already set and raises no event.
    const bool first = game && !game->judged();
    if (game) game->CheckSolution(Correct);
    // Only the answer that ended the round ends the choice (and moves a scene pack on).
    if (singleSolution && first) core::EventDispatcher::OnSolutionSelected();
}

void Confirm::DisableSolutionButtons() {
    if (engine::ui::Button* b = ConfirmTouch.Get()) b->interactable = false;
    // ConfirmTouched sets _pressed before raising the event, so the chosen button stays in view
    // while the others go.
    if (!_pressed)
        if (games::Card* card = CardComponent.Get()) card->PlayDisappearAnim();
}

}  // namespace kit::minigames
