// Raw input state of one frame: pointer events injected by the platform (SDL) or by the test
// player, and keys. The UI event system drains the pointer queue in the input phase.
#pragma once
#include <deque>
#include <set>
#include <string>

#include "engine/math.hpp"

namespace engine {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    Vec2 position;  // screen pixels, origin at the lower-left corner
    int pointerId = 0;
};

class Input {
public:
    // Platform and test player: queue an event for the next input phase.
    void InjectPointer(PointerEvent e) { queue_.push_back(e); }
    void InjectKeyDown(std::string key) { pendingDown_.insert(key); held_.insert(std::move(key)); }
    void InjectKeyUp(const std::string& key) { held_.erase(key); }
    void InjectText(std::string text) { pendingText_ += text; }

    // Engine: start of frame. Moves injected events into this frame's state.
    void BeginFrame();
    // Event system: takes this frame's pointer events in order.
    std::deque<PointerEvent> TakePointerEvents();

    // This frame's state.
    bool primaryDownThisFrame() const { return downThisFrame_; }
    bool primaryHeld() const { return held_pointer_; }
    Vec2 pointerPosition() const { return pointer_; }
    bool GetKeyDown(const std::string& key) const { return down_.count(key) > 0; }
    bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
    const std::string& textThisFrame() const { return text_; }

private:
    std::deque<PointerEvent> queue_, frameEvents_;
    std::set<std::string> pendingDown_, down_, held_;
    std::string pendingText_, text_;
    bool downThisFrame_ = false, held_pointer_ = false;
    Vec2 pointer_;
};

}  // namespace engine
