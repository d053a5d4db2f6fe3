/*
 * Registers the two pattern games under the names "Patterns" and "WhatComesNext", both with "Game"
 * as their base, and binds by name the members that a layout template may set.
 */
#include "minigames/space_shape/patterns/registry.hpp"

#include "engine/registry.hpp"
#include "minigames/space_shape/patterns/patterns.hpp"

namespace minigames {

void RegisterPatternTypes() {
    auto& r = engine::TypeRegistry::Get();
    // Sorted by name.
    r.Register<Patterns>("Patterns", [](engine::TypeBuilder<Patterns>& b) {
        b.Base("Game")
            .Field("objectScale", &Patterns::objectScale)
            .Field("robot", &Patterns::robot)
            .Field("useThirdElement", &Patterns::useThirdElement);
    });
    // Only template data is bound here. Round state such as patternRow or answerCopy has no field
    // name, so a template cannot set it through this table.
    r.Register<WhatComesNext>("WhatComesNext", [](engine::TypeBuilder<WhatComesNext>& b) {
        b.Base("Game")
            .Field("objectScale", &WhatComesNext::objectScale)
            .Field("robot", &WhatComesNext::robot)
            .Field("dropAreaExtraY", &WhatComesNext::dropAreaExtraY)
            .Field("dragAreaExtraY", &WhatComesNext::dragAreaExtraY)
            .Field("canChangeColorIfNotMonochromatic", &WhatComesNext::canChangeColorIfNotMonochromatic)
            .Field("isMonochromatic", &WhatComesNext::isMonochromatic)
            .Field("useThirdElement", &WhatComesNext::useThirdElement);
    });
}

}  // namespace minigames
