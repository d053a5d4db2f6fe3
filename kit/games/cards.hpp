// Cards: the kit's tappable pictures (the things to count, the number buttons, the cards of the
// position games). A card picks a random look when it starts, and a tap gives the count sound,
// the tapped picture and a bounce, then tells the hub which card it was (its place among its
// siblings). CardColour varies its colour instead of its picture. ItemsAppearanceAnimator brings
// a round's pieces in one after another and announces when all of them are there.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/component_base.hpp"
#include "kit/core/config.hpp"

namespace kit::games {

// What a card asks of the counting game it belongs to: the count clips and the count so far.
class ICountingGame {
public:
    virtual ~ICountingGame() = default;
    // Entry k says the number k + 1.
    virtual const std::vector<std::shared_ptr<engine::AudioClip>>& CountClips() const = 0;
    virtual int TouchedCount() const = 0;
};

class Card : public foundation::core::MonoBehaviourBase {
public:
    // Set by the counting game: supplies the count clips (a component implementing ICountingGame).
    engine::Handle<engine::Component> GameController;
    engine::Handle<engine::ui::GridLayoutGroup> CardsGrid;
    engine::Handle<engine::AudioSource> NumberAudio;
    engine::Handle<engine::ui::Text> QuantityDisplay;
    engine::Handle<engine::ui::Button> CardTouch;
    engine::Handle<engine::ui::Image> CardImage;
    engine::Handle<engine::ui::Image> HighlightedArea;
    engine::Handle<engine::ui::Image> TouchCircle;
    engine::Handle<engine::GameObject> TouchSparkle;
    engine::Handle<engine::ui::RectTransform> ItemRect;
    engine::Handle<engine::ui::RectTransform> CardSpriteRect;
    std::shared_ptr<engine::render::Sprite> OnSprite, OffSprite;
    engine::Color SelectedColor = core::config::Colors::Default;
    engine::Color CorrectColor = core::config::Colors::Success;
    engine::Color WrongColor = core::config::Colors::Failure;
    std::string ItemName = "card";
    bool Correct = false;
    bool Highlighted = false;
    bool SpriteVariants = true;
    bool RandomSprite = true;
    bool RandomColour = true;
    std::vector<std::shared_ptr<engine::render::Sprite>> ItemVariants, ItemOnVariants;

    // First frame: with RandomSprite, the random look and the tap.
    void Start() override;

    virtual void PickRandomSprite();
    virtual void CardTouched();
    void PlayTouchAnim();
    void PlayAppearAnim();
    void PlayDisappearAnim();

    // Whether a tap reached the card (its touch is spent).
    bool touched() const { return touched_; }
    int randomIndex() const { return _randomIndex; }

protected:
    int _randomIndex = 0;
    bool touched_ = false;
};

class CardColour : public Card {
public:
    engine::Color FixedColor = engine::Color::White();
    std::vector<engine::Color> ColorVariants;

    void PickRandomSprite() override;
};

class ItemsAppearanceAnimator : public foundation::core::MonoBehaviourBase {
public:
    std::vector<engine::Handle<Card>> SpawnedItems;
    std::vector<engine::Handle<engine::ui::RectTransform>> SpawnedItemsRect;

    // Timed routines for the caller to run on its own component: item k begins to appear
    // 0.15 s x (k + 1) after the start; the hub's ItemsAppearedEvent follows the last (at once
    // for an empty list).
    [[nodiscard]] engine::Routine AnimateItemsAppearance();
    [[nodiscard]] engine::Routine AnimateItemsRectAppearance();
    // Every card's number label on, at once.
    void ShowItems();
};

}  // namespace kit::games
