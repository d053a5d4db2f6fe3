// Raw input state of one frame: pointer events injected by the platform (SDL) or by the test
// player, and keys. The UI event system drains the pointer queue in the input phase.
#pragma once
#include <deque>
#include <set>
#include <string>
#include <string_view>

#include "engine/math.hpp"

namespace engine {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    Vec2 position;  // screen pixels, origin at the lower-left corner
    int pointerId = 0;
};

// Keys are named as SDL names them ("a", "backspace", "return", "keypad enter", "f1"), in any
// letter case: "Backspace", "BACKSPACE" and "backspace" are the same key wherever a name is
// injected or asked for, so the platform's spelling and a component's never disagree.
class Input {
public:
    // Platform and test player: queue an event for the next input phase.
    void InjectPointer(PointerEvent e) { queue_.push_back(e); }
    void InjectKeyDown(std::string_view key) {
        std::string name = KeyName(key);
        pendingDown_.insert(name);
        held_.insert(std::move(name));
    }
    void InjectKeyUp(std::string_view key) { held_.erase(KeyName(key)); }
    void InjectText(std::string text) { pendingText_ += text; }

    // Engine: start of frame. Moves injected events into this frame's state.
    void BeginFrame();
    // Event system: takes this frame's pointer events in order.
    std::deque<PointerEvent> TakePointerEvents();

    // This frame's state.
    bool primaryDownThisFrame() const { return downThisFrame_; }
    bool primaryHeld() const { return held_pointer_; }
    Vec2 pointerPosition() const { return pointer_; }
    bool GetKeyDown(std::string_view key) const { return down_.count(KeyName(key)) > 0; }
    bool GetKey(std::string_view key) const { return held_.count(KeyName(key)) > 0; }
    const std::string& textThisFrame() const { return text_; }

    // The one spelling keys are kept under: ASCII letters in lower case.
    static std::string KeyName(std::string_view key);

private:
    std::deque<PointerEvent> queue_, frameEvents_;
    std::set<std::string> pendingDown_, down_, held_;
    std::string pendingText_, text_;
    bool downThisFrame_ = false, held_pointer_ = false;
    Vec2 pointer_;
};

}  // namespace engine
