// Registration of the progress bar's, the stars' and the mascot's component types.
#pragma once

namespace lesson {
// GameProgressUI, Star, Mascot and SkeletonGraphic. Needs the engine's types registered first.
void RegisterProgressTypes();
}  // namespace lesson
