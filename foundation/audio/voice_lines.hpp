// What the localisation table can make the app say: the choices its markup allows and the fixed
// stretches between its variable slots. The build-time voice generator makes clips for these,
// and a test checks that every sentence made of them finds a clip for each word.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace foundation::speech {

// Every form a table text can take on screen: the word of an element text "G_word|plural"
// (singular and plural), and each choice of a piece's gender ("a$b") and number ("x|y")
// markup. A text without markup is its only form. No duplicates, in a stable order.
std::vector<std::string> TextAlternatives(std::string_view text);

// The stretches of a text between its variable slots ("%VARIABLE%", and the "#" and "%"
// that other texts fill in), in order; empty stretches are dropped.
std::vector<std::string> FixedStretches(std::string_view text);

// Rows not written yet hold "[id N]"; they are never spoken.
bool IsPlaceholderText(std::string_view text);

}  // namespace foundation::speech
