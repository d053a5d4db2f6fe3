#include "engine/input.hpp"

namespace engine {

void Input::BeginFrame() {
    frameEvents_ = std::move(queue_);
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
