// What the robot child knows of the ten-frame minigames: how a child plays each one.
#pragma once
#include "engine/ui/image.hpp"
#include "minigames/counting/ten_frames/count_on_ten_frames_matrix_game.hpp"
#include "minigames/counting/ten_frames/count_to_fill_ten_frame.hpp"
#include "support/robot_child.hpp"

namespace robot {

// Whether a finger can take the object now: shown, and its picture (its own, or lacking one
// its children's) takes touches.
inline bool TakesTouches(const GameObject& o) {
    if (!o.Alive() || !o.activeInHierarchy()) return false;
    auto takes = [](const GameObject& x) {
        auto* image = x.GetComponent<engine::ui::Image>();
        return image && image->raycastTarget && image->enabled() && x.activeInHierarchy();
    };
    if (o.GetComponent<engine::ui::Image>()) return takes(o);
    for (auto& ch : o.children())
        if (takes(*ch)) return true;
    return false;
}

// The counter last in fill order (the one a child drags out to take one away).
inline GameObject* LastCounter(const minigames::CountOnTenFramesMatrixGame& g) {
    GameObject* last = nullptr;
    for (auto& f : g.frameAreasList)
        if (GameObject* frame = f.Get())
            if (GameObject* cells = lesson::DirectChild(*frame, minigames::CountOnTenFramesMatrixGame::kCellsName))
                for (auto& cell : cells->children())
                    for (auto& c : cell->children())
                        if (c->Alive() && c->activeSelf() && !c->GetComponent<lesson::ThisObjectWasDestroyed>()) last = c.get();
    return last;
}

// Build mode: bring the counters to the number (five at a time while five are missing and the
// 5-token takes them), take the last one away when there are too many, then press the tick; a
// wrong answer is the tick pressed before anything is built. Count mode: the number button.
inline Move TenFramesMove(minigames::CountOnTenFramesMatrixGame& g, const Intent& intent) {
    if (!g.useButtons) return PressNumber(g.buttonsResponse, g.answer, intent.right);
    GameObject* send = g.sendButton.Get();
    GameObject* frame = g.frameAreasList.empty() ? nullptr : g.frameAreasList.front().Get();
    if (!send || !frame) return Move::Stuck("the ten frame or its send button is missing");
    if (!intent.right) return g.cont != g.answer ? Move::Tap(*send) : Move::Stuck("nothing wrong to send");
    if (g.cont == g.answer) return Move::Tap(*send);
    if (g.cont > g.answer) {
        GameObject* last = LastCounter(g);
        if (!last || !g.dragArea) return Move::Stuck("no counter to take away");
        return Move::Drag(*last, *g.dragArea);
    }
    GameObject* five = g.drag5Obj.Get();
    GameObject* one = g.drag1Obj.Get();
    if (five && g.answer - g.cont >= 5 && TakesTouches(*five)) return Move::Drag(*five, *frame);
    if (one && TakesTouches(*one)) return Move::Drag(*one, *frame);
    return Move::WaitFor("a token to take");
}

inline RoundView TenFramesView(minigames::CountOnTenFramesMatrixGame& g) {
    RoundView view;
    view.answer = std::to_string(g.answer);
    if (g.useButtons) {
        if (GameObject* send = g.sendButton.Get()) (g.cont == g.answer ? view.right : view.wrong).push_back(send);
    } else {
        SplitButtons(g.buttonsResponse, g.answer, view);
    }
    return view;
}

inline void LearnTenFrames() {
    using minigames::CountOnTenFramesMatrixGame;
    using minigames::CountToFillTenFrame;
    RobotChild::Learn<CountOnTenFramesMatrixGame>(&TenFramesMove, &TenFramesView);
    RobotChild::Learn<CountToFillTenFrame>(
        [](CountToFillTenFrame& g, const Intent& i) { return TenFramesMove(g, i); },
        [](CountToFillTenFrame& g) { return TenFramesView(g); });
}
inline const bool kTaughtTenFrames = Teach(&LearnTenFrames);

}  // namespace robot
