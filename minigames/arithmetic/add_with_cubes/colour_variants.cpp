/*
 * Handles the colour needs of games that show two groups: one function moves an element to a
 * different colour variant, the other checks a pool's templates in advance. The first depends on
 * the static monochromatic flag of ColorObject, which decides whether the change goes through the
 * shared colour index or stays on one element. The second only collects messages, which the games'
 * CheckLayout methods add to their own.
 */
#include "minigames/arithmetic/add_with_cubes/colour_variants.hpp"

#include "engine/document.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "foundation/load_text.hpp"
#include "lesson/interaction/color_object.hpp"
#include "lesson/round_rules.hpp"

namespace minigames::arithmetic {

using lesson::ColorObject;

void GiveKindAnotherColour(ColorObject& look, const std::string& who) {
    // Must come first, since colorSize and colorIndex are read from the element right after.
    look.Inicialization();
    if (look.colorSize < 2) {
        engine::Log::Warning(who + ": the element '" + look.gameObject().name() + "' has " +
                             std::to_string(look.colorSize) +
                             " colour variant(s); both groups show the same colour (give it two or more)");
        return;
    }
    if (ColorObject::monochromatic) {
        // The shared index is moved first and the element repainted after it; without the second
        // call this element would go on showing its old colour.
        look.ChangeMonochromaticIndex();
        look.SetColorElements(look.colorIndex);
        return;
    }
    // The old index is kept to compare with: with three variants and variant 1 showing, a draw of
    // 1 is refused and a draw of 2 ends the loop.
    const int before = look.colorIndex;
    int drawn = before;
    if (!lesson::RedrawUntil([&] { drawn = engine::Random::Shared().Range(0, look.colorSize); },
                             [&] { return drawn != before; }))
        engine::Log::Warning(who + ": no other colour came in " + std::to_string(lesson::kMaxDraws) +
                             " draws; the element keeps variant " + std::to_string(drawn));
    // Also reached when the draws ran out; `drawn` then equals the old index and the colour does
    // not change.
    look.SetColorElements(drawn);
}

std::vector<std::string> TwoColourPoolProblems(const lesson::TemplateList& templates, const std::string& pool) {
    std::vector<std::string> problems;
    if (templates.empty()) problems.push_back("the " + pool + " is empty");
    for (const auto& t : templates) {
        if (!t || !t->root) continue;  // the pools' own check reports empty entries
        const engine::GameObject& root = *t->root;
        const std::string where = pool + " element '" + t->path + "': ";
        if (!root.GetComponent<ColorObject>()) problems.push_back(where + "no ColorObject to colour its group");
        if (!root.GetComponent<foundation::LoadText>())
            problems.push_back(where + "no LoadText naming it for the sentence");
        // Stays 0 when no child counts as coloured, so such a template is reported by the same
        // test as one with a single colour.
        size_t variants = 0;
        for (auto& child : root.children())
            if (ColorObject::IsColoredChild(*child)) {
                // Variants are counted from the sprite's name. The unchecked dereference relies on
                // IsColoredChild accepting only children that have an Image with a sprite.
                variants = ColorObject::ColorEntries(child->GetComponent<engine::ui::Image>()->sprite->name()).size();
                // Only the first coloured child is counted; later ones do not affect the result.
                break;
            }
        if (variants < 2)
            problems.push_back(where + "its picture has " + std::to_string(variants) +
                               " colour variant(s); two groups need two colours (a sprite name like 'cube#E53935_1E88E5')");
    }
    return problems;
}

}  // namespace minigames::arithmetic
