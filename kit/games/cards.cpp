/*
 * Runs the kit's picture cards, from the random picture to the tap and the size animations. Start
 * picks a variant and hooks up the button; a tap then plays a number clip, locks the button, may
 * swap the picture, and reports the card through the event dispatcher. ItemsAppearanceAnimator
 * brings in a list of cards or rectangles one after another and raises OnItemsAppeared at the end.
 * Tween callbacks and routines hold handles, because their objects may be destroyed before they
 * finish.
 */
#include "kit/games/cards.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/tween.hpp"
#include "engine/random.hpp"
#include "kit/core/event_dispatcher.hpp"

namespace kit::games {

void Card::Start() {
    // RandomSprite governs the tap listener as well as the picture: with it off, nothing below
    // runs.
    if (!RandomSprite) return;
    PickRandomSprite();
    if (engine::ui::Button* b = CardTouch.Get())
        b->onClick.AddListener([this] { CardTouched(); }, this);
    else
        engine::Log::Error("Card on '" + gameObject().path() + "': no \"CardTouch\" button; the card cannot be tapped");
}

void Card::PickRandomSprite() {
    if (ItemVariants.empty()) {
        engine::Log::Error("Card on '" + gameObject().path() + "': no \"ItemVariants\" to pick a picture from");
        return;
    }
    // The index is kept because CardTouched uses it to find the matching picture in
    // ItemOnVariants.
    _randomIndex = engine::Random::Shared().Range(0, int(ItemVariants.size()));
    if (auto* image = CardImage.Get()) image->sprite = ItemVariants[size_t(_randomIndex)];
}

void CardColour::PickRandomSprite() {
    auto* image = CardImage.Get();
    // A fixed colour returns before any draw and leaves _randomIndex as it was.
    if (!RandomColour) {
        if (image) image->color = FixedColor;
        return;
    }
    if (ColorVariants.empty()) {
        engine::Log::Error("CardColour on '" + gameObject().path() + "': no \"ColorVariants\" to pick a colour from");
        return;
    }
    _randomIndex = engine::Random::Shared().Range(0, int(ColorVariants.size()));
    if (image) image->color = ColorVariants[size_t(_randomIndex)];
}

void Card::CardTouched() {
    touched_ = true;
    Highlighted = !Highlighted;
    if (auto* game = dynamic_cast<ICountingGame*>(GameController.Get())) {
        const auto& clips = game->CountClips();
        // Read before OnItemTouched goes out at the end, so listeners to this tap have not yet
        // run. A count of 2 plays clips[2], the third clip.
        int count = game->TouchedCount();
        // Past the last clip nothing is said.
        if (count >= 0 && count < int(clips.size()) && clips[size_t(count)])
            if (engine::AudioSource* source = NumberAudio.Get()) {
                source->clip = clips[size_t(count)];
                source->Play();
            }
    }
    // The card takes no further tap until something makes the button interactable again.
    if (auto* b = CardTouch.Get()) b->interactable = false;
    if (SpriteVariants)
        if (auto* image = CardImage.Get()) {
            if (_randomIndex >= 0 && _randomIndex < int(ItemOnVariants.size()))
                image->sprite = ItemOnVariants[size_t(_randomIndex)];
        }
    PlayTouchAnim();
    core::EventDispatcher::OnItemTouched(transform().GetSiblingIndex());
}

// The target comes from the item's size, not the sprite's current one, so repeated calls do not
// add up: an item 100 wide gives 120 each time.
void Card::PlayTouchAnim() {
    auto* sprite = CardSpriteRect.Get();
    auto* item = ItemRect.Get();
    if (!sprite || !item) return;
    engine::tween::SizeDelta(*sprite, item->size() * 1.2f, 0.4).SetEase(engine::Ease::OutBounce);
}

void Card::PlayAppearAnim() {
    auto* sprite = CardSpriteRect.Get();
    auto* grid = CardsGrid.Get();
    if (!sprite || !grid) return;
    // The callback captures this handle rather than the card, so it does nothing if the label is
    // gone by then.
    engine::Handle<engine::ui::Text> label = QuantityDisplay;
    engine::tween::SizeDelta(*sprite, grid->cellSize, 0.1).SetEase(engine::Ease::OutQuad).OnComplete([label] {
        if (engine::ui::Text* t = label.Get()) t->SetEnabled(true);
    });
}

// The object is switched off only once the shrinking ends, as doing it first would hide the
// animation. Without a sprite there is nothing to animate and it goes off at once.
void Card::PlayDisappearAnim() {
    auto* sprite = CardSpriteRect.Get();
    engine::Handle<engine::GameObject> self(&gameObject());
    if (!sprite) {
        gameObject().SetActive(false);
        return;
    }
    engine::tween::SizeDelta(*sprite, {0, 0}, 0.1).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    });
}

// Four cards start at 0.15, 0.3, 0.45 and 0.6 s. The event comes as the last one starts, not when
// its 0.1 s growth is over; an empty list raises it without a wait.
engine::Routine ItemsAppearanceAnimator::AnimateItemsAppearance() {
    engine::Handle<ItemsAppearanceAnimator> self(this);
    for (size_t i = 0;; ++i) {
        if (!self || i >= self->SpawnedItems.size()) break;
        co_await engine::WaitSeconds(0.15);
        // The animator may have been destroyed during the wait, so the handle is tested again
        // before the list is touched.
        if (!self) break;
        if (Card* card = self->SpawnedItems[i].Get()) card->PlayAppearAnim();
    }
    core::EventDispatcher::OnItemsAppeared();
}

engine::Routine ItemsAppearanceAnimator::AnimateItemsRectAppearance() {
    engine::Handle<ItemsAppearanceAnimator> self(this);
    for (size_t i = 0;; ++i) {
        if (!self || i >= self->SpawnedItemsRect.size()) break;
        co_await engine::WaitSeconds(0.15);
        if (!self) break;
        if (engine::ui::RectTransform* rt = self->SpawnedItemsRect[i].Get())
            engine::tween::Scale(*rt, engine::Vec3{1, 1, 1}, 0.1).SetEase(engine::Ease::OutQuad);
    }
    core::EventDispatcher::OnItemsAppeared();
}

void ItemsAppearanceAnimator::ShowItems() {
    for (auto& h : SpawnedItems)
        if (Card* card = h.Get())
            if (engine::ui::Text* t = card->QuantityDisplay.Get()) t->SetEnabled(true);
}

}  // namespace kit::games
