// What the two-group games need of their elements' colours: a kind that takes a colour other
// than the one its first group shows (in a monochromatic round through the round's shared map,
// otherwise on the element itself), and the check that the pool's elements have two colours to
// give and a name for the sentence.
#pragma once
#include <string>
#include <vector>

#include "lesson/game.hpp"

namespace lesson {
class ColorObject;
}

namespace minigames::arithmetic {

// The element (and, in a monochromatic round, its whole kind from now on) takes a colour variant
// other than the one it shows, repainted at once. Bounded redraw; an element with a single
// variant keeps it (logged as a warning naming `who`).
void GiveKindAnotherColour(lesson::ColorObject& look, const std::string& who);

// Problems of a pool whose elements must show two groups in two colours and name themselves in
// the sentence: each template needs a ColorObject, a painted picture with at least two colour
// variants, and a LoadText. `pool` names the pool in the messages ("tap pool").
std::vector<std::string> TwoColourPoolProblems(const lesson::TemplateList& templates, const std::string& pool);

}  // namespace minigames::arithmetic
