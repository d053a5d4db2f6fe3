// Checks of element templates (the fruit, cubes, buttons and holders the layouts deal) against
// the names and data the interaction components read at run time, so that a bad colour list or a
// missing slot is reported with the template's path when the lesson loads, not met in the middle
// of a round. Each problem is one line "<template path>: <object>: <what is wrong and what to do>".
#pragma once
#include <string>
#include <vector>

namespace engine {
struct Template;
class GameObject;
}  // namespace engine

namespace lesson {

// Every object of the template's tree: ColorObject colour lists (six hexadecimal digits each,
// as many in every coloured child as in the first, a preset colorIndex among them) and its
// "Number" label; ResponseButton's "buttonImage" and "ValueTag" (a decimal integer); Tapeable
// and answer components with a Button to click; Container slots "0", "1", ... under its holder;
// drop zones with a picture that takes touches.
std::vector<std::string> CheckElementTemplate(const engine::Template& element);
// The same for an object tree; `where` names it in the messages.
std::vector<std::string> CheckElementTree(const engine::GameObject& root, const std::string& where);

}  // namespace lesson
