// Registration of the addition, subtraction and comparison minigames' component types; called once at start-up, after the lesson
// framework's types.
#pragma once

namespace minigames {
void RegisterArithmeticTypes();
}
