// What the robot child knows of the picture sums: how a child plays each of their minigames.
#pragma once
#include "minigames/arithmetic/add_with_pictures/add_with_pictures_drag_and_drop_game.hpp"
#include "minigames/arithmetic/add_with_pictures/add_with_pictures_tap_game.hpp"
#include "support/robot_add_with_cubes.hpp"

namespace robot {

// The next picture of the second group still waiting below the balance, or null.
inline GameObject* PictureToDrag(const minigames::AddWithPicturesDragAndDropGame& g) {
    for (auto& h : g.drageableObjects)
        if (GameObject* o = h.Get(); o && !o->GetComponent<lesson::ResponseObject>() && g.dragArea &&
                                     o->transform().parent() == &g.dragArea->transform() && Shown(*o) && Touchable(*o))
            return o;
    return nullptr;
}

// A shown number tile that is right (or wrong), or null.
inline GameObject* Tile(const minigames::AddWithPicturesDragAndDropGame& g, bool right) {
    for (auto& h : g.drageableObjects)
        if (GameObject* o = h.Get(); o && Shown(*o) && Touchable(*o))
            if (auto* tile = o->GetComponent<lesson::ResponseObject>(); tile && tile->isCorrectAnswer == right) return o;
    return nullptr;
}

// On the balance: tap the basket, drag the second group into it, then drag the right (or a
// wrong) number tile onto the empty plate. Picture groups: the number, right or wrong.
inline void LearnAddWithPictures() {
    using minigames::AddWithPicturesDragAndDropGame;
    using minigames::AddWithPicturesTapGame;
    RobotChild::Learn<AddWithPicturesDragAndDropGame>(
        [](AddWithPicturesDragAndDropGame& g, const Intent& intent) {
            GameObject* basket = g.basket.Get();
            if (!basket) return Move::WaitFor("the basket");
            switch (g.gameCase) {
                case 0: {
                    auto* tap = basket->GetComponent<lesson::Tapeable>();
                    return tap && !tap->tapped && Touchable(*basket) ? Move::Tap(*basket) : Move::WaitFor("the basket");
                }
                case 1:
                    if (GameObject* picture = PictureToDrag(g)) return Move::Drag(*picture, *basket);
                    return Move::WaitFor("the pictures to drag");
                default:
                    if (!g.rightArea) return Move::Stuck("no plate to put the number on");
                    if (GameObject* tile = Tile(g, intent.right)) return Move::Drag(*tile, *g.rightArea);
                    if (Tile(g, !intent.right)) return Move::Stuck(std::string("no ") + (intent.right ? "right" : "wrong") + " tile");
                    return Move::WaitFor("the number tiles");
            }
        },
        [](AddWithPicturesDragAndDropGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            if (g.gameCase == 0 && g.basket) view.toHandle.push_back(g.basket.Get());
            if (g.gameCase == 1)
                if (GameObject* picture = PictureToDrag(g)) view.toHandle.push_back(picture);
            for (bool right : {true, false})
                if (GameObject* tile = g.gameCase == 2 ? Tile(g, right) : nullptr)
                    (right ? view.right : view.wrong).push_back(tile);
            return view;
        });
    RobotChild::Learn<AddWithPicturesTapGame>(
        [](AddWithPicturesTapGame& g, const Intent& intent) { return PressNumber(g.buttonsResponse, g.answer, intent.right); },
        [](AddWithPicturesTapGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            SplitButtons(g.buttonsResponse, g.answer, view);
            return view;
        });
}
inline const bool kTaughtAddWithPictures = Teach(&LearnAddWithPictures);

}  // namespace robot
