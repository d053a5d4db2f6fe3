// Names of layout elements carry data: every copy of one template shares the part of its name
// before the first "(" (instantiation appends "(Clone)"), and tap counting and the shared colour
// map group elements by it.
#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace lesson {

// The name up to, not including, the first "("; the whole name when there is none.
inline std::string BaseName(std::string_view name) {
    auto cut = name.find('(');
    return std::string(cut == std::string_view::npos ? name : name.substr(0, cut));
}
std::string BaseName(const engine::GameObject& object);

// The direct child named exactly `name` that is still alive, or nullptr.
engine::GameObject* DirectChild(const engine::GameObject& parent, std::string_view name);
// The first live object named `name` below root, nearest level first, or nullptr.
engine::GameObject* FindDescendant(const engine::GameObject& root, std::string_view name);

}  // namespace lesson
