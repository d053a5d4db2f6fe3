// What the robot child knows of counting with stickers: how a child plays it.
#pragma once
#include "minigames/counting/stickers/count_using_stickers_drag_and_drop_game.hpp"
#include "support/robot_ten_frames.hpp"

namespace robot {

// A sticker on the picture (true) or still in the sticker area (false).
inline bool OnThePicture(const GameObject& sticker) {
    auto* drag = sticker.GetComponent<lesson::Draggable>();
    return drag && drag->callCheckObjectEffectWithoutUnderObject;
}

// Stickers onto the picture until the number stands, one taken back off when there are too many,
// then the tick; a wrong answer is the tick pressed too early.
inline void LearnStickers() {
    using minigames::CountUsingStickersDragAndDropGame;
    RobotChild::Learn<CountUsingStickersDragAndDropGame>(
        [](CountUsingStickersDragAndDropGame& g, const Intent& intent) {
            GameObject* send = g.sendButton.Get();
            GameObject* picture = g.dropObject.Get();
            if (!send || !picture || !g.dragArea) return Move::Stuck("the picture or the send button is missing");
            if (!intent.right) return g.cont != g.answer ? Move::Tap(*send) : Move::Stuck("nothing wrong to send");
            if (g.cont == g.answer) return Move::Tap(*send);
            const bool takeOff = g.cont > g.answer;
            for (auto& s : g.draggableObjects)
                if (GameObject* sticker = s.Get(); sticker && OnThePicture(*sticker) == takeOff && TakesTouches(*sticker))
                    return takeOff ? Move::Drag(*sticker, *g.dragArea) : Move::Drag(*sticker, *picture);
            return Move::WaitFor("a sticker to take");
        },
        [](CountUsingStickersDragAndDropGame& g) {
            RoundView view;
            view.answer = std::to_string(g.answer);
            for (auto& s : g.draggableObjects)
                if (GameObject* sticker = s.Get(); sticker && !OnThePicture(*sticker)) view.toHandle.push_back(sticker);
            if (GameObject* send = g.sendButton.Get()) (g.cont == g.answer ? view.right : view.wrong).push_back(send);
            return view;
        });
}
inline const bool kTaughtStickers = Teach(&LearnStickers);

}  // namespace robot
