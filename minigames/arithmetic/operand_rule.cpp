/*
 * Turns a count range into the two operands of a sum or difference, and a picture's colour into
 * rich-text digits. DrawOperands chains DrawTotal and SplitTotal, and since each takes numbers
 * from the generator, the order of calls decides what a seeded round gets. ColorTag builds on
 * ColorDigits, which asks Channel8 for one byte per channel.
 */
#include "minigames/arithmetic/operand_rule.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/ui/image.hpp"
#include "lesson/interaction/color_object.hpp"
#include "lesson/round_rules.hpp"

namespace minigames::arithmetic {

int DrawTotal(int numberObjectsMin, int numberObjectsMax) { return lesson::RandomBetween(numberObjectsMin, numberObjectsMax); }

Operands SplitTotal(int total, bool substract) {
    Operands o;
    o.total = total;
    // Must come before the draws: a total of 1 would ask for the inverted ranges 2 to 1 or 1 to 0.
    if (total < 2) {
        o.n1 = total;
        o.n2 = 0;
        o.answer = total;
        return o;
    }
    if (substract) {
        // With a total of 5, n1 may be 4 and n2 then 1 to 3; total stays 5 although only 4 is
        // used.
        o.n1 = lesson::RandomBetween(2, total);
        o.n2 = lesson::RandomBetween(1, o.n1 - 1);
        o.answer = o.n1 - o.n2;
    } else {
        o.n1 = lesson::RandomBetween(1, total - 1);
        o.n2 = total - o.n1;
        o.answer = total;
    }
    return o;
}

Operands DrawOperands(int numberObjectsMin, int numberObjectsMax, bool substract) {
    int total = DrawTotal(numberObjectsMin, numberObjectsMax);
    return SplitTotal(total, substract);
}

std::string OperandRangeProblem(int numberObjectsMin, int numberObjectsMax, bool substract) {
    // The lower end alone decides, because it is the smallest total the range can draw.
    if (numberObjectsMin >= 2) return "";
    return "NumberObjects " + std::to_string(numberObjectsMin) + "-" + std::to_string(numberObjectsMax) +
           " can draw a total of " + std::to_string(numberObjectsMin) + ", which leaves " +
           (substract ? "nothing to take away" : "no second group to add") + "; start the range at 2";
}

int Channel8(float channel) { return int(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

std::string ColorDigits(engine::Color color) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (float c : {color.r, color.g, color.b}) {
        // Clamping keeps b within 0 to 255, so both digit indexes stay below 16: 229 gives 14 and
        // 5, written "e5".
        int b = Channel8(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::string ColorTag(engine::Color color) { return "<color=#" + ColorDigits(color) + ">"; }

std::optional<engine::Color> GroupColor(const engine::GameObject& element) {
    const engine::GameObject* first = nullptr;
    for (auto& child : element.children()) {
        // A child that is no longer alive serves neither as the painted picture nor as the
        // fallback.
        if (!child->Alive()) continue;
        if (!first) first = child.get();
        if (lesson::ColorObject::IsColoredChild(*child)) return child->GetComponent<engine::ui::Image>()->color;
    }
    if (first)
        if (auto* image = first->GetComponent<engine::ui::Image>()) return image->color;
    return std::nullopt;
}

}  // namespace minigames::arithmetic
