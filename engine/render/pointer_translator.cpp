/*
 * Keeps track of who holds pointer id 0, the left mouse button or one finger, and turns each
 * platform report into at most one event. The mouse and finger methods share that state, so
 * whichever starts first shuts the other out of id 0 until it is released. Reports that match no
 * held pointer give nullopt, except mouse motion, which also serves as hover. Positions are
 * flipped on the way in, and the last one is kept so a cancel can report it.
 */
#include "engine/render/pointer_translator.hpp"

#include <algorithm>
#include <vector>

namespace engine::render {

std::optional<PointerEvent> PointerTranslator::MouseDown(Vec2 p, bool left, bool fromTouch) {
    if (fromTouch || !left || mouseHeld_ || primaryFinger_) return std::nullopt;
    mouseHeld_ = true;
    lastPrimary_ = Flip(p);
    return PointerEvent{PointerAction::Down, lastPrimary_, 0};
}

std::optional<PointerEvent> PointerTranslator::MouseUp(Vec2 p, bool left, bool fromTouch) {
    // A release counts only after an accepted press, so a press refused while a finger was primary
    // leaves no stray Up.
    if (fromTouch || !left || !mouseHeld_) return std::nullopt;
    mouseHeld_ = false;
    lastPrimary_ = Flip(p);
    return PointerEvent{PointerAction::Up, lastPrimary_, 0};
}

std::optional<PointerEvent> PointerTranslator::MouseMove(Vec2 p, bool fromTouch) {
    if (fromTouch || primaryFinger_) return std::nullopt;
    lastPrimary_ = Flip(p);
    return PointerEvent{PointerAction::Move, lastPrimary_, 0};
}

std::optional<PointerEvent> PointerTranslator::FingerDown(int64_t finger, Vec2 p) {
    if (finger == primaryFinger_ || otherFingers_.count(finger)) return std::nullopt;  // repeated report
    // While the mouse holds id 0 even the first finger becomes a secondary one. Once id 0 is free
    // the next new finger takes it; fingers already down keep their ids.
    if (!primaryFinger_ && !mouseHeld_) {
        primaryFinger_ = finger;
        lastPrimary_ = Flip(p);
        return PointerEvent{PointerAction::Down, lastPrimary_, 0};
    }
    // Takes the lowest free id: with 1 and 3 held, the new finger gets 2.
    int id = 1;
    while (std::any_of(otherFingers_.begin(), otherFingers_.end(), [id](auto& f) { return f.second.id == id; })) ++id;
    otherFingers_[finger] = {id, Flip(p)};
    return PointerEvent{PointerAction::Down, Flip(p), id};
}

std::optional<PointerEvent> PointerTranslator::FingerMove(int64_t finger, Vec2 p) {
    if (finger == primaryFinger_) {
        lastPrimary_ = Flip(p);
        return PointerEvent{PointerAction::Move, lastPrimary_, 0};
    }
    auto it = otherFingers_.find(finger);
    if (it == otherFingers_.end()) return std::nullopt;
    it->second.last = Flip(p);
    return PointerEvent{PointerAction::Move, it->second.last, it->second.id};
}

std::optional<PointerEvent> PointerTranslator::FingerUp(int64_t finger, Vec2 p) {
    if (finger == primaryFinger_) {
        primaryFinger_.reset();
        lastPrimary_ = Flip(p);
        return PointerEvent{PointerAction::Up, lastPrimary_, 0};
    }
    auto it = otherFingers_.find(finger);
    if (it == otherFingers_.end()) return std::nullopt;
    PointerEvent e{PointerAction::Up, Flip(p), it->second.id};
    otherFingers_.erase(it);
    return e;
}

// Cancels carry last known positions, since no report comes with them. The state is cleared
// afterwards, so a late FingerUp for a cancelled finger yields nothing.
std::vector<PointerEvent> PointerTranslator::CancelAll() {
    std::vector<PointerEvent> out;
    if (mouseHeld_ || primaryFinger_) out.push_back({PointerAction::Cancel, lastPrimary_, 0});
    for (auto& [finger, f] : otherFingers_) out.push_back({PointerAction::Cancel, f.last, f.id});
    mouseHeld_ = false;
    primaryFinger_.reset();
    otherFingers_.clear();
    return out;
}

}  // namespace engine::render
