// The second group's colour: another variant than the first group's, in both colour modes of a
// round, found by bounded draws; an element with a single variant keeps it and says so.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui.hpp"
#include "lesson/interaction/color_object.hpp"
#include "minigames/arithmetic/add_with_cubes/colour_variants.hpp"

namespace minigames::arithmetic {
namespace {

// Gives a cube a sprite whose name lists its colours, calls GiveKindAnotherColour, and compares
// the colour index and the painted colour before and after. Every sprite is tried in both colour
// modes and with four seeds. The colour mode is shared by all ColorObjects, so it is set before
// each cube is initialised and put back at the end.
TEST(SecondColour, AnotherVariantInBothModesAndASingleVariantKept) {
    engine::Engine eng{engine::EngineOptions{}};
    struct Case {
        const char* sprite;
        bool monochromatic;
        // Whether a second colour exists to change to: the sprite's name lists its variants after
        // the #, separated by underscores, so cube#E53935 has just one.
        bool changes;
    } cases[] = {
        {"cube#E53935_1E88E5", false, true}, {"cube#E53935_1E88E5", true, true},
        {"cube#E53935_1E88E5_FDD835_43A047", false, true}, {"cube#E53935_1E88E5_FDD835_43A047", true, true},
        {"cube#E53935", false, false}, {"cube#E53935", true, false},
    };
    for (const Case& c : cases)
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(std::string(c.sprite) + (c.monochromatic ? " one colour per kind" : " own colours"));
            engine::Random::Shared().InitState(seed);
            lesson::ColorObject::ResetMonochromatic(c.monochromatic);
            engine::GameObject* cube = eng.world().CreateObject("Cube");
            engine::GameObject* body = eng.world().CreateObject("body", &cube->transform());
            std::vector<uint8_t> px(4 * 4 * 4, 255);
            body->AddComponent<engine::ui::Image>()->sprite =
                std::make_shared<engine::render::Sprite>(c.sprite, engine::render::Texture::FromPixels(4, 4, px));
            auto* look = cube->AddComponent<lesson::ColorObject>();
            look->Inicialization();
            const int before = look->colorIndex;
            const engine::Color shown = body->GetComponent<engine::ui::Image>()->color;
            // The capture starts after the set-up, so the warning counted below comes from the
            // colour change itself.
            engine::LogCapture log;
            GiveKindAnotherColour(*look, "test");
            EXPECT_EQ(look->colorIndex != before, c.changes);
            EXPECT_EQ(body->GetComponent<engine::ui::Image>()->color != shown, c.changes) << "repainted at once";
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.changes ? 0 : 1);
            if (c.monochromatic) {  // the kind's later elements take the new colour too
                EXPECT_EQ(lesson::ColorObject::colorIndexes.front(), look->colorIndex);
            }
            // Removed before the next pass, so that each cube is made in a world without the
            // earlier ones.
            eng.world().DestroyImmediate(cube);
        }
    // This setting is static and would outlast the test, changing the colours of whatever runs
    // after it in the same process.
    lesson::ColorObject::ResetMonochromatic(false);
}

}  // namespace
}  // namespace minigames::arithmetic
