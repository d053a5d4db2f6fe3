// Registration of the lesson framework's component types; called once at start-up.
#pragma once

namespace lesson {
void RegisterLessonTypes();
}
