// The robot child of the minigame kit: plays the kit's games through the real input path (taps
// and drags injected by engine::TestPlayer, through the event system, the buttons, the drag
// handlers and the 2D trigger areas), looking at the round the way a child looks at the screen,
// helped by what the game knows (which card, button, piece or target is right). It answers right
// or wrong on request, and can release a drag away from every target, over another piece, or
// back over the card's own grid.
#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "kit/games/cards.hpp"
#include "kit/games/drag_pieces.hpp"
#include "kit/games/position_cards.hpp"
#include "kit/menus/end_panel.hpp"
#include "kit/minigames/position_games.hpp"
#include "kit/minigames/sorting_games.hpp"
#include "kit/minigames/touch_games.hpp"

namespace robot {

// How the child plays a kit round.
struct KitIntent {
    // Where a drag ends: on a target (right or wrong by `right`), on the grey target (a piece
    // of no target's colour), or, for ReleaseWithoutAnswer, away, over a piece, over its grid.
    enum class Release { OnTarget, OnGrey, Away, OnPiece, OnHomeGrid };
    bool right = true;
    bool countFirst = true;  // tap every thing to count, even when the buttons are there already
    Release release = Release::OnTarget;
};

class KitRobot {
public:
    KitRobot(engine::Engine& eng, engine::TestPlayer& player) : eng_(eng), player_(player) {}

    double waitDelta = 0.2;  // game seconds per frame while the child waits
    int dragSteps = 6;
    std::string problem;

    using TouchGame = kit::minigames::TouchGameBase;
    using Sorting = kit::minigames::DragDropElements;

    // The kit game of the scene on screen.
    TouchGame* Touch() const { return eng_.world().FindObjectOfType<TouchGame>(); }
    Sorting* Sort() const { return eng_.world().FindObjectOfType<Sorting>(); }
    engine::Component* Game() const {
        if (auto* t = Touch()) return t;
        return Sort();
    }
    kit::menus::EndPanel* Panel() const { return eng_.world().FindObjectOfType<kit::menus::EndPanel>(); }

    // Waits for a round not played yet (a new scene's game) that is set up and shown.
    engine::Component* WaitForRound(double seconds = 15) {
        engine::Component* found = nullptr;
        bool ok = eng_.RunUntil(
            [&] {
                found = Game();
                return found && found != last_.Get() && !Judged(*found) && Shown(*found);
            },
            seconds, waitDelta);
        if (!ok) {
            problem = "no new kit round came within " + std::to_string(seconds) + " s (scene " +
                      eng_.world().activeScene().path + ")";
            return nullptr;
        }
        return found;
    }

    // Plays the next round until the game has judged it; false with `problem` set otherwise.
    bool PlayRound(const KitIntent& intent, double seconds = 40) {
        engine::Component* g = WaitForRound();
        if (!g) return false;
        engine::Handle<engine::Component> game(g);
        last_ = game;
        double deadline = eng_.time().time() + seconds;
        while (game && !Judged(*game)) {
            if (eng_.time().time() > deadline) return Fail("the round of " + game->TypeName() + " was not judged in time");
            std::optional<bool> moved = Step(*game, intent);
            if (!moved) return false;
            if (!*moved) eng_.Step(waitDelta);
        }
        return static_cast<bool>(game);
    }
    bool PlayRound(bool right) { return PlayRound(KitIntent{.right = right}); }

    // Waits for the round, then drags its answer card (or first piece) and lets go away from
    // every target, over another piece, or back over the card's own grid; the round goes on.
    // Returns the object released.
    engine::GameObject* ReleaseWithoutAnswer(KitIntent::Release kind) {
        engine::Component* g = WaitForRound();
        if (!g) return nullptr;
        engine::GameObject* o = nullptr;
        engine::Vec2 at = AwayPoint();
        if (auto* s = dynamic_cast<Sorting*>(g)) {
            if (s->items().empty()) return nullptr;
            o = &s->items().front()->gameObject();
            if (kind == KitIntent::Release::OnPiece) {
                if (s->items().size() < 2) return Nothing("only one piece: nothing to release it over");
                at = player_.ScreenCenterOf(s->items()[1]->gameObject());
            }
        } else {
            const std::vector<engine::Handle<kit::games::CardPositions>>* cards = nullptr;
            if (auto* p = dynamic_cast<kit::minigames::TouchElementsPosition*>(g)) cards = &p->spawnedCards();
            if (auto* p = dynamic_cast<kit::minigames::TouchElementsPositionGrid*>(g)) cards = &p->spawnedCards();
            if (!cards) return Nothing("not a position game");
            for (auto& h : *cards)
                if (h && h->Correct) o = &h->gameObject();
            if (!o) return Nothing("no answer card");
            if (kind == KitIntent::Release::OnHomeGrid) {
                engine::ui::Canvas::ForceUpdateCanvases();
                at = player_.ScreenCenterOf(*o->parent());
            }
        }
        if (!DragTo(*o, at)) return nullptr;
        eng_.RunSeconds(0.3, 1.0 / 30);
        return o;
    }

    // Waits until the round's end panel has moved on (the next scene is loading or loaded).
    bool WaitForNextScene(double seconds = 6) {
        engine::Handle<engine::Component> game = last_;
        bool ok = eng_.RunUntil([&] { return !game; }, seconds, waitDelta);
        if (!ok) problem = "the scene did not move on after the round";
        return ok;
    }

    // The sentence on the instruction line.
    std::string Instruction() const {
        engine::GameObject* o = eng_.world().Find("Canvas/Instruction");
        auto* label = o ? o->GetComponent<engine::ui::RichTextLabel>() : nullptr;
        return label ? label->text : std::string();
    }

    // Drags the object to a screen point, holding it there for a frame before the release.
    bool DragTo(engine::GameObject& o, engine::Vec2 to) {
        engine::ui::Canvas::ForceUpdateCanvases();
        if (!player_.IsOnScreen(o)) return Fail("'" + o.path() + "' is not on screen to be dragged");
        engine::Vec2 from = player_.ScreenCenterOf(o);
        return player_.DragBetween(from, to, dragSteps);
    }
    bool DragOnto(engine::GameObject& o, engine::GameObject& target) {
        engine::ui::Canvas::ForceUpdateCanvases();
        return DragTo(o, player_.ScreenCenterOf(target));
    }

    static bool Judged(engine::Component& g) {
        if (auto* t = dynamic_cast<TouchGame*>(&g)) return t->judged();
        if (auto* s = dynamic_cast<Sorting*>(&g)) return s->roundOver();
        return false;
    }

private:
    static bool Grown(engine::GameObject& o) { return o.activeInHierarchy() && o.transform().localScale().x > 0.99f; }

    // Whether the round's things are on screen: cards grown in, pieces grown in.
    bool Shown(engine::Component& g) const {
        if (auto* c = dynamic_cast<kit::minigames::TouchElements*>(&g)) {
            for (auto& h : c->cards())
                if (auto* card = h.Get())
                    if (!card->CardSpriteRect || card->CardSpriteRect->sizeDelta().x < 1) return false;
            return !c->cards().empty();
        }
        if (auto* p = dynamic_cast<kit::minigames::TouchElementsPosition*>(&g)) return AllGrown(p->spawnedCards());
        if (auto* p = dynamic_cast<kit::minigames::TouchElementsPositionGrid*>(&g)) return AllGrown(p->spawnedCards());
        if (auto* s = dynamic_cast<Sorting*>(&g)) {
            if (s->items().empty()) return false;
            for (auto& h : s->items())
                if (auto* item = h.Get(); item && !Grown(item->gameObject())) return false;
            return true;
        }
        return false;
    }
    template <class H>
    static bool AllGrown(const std::vector<H>& list) {
        if (list.empty()) return false;
        for (auto& h : list)
            if (auto* c = h.Get(); c && !Grown(c->gameObject())) return false;
        return true;
    }

    // One move; true when something was done, false to wait, nothing when stuck.
    std::optional<bool> Step(engine::Component& g, const KitIntent& intent) {
        if (auto* c = dynamic_cast<kit::minigames::TouchElements*>(&g)) return Count(*c, intent);
        if (auto* p = dynamic_cast<kit::minigames::TouchElementsPosition*>(&g)) return Position(*p, intent);
        if (auto* p = dynamic_cast<kit::minigames::TouchElementsPositionGrid*>(&g)) return Grid(*p, intent);
        if (auto* s = dynamic_cast<Sorting*>(&g)) return Sorting_(*s, intent);
        return Stuck("the robot does not know how to play " + g.TypeName());
    }

    std::optional<bool> Count(kit::minigames::TouchElements& g, const KitIntent& intent) {
        bool offered = g.SolutionsPanel && g.SolutionsPanel->activeInHierarchy();
        bool labels = offered && !g.SolutionButtons.empty() &&
                      std::all_of(g.SolutionButtons.begin(), g.SolutionButtons.end(),
                                  [](auto& h) { return h && h->enabled(); });
        if (!labels || intent.countFirst)
            for (auto& h : g.cards())
                if (kit::games::Card* card = h.Get(); card && !card->touched()) return Tap(card->gameObject());
        if (!labels) return false;
        const std::string answer = std::to_string(g.gameSolution());
        for (auto& h : g.SolutionButtons)
            if (engine::ui::Text* label = h.Get(); label && ((label->text == answer) == intent.right))
                return Tap(*label->gameObject().parent());
        return Stuck(std::string("no ") + (intent.right ? "right" : "wrong") + " number button");
    }

    std::optional<bool> Position(kit::minigames::TouchElementsPosition& g, const KitIntent& intent) {
        const auto& cards = g.spawnedCards();
        kit::games::CardPositions *answer = nullptr, *other = nullptr;
        for (auto& h : cards)
            if (auto* c = h.Get()) (c->Correct ? answer : other) = c;
        if (!answer || !other) return Stuck("the position round has no answer card or no other card");
        if (!answer->Draggable) return Tap(intent.right ? answer->gameObject() : other->gameObject());
        // Drag mode: the other card is the reference; its side targets say where the answer goes.
        kit::games::CardTarget *rightTarget = nullptr, *wrongTarget = nullptr;
        for (auto* t : {other->AboveTarget.Get(), other->BelowTarget.Get(), other->LeftTarget.Get(), other->RightTarget.Get()})
            if (t && t->CardCollider && t->CardCollider->enabled()) (t->Correct ? rightTarget : wrongTarget) = t;
        if (!rightTarget || !wrongTarget) return Stuck("the reference card has no right and wrong side target");
        return Drop(answer->gameObject(), (intent.right ? rightTarget : wrongTarget)->gameObject());
    }

    std::optional<bool> Grid(kit::minigames::TouchElementsPositionGrid& g, const KitIntent& intent) {
        kit::games::CardPositions* answer = nullptr;
        std::vector<kit::games::CardPositions*> others;
        for (auto& h : g.spawnedCards())
            if (auto* c = h.Get()) {
                if (c->Correct)
                    answer = c;
                else
                    others.push_back(c);
            }
        if (!answer) return Stuck("the grid round has no answer card");
        if (!answer->Draggable) {
            if (intent.right) return Tap(answer->gameObject());
            if (others.empty()) return Stuck("no wrong card to tap");
            return Tap(others.front()->gameObject());
        }
        auto* right = g.rightGrid();
        if (!right) return Stuck("the grid round has no right grid");
        if (intent.right) return Drop(answer->gameObject(), right->gameObject());
        // Wrong: a card into a grid that is not its own and not (for the answer card) the right one.
        for (auto* grid : g.GetItemsGrids()) {
            if (!grid) continue;
            if (&grid->transform() != answer->transform().parent() && grid != right) return Drop(answer->gameObject(), grid->gameObject());
            for (auto* o : others)
                if (&grid->transform() != o->transform().parent()) return Drop(o->gameObject(), grid->gameObject());
        }
        return Stuck("no wrong grid for a card");
    }

    std::optional<bool> Sorting_(Sorting& g, const KitIntent& intent) {
        std::vector<kit::games::DroppableTarget*> targets;
        for (auto& h : g.areas())
            if (auto* t = h.Get()) targets.push_back(t);
        for (auto& h : g.items()) {
            kit::games::DraggableItem* item = h.Get();
            if (!item || item->DroppedInTarget) continue;
            if (item->awaitingDrop() || item->Dragging) return false;
            bool wantRight = intent.right;
            if (intent.release == KitIntent::Release::OnGrey) {
                if (item->ItemColor != "grey") continue;
                wantRight = true;
            }
            for (auto* t : targets)
                if ((t->TargetColor == item->ItemColor) == wantRight) return Drop(item->gameObject(), t->gameObject());
            return Stuck(std::string("no ") + (wantRight ? "right" : "wrong") + " target for a " + item->ItemColor + " piece");
        }
        if (intent.release == KitIntent::Release::OnGrey) return Stuck("no grey piece in the round");
        return false;
    }

    // A point of the screen away from every target, piece and card: the right edge, low down.
    engine::Vec2 AwayPoint() const {
        engine::Vec2 s = engine::render::Camera::ScreenSize();
        return {s.x * 0.93f, s.y * 0.5f};
    }

    std::optional<bool> Tap(engine::GameObject& o) {
        if (!player_.Tap(o)) return Stuck("could not tap '" + o.path() + "'");
        return true;
    }
    std::optional<bool> Drop(engine::GameObject& o, engine::GameObject& target) {
        if (!DragOnto(o, target)) return std::nullopt;
        eng_.RunFrames(2, 1.0 / 30);  // the hand comes back before the next piece
        return true;
    }
    engine::GameObject* Nothing(std::string why) {
        problem = std::move(why);
        return nullptr;
    }
    std::optional<bool> Stuck(std::string why) {
        problem = std::move(why);
        return std::nullopt;
    }
    bool Fail(std::string why) {
        problem = std::move(why);
        return false;
    }

    engine::Engine& eng_;
    engine::TestPlayer& player_;
    engine::Handle<engine::Component> last_;
};

}  // namespace robot
