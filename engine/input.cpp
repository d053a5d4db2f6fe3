/*
 * Gathers injected pointer, key and text input between frames and turns it into one frame's state
 * when the frame begins.
 */
#include "engine/input.hpp"

namespace engine {

std::string Input::KeyName(std::string_view key) {
    std::string name(key);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name;
}

void Input::BeginFrame() {
    frameEvents_ = std::move(queue_);
    // A moved-from container has unspecified contents, so it is cleared explicitly.
    queue_.clear();
    down_ = std::move(pendingDown_);
    pendingDown_.clear();
    text_ = std::move(pendingText_);
    pendingText_.clear();
    downThisFrame_ = false;
    for (auto& e : frameEvents_) {
        if (e.pointerId != 0) continue;
        pointer_ = e.position;
        if (e.action == PointerAction::Down) {
            // A press and release within one frame leave this true and held_pointer_ false, so
            // quick taps still register.
            downThisFrame_ = true;
            held_pointer_ = true;
        } else if (e.action == PointerAction::Up || e.action == PointerAction::Cancel) {
            held_pointer_ = false;
        }
    }
}

std::deque<PointerEvent> Input::TakePointerEvents() {
    auto out = std::move(frameEvents_);
    frameEvents_.clear();
    return out;
}

}  // namespace engine
